// SPDX-License-Identifier: MIT
#include "focusedclipboard.h"

#include "clipboard.h"

#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace prismal::platform {

namespace {

const char *const kWaiterName = "prismal-clipboard-waiter";

bool needsFocus()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool hasFocus(const QWidget *window)
{
    const QWindow *focus = QGuiApplication::focusWindow();
    return focus && window->windowHandle() == focus;
}

} // namespace

void placeClipboardImageOnceFocused(QWidget *window, const QImage &image)
{
    if (!window || image.isNull())
        return;
    delete window->findChild<QObject *>(QLatin1String(kWaiterName), Qt::FindDirectChildrenOnly);
    if (!needsFocus() || hasFocus(window)) {
        placeClipboardImage(image);
        return;
    }
    auto *waiter = new QObject(window);
    waiter->setObjectName(QLatin1String(kWaiterName));
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, waiter,
                     [waiter, window, image] {
                         if (!hasFocus(window))
                             return;
                         placeClipboardImage(image);
                         waiter->deleteLater();
                         QObject::disconnect(qGuiApp, nullptr, waiter, nullptr);
                     });
}

} // namespace prismal::platform
