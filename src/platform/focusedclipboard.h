// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

class QWidget;

namespace prismal::platform {

// Places the image on the clipboard, replacing what was there, as soon as the window may: at
// once on X11; on Wayland (Xwayland included), where only the program with the keyboard focus
// may set the clipboard, once the window has the focus. A later call for the same window replaces
// one still waiting; a window closed before it got the focus places nothing.
void placeClipboardImageOnceFocused(QWidget *window, const QImage &image);

} // namespace prismal::platform
