// SPDX-License-Identifier: MIT
#include "displayprobe.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace prismal::platform {

namespace {

// Probes for a display with plain environment lookups and real connection attempts.
// graphicalDisplay() takes the platform from its argument, else from QT_QPA_PLATFORM, and sends
// each entry of that list through platformDisplay() to the X11 or the Wayland check, keeping the
// best verdict. With no platform named, Wayland is tried first and X11 second. An unset variable
// reads as an empty string, so unset and empty are treated alike throughout.
std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

DisplayVerdict x11Display(const std::string &displayArgument)
{
    const std::string display = displayArgument.empty() ? environment("DISPLAY") : displayArgument;
    if (display.empty())
        return DisplayVerdict::Missing;
    int screenNumber = 0;
    // xcb_connect() returns a connection object even when it fails, so failure shows only in the
    // error check, and the object must be released either way.
    xcb_connection_t *connection = xcb_connect(display.c_str(), &screenNumber);
    DisplayVerdict verdict = DisplayVerdict::Missing;
    if (xcb_connection_has_error(connection) == 0) {
        verdict = DisplayVerdict::Usable;
        // The screen Qt will open: the one the display name picks (":0.1"), else the first.
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        // A depth of 8 is refused and exactly 16 passes. With a screen number past the last
        // screen, rem is 0 and the verdict stays Usable.
        if (screens.rem > 0 && screens.data->root_depth < kLeastDepth)
            verdict = DisplayVerdict::TooFewColours;
    }
    xcb_disconnect(connection);
    return verdict;
}

DisplayVerdict verdictOf(bool reachable)
{
    return reachable ? DisplayVerdict::Usable : DisplayVerdict::Missing;
}

// defaultSocket decides what an empty WAYLAND_DISPLAY means: try wayland-0, or report no Wayland
// at all.
bool waylandReachable(bool defaultSocket)
{
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) {
        if (!defaultSocket)
            return false;
        name = "wayland-0";
    }
    std::string path = name;
    // An absolute name is used as it is; "wayland-0" under "/run/user/1000" becomes
    // "/run/user/1000/wayland-0".
    if (!name.starts_with('/')) {
        const std::string runtimeDir = environment("XDG_RUNTIME_DIR");
        if (runtimeDir.empty())
            return false;
        path = runtimeDir + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, because the copy below needs one more byte for the terminating
    // null.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A socket file left behind without a listener refuses the connection, so the file merely
    // existing is not enough.
    const bool reachable =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return reachable;
}

DisplayVerdict platformDisplay(std::string_view name, const std::string &displayArgument)
{
    // A platform may carry arguments after a colon ("xcb:foo", "vnc:size=800x600").
    name = name.substr(0, name.find(':'));
    if (name == "xcb")
        return x11Display(displayArgument);
    if (name.starts_with("wayland"))
        return verdictOf(waylandReachable(true));
    // Any other name counts as usable without a probe; an empty list entry counts as missing.
    return verdictOf(!name.empty());
}

// The better of two verdicts: a usable display wins, and a display refused for its depth says
// more than none at all.
DisplayVerdict better(DisplayVerdict a, DisplayVerdict b)
{
    if (a == DisplayVerdict::Usable || b == DisplayVerdict::Usable)
        return DisplayVerdict::Usable;
    if (a == DisplayVerdict::TooFewColours || b == DisplayVerdict::TooFewColours)
        return DisplayVerdict::TooFewColours;
    return DisplayVerdict::Missing;
}

} // namespace

DisplayVerdict graphicalDisplay(const std::string &platformArgument,
                                const std::string &displayArgument)
{
    const std::string named =
        platformArgument.empty() ? environment("QT_QPA_PLATFORM") : platformArgument;
    if (named.empty()) {
        if (waylandReachable(false))
            return DisplayVerdict::Usable;
        return x11Display(displayArgument);
    }

    // Qt tries a ";" list in turn.
    DisplayVerdict verdict = DisplayVerdict::Missing;
    std::string_view list = named;
    for (;;) {
        const std::size_t end = list.find(';');
        // For "wayland;xcb:foo", end is 7 and the first entry is "wayland"; dropping 8 characters
        // leaves "xcb:foo". There end is npos, so substr() takes the rest and the loop returns
        // before end + 1 could wrap to zero.
        verdict = better(verdict, platformDisplay(list.substr(0, end), displayArgument));
        if (verdict == DisplayVerdict::Usable || end == std::string_view::npos)
            return verdict;
        list.remove_prefix(end + 1);
    }
}

bool graphicalDisplayAvailable(const std::string &platformArgument,
                               const std::string &displayArgument)
{
    return graphicalDisplay(platformArgument, displayArgument) == DisplayVerdict::Usable;
}

} // namespace prismal::platform
