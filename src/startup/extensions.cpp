// SPDX-License-Identifier: MIT
#include "extensions.h"

#include "coloursentry.h"
#include "frmprismal.h"
#include "notationmenus.h"
#include "pickfromscreen.h"
#include "printcolourmenu.h"
#include "schemeview.h"

namespace prismal {

void installExtensions(FrmPrismal &frmPrismal, Session &session)
{
    // One line per extension, each from its own unit.
    installNotationMenus(frmPrismal);
    installPrintColour(frmPrismal, frmPrismal.textField(Field::txtPANT), frmPrismal.fields(),
                       frmPrismal.findChild<SchemeView *>());
    installColoursEntry(frmPrismal, frmPrismal.textField(Field::txtCOLOR), session);
    installPickFromScreen(frmPrismal, session);
}

} // namespace prismal
