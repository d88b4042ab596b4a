// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"

class QObject;

// How a window or an add-on follows the current colour: it hears of it for as long as its
// owner lives, and the observer goes with the owner, so that no window is told of a colour
// after it has gone. The field set outlives every window.
namespace prismal::forms {

// Told once for each settled change, with the final colour and where it came from. Every
// window of our own that follows the current colour listens this way.
void followSettledColour(QObject &owner, FieldSet &fields, FieldSet::SettledObserver observer);

// Told of every field as it changes, steps of a change included: only the main window's own
// mirror of its fields has reason to.
void followEachField(QObject &owner, FieldSet &fields, FieldSet::Observer observer);

} // namespace prismal::forms
