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

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool x11Reachable(const std::string &displayArgument)
{
    const std::string display = displayArgument.empty() ? environment("DISPLAY") : displayArgument;
    if (display.empty())
        return false;
    xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

bool waylandReachable(bool defaultSocket)
{
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) {
        if (!defaultSocket)
            return false;
        name = "wayland-0";
    }
    std::string path = name;
    if (!name.starts_with('/')) {
        const std::string runtimeDir = environment("XDG_RUNTIME_DIR");
        if (runtimeDir.empty())
            return false;
        path = runtimeDir + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool reachable =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return reachable;
}

bool platformAvailable(std::string_view name, const std::string &displayArgument)
{
    // A platform may carry arguments after a colon ("xcb:foo", "vnc:size=800x600").
    name = name.substr(0, name.find(':'));
    if (name == "xcb")
        return x11Reachable(displayArgument);
    if (name.starts_with("wayland"))
        return waylandReachable(true);
    return !name.empty();
}

} // namespace

bool graphicalDisplayAvailable(const std::string &platformArgument,
                               const std::string &displayArgument)
{
    const std::string named =
        platformArgument.empty() ? environment("QT_QPA_PLATFORM") : platformArgument;
    if (named.empty())
        return waylandReachable(false) || x11Reachable(displayArgument);

    std::string_view list = named;
    for (;;) {
        const std::size_t end = list.find(';');
        if (platformAvailable(list.substr(0, end), displayArgument))
            return true;
        if (end == std::string_view::npos)
            return false;
        list.remove_prefix(end + 1);
    }
}

} // namespace prismal::platform
