// SPDX-License-Identifier: MIT
// The design-token writers on small palettes whose every line is known: names made safe and
// unique, the group named after the palette, the comment as its description.
#include "designtokens.h"
#include "paletteformat.h"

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
