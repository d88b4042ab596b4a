// SPDX-License-Identifier: MIT
#pragma once

#include "mainwindowparts.h"

namespace prismal {

class FrmPrismal;

// The parts of the main window that its extensions are handed: the window, its text fields and
// its scheme preview, over the session's models.
MainWindowParts mainWindowParts(FrmPrismal &frmPrismal, Session &session);

} // namespace prismal
