// SPDX-License-Identifier: MIT
#include "homefolder.h"

#include <cstdlib>
#include <sys/stat.h>

namespace prismal::files {

namespace {

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool isRoot(const std::string &path)
{
    return !path.empty() && path.find_first_not_of('/') == std::string::npos;
}

bool usableBase(const std::string &path)
{
    return !path.empty() && path.front() == '/' && !isRoot(path);
}

std::optional<std::string> base(const char *name, const char *belowHome)
{
    const std::string xdg = variable(name);
    if (usableBase(xdg))
        return xdg;
    const std::string home = variable("HOME");
    struct stat info
    {
    };
    if (!usableBase(home) || stat(home.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return home + belowHome;
}

} // namespace

std::optional<std::string> stateHome()
{
    return base("XDG_STATE_HOME", "/.local/state");
}

std::optional<std::string> dataHome()
{
    return base("XDG_DATA_HOME", "/.local/share");
}

std::optional<std::string> configHome()
{
    return base("XDG_CONFIG_HOME", "/.config");
}

std::optional<std::string> usableSettingsFile()
{
    const std::optional<std::string> config = configHome();
    if (!config)
        return std::nullopt;
    // Far beyond what any settings take; a bigger file is not ours.
    constexpr off_t kMaxSettingsBytes = off_t{4} * 1024 * 1024;
    const std::string path = *config + "/prismal/prismal.conf";
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) != 0)
        return path;
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxSettingsBytes)
        return std::nullopt;
    return path;
}

std::string noHomeReason()
{
    const std::string home = variable("HOME");
    if (home.empty())
        return "HOME is not set";
    if (isRoot(home))
        return "HOME is the root of the file system";
    if (home.front() != '/')
        return "HOME is not an absolute path";
    return "HOME (" + home + ") is not a folder";
}

} // namespace prismal::files
