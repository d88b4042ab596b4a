// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace prismal::forms {

// Adds entries of an extension to a text field's context menu (a QLineEdit or a
// QPlainTextEdit). The field's own entries stay first, as the toolkit makes them; each
// extension's entries follow after a separator, in the order they were added. Several
// extensions can add to the same field without knowing of each other.
using MenuEntries = std::function<void(QMenu &menu)>;
void addMenuEntries(QWidget *field, MenuEntries entries);

} // namespace prismal::forms
