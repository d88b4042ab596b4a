// SPDX-License-Identifier: MIT
#pragma once

class QAbstractButton;
class QAbstractSlider;
class QButtonGroup;
class QCoreApplication;
class QWidget;

// The desktop's keyboard conventions, for windows that are not dialogs and so get none of them
// from Qt: Enter on a button, Escape, arrow keys in an option group and on a scroll bar.

namespace prismal::forms {

// Enter (either key) on a focused push button of the window presses it, as the space bar does.
// Covers the push buttons the window has when this is called.
void enterPressesButtons(QWidget *window);

// Escape anywhere in the window presses the button; without one it closes the window as its
// close box does.
void escapePresses(QWidget *window, QAbstractButton *button = nullptr);

// An arrow key on an option of the exclusive group selects the option it moves to (up and left
// the one before, down and right the one after, in the order they stand on the window, round
// from the last to the first), exactly as a click on it would: the click's signals carry the
// choice, so whatever listens to clicks needs nothing else.
void arrowsSelect(QButtonGroup *group);

// Right and Left on a horizontal scroll bar raise and lower its value, as its thumb moves: Qt's
// scroll bars invert the arrow keys (Left raises), which a screen reader then reports as the
// value going the wrong way. The mouse wheel and the bar's buttons are left as they are.
void arrowKeysFollowTheThumb(QAbstractSlider *bar);

// Shift+F10 opens the context menu of the control with the focus wherever the Menu key does, at
// the same place (the control's text cursor or current item, else its middle): the desktop's
// other key for it, and the only one on keyboards without a Menu key. For the whole program.
void shiftF10OpensContextMenus(QCoreApplication *application);

} // namespace prismal::forms
