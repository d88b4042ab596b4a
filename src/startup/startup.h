// SPDX-License-Identifier: MIT
#pragma once

namespace prismal {

class FrmPrismal;
class FrmSplash;
class Session;

// Gives the main window the windows it opens (About, the screen picker) and the extensions,
// all working on the session's models; the colours the main window copies go into the
// session's history.
void connectWindows(FrmPrismal &frmPrismal, Session &session);
// The same for a main window that holds models of its own, without the extensions that need
// a session.
void connectWindows(FrmPrismal &frmPrismal);

// The start-up after the main window has been created and loaded out of sight: the splash
// greets the user, and dismissing it, however that happens, shows the main window.
FrmSplash *showSplash(FrmPrismal &frmPrismal);

} // namespace prismal
