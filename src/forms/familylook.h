// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

class QApplication;
class QWidget;

// The look all of the program's windows share, set once for the whole application, so that a
// window built with layouts (and any window still to come) looks like the designed ones without
// doing anything of its own.
namespace prismal::forms {

// The keyboard focus ring: a band this many logical pixels wide, one logical pixel clear of the
// control's own edge, drawn round whichever control has the focus. Logical pixels, so that it
// grows with the scale factor and is seen at every scale.
inline constexpr int kFocusRingWidth = 2;
inline constexpr int kFocusRingGap = 1;
// Dark blue: it stands out from the light faces of every window, designed or ours, and from
// the Fusion grey of the controls.
inline QColor focusRingColour()
{
    return {0, 70, 190};
}

// The designed windows' face of type ("Arial" at 8 points, which fontconfig resolves to
// Liberation Sans) becomes the application's font, the one the newer windows, the menus and the
// tool tips take; the designed windows set it themselves, so nothing changes for them. The
// application's style gets the focus ring, and a ring follows the keyboard focus from then on.
void installFamilyLook(QApplication &app);

// The control the ring goes round for a widget that has the focus: a field inside a spin box
// or a combo box stands for its box. Nothing for a window, which has no parent to draw in.
QWidget *focusRingTarget(QWidget *focused);

} // namespace prismal::forms
