// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

class QPlainTextEdit;

namespace prismal {

// Gives the field's own context menu one more entry, "Copy as CSS", which puts the text the
// function makes on the clipboard. The field's own entries stay as they are.
void addCopyAsCss(QPlainTextEdit *edit, std::function<QString()> css);

} // namespace prismal
