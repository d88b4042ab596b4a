// SPDX-License-Identifier: MIT
#pragma once

#include <QWindow>
#include <functional>
#include <vector>

class QObject;

namespace prismal::platform {

// Calls then once every given window (just hidden) is really off the screen, so that a capture
// taken next cannot show it: on X11 once the server reports the window and the window
// manager's frame around it unmapped, asked again every few milliseconds (for at most a
// second: a window manager that never unmaps a frame must not hold the caller for ever).
// Elsewhere a hidden window's surface is gone at once, and then is called from the event loop.
// Never called once context has gone.
void whenUnmapped(const std::vector<WId> &windows, QObject *context, std::function<void()> then);

} // namespace prismal::platform
