// SPDX-License-Identifier: MIT
#pragma once

namespace prismal {

class FrmPrismal;
class FrmSplash;

// Gives the main window the windows it opens (About, the screen picker) and the extensions.
void connectWindows(FrmPrismal &frmPrismal);

// The start-up after the main window has been created and loaded out of sight: the splash
// greets the user, and dismissing it, however that happens, shows the main window.
FrmSplash *showSplash(FrmPrismal &frmPrismal);

} // namespace prismal
