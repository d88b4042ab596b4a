// SPDX-License-Identifier: MIT
#include "profilecatalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace prismal::print {

namespace {

namespace fs = std::filesystem;

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool looksLikeProfile(const fs::path &path)
{
    const std::string extension = lower(path.extension().string());
    return extension == ".icc" || extension == ".icm";
}

std::vector<fs::path> candidatesIn(const fs::path &folder)
{
    std::vector<fs::path> found;
    // Linked folders are followed (a profile collection linked into ~/.color/icc). Breadth
    // first, each folder entered once by its device and inode: a link that loops back is not
    // entered again, and every file is found by its shortest path, whatever the folder holds.
    std::set<std::pair<dev_t, ino_t>> entered;
    std::deque<fs::path> folders{folder};
    while (!folders.empty()) {
        const fs::path current = std::move(folders.front());
        folders.pop_front();
        struct stat info
        {
        };
        if (stat(current.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            !entered.insert({info.st_dev, info.st_ino}).second)
            continue;
        std::error_code error;
        std::vector<fs::path> inside;
        for (fs::directory_iterator it(current, fs::directory_options::skip_permission_denied,
                                       error);
             !error && it != fs::directory_iterator(); it.increment(error)) {
            std::error_code typeError;
            if (it->is_directory(typeError))
                inside.push_back(it->path());
            else if (it->is_regular_file(typeError) && looksLikeProfile(it->path()))
                found.push_back(it->path());
        }
        std::sort(inside.begin(), inside.end());
        folders.insert(folders.end(), inside.begin(), inside.end());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Only a printer profile for CMYK is opened whole: its header's class and colour space say so
// in the first 20 bytes, and most profiles installed are for screens.
bool headerSaysPrinterCmyk(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header))
        return false;
    return std::string_view(header + 12, 8) == "prtrCMYK";
}

fs::path sameFile(const fs::path &path)
{
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    return error ? path : canonical;
}

} // namespace

std::vector<fs::path> ProfileCatalogue::standardFolders()
{
    std::vector<fs::path> folders{"/usr/share/color/icc", "/usr/local/share/color/icc"};
    const char *home = std::getenv("HOME");
    const char *dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rule: an empty or relative value counts as unset.
    if (dataHome && dataHome[0] == '/')
        folders.emplace_back(fs::path(dataHome) / "icc");
    else if (home && home[0] == '/')
        folders.emplace_back(fs::path(home) / ".local/share/icc");
    if (home && home[0] == '/')
        folders.emplace_back(fs::path(home) / ".color/icc");
    return folders;
}

ProfileCatalogue ProfileCatalogue::scan(const std::vector<fs::path> &folders)
{
    ProfileCatalogue catalogue;
    std::vector<fs::path> seen;
    for (const fs::path &folder : folders) {
        for (const fs::path &file : candidatesIn(folder)) {
            const fs::path real = sameFile(file);
            if (std::find(seen.begin(), seen.end(), real) != seen.end())
                continue;
            seen.push_back(real);
            if (!headerSaysPrinterCmyk(file))
                continue;
            IccProfile::Opened opened = IccProfile::fromFile(file);
            if (opened.profile)
                catalogue.m_profiles.push_back(std::move(opened.profile));
        }
    }
    return catalogue;
}

std::shared_ptr<const IccProfile> ProfileCatalogue::defaultProfile() const
{
    return m_profiles.empty() ? nullptr : m_profiles.front();
}

IccProfile::Opened ProfileCatalogue::open(std::string_view fileOrName) const
{
    const fs::path asPath{std::string(fileOrName)};
    std::error_code error;
    if (fileOrName.find('/') != std::string_view::npos || fs::exists(asPath, error))
        return IccProfile::fromFile(asPath);

    const std::string wanted = lower(fileOrName);
    for (const auto &profile : m_profiles) {
        const fs::path &path = profile->path();
        if (lower(profile->description()) == wanted || lower(path.filename().string()) == wanted ||
            lower(path.stem().string()) == wanted)
            return {profile, {}};
    }
    return {nullptr,
            "No CMYK printer profile named \u201c" + std::string(fileOrName) + "\u201d was found."};
}

std::size_t ProfileCatalogue::add(std::shared_ptr<const IccProfile> profile)
{
    const fs::path real = profile->path().empty() ? fs::path{} : sameFile(profile->path());
    for (std::size_t i = 0; i < m_profiles.size(); ++i) {
        if (m_profiles[i] == profile || (!real.empty() && !m_profiles[i]->path().empty() &&
                                         sameFile(m_profiles[i]->path()) == real))
            return i;
    }
    m_profiles.push_back(std::move(profile));
    return m_profiles.size() - 1;
}

} // namespace prismal::print
