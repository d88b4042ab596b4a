// SPDX-License-Identifier: MIT
#include "mainwindowpartsof.h"

#include "frmprismal.h"
#include "schemeview.h"

namespace prismal {

MainWindowParts mainWindowParts(FrmPrismal &frmPrismal, Session &session)
{
    MainWindowParts parts{frmPrismal, session};
    for (std::size_t i = 0; i < parts.textFields.size(); ++i)
        parts.textFields[i] = frmPrismal.textField(static_cast<Field>(i));
    parts.scheme = frmPrismal.findChild<SchemeView *>();
    return parts;
}

} // namespace prismal
