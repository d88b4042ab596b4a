// SPDX-License-Identifier: MIT
#pragma once

#include "frmcontrast.h"

namespace prismal {

// The Contrast window's pick: the pick overlay over the whole desktop, once per colour. Our
// windows hide meanwhile; a capture that yields nothing says so in a message box over the
// window, a cancel changes nothing.
FrmContrast::ColourPicker contrastScreenPicker();

} // namespace prismal
