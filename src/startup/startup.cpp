// SPDX-License-Identifier: MIT
#include "startup.h"

#include "frmabout.h"
#include "frmprismal.h"
#include "frmscreen.h"
#include "frmsplash.h"

namespace prismal {

void connectWindows(FrmPrismal &frmPrismal)
{
    frmPrismal.setAboutFactory([] { return new FrmAbout; });
    frmPrismal.setPickerFactory([&frmPrismal] { return new FrmScreen(frmPrismal); });
}

FrmSplash *showSplash(FrmPrismal &frmPrismal)
{
    auto *splash = new FrmSplash;
    QObject::connect(splash, &FrmSplash::dismissed, &frmPrismal, &QWidget::show);
    splash->show();
    return splash;
}

} // namespace prismal
