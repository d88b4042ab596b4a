// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

namespace prismal::forms {

// Runs the action once, as the window starts to close, however it closes: its own button, its
// close box or the system's close command. It runs before the window is hidden, so that a window
// the action shows is up before Qt looks for a last window closed and quits.
void onClosing(QWidget *window, std::function<void()> action);

// A window that hid another while it is open: that one is shown again, and activated, as this
// one closes. The hidden window keeps its state meanwhile.
void returnOnClose(QWidget *window, QWidget *hidden);

} // namespace prismal::forms
