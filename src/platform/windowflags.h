// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace prismal::platform {

// Keeps the window (the widget's top-level) out of the task bar. Qt has no public call for it,
// so on X11 this sets _NET_WM_STATE_SKIP_TASKBAR: in the property before the window is mapped,
// and by asking the window manager when it already is; again at every later show, because the
// window manager drops the state of a window that is hidden. Without X11 it does nothing.
void setSkipTaskbar(QWidget *window);

// Whether the program runs as a Wayland client. A tiling Wayland compositor stretches a window
// over its tile unless the window's size is fixed.
bool runsOnWayland();

} // namespace prismal::platform
