// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace prismal {

// How to use the screen capture: a fixed, editable text and OK. It deletes itself when closed
// and, however it closes, shows the window it was opened from again, as that window was.
class FrmHelp : public QWidget
{
    Q_OBJECT
public:
    // returnTo is not the parent: it is hidden while this window is open.
    explicit FrmHelp(QWidget *returnTo, QWidget *parent = nullptr);

    // The help text, line breaks as carriage return and line feed.
    static QString helpText();

    void Form_Load();
    void cmdOK_Click();

    QPlainTextEdit *text() const { return m_Text1; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_returnTo;
    QPlainTextEdit *m_Text1 = nullptr;
    QPushButton *m_cmdOK = nullptr;
    bool m_returned = false;
};

} // namespace prismal
