// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

class QWidget;

// Designed boxes are sized for one font at one resolution; another font (DejaVu Sans where
// Liberation Sans is missing) or a scale factor's rounding can make a text or a style's option
// indicator larger than its box. These keep every caption whole.
namespace prismal::forms {

// What the control's caption, with its margins and indicator, needs: for a label, a radio
// button or a push button; an empty size for any other control, or one with no text.
QSize textNeeds(const QWidget *control);

// Fits every label, option and push button of the window to its caption: a box too small grows
// from its designed corner (the top-left one, or the top-right one of a right-aligned label)
// where that leaves the parent's inside and every other control clear; where it would not, the
// caption's font is made smaller until it fits. Run it once the window's controls are built and
// again when their captions change; it starts from the designed boxes and fonts each time.
void fitTexts(QWidget *window);

// Whether the last fit made the control's caption smaller than designed.
bool captionMadeSmaller(const QWidget *control);

} // namespace prismal::forms
