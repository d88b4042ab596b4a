// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace prismal::platform {

// Places a top-level window in the centre of the available area of its screen. Called before
// the window is first shown; the frame is not known yet, so the client area is centred.
void centreOnScreen(QWidget *window);

} // namespace prismal::platform
