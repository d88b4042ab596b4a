// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QApplication;
class QWidget;

namespace prismal::forms {

// Places a top-level window in the centre of the available area of its screen. Called before
// the window is first shown; the frame is not known yet, so the client area is centred.
void centreOnScreen(QWidget *window);

// Centres the window as it is first shown, at the size it has then, and never moves it again:
// a window shown again where the user left it stays there.
void centreOnFirstShow(QWidget *window);

// Where a window of the given frame size goes beside another's frame, inside the area: right of
// it, else left of it, else below, else above, top or left edges lined up; the first of these
// that fits whole and leaves the taken frames (the program's other windows) clear, else the
// first that fits whole; where none does, at the right edge of the area, which leaves as much
// of the other window clear as the area allows. The window never starts off the screen.
QRect besideFrame(QSize frame, const QRect &other, const QRect &area,
                  const QList<QRect> &taken = {});

// Opens the window beside the other one (besideFrame()) the first time it is shown, unless it
// has a place already (one restored from an earlier run, say), so that it never opens exactly
// over it where the desktop lets the program choose. Its frame is not known before it is
// mapped: the other window's frame is taken for it.
void placeBesideOnFirstShow(QWidget *window, const QWidget *other);

// Every window hidden for a while (as a pick hides them all) is shown again where it was. A
// window the window manager placed has no position of its own, and the manager would place
// it anew when it is mapped again, elsewhere: as it is hidden, it is given the one it had.
void keepPlacesWhileHidden(QApplication &app);

} // namespace prismal::forms
