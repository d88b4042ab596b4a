// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <vector>

namespace prismal::cli {

// How a pick from the command line ends.
inline constexpr int kExitPickCancelled = 1;
inline constexpr int kExitNoCapture = 3;

// The picked colour's three summaries, as --convert prints the same colour (one JSON object
// with json). Returns 0, or 1 when the output could not be written.
int printPickedColour(int red, int green, int blue, bool json);

// Every colour of a pick of several, in order: each colour's lines as printPickedColour prints
// them, a blank line between two; with json, one list of their objects.
int printPickedColours(const std::vector<Rgb> &colours, bool json);

} // namespace prismal::cli
