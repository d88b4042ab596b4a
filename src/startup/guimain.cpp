// SPDX-License-Identifier: MIT
// The windows: the main window is created and loaded out of sight, the splash greets the user,
// and dismissing it shows the main window.
#include "applicationid.h"
#include "artwork.h"
#include "commandline.h"
#include "composeentry.h"
#include "contrastentry.h"
#include "familylook.h"
#include "frmprismal.h"
#include "guientry.h"
#include "keyboard.h"
#include "placement.h"
#include "session.h"
#include "startup.h"

#include <QApplication>

extern "C" int prismal_gui_main(int argc, char **argv, int flags)
{
    QApplication app(argc, argv);
    prismal::platform::setApplicationId(QStringLiteral("example.larkwell.Prismal"));
    QApplication::setWindowIcon(prismal::startup::appIcon());
    prismal::forms::installFamilyLook(app);
    prismal::forms::keepPlacesWhileHidden(app);
    prismal::forms::shiftF10OpensContextMenus(&app);

    // The models outlive every window; the history's last changes are written as it goes.
    prismal::Session session;
    prismal::FrmPrismal frmPrismal(session.fields(), session.scheme());
    frmPrismal.Form_Load();
    prismal::connectWindows(frmPrismal, session);
    if ((flags & (kGuiContrast | kGuiCompose)) != 0) {
        // Asked for by name (the desktop entry's action): straight to the windows.
        frmPrismal.show();
        if ((flags & kGuiContrast) != 0)
            prismal::openContrast(frmPrismal);
        if ((flags & kGuiCompose) != 0)
            prismal::openCompose(frmPrismal);
    } else {
        prismal::showSplash(frmPrismal);
    }

    const int exitCode = QApplication::exec();
    if ((flags & kGuiPrintOnExit) != 0)
        return prismal::cli::printColour(session.fields().text(prismal::Field::txtHEXLast),
                                         exitCode);
    return exitCode;
}
