// SPDX-License-Identifier: MIT
// The design-token writers on small palettes whose every line is known: names made safe and
// unique, the group named after the palette, the comment as its description.
#include "designtokens.h"
#include "paletteformat.h"
#include "tokensreader.h"

#include <gtest/gtest.h>

using namespace prismal::palette;

TEST(DesignTokens, NamesSafeByTheFormatsRules)
{
    const std::array<std::pair<const char *, const char *>, 6> cases{{
        {"Blue", "Blue"},
        {"brand.primary", "brand-primary"},
        {"{ref}", "-ref-"},
        {"$$money", "money"},
        {"a\tb\x1b", "a-b-"},
        {"Grün 500", "Grün 500"},
    }};
    for (const auto &[given, safe] : cases)
        EXPECT_EQ(tokenName(given), safe) << given;
}

TEST(DesignTokens, EveryFormatOfASmallPalette)
{
    const Palette p{"Brand.v2",
                    std::nullopt,
                    "Team \"blue\"",
                    {PaletteEntry::of({51, 102, 204}, "blue"),
                     PaletteEntry::of({255, 255, 255}, "blue"), PaletteEntry::of({0, 0, 0}, "$"),
                     PaletteEntry::of({128, 128, 128}, "500")}};
    EXPECT_EQ(
        writePalette(p, PaletteFormat::Tokens),
        "{\n  \"Brand-v2\": {\n    \"$description\": \"Team \\\"blue\\\"\",\n"
        "    \"blue\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", "
        "\"components\": "
        "[0.2, 0.4, 0.8], \"hex\": \"#3366cc\"}},\n"
        "    \"blue (2)\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", "
        "\"components\": [1, 1, 1], \"hex\": \"#ffffff\"}},\n"
        "    \"colour-3\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", "
        "\"components\": [0, 0, 0], \"hex\": \"#000000\"}},\n"
        "    \"500\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", "
        "\"components\": "
        "[0.5019607843137255, 0.5019607843137255, 0.5019607843137255], \"hex\": \"#808080\"}}\n"
        "  }\n}\n");
    EXPECT_EQ(writePalette(p, PaletteFormat::Tailwind),
              "@theme {\n"
              "  --color-brand-v2-blue: oklch(53.25% 0.16787 262.29);\n"
              "  --color-brand-v2-blue-2: oklch(100% 0 0);\n"
              "  --color-brand-v2-colour-3: oklch(0% 0 0);\n"
              "  --color-brand-v2-500: oklch(59.99% 0 0);\n"
              "}\n");
    EXPECT_EQ(writePalette(p, PaletteFormat::Scss), "$brand-v2-blue: #3366CC;\n$brand-v2-blue-2: "
                                                    "#FFFFFF;\n$brand-v2-colour-3: #000000;\n"
                                                    "$brand-v2-500: #808080;\n");
    EXPECT_EQ(writePalette(Palette{"", std::nullopt, "", {}}, PaletteFormat::Tokens),
              "{\n  \"palette\": {}\n}\n");
}

TEST(DesignTokens, ReadsColourTokensWithTheirPathsAndSkipsTheRest)
{
    const std::string file = R"({
  "brand": {
    "$type": "color",
    "$description": "Team colours",
    "blue": {"$value": {"colorSpace": "srgb", "components": [0.2, 0.4, 0.8], "hex": "#3366cc"}},
    "blue": {"$value": {"colorSpace": "oklch", "components": [0.62, 0.21, 259.8], "alpha": 0.5}},
    "grey": {"500": {"$value": {"colorSpace": "hsl", "components": ["none", 0, 50]}}},
    "space": {"$type": "dimension", "$value": {"value": 4, "unit": "px"}},
    "late": {"x": {"$value": {"colorSpace": "srgb", "components": [1, 0, 0]}}, "$type": "color"}
  }
})";
    const ReadResult r = readPalette(file, "team.tokens.json");
    ASSERT_TRUE(r.palette) << r.error;
    EXPECT_EQ(r.palette->name, "brand");
    EXPECT_EQ(r.palette->comment, "Team colours");
    EXPECT_EQ(r.skipped, 1u);
    ASSERT_EQ(r.palette->entries.size(), 4u);
    EXPECT_EQ(r.palette->entries[0], PaletteEntry::of({51, 102, 204}, "blue"));
    EXPECT_EQ(r.palette->entries[1].name, "blue (2)");
    EXPECT_TRUE(r.palette->entries[1].converted); // OKLCH outside sRGB, gamut mapped
    EXPECT_EQ(r.palette->entries[2].name, "grey / 500");
    EXPECT_EQ(r.palette->entries[2].rgb(), (prismal::Rgb{128, 128, 128}));
    EXPECT_EQ(r.palette->entries[3].name, "late / x");
    // What the converted colours were given in, each once, for the import's message to name.
    EXPECT_EQ(r.convertedFrom, (std::vector<std::string>{"oklch", "hsl"}));
    const ReadResult beyond = readPalette(
        R"({"a": {"$type": "color", "$value": {"colorSpace": "srgb", "components": [1.2, 0, 0]}}})",
        "beyond.tokens.json");
    ASSERT_TRUE(beyond.palette) << beyond.error;
    EXPECT_EQ(beyond.convertedFrom, std::vector<std::string>{"sRGB beyond its gamut"});

    // Two groups: the palette is named after the file.
    const ReadResult two = readPalette(R"({"a": {}, "b": {}})", "/tmp/Team.tokens.json");
    ASSERT_TRUE(two.palette) << two.error;
    EXPECT_EQ(two.palette->name, "Team");
}

TEST(DesignTokens, AFileThatIsNotOneIsRefusedWholeWithItsPlace)
{
    const std::array<std::pair<std::string, std::string>, 12> cases{{
        {R"({"a": {"$type": "color", "$value": "#ff0000"}})",
         "f: offset 35: a colour's $value must be an object with colorSpace and components"},
        {R"({"a": {"$type": "color", "$value": {"colorSpace": "srgb"}}})",
         "f: offset 35: a colour's $value must have colorSpace and components"},
        {R"({"a": {"$type": "color", "$value": {"colorSpace": "cmyk", "components": [0, 0, 0]}}})",
         "f: offset 35: the colour space 'cmyk' is not one Prismal reads"},
        {R"({"a": {"$type": "color", "$value": {"colorSpace": "srgb", "components": [0, 0]}}})",
         "f: offset 77: expected three components"},
        {R"({"a": {"$type": "color", "$value": {"colorSpace": "srgb", "components": [0, "x", 0]}}})",
         "f: offset 76: a component must be a number or \"none\""},
        {R"({"a": [1, 2)", "f: offset 11: expected ',' or ']'"},
        {R"({"a": 1})", "f: offset 1: a token or group must be an object"},
        {R"({"a": {}} x)", "f: offset 10: text after the document"},
        {R"({"a": {"b": 01}})", "f: offset 12: expected a number"},
        {"{\"a\xff\": {}}", "f: offset 3: not valid UTF-8"},
        {R"({"\ud800": {}})", "f: offset 8: a lone surrogate in a string"},
        {std::string(40, '[') + std::string(40, ']'), "f: offset 0: expected a JSON object"},
    }};
    for (const auto &[bytes, error] : cases) {
        const ReadResult r = readDesignTokens(bytes, "f");
        EXPECT_FALSE(r.palette) << bytes;
        EXPECT_EQ(r.error, error) << bytes;
    }
    std::string deep = "{";
    for (int i = 0; i < 40; ++i)
        deep += "\"g\": {";
    deep += std::string(41, '}');
    EXPECT_EQ(readDesignTokens(deep, "f").error.find("nested deeper than 32 levels") !=
                  std::string::npos,
              true)
        << readDesignTokens(deep, "f").error;
    EXPECT_NE(readDesignTokens(std::string(kMaxFileBytes + 1, ' '), "f").error, "");
}
