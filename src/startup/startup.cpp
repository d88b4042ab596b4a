// SPDX-License-Identifier: MIT
#include "startup.h"

#include "frmabout.h"
#include "frmprismal.h"
#include "frmsplash.h"

namespace prismal {

void connectWindows(FrmPrismal &frmPrismal)
{
    frmPrismal.setAboutFactory([] { return new FrmAbout; });
}

FrmSplash *showSplash(FrmPrismal &frmPrismal)
{
    auto *splash = new FrmSplash;
    QObject::connect(splash, &FrmSplash::dismissed, &frmPrismal, &QWidget::show);
    splash->show();
    return splash;
}

} // namespace prismal
