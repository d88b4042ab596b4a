// SPDX-License-Identifier: MIT
// Prismal's entry: the main window is created and loaded out of sight, the splash greets the
// user, and dismissing it shows the main window.
#include "artwork.h"
#include "frmabout.h"
#include "frmprismal.h"
#include "frmsplash.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(prismal::startup::appIcon());

    prismal::FrmPrismal frmPrismal;
    frmPrismal.Form_Load();
    frmPrismal.setAboutFactory([] { return new prismal::FrmAbout; });

    auto *splash = new prismal::FrmSplash;
    QObject::connect(splash, &prismal::FrmSplash::dismissed, &frmPrismal, &QWidget::show);
    splash->show();

    return QApplication::exec();
}
