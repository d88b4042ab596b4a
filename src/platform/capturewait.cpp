// SPDX-License-Identifier: MIT
#include "capturewait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <thread>

namespace prismal::platform {

namespace {

constexpr std::chrono::milliseconds kCaptureWait{5000};

std::chrono::milliseconds &waitSetting()
{
    static std::chrono::milliseconds wait = kCaptureWait;
    return wait;
}

} // namespace

void runCaptureWait()
{
    const std::chrono::milliseconds wait = captureWaitDuration();
    if (!QCoreApplication::instance()) {
        // No event loop to run: still wait, asleep.
        std::this_thread::sleep_for(wait);
        return;
    }
    QEventLoop loop;
    // A coarse timer may fire up to 5% early; the user is promised the whole wait.
    QTimer::singleShot(wait, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

std::chrono::milliseconds captureWaitDuration()
{
    return waitSetting();
}

void setCaptureWaitForTesting(std::chrono::milliseconds duration)
{
    waitSetting() = std::max(duration, std::chrono::milliseconds::zero());
}

} // namespace prismal::platform
