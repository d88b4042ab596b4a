// SPDX-License-Identifier: MIT
// The table of palette formats that the dialogs, the command line and its help read.
#include "paletteformat.h"

#include <gtest/gtest.h>
#include <set>

using namespace prismal::palette;

TEST(PaletteFormats, EachFormatOnceByItsNameAndWrittenInItsOwnFormat)
{
    std::set<std::string_view> names;
    const Palette palette{"Pair", std::nullopt, "", {{255, 0, 0, "Red", false}}};
    for (const PaletteFormatInfo &info : paletteFormats()) {
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        EXPECT_EQ(paletteFormatNamed(info.name), info.format);
        EXPECT_EQ(&paletteFormatInfo(info.format), &info);
        EXPECT_FALSE(writePalette(palette, info.format).empty()) << info.name;
        // What an import reads back by its patterns is that palette again.
        if (!info.importPatterns.empty()) {
            const ReadResult back =
                readPalette(writePalette(palette, info.format), "x." + std::string(info.extension));
            ASSERT_TRUE(back.palette.has_value()) << info.name << ": " << back.error;
            EXPECT_EQ(back.palette->entries.front().rgb(), (prismal::Rgb{255, 0, 0}));
        }
    }
    EXPECT_EQ(paletteFormats().front().format, PaletteFormat::Gpl); // the default
    EXPECT_EQ(paletteFormatNamed("ASE"), PaletteFormat::Ase);
    EXPECT_EQ(paletteFormatNamed("svg"), std::nullopt);
    EXPECT_EQ(paletteFormatNames(), "gpl, ase, css, json, tokens, tailwind or scss");
}
