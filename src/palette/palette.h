// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prismal::palette {

// One named colour of a palette, in 8-bit sRGB. An entry that a file gave in CMYK or Lab had
// to be converted to get here, and is marked so: its RGB is a stand-in, not the colour the
// author chose.
struct PaletteEntry
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::string name; // UTF-8; may be empty
    bool converted = false;
    friend bool operator==(const PaletteEntry &, const PaletteEntry &) = default;

    Rgb rgb() const { return {red, green, blue}; }
    // The entry of a colour of the model (components clamped to 0 to 255).
    static PaletteEntry of(Rgb colour, std::string name = {}, bool converted = false);
};

// How a reader turns a colour a file gives in CMYK (each ink 0 to 1) into 8-bit sRGB. The
// callers that know the user's printer profile pass its conversion; without one, a reader uses
// the program's own CMYK formula (designedCmykToSrgb).
using CmykConversion = std::function<Rgb(double cyan, double magenta, double yellow, double black)>;

// The way out: the inks (each 0 to 1: cyan, magenta, yellow, black) a press is sent for a
// colour, as a printer profile separates it. A writer that can carry CMYK writes these.
using CmykSeparation = std::function<std::array<double, 4>(Rgb colour)>;

// How a list of CSS colours reads one colour text: the colour and whether it had to be brought
// into sRGB, or why the text is none ("at character 9, expected …"). The callers that know the
// program's CSS parser pass it (every form of CSS Color 4 and 5); without one, a list reads
// #rgb, #rrggbb and rgb(R, G, B).
struct CssColourRead
{
    std::optional<Rgb> colour;
    bool mapped = false;
    std::string reason;
};
using CssColourReader = std::function<CssColourRead(std::string_view text)>;

// What a reader is handed for the colours it cannot read by itself.
struct ColourReaders
{
    CmykConversion cmyk;
    CssColourReader css;
};

// A named list of colours in the user's order. The columns are a hint for showing it in a
// grid; the comment is free text, lines separated by '\n'.
struct Palette
{
    std::string name;
    std::optional<int> columns;
    std::string comment;
    std::vector<PaletteEntry> entries;
    friend bool operator==(const Palette &, const Palette &) = default;
};

// What every reader takes and refuses: a file larger than this, or with more entries, is
// refused whole rather than read in part.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} * 1024 * 1024;
inline constexpr std::size_t kMaxEntries = 100'000;
// The most columns a palette may ask for; more is treated as none given.
inline constexpr int kMaxColumns = 256;

// A reader's answer: a palette read whole, or a one-line message that names the file and the
// line or byte offset where reading stopped. Never both, never a palette read in part.
struct ReadResult
{
    std::optional<Palette> palette;
    std::string error;
    std::size_t skipped = 0; // what the file held that is no colour (a token file's others)
    // What the converted entries were given in, each once in the order met ("oklch", "lab"),
    // where the reader tells; the binary swatch files, which convert only CMYK and Lab, do not.
    std::vector<std::string> convertedFrom{};
};

// "#RRGGBB" in upper case.
std::string hexText(const PaletteEntry &entry);

// The palette name a file gives when its contents name none: its base name without the
// folder and the last extension.
std::string nameFromFileName(std::string_view fileName);

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool isValidUtf8(std::string_view text);
// The code point (below U+110000, no surrogate) as UTF-8.
void appendUtf8(std::string &out, std::uint32_t code);

// Whether the two bytes from here encode a C1 control (U+0080 to U+009F, CSI among them),
// which a terminal obeys as surely as ESC.
inline bool isC1At(std::string_view text, std::size_t at)
{
    return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xc2 &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9f;
}
// The text with each control character, C0, DEL and C1 alike, replaced by one replacement
// byte: what a name from a file may show on a terminal or in an export.
std::string withoutControls(std::string_view text, char replacement);

namespace detail {
inline constexpr std::string_view kTooManyColours =
    "more than 100000 colours, more than any palette needs";
// The readers' failure: "FILE: WHERE: MESSAGE", WHERE being "line 12" or "offset 40".
ReadResult failure(std::string_view fileName, std::string_view where, std::string_view message);
ReadResult failureAtLine(std::string_view fileName, std::size_t line, std::string_view message);
ReadResult failureAtOffset(std::string_view fileName, std::size_t offset, std::string_view message);
// The text without the blanks (spaces, tabs, CR, FF, VT) at either end.
std::string_view trimmed(std::string_view text);
// Takes the next line off the front of the text, its LF or CRLF ending dropped.
std::string_view takeLine(std::string_view &text);
// The size check every reader starts with.
std::optional<ReadResult> refuseOversized(std::string_view fileName, std::size_t size);
} // namespace detail

} // namespace prismal::palette
