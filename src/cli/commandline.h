// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace prismal::cli {

// What main() does once the command line has been read.
struct Start
{
    bool runGui = false;      // start the windows; otherwise exit with exitCode at once
    bool printOnExit = false; // --print: write the colour when the windows have gone
    int exitCode = 0;
    bool pick = false;           // --pick: only the pick overlay, then print the colour
    bool pickJson = false;       // --pick --json
    bool pickCopy = false;       // --pick --copy
    bool contrastWindow = false; // --contrast-window: the Contrast window too
    bool composeWindow = false;  // --compose-window: the Compose window too
    bool contrastPick = false;   // --contrast --pick: pick the text and the background
    bool contrastSuggest = false;
    int contrastLevel = -1;       // --level, as an index of the contrast levels; -1: none
    bool pickMultiple = false;    // --pick --multiple: print every colour taken
    std::string paletteName = {}; // --palette-save NAME: the colours taken stored so
    std::string extractFile = {}; // --extract FILE: the palette of an image, printed
    int extractColours = 8;       // --colours K
};

inline constexpr int kExitNoDisplay = 1;
inline constexpr int kExitUsage = 2;

// Reads the options and carries out every task that needs no window (--help, --version,
// --convert), with a QCoreApplication at most, so that nothing of the windowing toolkit is
// started. Before it allows the windows it makes sure a display is there: without one Qt
// would abort the process.
Start handleCommandLine(int argc, char **argv);

// --print: the current colour's HEX summary on a line of its own. Returns the exit code the
// program ends with: the windows' own, or 1 when the line could not be written.
int printColour(const std::string &hexSummary, int exitCode);

} // namespace prismal::cli
