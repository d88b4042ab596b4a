// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QFrame;
class QPushButton;

namespace prismal {

// The splash window shown at start: logo, maker, platform and version on a borderless window
// that stays out of the task bar. The OK button, any key that produces a character, a click on
// the frame's bare face, or any other way of closing it all dismiss it: it closes and deletes
// itself.
class FrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit FrmSplash(QWidget *parent = nullptr);

    void cmdOK_Click();
    // The character is of no interest: a key that produces one dismisses the window.
    void Form_KeyPress(char16_t keyAscii);
    void Frame1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool onFrameFace(const QPoint &pos) const;

    QFrame *m_Frame1 = nullptr;
    QPushButton *m_cmdOK = nullptr;
    bool m_frame1Pressed = false;
};

} // namespace prismal
