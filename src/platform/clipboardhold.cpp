// SPDX-License-Identifier: MIT
#include "clipboardhold.h"

#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <memory>

namespace prismal::platform {

namespace {

// The change notice ends the hold at once where the windowing system sends one; the look
// every quarter second is for one that may not.
constexpr int kLookMs = 250;

} // namespace

bool holdClipboardText(const QString &text, QObject *context, std::function<void()> then)
{
    placeClipboardText(text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->ownsClipboard()) {
        QTimer::singleShot(0, context, std::move(then));
        return false;
    }
    auto ended = std::make_shared<bool>(false);
    auto look = [clipboard, ended, then = std::move(then)] {
        if (*ended || clipboard->ownsClipboard())
            return;
        *ended = true;
        then();
    };
    QObject::connect(clipboard, &QClipboard::changed, context, look);
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, look);
    timer->start(kLookMs);
    return true;
}

} // namespace prismal::platform
