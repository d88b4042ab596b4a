// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace prismal {

// The value-entry dialog: one colour typed in one notation. Its caption is its mode ("RGB",
// "HEX" or "CMYK"), and Convert reads the caption to know which conversion to run. It deletes
// itself when closed, so every opening starts with empty fields.
class FrmConvert : public QWidget
{
    Q_OBJECT
public:
    // In the order of the notation options, whose index opens the dialog in a mode.
    enum class Mode
    {
        Rgb,
        Hex,
        Cmyk
    };

    explicit FrmConvert(FieldSet &fields, QWidget *parent = nullptr);

    // Lays the dialog out for a notation: caption, width, button and labels.
    void setMode(Mode mode);

    // Converts what was typed into the field set, then closes.
    void Command1_Click();

private:
    FieldSet &m_fields;
    std::array<QLabel *, 4> m_labels{};
    std::array<QLineEdit *, 4> m_entries{};
    QPushButton *m_Command1 = nullptr;
};

static_assert(notationFields(static_cast<int>(FrmConvert::Mode::Rgb)).front() == Field::txtRGB1 &&
              notationFields(static_cast<int>(FrmConvert::Mode::Hex)).front() == Field::txtHEX1 &&
              notationFields(static_cast<int>(FrmConvert::Mode::Cmyk)).front() == Field::txtC);

} // namespace prismal
