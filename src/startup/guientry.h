// SPDX-License-Identifier: MIT
#pragma once

// The entry of the windows' module, which the program loads only when it opens its windows:
// the command line then starts without the GUI libraries. Runs the windows until the program
// ends and returns its exit code; with printOnExit, prints the current colour at the end.
extern "C" int prismal_gui_main(int argc, char **argv, int printOnExit);

inline constexpr const char *kGuiEntryName = "prismal_gui_main";
