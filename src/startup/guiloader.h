// SPDX-License-Identifier: MIT
#pragma once

namespace prismal::startup {

// Loads the windows' module from beside the program (a build tree) or from its installed
// place, and runs it. Returns the program's exit code; 1, with a line on stderr, when the
// module cannot be loaded.
int runWindows(int argc, char **argv, int flags);
// The same module's pick from the command line (flags as prismal_gui_pick takes them).
int runPick(int argc, char **argv, int flags, const char *palette);
// And its palette of an image file (as prismal_gui_extract takes them).
int runExtract(int argc, char **argv, const char *file, int colours, int flags,
               const char *palette);

} // namespace prismal::startup
