// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace prismal::forms {

// Empties Qt's pixmap cache once the window has gone. The style keeps its pictures of buttons,
// frames and scroll bars there, keyed by the widget's palette, and every window made anew has
// palettes of its own (its face): the pictures of a closed window are never asked for again,
// yet they stayed until the cache's 10 MB limit, so that each capture, pick and transfer left
// about 60 KB behind. The shown windows' pictures are simply drawn again at their next paint.
void dropStylePicturesWhenGone(QWidget *window);

} // namespace prismal::forms
