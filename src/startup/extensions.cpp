// SPDX-License-Identifier: MIT
#include "extensions.h"

#include "frmprismal.h"
#include "pickfromscreen.h"

namespace prismal {

void installExtensions(FrmPrismal &frmPrismal)
{
    // One line per extension, each from its own unit.
    installPickFromScreen(frmPrismal);
}

} // namespace prismal
