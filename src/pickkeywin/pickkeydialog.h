// SPDX-License-Identifier: MIT
#pragma once

#include "keychord.h"

#include <QDialog>
#include <optional>

class QKeySequenceEdit;
class QLabel;
class QPushButton;

namespace prismal {

// "Pick Key…" on X11: the user presses the new pick key; a key that is no pick key, or that
// another program holds already, is said in the dialog and cannot be taken. OK stores it in the
// settings and tells a running pick key to take it up.
class PickKeyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PickKeyDialog(QWidget *parent = nullptr);

    // The key shown, when it is one the dialog would store.
    std::optional<pickkey::KeyChord> chosen() const { return m_chosen; }

    void accept() override;

private:
    void check();

    QKeySequenceEdit *m_edit = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_ok = nullptr;
    std::optional<pickkey::KeyChord> m_chosen;
    pickkey::KeyChord m_current;
};

// The pick key the settings hold, or the default where they hold none that can be used.
pickkey::KeyChord storedPickKey();

} // namespace prismal
