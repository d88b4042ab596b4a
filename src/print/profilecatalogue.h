// SPDX-License-Identifier: MIT
#pragma once

#include "iccprofile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace prismal::print {

// The CMYK printer profiles this desktop has, and those the user opened: found in the folders
// where colour profiles are installed, listed by their descriptions. The first one found is
// the default.
class ProfileCatalogue
{
public:
    // /usr/share/color/icc, /usr/local/share/color/icc, $XDG_DATA_HOME/icc (or
    // ~/.local/share/icc) and ~/.color/icc, in that order.
    static std::vector<std::filesystem::path> standardFolders();

    // Looks through the folders and every folder below them, in order, and within a folder in
    // the order of the files' names. Files that are not CMYK printer profiles are left out.
    static ProfileCatalogue scan(const std::vector<std::filesystem::path> &folders);

    const std::vector<std::shared_ptr<const IccProfile>> &profiles() const { return m_profiles; }
    // The first profile found; null when there is none.
    std::shared_ptr<const IccProfile> defaultProfile() const;

    // A profile file (when the text names an existing file, or has a "/"), or a listed
    // profile by its description or its file's name (with or without ".icc"; any case).
    IccProfile::Opened open(std::string_view fileOrName) const;

    // Adds a profile the user opened to the list, once; gives its place in the list.
    std::size_t add(std::shared_ptr<const IccProfile> profile);

private:
    std::vector<std::shared_ptr<const IccProfile>> m_profiles;
};

} // namespace prismal::print
