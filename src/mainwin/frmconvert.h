// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace prismal {

// The value-entry dialog: one colour typed in one notation. Its caption names its mode ("RGB",
// "HEX" or "CMYK"), and Convert runs the conversion of that mode. It deletes itself when
// closed, so every opening starts with empty fields.
class FrmConvert : public QWidget
{
    Q_OBJECT
public:
    // The notation the dialog takes (None opens it in no mode and converts nothing).
    using Mode = Notation;

    explicit FrmConvert(FieldSet &fields, QWidget *parent = nullptr);

    // Lays the dialog out for a notation: caption, width, button and labels.
    void setMode(Mode mode);

    // Converts what was typed into the field set, then closes.
    void Command1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldSet &m_fields;
    Mode m_mode = Mode::None;
    std::array<QLabel *, 4> m_labels{};
    std::array<QLineEdit *, 4> m_entries{};
    QPushButton *m_Command1 = nullptr;
};

} // namespace prismal
