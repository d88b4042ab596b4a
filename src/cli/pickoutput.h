// SPDX-License-Identifier: MIT
#pragma once

namespace prismal::cli {

// How a pick from the command line ends.
inline constexpr int kExitPickCancelled = 1;
inline constexpr int kExitNoCapture = 3;

// The picked colour's three summaries, as --convert prints the same colour (one JSON object
// with json). Returns 0, or 1 when the output could not be written.
int printPickedColour(int red, int green, int blue, bool json);

} // namespace prismal::cli
