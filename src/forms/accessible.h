// SPDX-License-Identifier: MIT
#pragma once

#include <span>

class QAbstractSlider;
class QWidget;

// What assistive technology (a screen reader, over the desktop's accessibility bus) says of the
// windows' controls. The captions a user sees are left alone: these are the names of controls
// that show no text of their own, or whose caption alone does not say which one it is.
namespace prismal::forms {

struct AccessibleText
{
    const char *control; // the control's object name
    const char *name;
    const char *description = nullptr; // nullptr: none
};

// Names the window's controls from a table; a control the table names that the window does not
// have is a mistake in the table, reported as a warning.
void nameControls(QWidget *window, std::span<const AccessibleText> table);

// Ties each label to the control it names, so that assistive technology reads the one as the
// other's label. Pairs of object names: label, control.
struct LabelFor
{
    const char *label;
    const char *control;
};
void setBuddies(QWidget *window, std::span<const LabelFor> pairs);

// A slider whose value is in twips is read out in logical pixels, the unit the user sees the
// window's size change by. Before anything asks for the slider's accessible interface.
void reportTwipsAsPixels(QAbstractSlider *slider);

} // namespace prismal::forms
