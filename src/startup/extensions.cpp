// SPDX-License-Identifier: MIT
#include "extensions.h"

#include "coloursentry.h"
#include "composeentry.h"
#include "contrastentry.h"
#include "contrastpick.h"
#include "mainwindowpartsof.h"
#include "notationmenus.h"
#include "pickfromscreen.h"
#include "pickkeymenu.h"
#include "printcolourmenu.h"

namespace prismal {

void installExtensions(FrmPrismal &frmPrismal, Session &session)
{
    // One line per extension, each from its own unit, each handed the same parts.
    const MainWindowParts parts = mainWindowParts(frmPrismal, session);
    installNotationMenus(parts);
    installPrintColour(parts);
    installColoursEntry(parts);
    installPickFromScreen(parts);
    installContrast(parts, contrastScreenPicker(), contrastSchemeFollower(frmPrismal));
    installCompose(parts, fillCopyAsMenu, contrastSchemeFollower(frmPrismal));
    installPickKeyMenu(parts);
}

} // namespace prismal
