// SPDX-License-Identifier: MIT
#include "startup.h"

#include "extensions.h"
#include "frmabout.h"
#include "frmprismal.h"
#include "frmscreen.h"
#include "frmsplash.h"
#include "windowreturn.h"

namespace prismal {

void connectWindows(FrmPrismal &frmPrismal)
{
    frmPrismal.setAboutFactory([] { return new FrmAbout; });
    frmPrismal.setPickerFactory(
        [&frmPrismal] { return new FrmScreen(frmPrismal.fields(), &frmPrismal); });
    installExtensions(frmPrismal);
}

FrmSplash *showSplash(FrmPrismal &frmPrismal)
{
    auto *splash = new FrmSplash;
    // Dismissing the splash, however that happens, shows the main window.
    forms::returnOnClose(splash, &frmPrismal);
    splash->show();
    return splash;
}

} // namespace prismal
