// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <QString>
#include <optional>
#include <string>

namespace prismal::cli {

// What --convert was asked for.
struct ConvertRequest
{
    QString colour;
    std::optional<QString> from;    // --from: the designed rgb, hex or cmyk
    std::optional<QString> formats; // --format NAME[,NAME...]; none: the designed summaries
    bool json = false;
};

// What the process then writes and ends with. On a failure nothing goes to stdout and err is
// one line.
struct ConvertOutcome
{
    int exitCode = 0;
    std::string out;
    std::string err;
    Rgb colour; // the colour read, when exitCode is 0
};

// Any CSS colour text, or the designed forms as before (R,G,B; RRGGBB; with --from). The
// designed summaries come out byte for byte as they always did; other formats one a line, each
// the text itself, ready to paste. Alpha and gamut mapping are noted on stderr.
ConvertOutcome runConvert(const ConvertRequest &request);

// --list-formats: each format's name, what it is and how the colour #0AC805 looks in it; the
// user's templates after them.
std::string listFormats();

} // namespace prismal::cli
