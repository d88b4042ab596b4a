// SPDX-License-Identifier: MIT
#pragma once

namespace prismal::platform {

// How the pick key is held on this desktop, from the environment alone (no display is asked):
// a Wayland session goes through the desktop's shortcut portal, whose user chooses the key (a
// grab through Xwayland would see only the X programs' keys); plain X11 grabs the key chosen
// in Prismal; without a display there is none.
enum class PickKeyHolder
{
    OwnGrab,
    Desktop,
    None,
};
PickKeyHolder pickKeyHolder();

} // namespace prismal::platform
