// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace prismal::forms {

enum class MessageIcon
{
    None,
    Information
};

// A modal message with the program's name as its title and a single OK button; returns when
// the user dismisses it.
void showMessage(QWidget *parent, const QString &text, MessageIcon icon);
// The same message, modal to its parent window, returning at once; it goes when dismissed.
void openMessage(QWidget *parent, const QString &text, MessageIcon icon);

} // namespace prismal::forms
