// SPDX-License-Identifier: MIT
// The palettes that GIMP (gimp-data) and Inkscape (inkscape) ship: files nobody here wrote.
// Each must read whole, keep every colour and name, and write back byte for byte when it is
// already in the form GIMP writes; and go out as design tokens that keep every colour.
#include "csscolour.h"
#include "designtokens.h"
#include "gimppalette.h"
#include "paletteformat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <regex>
#include <sstream>

using namespace prismal::palette;

namespace {

struct Shipped
{
    std::filesystem::path path;
    std::string bytes;
};

std::vector<Shipped> shippedPalettes()
{
    std::vector<Shipped> files;
    std::stringstream folders(PRISMAL_SHIPPED_PALETTES);
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::size_t found = 0;
        std::error_code ec;
        for (const auto &item : std::filesystem::directory_iterator(folder, ec)) {
            if (item.path().extension() != ".gpl")
                continue;
            std::ifstream in(item.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files.push_back({item.path(), bytes.str()});
            ++found;
        }
        // Missing packages fail here, never skip: install gimp-data and inkscape.
        EXPECT_GT(found, 10u) << "no palettes in " << folder;
    }
    std::sort(files.begin(), files.end(),
              [](const Shipped &a, const Shipped &b) { return a.path < b.path; });
    return files;
}

// The colour lines as a plain pattern sees them, independently of the reader: three numbers,
// then the name with the blanks around it dropped.
std::vector<PaletteEntry> colourLines(const std::string &bytes)
{
    static const std::regex colour(R"(^[ \t]*(\d+)[ \t]+(\d+)[ \t]+(\d+)[ \t]*(.*?)[ \t\r]*$)");
    std::vector<PaletteEntry> entries;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, colour))
            entries.push_back({static_cast<std::uint8_t>(std::stoi(m[1])),
                               static_cast<std::uint8_t>(std::stoi(m[2])),
                               static_cast<std::uint8_t>(std::stoi(m[3])), m[4], false});
    }
    return entries;
}

// The form GIMP writes: the magic, Name, Columns, one lone '#', then "%3d %3d %3d\tname";
// with a comment, its '#' lines in place of the lone one. Line by line: std::regex recurses
// per character and would overflow the stack on a whole file.
bool inGimpsForm(const std::string &bytes, bool withComment = false)
{
    static const std::regex name(R"(Name: [^\t]+)");
    static const std::regex columns(R"(Columns: \d+)");
    static const std::regex comment(R"(#( .+)?)");
    static const std::regex colour(R"([ \d]{3} [ \d]{3} [ \d]{3}\t[^\t]+)");
    if (!bytes.ends_with('\n'))
        return false;
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.size() < 4 || lines[0] != "GIMP Palette" || !std::regex_match(lines[1], name) ||
        !std::regex_match(lines[2], columns))
        return false;
    std::size_t i = 3;
    if (withComment) {
        while (i < lines.size() && std::regex_match(lines[i], comment))
            ++i;
        if (i == 3)
            return false;
    } else if (lines[i++] != "#") {
        return false;
    }
    for (; i < lines.size(); ++i)
        if (!std::regex_match(lines[i], colour))
            return false;
    return true;
}

} // namespace

TEST(ShippedPalettes, EveryOneReadsWholeAndKeepsEveryColourAndName)
{
    const auto files = shippedPalettes();
    std::size_t colours = 0;
    for (const Shipped &file : files) {
        SCOPED_TRACE(file.path.string());
        const ReadResult r = readGimpPalette(file.bytes, file.path.string());
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.palette->entries, colourLines(file.bytes));
        EXPECT_FALSE(r.palette->name.empty());
        colours += r.palette->entries.size();
    }
    EXPECT_GT(colours, 10000u); // Inkscape's Munsell chart alone has over 5000
}

TEST(ShippedPalettes, WrittenBackByteForByteWhereGimpWouldWriteTheSame)
{
    std::vector<std::string> same;
    std::vector<std::string> reformatted;
    for (const Shipped &file : shippedPalettes()) {
        SCOPED_TRACE(file.path.string());
        const Palette read = readGimpPalette(file.bytes, file.path.string()).palette.value();
        const std::string written = writeGimpPalette(read);
        if (inGimpsForm(file.bytes)) {
            EXPECT_EQ(written, file.bytes);
            same.push_back(file.path.filename().string());
        } else {
            reformatted.push_back(file.path.filename().string());
        }
        // Whatever the form, what we write is GIMP's form and reads back as the same palette
        // (a nameless colour named as GIMP names it).
        EXPECT_TRUE(inGimpsForm(written, !read.comment.empty()));
        Palette expected = read;
        for (PaletteEntry &e : expected.entries)
            if (e.name.empty())
                e.name = "Untitled";
        if (!expected.columns)
            expected.columns = 0;
        EXPECT_EQ(readGimpPalette(written, "written.gpl").palette, expected);
    }
    // Palettes known to be in GIMP's own form, so that the comparison above is not vacuous.
    for (const char *known : {"Named_Colors.gpl", "Tango.gpl", "Tango-Palette.gpl"})
        EXPECT_NE(std::find(same.begin(), same.end(), known), same.end()) << known;
    std::cout << "byte for byte:";
    for (const auto &name : same)
        std::cout << ' ' << name;
    std::cout << "\nreformatted:";
    for (const auto &name : reformatted)
        std::cout << ' ' << name;
    std::cout << '\n';
}

// Every shipped palette as design tokens: one token of type color a colour, its components
// and hex agreeing with the colour, its name safe by the format's rules and unique; and as a
// Tailwind theme whose every oklch() reads back, through the CSS parser, as the same colour.
TEST(ShippedPalettes, AsDesignTokensAndATailwindTheme)
{
    static const std::regex token(
        R"re(^    "(.*)": \{"\$type": "color", "\$value": \{"colorSpace": "srgb", "components": \[([^,]+), ([^,]+), ([^\]]+)\], "hex": "(#[0-9a-f]{6})"\}\},?$)re");
    static const std::regex themeLine(R"(^  --color-[-_a-zA-Z0-9\x80-\xff]+: (oklch\([^)]*\));$)");
    for (const Shipped &file : shippedPalettes()) {
        SCOPED_TRACE(file.path.string());
        const Palette read = readGimpPalette(file.bytes, file.path.string()).palette.value();

        std::istringstream tokens(writePalette(read, PaletteFormat::Tokens));
        std::vector<std::string> names;
        std::size_t index = 0;
        for (std::string line; std::getline(tokens, line);) {
            std::smatch m;
            if (!std::regex_match(line, m, token))
                continue;
            ASSERT_LT(index, read.entries.size());
            const PaletteEntry &e = read.entries[index++];
            const std::string name = m[1];
            EXPECT_EQ(name.find_first_of("{}."), std::string::npos) << name;
            EXPECT_FALSE(name.starts_with("$")) << name;
            names.push_back(name);
            const std::array<int, 3> channels{e.red, e.green, e.blue};
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", e.red, e.green, e.blue);
            EXPECT_EQ(m[5].str(), hex);
            for (std::size_t c = 0; c < 3; ++c)
                EXPECT_EQ(std::lround(std::stod(m[2 + c]) * 255.0), channels[c]) << line;
        }
        EXPECT_EQ(index, read.entries.size());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());

        std::istringstream theme(writePalette(read, PaletteFormat::Tailwind));
        index = 0;
        for (std::string line; std::getline(theme, line);) {
            std::smatch m;
            if (!std::regex_match(line, m, themeLine))
                continue;
            const prismal::formats::CssParse back = prismal::formats::parseCssColour(m[1].str());
            ASSERT_TRUE(back.colour) << line;
            EXPECT_EQ(back.colour->rgb, read.entries[index++].rgb()) << line;
        }
        EXPECT_EQ(index, read.entries.size());
    }
}

// Out as design tokens and back in: the same colours, in order, under the names the export
// gave them, and the palette's own name.
TEST(ShippedPalettes, DesignTokensReadBackAsTheSamePalette)
{
    for (const Shipped &file : shippedPalettes()) {
        SCOPED_TRACE(file.path.string());
        const Palette read = readGimpPalette(file.bytes, file.path.string()).palette.value();
        const ReadResult back =
            readPalette(writePalette(read, PaletteFormat::Tokens), "back.tokens.json");
        ASSERT_TRUE(back.palette) << back.error;
        ASSERT_EQ(back.palette->entries.size(), read.entries.size());
        EXPECT_EQ(back.palette->name, tokenName(read.name));
        for (std::size_t i = 0; i < read.entries.size(); ++i) {
            EXPECT_EQ(back.palette->entries[i].rgb(), read.entries[i].rgb());
            EXPECT_FALSE(back.palette->entries[i].converted);
        }
    }
}
