// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"

#include <array>

class QLineEdit;
class QWidget;

namespace prismal {

class SchemeView;
class Session;

// What each extension of the main window is handed when it installs itself: the window, the
// controls of its design that extensions add entries and keys to, and the models of the run.
// Start-up makes it once; the designed window knows nothing of it.
struct MainWindowParts
{
    QWidget &window;
    Session &session;
    // By Field, the swatch (txtCOLOR, a line edit too) included; null where there is none.
    std::array<QLineEdit *, static_cast<std::size_t>(Field::txtCOLOR) + 1> textFields{};
    SchemeView *scheme = nullptr; // the page scheme's preview

    QLineEdit *field(Field field) const
    {
        const auto index = static_cast<std::size_t>(field);
        return index < textFields.size() ? textFields[index] : nullptr;
    }
};

} // namespace prismal
