// SPDX-License-Identifier: MIT
#pragma once

#include "printconverter.h"

#include <memory>
#include <optional>
#include <string>

// The command line's print colour: --convert … --profile, and --list-profiles.
namespace prismal::cli {

struct PrintCommandResult
{
    bool ok = false;
    std::string line;       // "ICC CMYK: …" and a line break
    std::string jsonMember; // "\"icc\": {…}"
    std::string error;      // a sentence, when not ok
};

// The press of `profile` (a file or a listed profile's name) and the intent named (none given:
// the default, relative; an empty name is refused as any unknown one); or why not, a sentence.
struct Press
{
    std::unique_ptr<print::PrintConverter> converter;
    print::Intent intent = print::Intent::Relative;
    std::string error;
};
Press openPress(const std::string &profile, const std::optional<std::string> &intent);

// The colour for the press `profile` (a file or a listed profile's name) with the intent
// named (none given: the default, relative; an empty name is refused as any unknown one).
PrintCommandResult convertForPrint(const std::string &profile,
                                   const std::optional<std::string> &intent, int red, int green,
                                   int blue);

// The profiles found, one a line: description, a tab, the file; the default first. When there
// is none, `error` says where they were looked for.
PrintCommandResult listProfiles();

// The JSON object of the designed summaries with the member added at its end.
std::string withJsonMember(std::string object, const std::string &member);

} // namespace prismal::cli
