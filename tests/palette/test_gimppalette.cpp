// SPDX-License-Identifier: MIT
#include "gimppalette.h"

#include <gtest/gtest.h>

using namespace prismal::palette;

namespace {

Palette readOk(std::string_view text, std::string_view file = "test.gpl")
{
    const ReadResult r = readGimpPalette(text, file);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.palette.has_value());
    return r.palette.value_or(Palette{});
}

} // namespace

TEST(GimpPalette, ReadsWhatOtherProgramsWrite)
{
    // CRLF, no Columns, a comment over two lines, spaces or tabs between the numbers, names
    // with spaces and UTF-8, a nameless entry, a comment and a blank line among the colours.
    const Palette p = readOk("GIMP Palette\r\nName:  Sommer  Blüten \r\n#\r\n# Made by hand\r\n"
                             "#   indented\r\n#\r\n"
                             "255   0   0\tKlatschmohn rot\r\n"
                             "0 128 255 Himmel über Berlin\r\n"
                             "\t1\t2\t3\r\n"
                             "# a section\r\n\r\n"
                             " 10  20  30  \t trailing blanks \r\n",
                             "/home/u/palettes/x.gpl");
    EXPECT_EQ(p.name, "Sommer  Blüten");
    EXPECT_EQ(p.columns, std::nullopt);
    EXPECT_EQ(p.comment, "Made by hand\n  indented");
    const std::vector<PaletteEntry> expected{
        {255, 0, 0, "Klatschmohn rot", false},
        {0, 128, 255, "Himmel über Berlin", false},
        {1, 2, 3, "", false},
        {10, 20, 30, "trailing blanks", false},
    };
    EXPECT_EQ(p.entries, expected);
}

TEST(GimpPalette, HeaderFieldsAndDefaults)
{
    EXPECT_EQ(readOk("GIMP Palette\nName: A\nColumns: 16\n#\n").columns, 16);
    EXPECT_EQ(readOk("GIMP Palette\nColumns: 0\n").columns, 0);
    // Out of GIMP's range, or not a number: none, as GIMP falls back to its default.
    EXPECT_EQ(readOk("GIMP Palette\nColumns: 257\n").columns, std::nullopt);
    EXPECT_EQ(readOk("GIMP Palette\nColumns: many\n").columns, std::nullopt);
    // No name: the file's.
    EXPECT_EQ(readOk("GIMP Palette\n1 2 3 x\n", "/a/b/Earth tones.gpl").name, "Earth tones");
    EXPECT_EQ(readOk("\xEF\xBB\xBFGIMP Palette\nName: bom\n").name, "bom");
}

TEST(GimpPalette, RefusesWhatIsNotAPaletteNamingFileAndLine)
{
    struct Case
    {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases{
        {"", "p.gpl: line 1: the file is empty"},
        {"JASC-PAL\n", "p.gpl: line 1: not a GIMP palette"},
        {"GIMP Palette\nName: x\n1 2\n", "p.gpl: line 3: expected a colour"},
        {"GIMP Palette\n1 2 3\n4 5 256 too much\n", "p.gpl: line 3: expected a colour"},
        {"GIMP Palette\n1 2 -3\n", "p.gpl: line 2: expected a colour"},
        {"GIMP Palette\n1 2 3x\n", "p.gpl: line 2: expected a colour"},
        {"GIMP Palette\n1 2 99999999999999999999\n", "p.gpl: line 2: expected a colour"},
        {"GIMP Palette\n1 2 3 ok\n4 5 6 caf\xE9\n", "p.gpl: line 3: the text is not valid UTF-8"},
        {"GIMP Palette\nName: \xC0\xAF\n", "p.gpl: line 2: the text is not valid UTF-8"},
        // Surrogates are no characters in UTF-8, however well their bytes are formed: the first
        // and the last of them.
        {"GIMP Palette\nName: \xED\xA0\x80\n", "p.gpl: line 2: the text is not valid UTF-8"},
        {"GIMP Palette\n1 2 3 x\xED\xBF\xBF\n", "p.gpl: line 2: the text is not valid UTF-8"},
    };
    for (const Case &c : cases) {
        const ReadResult r = readGimpPalette(c.text, "p.gpl");
        EXPECT_FALSE(r.palette.has_value()) << c.text;
        EXPECT_TRUE(r.error.starts_with(c.error)) << r.error;
    }
}

TEST(GimpPalette, RefusesOversizedFilesWhole)
{
    std::string many = "GIMP Palette\n";
    for (std::size_t i = 0; i < kMaxEntries; ++i)
        many += "1 2 3\n";
    ASSERT_TRUE(readGimpPalette(many, "p.gpl").palette.has_value());
    many += "4 5 6\n";
    const ReadResult tooMany = readGimpPalette(many, "p.gpl");
    EXPECT_FALSE(tooMany.palette.has_value());
    EXPECT_EQ(tooMany.error, "p.gpl: line 100002: more than 100000 colours, more than any "
                             "palette needs");

    std::string huge = "GIMP Palette\n#";
    huge.resize(kMaxFileBytes + 1, ' ');
    const ReadResult tooBig = readGimpPalette(huge, "p.gpl");
    EXPECT_FALSE(tooBig.palette.has_value());
    EXPECT_TRUE(tooBig.error.starts_with("p.gpl: offset 16777216: the file is larger than 16 MiB"))
        << tooBig.error;
}

TEST(GimpPalette, WritesAsGimpDoes)
{
    Palette p{"Mine", std::nullopt, "", {{0, 7, 255, "Deep blue", false}, {128, 64, 32, "", true}}};
    EXPECT_EQ(writeGimpPalette(p), "GIMP Palette\nName: Mine\nColumns: 0\n#\n"
                                   "  0   7 255\tDeep blue\n"
                                   "128  64  32\tUntitled\n");
    p.columns = 8;
    p.comment = "First\n\nThird";
    p.name = "Two\nlines";
    p.entries = {{1, 2, 3, "tab\there\r\nand", false}};
    EXPECT_EQ(writeGimpPalette(p), "GIMP Palette\nName: Two lines\nColumns: 8\n"
                                   "# First\n#\n# Third\n"
                                   "  1   2   3\ttab here  and\n");
}

TEST(GimpPalette, WhatItWritesReadsBack)
{
    const Palette p{"Round trip",
                    4,
                    "line one\nline two",
                    {{255, 255, 255, "White", false}, {0, 0, 0, "Schwarz ä", false}}};
    EXPECT_EQ(readOk(writeGimpPalette(p)), p);
}
