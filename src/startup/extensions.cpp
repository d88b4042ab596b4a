// SPDX-License-Identifier: MIT
#include "extensions.h"

#include "frmprismal.h"
#include "notationmenus.h"

namespace prismal {

void installExtensions(FrmPrismal &frmPrismal)
{
    // One line per extension, each from its own unit.
    installNotationMenus(frmPrismal);
}

} // namespace prismal
