// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

// CMYK printer profiles that the tests make with LittleCMS itself, so that the conversions are
// also checked on tables that no one else shipped.
namespace prismal::print::fixtures {

// A printer profile (version 2, Lab PCS) of a simple press: inks that multiply, a paper a
// little darker than white and a black that is not quite black; its saturation intent raises
// the chroma, so that it prints otherwise than the perceptual one. Its description is the given
// one. With `withBackTable` false it has no table from Lab to CMYK, so it cannot be printed to.
// A characterisation text, when given, is its characterisation data ('targ').
std::string makeCmykProfile(const std::string &description, bool withBackTable = true,
                            const std::string &characterisation = {});

// The profile given, its description replaced (a real press's tables under another name).
std::string relabelled(const std::string &profile, const std::string &description);

// A folder of its own under the temporary folder, removed with everything in it at the end.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace prismal::print::fixtures
