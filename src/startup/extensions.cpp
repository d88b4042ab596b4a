// SPDX-License-Identifier: MIT
#include "extensions.h"

#include "coloursentry.h"
#include "frmprismal.h"

namespace prismal {

void installExtensions(FrmPrismal &frmPrismal, Session &session)
{
    // One line per extension, each from its own unit.
    installColoursEntry(frmPrismal, frmPrismal.textField(Field::txtCOLOR), session);
}

} // namespace prismal
