// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QPushButton;

namespace prismal {

// The About window: the program's name, version, platform and maker beside the logo. It
// deletes itself when closed, by its OK button, its close box or the system's close command.
class FrmAbout : public QWidget
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget *parent = nullptr);

    void cmdOK_Click();

private:
    QPushButton *m_cmdOK = nullptr;
};

} // namespace prismal
