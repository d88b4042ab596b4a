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

// Whether a window's backing store is one image that keeps what was painted into it from one
// repaint to the next, so that a window may read back what it showed: X11's and the offscreen
// platform's. Wayland's is a chain of buffers, each brought up to date only as it is handed to
// the compositor: while painting, the one painted into may still lack what went into the others.
bool backingStoreRetainsPaint();

} // namespace prismal::platform
