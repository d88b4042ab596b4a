// SPDX-License-Identifier: MIT
// Adobe Swatch Exchange files built here from the format's published layout (Debian ships no
// swatch file of this kind: its .ase files are 3D scenes).
#include "fieldset.h"
#include "foreigncolour.h"
#include "swatchexchange.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>

using namespace prismal;
using namespace prismal::palette;

namespace {

std::string be16(std::uint32_t v)
{
    return {static_cast<char>((v >> 8) & 0xff), static_cast<char>(v & 0xff)};
}

std::string be32(std::uint32_t v)
{
    return be16(v >> 16) + be16(v & 0xffff);
}

std::string f32(float v)
{
    return be32(std::bit_cast<std::uint32_t>(v));
}

// A name as the layout has it: the count of UTF-16 units with the terminating zero, the units.
std::string utf16(const std::u16string &text)
{
    std::string out = be16(static_cast<std::uint32_t>(text.size() + 1));
    for (const char16_t unit : text)
        out += be16(unit);
    return out + be16(0);
}

std::string block(std::uint16_t type, const std::string &body)
{
    return be16(type) + be32(static_cast<std::uint32_t>(body.size())) + body;
}

std::string colour(const std::u16string &name, const char *model, const std::vector<float> &values,
                   std::uint16_t kind)
{
    std::string body = utf16(name) + model;
    for (const float v : values)
        body += f32(v);
    return block(0x0001, body + be16(kind));
}

std::string groupStart(const std::u16string &name)
{
    return block(0xc001, utf16(name));
}

const std::string kGroupEnd = block(0xc002, {});

std::string file(std::uint32_t blocks, const std::string &body)
{
    return std::string("ASEF") + be16(1) + be16(0) + be32(blocks) + body;
}

} // namespace

TEST(SwatchExchange, ReadsEveryModelAndKindInAGroup)
{
    const std::string bytes =
        file(6, groupStart(u"Brand") + colour(u"Signal Red", "RGB ", {1.0f, 0.0f, 0.2f}, 1) +
                    colour(u"Grün", "CMYK", {0.5f, 0.0f, 1.0f, 0.2f}, 0) +
                    colour(u"Lab grey \U0001F3A8", "LAB ", {0.5f, 0.0f, 0.0f}, 2) +
                    colour(u"", "Gray", {0.25f}, 2) + kGroupEnd);
    const ReadResult r = readSwatchExchange(bytes, "/x/brand.ase");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.palette->name, "Brand");
    const std::vector<PaletteEntry> expected{
        {255, 0, 51, "Signal Red", false},
        // Without a printer profile, the value-entry dialog's (100 - ink - K) 2.55 per channel.
        {76, 204, 0, "Grün", true},
        // L 50 neutral: LittleCMS's transicc gives 118.9 for each channel.
        {119, 119, 119, "Lab grey \xF0\x9F\x8E\xA8", true},
        {64, 64, 64, "", false},
    };
    EXPECT_EQ(r.palette->entries, expected);
}

TEST(SwatchExchange, NamedAfterTheFileUnlessOneGroupHoldsEverything)
{
    const std::string red = colour(u"red", "RGB ", {1, 0, 0}, 2);
    const std::string loose = file(1, red);
    EXPECT_EQ(readSwatchExchange(loose, "dir/Loose one.ase").palette->name, "Loose one");
    const std::string two =
        file(6, groupStart(u"A") + red + kGroupEnd + groupStart(u"B") + red + kGroupEnd);
    const ReadResult r = readSwatchExchange(two, "two.ase");
    EXPECT_EQ(r.palette->name, "two");
    EXPECT_EQ(r.palette->entries.size(), 2u);
    const std::string nested =
        file(5, groupStart(u"Outer") + groupStart(u"Inner") + red + kGroupEnd + kGroupEnd);
    EXPECT_EQ(readSwatchExchange(nested, "n.ase").palette->name, "Outer");
}

TEST(SwatchExchange, HostileFilesGiveTheOffsetNeverAPartialPalette)
{
    const std::string red = colour(u"red", "RGB ", {1, 0, 0}, 2);
    std::string nan = red;
    nan.replace(6 + 2 + 8 + 4, 4, f32(std::nanf("")));
    std::string loneSurrogate = block(0x0001, be16(2) + be16(0xd800) + be16(0) + "RGB " + f32(0) +
                                                  f32(0) + f32(0) + be16(2));
    struct Case
    {
        std::string bytes;
        std::string error;
    };
    const std::vector<Case> cases{
        {"", "f.ase: offset 0: not an Adobe Swatch Exchange file"},
        {"GIMP Palette\n", "f.ase: offset 0: not an Adobe Swatch Exchange file"},
        {std::string("ASEF\0\1", 6), "f.ase: offset 6: the header is cut short"},
        {std::string("ASEF") + be16(2) + be16(0) + be32(0), "f.ase: offset 4: version 2.0"},
        {file(0xffffffffu, red), "f.ase: offset 8: the header announces 4294967295 blocks"},
        {file(2, red), "f.ase: offset 46: the file ends inside block 2's header"},
        {file(1, red.substr(0, red.size() - 1)), "f.ase: offset 12: block 1 claims 28 bytes"},
        {file(1, be16(1) + be32(0xfffffff0u) + std::string(40, '\0')),
         "f.ase: offset 12: block 1 claims 4294967280 bytes"},
        {file(1, block(1, be16(400) + "ab")), "f.ase: offset 18: the colour's name is cut short"},
        {file(1, loneSurrogate), "f.ase: offset 18: the colour's name is cut short or not UTF-16"},
        {file(1, block(0xc001, be16(3) + "ab")), "f.ase: offset 18: the group's name"},
        {file(1, block(1, utf16(u"x") + "HSV " + f32(0))),
         "f.ase: offset 24: unknown colour model"},
        {file(1, block(1, utf16(u"x") + "RGB " + f32(0) + f32(0))),
         "f.ase: offset 36: the colour's values are cut short"},
        {file(1, nan), "f.ase: offset 32: a colour value is not a number"},
        {file(1, red) + "junk", "f.ase: offset 46: data after the 1 blocks"},
    };
    for (const Case &c : cases) {
        const ReadResult r = readSwatchExchange(c.bytes, "f.ase");
        EXPECT_FALSE(r.palette.has_value()) << c.error;
        EXPECT_TRUE(r.error.starts_with(c.error)) << r.error << "\nexpected: " << c.error;
    }
}

TEST(SwatchExchange, WritesOneGroupOfRgbSwatchesThatReadsBack)
{
    const Palette p{"Mine", 4, "", {{255, 0, 51, "Ä", false}, {0, 0, 0, "", true}}};
    const std::string expected =
        file(4, groupStart(u"Mine") + colour(u"Ä", "RGB ", {1.0f, 0.0f, 0.2f}, 2) +
                    colour(u"", "RGB ", {0, 0, 0}, 2) + kGroupEnd);
    const std::string written = writeSwatchExchange(p);
    EXPECT_EQ(written, expected);
    // The columns and the converted mark have no place in the format.
    Palette back = p;
    back.columns.reset();
    back.entries[1].converted = false;
    EXPECT_EQ(readSwatchExchange(written, "x.ase").palette, back);
}

// With a separation each colour is a CMYK swatch of the inks it gives (clamped to 0 to 1, a
// value that is not a number as no ink), and a reader gets those inks back exactly as written.
TEST(SwatchExchange, WritesTheSeparationsCmykThatReadsBack)
{
    const Palette p{
        "Press", std::nullopt, "", {{255, 0, 0, "Red", false}, {10, 20, 30, "Odd", false}}};
    const CmykSeparation separation = [](Rgb colour) {
        if (colour.red == 255)
            return std::array{0.0, 0.9, 0.875, 0.0};
        return std::array{1.5, -0.25, std::nan(""), 0.5};
    };
    const std::string written = writeSwatchExchange(p, separation);
    EXPECT_EQ(written,
              file(4, groupStart(u"Press") + colour(u"Red", "CMYK", {0.0f, 0.9f, 0.875f, 0.0f}, 2) +
                          colour(u"Odd", "CMYK", {1.0f, 0.0f, 0.0f, 0.5f}, 2) + kGroupEnd));
    std::vector<std::array<double, 4>> inks;
    const CmykConversion reader = [&inks](double c, double m, double y, double k) {
        inks.push_back({c, m, y, k});
        return Rgb{1, 2, 3};
    };
    const ReadResult read = readSwatchExchange(written, "x.ase", reader);
    ASSERT_TRUE(read.palette);
    ASSERT_EQ(inks.size(), 2U);
    EXPECT_EQ(inks[0], (std::array{0.0, double(0.9f), 0.875, 0.0}));
    EXPECT_EQ(inks[1], (std::array{1.0, 0.0, 0.0, 0.5}));
    EXPECT_EQ(read.palette->entries[0].name, "Red");
    EXPECT_TRUE(read.palette->entries[0].converted);
}

TEST(ForeignColour, LabD50AsLittleCmsConvertsItToSrgb)
{
    // Expected: LittleCMS 2.14's transicc, "*Lab" to "*sRGB", rounded; CSS Color 4's
    // formulas may differ from it by one step.
    struct Case
    {
        double l, a, b;
        int red, green, blue;
    };
    const std::vector<Case> cases{
        {100, 0, 0, 255, 255, 255}, {0, 0, 0, 0, 0, 0},
        {50, 0, 0, 119, 119, 119},  {75, 20, -30, 201, 173, 240},
        {60, -40, 30, 74, 162, 88}, {32.3, 79.19, -107.86, 91, 0, 255},
        {5, 0, 0, 17, 17, 17},
    };
    for (const Case &c : cases) {
        const PaletteEntry e = labD50ToSrgb(c.l, c.a, c.b);
        EXPECT_NEAR(e.red, c.red, 1) << c.l << ' ' << c.a << ' ' << c.b;
        EXPECT_NEAR(e.green, c.green, 1) << c.l << ' ' << c.a << ' ' << c.b;
        EXPECT_NEAR(e.blue, c.blue, 1) << c.l << ' ' << c.a << ' ' << c.b;
        EXPECT_TRUE(e.converted);
    }
}

TEST(ForeignColour, CmykWithoutAProfileMeansWhatTheValueEntryDialogMakesOfIt)
{
    // One meaning of CMYK in the program: a file's CMYK swatch without a printer profile is the
    // colour the value-entry dialog gives for the same percentages.
    const std::vector<std::array<double, 4>> inks{
        {0, 0, 0, 0},     {100, 100, 100, 100}, {50, 0, 0, 50},   {20, 40, 60, 50},
        {0, 100, 100, 0}, {12.5, 33.3, 0, 7},   {100, 0, 0, 100}, {1, 2, 3, 4},
    };
    for (const auto &ink : inks) {
        FieldSet dialog;
        dialog.ConvertCmyk(std::to_string(ink[0]), std::to_string(ink[1]), std::to_string(ink[2]),
                           std::to_string(ink[3]));
        const PaletteEntry e = cmykToSrgb(ink[0] / 100, ink[1] / 100, ink[2] / 100, ink[3] / 100);
        EXPECT_EQ(PackColour(e.rgb()), dialog.colour(Field::txtCOLOR))
            << ink[0] << ' ' << ink[1] << ' ' << ink[2] << ' ' << ink[3];
        EXPECT_TRUE(e.converted);
    }
    EXPECT_EQ(cmykToSrgb(0.5, 0, 0, 0.5).rgb(), (Rgb{0, 127, 127}));
    // Out of range is clamped.
    EXPECT_EQ(cmykToSrgb(-1, 2, 0.5, -0.5).rgb(), (Rgb{255, 0, 127}));
    // A conversion given (a printer profile's) is used instead, and still marks the entry.
    const PaletteEntry profiled = cmykToSrgb(0.5, 0, 0, 0.5, [](double, double, double, double) {
        return Rgb{1, 2, 3};
    });
    EXPECT_EQ(profiled, (PaletteEntry{1, 2, 3, "", true}));
}
