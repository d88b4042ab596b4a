// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace prismal::platform {

// Names the running program after its desktop file, so that the desktop can match its windows
// to the launcher and its icon: Qt's desktop file name (the Wayland app id), and on X11 the
// _GTK_APPLICATION_ID and _KDE_NET_WM_DESKTOP_FILE of every top-level window, which Qt 6.4
// does not set itself. Call once the application object exists.
void setApplicationId(const QString &desktopFileName);

} // namespace prismal::platform
