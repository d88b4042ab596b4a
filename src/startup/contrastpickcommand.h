// SPDX-License-Identifier: MIT
#pragma once

namespace prismal::startup {

// prismal --contrast --pick: the pick overlay twice, the text's colour first and then the
// background's, both kept in the history; the pair printed as --contrast prints it (flags as
// prismal_gui_pick takes them). Returns the exit code: --contrast's, 1 when a pick is
// cancelled, 3 when the screen cannot be captured.
int pickContrast(int argc, char **argv, int flags);

} // namespace prismal::startup
