// SPDX-License-Identifier: MIT
#pragma once

// The entry of the windows' module, which the program loads only when it opens its windows:
// the command line then starts without the GUI libraries. Runs the windows until the program
// ends and returns its exit code. Flags: kGuiPrintOnExit prints the current colour at the end;
// kGuiContrast opens the Contrast window with the main window, without the splash.
extern "C" int prismal_gui_main(int argc, char **argv, int flags);
inline constexpr int kGuiPrintOnExit = 1;
inline constexpr int kGuiContrast = 2;

inline constexpr const char *kGuiEntryName = "prismal_gui_main";

// The entry of the pick from the command line: the pick overlay alone, no splash, no main
// window; prints the picked colour. Flags: kPickJson, kPickCopy. Returns the exit code.
extern "C" int prismal_gui_pick(int argc, char **argv, int flags);

inline constexpr const char *kGuiPickEntryName = "prismal_gui_pick";
inline constexpr int kPickJson = 1;
inline constexpr int kPickCopy = 2;
// --contrast --pick: two picks, the text and then the background, printed as --contrast
// prints a pair; with kPickSuggest its suggestions, and the level (an index of the contrast
// levels, plus one) in the bits from kPickLevelShift.
inline constexpr int kPickContrast = 4;
inline constexpr int kPickSuggest = 8;
inline constexpr int kPickLevelShift = 4;
