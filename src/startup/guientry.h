// SPDX-License-Identifier: MIT
#pragma once

// The entry of the windows' module, which the program loads only when it opens its windows:
// the command line then starts without the GUI libraries. Runs the windows until the program
// ends and returns its exit code; with printOnExit, prints the current colour at the end.
extern "C" int prismal_gui_main(int argc, char **argv, int printOnExit);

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
inline constexpr int kPickMultiple = 4;
