// SPDX-License-Identifier: MIT
#include "focusedclipboard.h"

#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace prismal::platform {

namespace {

const char *const kWaiterName = "prismal-clipboard-waiter";
const char *const kHoldName = "prismal-clipboard-hold";

// A Wayland client, and an X11 one on Xwayland: the compositor hands the clipboard of the
// focused client on, and replaces an X11 selection made without the focus with its own as the
// window gets the focus.
bool needsFocus()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
            qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"));
}

bool hasFocus(const QWidget *window)
{
    const QWindow *focus = QGuiApplication::focusWindow();
    return focus && window->windowHandle() == focus;
}

// As the window gets the focus, Xwayland's bridge may hand the X11 clipboard the desktop's
// selection of before, just after ours was placed: for a moment, take back what is taken.
constexpr int kReclaimMs = 1000;

void placeAndHold(QObject *owner, const QImage &image)
{
    delete owner->findChild<QObject *>(QLatin1String(kHoldName), Qt::FindDirectChildrenOnly);
    placeClipboardImage(image);
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto *hold = new QObject(owner);
    hold->setObjectName(QLatin1String(kHoldName));
    QObject::connect(clipboard, &QClipboard::changed, hold, [hold, image](QClipboard::Mode mode) {
        if (mode != QClipboard::Clipboard || QGuiApplication::clipboard()->ownsClipboard())
            return;
        placeClipboardImage(image);
        // Once: a second loss is the user's own copy elsewhere.
        QObject::disconnect(QGuiApplication::clipboard(), nullptr, hold, nullptr);
        hold->deleteLater();
    });
    QTimer::singleShot(kReclaimMs, hold, &QObject::deleteLater);
}

} // namespace

void placeClipboardImageOnceFocused(QWidget *window, const QImage &image)
{
    if (!window || image.isNull())
        return;
    delete window->findChild<QObject *>(QLatin1String(kWaiterName), Qt::FindDirectChildrenOnly);
    if (!needsFocus()) {
        placeClipboardImage(image);
        return;
    }
    if (hasFocus(window)) {
        placeAndHold(window, image);
        return;
    }
    auto *waiter = new QObject(window);
    waiter->setObjectName(QLatin1String(kWaiterName));
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, waiter,
                     [waiter, window, image] {
                         if (!hasFocus(window))
                             return;
                         QObject::disconnect(qGuiApp, nullptr, waiter, nullptr);
                         placeAndHold(window, image);
                         waiter->deleteLater();
                     });
}

} // namespace prismal::platform
