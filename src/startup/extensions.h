// SPDX-License-Identifier: MIT
#pragma once

namespace prismal {

class FrmPrismal;
class Session;

// What Prismal adds to the main window beyond its design: context-menu entries and keys that
// reach the windows of our own. Each extension installs itself here, from its own unit, so
// that the designed window's code stays as designed.
void installExtensions(FrmPrismal &frmPrismal, Session &session);

} // namespace prismal
