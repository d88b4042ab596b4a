// SPDX-License-Identifier: MIT
#include "extensions.h"

#include "frmprismal.h"

namespace prismal {

void installExtensions(FrmPrismal &frmPrismal)
{
    // One line per extension, each from its own unit.
    static_cast<void>(frmPrismal);
}

} // namespace prismal
