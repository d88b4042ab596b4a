// SPDX-License-Identifier: MIT
#pragma once

namespace prismal::cli {

// Gives each of the standard descriptors 0, 1 and 2 that the program was started without an
// open file, before anything else opens one: otherwise the first connection made (the X
// server's) would get number 1 and a colour printed to stdout would go into the X socket.
// The stand-in is /dev/null opened for reading only, so that a write to it fails as it did on
// the closed descriptor, and a command still says that its output went nowhere.
void ensureStandardDescriptors();

} // namespace prismal::cli
