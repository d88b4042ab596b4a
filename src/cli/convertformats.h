// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"
#include "packedcolour.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace prismal {}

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

// The conversion of one request, for many colours: the formats and --from are read once.
class ColourConverter
{
public:
    explicit ColourConverter(const ConvertRequest &request);
    ~ColourConverter();
    ColourConverter(const ColourConverter &) = delete;
    ColourConverter &operator=(const ColourConverter &) = delete;

    // A usage error of the request itself (an unknown format or --from), if any.
    const std::optional<ConvertOutcome> &problem() const { return m_problem; }
    // The colour text (request.colour is not used) as runConvert converts it.
    ConvertOutcome convert(const std::string &text) const;

private:
    struct Formats;
    ConvertRequest m_request;
    std::unique_ptr<Formats> m_formats;
    Notation m_from = Notation::None; // --from; None: as the text looks
    std::optional<ConvertOutcome> m_problem;
};

// --list-formats: each format's name, what it is and how the colour #0AC805 looks in it; the
// user's templates after them.
std::string listFormats();

} // namespace prismal::cli
