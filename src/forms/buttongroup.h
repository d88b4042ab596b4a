// SPDX-License-Identifier: MIT
#pragma once

class QButtonGroup;

namespace prismal::forms {

// Shows a model's choice in an exclusive button group without telling anyone: checks the
// button with that id, or clears every button for an id that names none. An exclusive group
// cannot be emptied while it is exclusive, so clearing lifts that for the moment.
void showChoice(QButtonGroup *group, int id);

} // namespace prismal::forms
