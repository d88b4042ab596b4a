// SPDX-License-Identifier: MIT
// The printed notations: exact texts for colours worked out by hand, and what the promise of
// reading back does not cover (names, code literals) held to its own rules.
#include "colourtemplate.h"
#include "csscolour.h"
#include "notation.h"

#include <clocale>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace prismal;
using namespace prismal::formats;

TEST(Notation, PrintsEachNotationAtItsPrecision)
{
    // 10,200,5: hue 118.46, HSL 95.12% 40.2%, HWB 1.96% 21.57%, HSV 97.5% 78.43%, components
    // 0.0392 0.7843 0.0196 (see the colour-space tests for the working).
    const Rgb c{10, 200, 5};
    const struct
    {
        Notation notation;
        const char *text;
    } cases[] = {
        {Notation::CssRgb, "rgb(10 200 5)"},
        {Notation::CssHex, "#0AC805"},
        {Notation::CssHexLower, "#0ac805"},
        {Notation::Hsl, "hsl(118.5 95.1% 40.2%)"},
        {Notation::Hsv, "hsv(118.5 97.5% 78.4%)"},
        {Notation::Hwb, "hwb(118.5 2% 21.6%)"},
        {Notation::Qt, "QColor(0x0AC805)"},
        {Notation::Android, "Color(0xFF0AC805)"},
        {Notation::Swift, "UIColor(red: 0.039, green: 0.784, blue: 0.020, alpha: 1)"},
        {Notation::SwiftUi, "Color(red: 0.039, green: 0.784, blue: 0.020)"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(formatAs(k.notation, c), k.text) << infoOf(k.notation).name;
    // Worked with Ottosson's own linear-sRGB-to-LMS matrices (not the ones under test):
    // L 0.722160, C 0.244071, hue 142.4359.
    EXPECT_EQ(formatAs(Notation::Oklch, c), "oklch(72.22% 0.24407 142.44)");

    // Red against CSS Color 4's oklch(0.62796 0.25768 29.2339) and oklab(0.62796 0.22486
    // 0.12585), to the printed decimals.
    const Rgb red{255, 0, 0};
    EXPECT_EQ(formatAs(Notation::Oklch, red), "oklch(62.8% 0.25768 29.23)");
    EXPECT_EQ(formatAs(Notation::Oklab, red), "oklab(62.8% 0.22486 0.12585)");
    // Greys print no hue; white and black print as round as they are.
    EXPECT_EQ(formatAs(Notation::Oklch, {255, 255, 255}), "oklch(100% 0 0)");
    EXPECT_TRUE(formatAs(Notation::Lch, {128, 128, 128}).ends_with(" 0 0)"));
    EXPECT_EQ(formatAs(Notation::Lab, {0, 0, 0}), "lab(0 0 0)");
    EXPECT_EQ(formatAs(Notation::Hsl, {255, 255, 255}), "hsl(0 0% 100%)");
    EXPECT_EQ(formatAs(Notation::Name, {102, 51, 153}), "rebeccapurple");
}

TEST(Notation, NumbersIgnoreTheLocale)
{
    // A decimal-comma locale must not put commas into CSS (tools/install-deps builds it).
    const char *previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    EXPECT_EQ(formatAs(Notation::Hsl, {10, 200, 5}), "hsl(118.5 95.1% 40.2%)");
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(decimal(-0.0001, 2), "0");
    EXPECT_EQ(decimal(2.5, 0), "2");
    EXPECT_EQ(decimal(1e300, 1), "1000000000000");
}

TEST(Notation, NamesAreUniqueAndLookedUp)
{
    std::set<std::string_view> names;
    for (const NotationInfo &info : notations()) {
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        EXPECT_EQ(notationNamed(info.name), info.notation);
        EXPECT_EQ(&infoOf(info.notation), &info);
    }
    EXPECT_FALSE(notationNamed("rgb")); // the designed summary, not one of these
    EXPECT_FALSE(notationNamed("OKLCH"));
}

TEST(Notation, TemplatesFillInTheirPlaceholders)
{
    const Rgb c{10, 200, 5};
    const struct
    {
        const char *text, *expanded;
    } cases[] = {
        {"$brand: #{hex};", "$brand: #0AC805;"},
        {"{r} {g} {b}", "10 200 5"},
        {"vec3({rf}, {gf}, {bf})", "vec3(0.039, 0.784, 0.02)"},
        {"{h}/{s}/{l} v{v}", "118.5/95.1/40.2 v78.4"},
        {"--c: {oklch}; /* {name} */", "--c: oklch(72.22% 0.24407 142.44); /* limegreen */"},
        {"{{r}} {hexlower}", "{r} 0ac805"},
        {"{unknown} {r", "{unknown} {r"},
        {"}", "}"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(expandTemplate(k.text, c), k.expanded) << k.text;

    EXPECT_EQ(templateProblem({"scss", "$x: {css-hex};"}), "");
    EXPECT_NE(templateProblem({"Scss", "{r}"}).find("lower-case"), std::string::npos);
    EXPECT_NE(templateProblem({"oklch", "{r}"}).find("built-in"), std::string::npos);
    EXPECT_NE(templateProblem({"cmyk", "{r}"}).find("built-in"), std::string::npos);
    EXPECT_NE(templateProblem({"x", ""}).find("empty"), std::string::npos);
    EXPECT_NE(templateProblem({"x", "{red}"}).find("{red}"), std::string::npos);
}
