// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace prismal::platform {

// Waits for captureWaitDuration() while window events go on being processed, so that the user
// can bring the window to be captured to the front. A nested event loop ended by a timer: the
// processor sleeps meanwhile. An application quit ends the wait early.
void runCaptureWait();

// Five seconds, unless a test shortened it.
std::chrono::milliseconds captureWaitDuration();
// Negative durations count as zero.
void setCaptureWaitForTesting(std::chrono::milliseconds duration);

} // namespace prismal::platform
