// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace prismal::platform {

// Whether a graphical display that Qt could open is there, found out before any application
// object exists: Qt aborts the process when its platform cannot connect. The platform is the
// one named (a "-platform" argument or QT_QPA_PLATFORM, possibly a ";" list that Qt tries in
// turn), else whichever of X11 and Wayland the environment points at. An X11 display counts
// when its server accepts a connection, a Wayland one when its socket does; platforms that
// need no display server (offscreen, minimal, vnc, framebuffers) always count.
bool graphicalDisplayAvailable(const std::string &platformArgument,
                               const std::string &displayArgument);

// The same question with the reason for a no: a display can be there and still be one that Qt
// cannot paint on (an X screen of 8 bits per pixel crashes its first paint).
enum class DisplayVerdict
{
    Usable,
    Missing,
    TooFewColours, // an X screen of fewer than kLeastDepth bits per pixel
};
inline constexpr int kLeastDepth = 16;
DisplayVerdict graphicalDisplay(const std::string &platformArgument,
                                const std::string &displayArgument);

} // namespace prismal::platform
