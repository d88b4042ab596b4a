// SPDX-License-Identifier: MIT
#include "pickkeybackend.h"

#include <cstdlib>
#include <string_view>

namespace prismal::platform {

namespace {

std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

PickKeyHolder pickKeyHolder()
{
    if (!environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") == "wayland")
        return PickKeyHolder::Desktop;
    return environment("DISPLAY").empty() ? PickKeyHolder::None : PickKeyHolder::OwnGrab;
}

} // namespace prismal::platform
