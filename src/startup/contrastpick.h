// SPDX-License-Identifier: MIT
#pragma once

#include "frmcontrast.h"

namespace prismal {

class FrmPrismal;

// The Contrast window's pick: the pick overlay over the whole desktop, once per colour. Our
// windows hide meanwhile; a capture that yields nothing says so in a message box over the
// window, a cancel changes nothing.
FrmContrast::ColourPicker contrastScreenPicker();

// What follows a colour the Contrast window assigned to the page scheme: the main window's
// preview and badges, and the tag when one has been generated.
std::function<void()> contrastSchemeFollower(FrmPrismal &frmPrismal);

} // namespace prismal
