// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"
#include "palettecommands.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace prismal::cli {

// --contrast with --level: the pair does not reach the level.
inline constexpr int kExitContrastFails = 4;

// What --contrast TEXT BACKGROUND was asked for.
struct ContrastRequest
{
    QString text;
    QString background;
    bool json = false;
    bool suggest = false;
    std::optional<QString> level; // --level: the exit status says whether the pair reaches it
};

// The ratio as the badges show it and a line for each success criterion, or with json one
// object; with suggest, the nearest colours that pass each failing level. Each colour is read
// as --convert reads it (alpha and gamut mapping noted on stderr). A colour that is not one,
// or an unknown level: exit code 2 and one line.
CommandOutput runContrast(const ContrastRequest &request);

// A colour given on the command line, read as --convert reads one, its notes naming the role
// it plays ("prismal: note: text: ..."); no colour, and the one line why, when it is none.
struct ReadColour
{
    std::optional<Rgb> colour;
    std::string messages;
};
ReadColour readColour(const QString &text, std::string_view role);

// The index of a --level name among the levels, -1 for none.
int contrastLevelIndex(const QString &name);
// The name of the level of that index.
QString contrastLevelName(int index);

} // namespace prismal::cli
