// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace prismal::forms {

// Places a top-level window in the centre of the available area of its screen. Called before
// the window is first shown; the frame is not known yet, so the client area is centred.
void centreOnScreen(QWidget *window);

// Centres the window as it is first shown, at the size it has then, and never moves it again:
// a window shown again where the user left it stays there.
void centreOnFirstShow(QWidget *window);

} // namespace prismal::forms
