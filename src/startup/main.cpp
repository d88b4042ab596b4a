// SPDX-License-Identifier: MIT
// Prismal's entry: the main window is created and loaded out of sight, the splash greets the
// user, and dismissing it shows the main window.
#include "artwork.h"
#include "frmprismal.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(prismal::startup::appIcon());

    prismal::FrmPrismal frmPrismal;
    frmPrismal.Form_Load();
    prismal::connectWindows(frmPrismal);
    prismal::showSplash(frmPrismal);

    return QApplication::exec();
}
