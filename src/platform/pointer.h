// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <optional>

namespace prismal::platform {

// Where the pointer is on an X11 desktop, in the server's own (device) pixels from the root
// window's corner; nothing elsewhere. The toolkit's own position is in whole logical pixels,
// which on a scaled monitor is not precise enough to name a device pixel.
std::optional<QPoint> pointerOnRoot();

} // namespace prismal::platform
