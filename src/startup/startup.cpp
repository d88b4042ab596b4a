// SPDX-License-Identifier: MIT
#include "startup.h"

#include "extensions.h"
#include "frmabout.h"
#include "frmprismal.h"
#include "frmscreen.h"
#include "frmsplash.h"
#include "session.h"
#include "windowreturn.h"

namespace prismal {

namespace {

void connectDesignedWindows(FrmPrismal &frmPrismal, FieldSet &fields)
{
    frmPrismal.setAboutFactory([] { return new FrmAbout; });
    frmPrismal.setPickerFactory(
        [&frmPrismal, &fields] { return new FrmScreen(fields, &frmPrismal); });
}

} // namespace

void connectWindows(FrmPrismal &frmPrismal, Session &session)
{
    connectDesignedWindows(frmPrismal, session.fields());
    QObject::connect(&frmPrismal, &FrmPrismal::colourCopied, &session.history(),
                     [&session](PackedColour colour) {
                         session.history().record(colour, ColourSource::Copied);
                     });
    installExtensions(frmPrismal, session);
}

void connectWindows(FrmPrismal &frmPrismal)
{
    connectDesignedWindows(frmPrismal, frmPrismal.fields());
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
