// SPDX-License-Identifier: MIT
// The plain formats: a list of CSS colours in, CSS custom properties and JSON out, and the
// choice of reader by a file's contents.
#include "csscolours.h"
#include "paletteformat.h"
#include "palettejson.h"

#include <gtest/gtest.h>

using namespace prismal::palette;

TEST(CssColours, ReadsAListOneColourALine)
{
    const ReadResult r = readCssColours("#fff\r\n\n  #0645AD ;\n/* links */\nrgb(1, 2,3)\n"
                                        "rgb(10 20 30)\n--brand-blue: #036;\nLink : #c0ffee\n",
                                        "/p/web colours.txt");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.palette->name, "web colours");
    const std::vector<PaletteEntry> expected{
        {255, 255, 255, "", false},
        {6, 69, 173, "", false},
        {1, 2, 3, "", false},
        {10, 20, 30, "", false},
        {0, 51, 102, "brand-blue", false},
        {192, 255, 238, "Link", false},
    };
    EXPECT_EQ(r.palette->entries, expected);
}

TEST(CssColours, RefusesAnythingElseAtItsLine)
{
    for (const auto &[text, error] : std::vector<std::pair<std::string, std::string>>{
             {"#fff\n#ggg\n", "c.css: line 2: expected a colour"},
             {"#ffff\n", "c.css: line 1: expected a colour"},
             {"red\n", "c.css: line 1: expected a colour"},
             {"rgb(1, 2, 256)\n", "c.css: line 1: expected a colour"},
             {"rgb(1, 2, 3, 4)\n", "c.css: line 1: expected a colour"},
             {"rgb(1, 2)\n", "c.css: line 1: expected a colour"},
             {"#fff\nname\xff: #000\n", "c.css: line 2: the text is not valid UTF-8"},
             {"", "c.css: line 1: no colours in the file"},
             {"\n/* nothing */\n", "c.css: line 2: no colours in the file"},
         }) {
        const ReadResult r = readCssColours(text, "c.css");
        EXPECT_FALSE(r.palette.has_value()) << text;
        EXPECT_TRUE(r.error.starts_with(error)) << r.error;
    }
}

TEST(CssColours, PropertyNamesAreIdentifiers)
{
    for (const auto &[name, id] : std::vector<std::pair<std::string, std::string>>{
             {"Butter 1", "butter-1"},
             {"  Sky / Blue (light)  ", "sky-blue-light"},
             {"Grün_Ton", "grün_ton"},
             {"--x--", "x"},
             {"}; body { color: red", "body-color-red"},
             {"???", ""},
             {"bad\xff", ""},
         })
        EXPECT_EQ(cssIdentifier(name), id) << name;
}

TEST(CssColours, WritesCustomPropertiesThatReadBack)
{
    const Palette p{"Site */ evil",
                    std::nullopt,
                    "",
                    {{252, 233, 79, "Butter 1", false},
                     {0, 0, 0, "butter-1", false},
                     {1, 2, 3, "", false},
                     {4, 5, 6, "Butter 1", false}}};
    const std::string css = writeCssProperties(p);
    EXPECT_EQ(css, "/* Site * / evil */\n:root {\n"
                   "    --butter-1: #FCE94F;\n"
                   "    --butter-1-2: #000000;\n"
                   "    --colour-3: #010203;\n"
                   "    --butter-1-3: #040506;\n"
                   "}\n");
    const ReadResult back = readCssColours(css, "site.css");
    ASSERT_EQ(back.error, "");
    ASSERT_EQ(back.palette->entries.size(), 4u);
    EXPECT_EQ(back.palette->entries[1], (PaletteEntry{0, 0, 0, "butter-1-2", false}));
}

TEST(PaletteJson, OneDocumentThatAlwaysParses)
{
    const Palette p{"Quote \" and \\",
                    3,
                    "two\nlines",
                    {{255, 0, 51, "Tab\there", false}, {1, 2, 3, "bad \xC3 byte", true}}};
    EXPECT_EQ(writePaletteJson(p),
              "{\n  \"name\": \"Quote \\\" and \\\\\",\n  \"columns\": 3,\n"
              "  \"comment\": \"two\\nlines\",\n  \"colours\": [\n"
              "    {\"name\": \"Tab\\u0009here\", \"hex\": \"#FF0033\", \"rgb\": [255, 0, 51]},\n"
              "    {\"name\": \"bad \xEF\xBF\xBD byte\", \"hex\": \"#010203\", \"rgb\": [1, 2, 3], "
              "\"converted\": true}\n  ]\n}\n");
    EXPECT_EQ(writePaletteJson(Palette{"E", std::nullopt, "", {}}),
              "{\n  \"name\": \"E\",\n  \"columns\": null,\n  \"comment\": \"\",\n"
              "  \"colours\": []\n}\n");
}

TEST(PaletteFormat, NamesAndTheReaderForAFile)
{
    EXPECT_EQ(paletteFormatNamed("GPL"), PaletteFormat::Gpl);
    EXPECT_EQ(paletteFormatNamed("ase"), PaletteFormat::Ase);
    EXPECT_EQ(paletteFormatNamed("css"), PaletteFormat::Css);
    EXPECT_EQ(paletteFormatNamed("json"), PaletteFormat::Json);
    EXPECT_EQ(paletteFormatNamed("gimp"), std::nullopt);

    const Palette p{"P", 2, "", {{1, 2, 3, "a", false}}};
    // By contents whatever the name, by the name when the contents say nothing.
    EXPECT_EQ(readPalette(writePalette(p, PaletteFormat::Gpl), "x.txt").palette->columns, 2);
    EXPECT_EQ(readPalette(writePalette(p, PaletteFormat::Ase), "x.gpl").palette->name, "P");
    EXPECT_EQ(readPalette(writePalette(p, PaletteFormat::Css), "x.css").palette->entries,
              p.entries);
    EXPECT_TRUE(readPalette("#fff", "x.gpl").error.starts_with("x.gpl: line 1: not a GIMP"));
    EXPECT_TRUE(readPalette("#fff", "x.ASE").error.starts_with("x.ASE: offset 0: not an Adobe"));
}

// A name from a hostile file with C1 controls (CSI, U+009B, which a terminal obeys as it
// obeys ESC "[") and C0 ones: no text export carries either on as it came.
TEST(PaletteExports, CarryNoControlCharacters)
{
    const std::string hostile = "Evil\xC2\x9B"
                                "31m\x1B[2J\xC2\x85"
                                "end";
    const Palette palette{hostile, {}, "", {{1, 2, 3, hostile, false}}};
    for (const PaletteFormat format :
         {PaletteFormat::Gpl, PaletteFormat::Css, PaletteFormat::Json}) {
        const std::string out = writePalette(palette, format);
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_FALSE(isC1At(out, i)) << "format " << int(format) << " at " << i;
            EXPECT_NE(out[i], '\x1B') << "format " << int(format) << " at " << i;
        }
        EXPECT_NE(out.find("end"), std::string::npos);
    }
    EXPECT_EQ(withoutControls(hostile, '?'), "Evil?31m?[2J?end");
}
