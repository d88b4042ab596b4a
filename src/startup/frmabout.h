// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QPushButton;

namespace prismal {

// The About window: the program's name, version, platform and maker beside the logo. It
// deletes itself when closed, by its OK button, its close box or the system's close command,
// and emits closed() once.
class FrmAbout : public QWidget
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget *parent = nullptr);

    void cmdOK_Click();

signals:
    // Emitted once, as the window closes: after it is hidden and before the close is complete,
    // so that a window shown in answer is up before Qt looks for a last window closed.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *m_cmdOK = nullptr;
    bool m_closed = false;
};

} // namespace prismal
