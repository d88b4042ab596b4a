// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace prismal::print {

// Where a profile does not say how much ink its paper takes, the limit print shops quote most.
inline constexpr double kDefaultInkLimit = 300.0;

// One CMYK output (printer) profile, opened from a file or from memory and checked: an ICC
// profile of the printer class, for CMYK, with the tables that convert to and from it. What
// is not such a profile is refused with a sentence that says why.
class IccProfile
{
public:
    struct Opened;

    // Profiles are a few kilobytes to a few megabytes; anything larger is refused before it is
    // read, so that a stray file cannot make us read gigabytes.
    static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;

    // `label` names the profile in sentences (a file name); `path` is where it came from, if
    // anywhere.
    static Opened fromMemory(std::string_view bytes, std::string_view label,
                             std::filesystem::path path = {});
    static Opened fromFile(const std::filesystem::path &path);

    ~IccProfile();
    IccProfile(const IccProfile &) = delete;
    IccProfile &operator=(const IccProfile &) = delete;

    // The profile's description tag in UTF-8, control characters removed; the file's name
    // when the tag is missing or empty.
    const std::string &description() const { return m_description; }
    const std::filesystem::path &path() const { return m_path; }
    // The most ink the paper takes, all four inks together (150 to 400 %): what the profile
    // says, else kDefaultInkLimit. ICC has no tag for it; a profile says it in the
    // characterisation data it carries (the TOTAL_INK_LIMIT keyword of its CGATS text, as
    // profiling tools write it), or in its description ("ISO Coated v2 300% (ECI)").
    double inkLimit() const { return m_inkLimit.value_or(kDefaultInkLimit); }
    bool statesInkLimit() const { return m_inkLimit.has_value(); }
    // LittleCMS's handle (cmsHPROFILE), for the converter.
    void *handle() const { return m_handle; }

private:
    IccProfile(void *handle, std::string description, std::filesystem::path path,
               std::optional<double> inkLimit);

    void *m_handle;
    std::string m_description;
    std::filesystem::path m_path;
    std::optional<double> m_inkLimit;
};

struct IccProfile::Opened
{
    std::shared_ptr<const IccProfile> profile;
    std::string error; // a sentence, when there is no profile
};

} // namespace prismal::print
