// SPDX-License-Identifier: MIT
// Prismal's entry: the command line is read first, and its tasks that need no window end here.
// Otherwise the main window is created and loaded out of sight, the splash greets the user, and
// dismissing it shows the main window.
#include "artwork.h"
#include "commandline.h"
#include "frmprismal.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const prismal::cli::Start start = prismal::cli::handleCommandLine(argc, argv);
    if (!start.runGui)
        return start.exitCode;

    QApplication app(argc, argv);
    QApplication::setWindowIcon(prismal::startup::appIcon());

    prismal::FrmPrismal frmPrismal;
    frmPrismal.Form_Load();
    prismal::connectWindows(frmPrismal);
    prismal::showSplash(frmPrismal);

    const int exitCode = QApplication::exec();
    if (start.printOnExit)
        return prismal::cli::printColour(frmPrismal.fields().text(prismal::Field::txtHEXLast),
                                         exitCode);
    return exitCode;
}
