// SPDX-License-Identifier: MIT
#include "windowflags.h"

#include <QGuiApplication>

#ifdef PRISMAL_PLATFORM_X11
#include "skiptaskbarkeeper.h"
#endif

#include <QWidget>

namespace prismal::platform {

void setSkipTaskbar(QWidget *window)
{
    if (!window)
        return;
#ifdef PRISMAL_PLATFORM_X11
    SkipTaskbarKeeper::keep(window->window());
#endif
}

bool runsOnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool backingStoreRetainsPaint()
{
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("xcb") || name == QLatin1String("offscreen");
}

} // namespace prismal::platform
