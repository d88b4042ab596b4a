// SPDX-License-Identifier: MIT
#include "capture.h"

#include "dummycapture.h"

#ifdef PRISMAL_PLATFORM_X11
#include "x11capture.h"
#endif

#include <QGuiApplication>

namespace prismal::platform {

namespace {

std::unique_ptr<WindowCapture> &installed()
{
    static std::unique_ptr<WindowCapture> backend;
    return backend;
}

std::unique_ptr<WindowCapture> backendForPlatform()
{
#ifdef PRISMAL_PLATFORM_X11
    if (X11Capture::isAvailable())
        return std::make_unique<X11Capture>();
#endif
    // A dummy without an image: every capture yields nothing and the clipboard stays as it is.
    return std::make_unique<DummyCapture>();
}

} // namespace

WindowCapture::~WindowCapture() = default;

WindowCapture &windowCapture()
{
    std::unique_ptr<WindowCapture> &backend = installed();
    if (!backend) {
        // Before the application exists the platform is unknown: answer with a backend that
        // captures nothing, and decide for good once there is one.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            static DummyCapture beforeApplication;
            return beforeApplication;
        }
        backend = backendForPlatform();
    }
    return *backend;
}

void setWindowCaptureForTesting(std::unique_ptr<WindowCapture> backend)
{
    installed() = std::move(backend);
}

} // namespace prismal::platform
