// SPDX-License-Identifier: MIT
#pragma once

// The entry of the windows' module, which the program loads only when it opens its windows:
// the command line then starts without the GUI libraries. Runs the windows until the program
// ends and returns its exit code. Flags: kGuiPrintOnExit prints the current colour at the end;
// kGuiContrast opens the Contrast window with the main window, without the splash; kGuiCompose
// the Compose window likewise.
extern "C" int prismal_gui_main(int argc, char **argv, int flags);
inline constexpr int kGuiPrintOnExit = 1;
inline constexpr int kGuiContrast = 2;
inline constexpr int kGuiCompose = 4;

inline constexpr const char *kGuiEntryName = "prismal_gui_main";

// The entry of the pick from the command line: the pick overlay alone, no splash, no main
// window; prints the picked colour. Flags: kPickJson, kPickCopy, kPickMultiple; palette: the name
// to store the colours taken under, or empty. Returns the exit code.
extern "C" int prismal_gui_pick(int argc, char **argv, int flags, const char *palette);

inline constexpr const char *kGuiPickEntryName = "prismal_gui_pick";

// The palette of an image file from the command line, printed (flags: kPickJson), stored as
// palette when that is not empty; no display needed. Returns the exit code.
extern "C" int prismal_gui_extract(int argc, char **argv, const char *file, int colours, int flags,
                                   const char *palette);

inline constexpr const char *kGuiExtractEntryName = "prismal_gui_extract";
inline constexpr int kPickJson = 1;
inline constexpr int kPickCopy = 2;
// --contrast --pick: two picks, the text and then the background, printed as --contrast
// prints a pair; with kPickSuggest its suggestions, and the level (an index of the contrast
// levels, plus one) in the bits from kPickLevelShift.
inline constexpr int kPickContrast = 4;
inline constexpr int kPickSuggest = 8;
inline constexpr int kPickLevelShift = 4; // three bits: no level, or one of five
// --pick --multiple: every colour taken in one overlay, printed in order.
inline constexpr int kPickMultiple = 1 << 8;
