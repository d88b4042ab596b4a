// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace prismal {

// How to use the screen capture: a fixed, editable text and OK. It deletes itself when closed.
class FrmHelp : public QWidget
{
    Q_OBJECT
public:
    explicit FrmHelp(QWidget *parent = nullptr);

    // The help text, line breaks as carriage return and line feed.
    static QString helpText();

    void Form_Load();
    void cmdOK_Click();

    QPlainTextEdit *text() const { return m_Text1; }

private:
    QPlainTextEdit *m_Text1 = nullptr;
    QPushButton *m_cmdOK = nullptr;
};

} // namespace prismal
