// SPDX-License-Identifier: MIT
// Math functions in colour components, as CSS Values 4 types them, and the parser's bounds.
#include "csscolour.h"

#include <gtest/gtest.h>
#include <string>

using namespace prismal;
using namespace prismal::formats;

TEST(CssMath, ReadsMathFunctionsInEveryComponent)
{
    const struct
    {
        const char *text;
        Rgb rgb;
        double alpha;
    } cases[] = {
        {"rgb(calc(255) 0 0)", {255, 0, 0}, 1},
        {"rgb(calc(100 + 27.5) calc(10 * 2) calc(50 / 2))", {128, 20, 25}, 1},
        {"rgb(calc(50% + 10%) 0% 0%)", {153, 0, 0}, 1},
        {"rgb(calc((1 + 2) * 3) calc(2 * (3 - 1)) 0)", {9, 4, 0}, 1},
        {"rgb(calc(  1  -  2  ) 0 0)", {0, 0, 0}, 1},
        {"rgb(min(10, 300) max(1, 2) clamp(0, 500, 255))", {10, 2, 255}, 1},
        {"rgb(clamp(20, 10, 5) 0 0)", {20, 0, 0}, 1}, // the least wins over the most
        {"rgb(calc(min(10, 20) + max(1, 2)) 0 0)", {12, 0, 0}, 1},
        {"RGB(CALC(1 * 2) 0 0)", {2, 0, 0}, 1},
        {"rgb(10, calc(200), 5)", {10, 200, 5}, 1},
        {"rgb(calc(1/0) calc(-1/0) 0)", {255, 0, 0}, 1}, // infinities clamp
        {"rgb(calc(0/0) calc(NaN) 9)", {0, 0, 9}, 1},    // NaN is 0
        {"rgb(calc(infinity) calc(-infinity) 0)", {255, 0, 0}, 1},
        {"rgb(calc(e * 10) calc(pi * 10) 0)", {27, 31, 0}, 1},
        {"hsl(calc(0.5turn + 30deg) 100% 50%)", {0, 128, 255}, 1},
        {"hsl(calc(120) calc(50% * 2) 25%)", {0, 128, 0}, 1},
        {"hsl(calc(1rad * pi) 100% 50%)", {0, 255, 255}, 1},
        {"hwb(calc(60deg * 2) 0% 0%)", {0, 255, 0}, 1},
        {"lab(calc(50 * 2) 0 0)", {255, 255, 255}, 1},
        {"oklch(calc(100% - 100%) 0 0)", {0, 0, 0}, 1},
        {"color(srgb calc(0.5 + 0.5) 0 0 / calc(25% * 2))", {255, 0, 0}, 0.5},
        {"rgb(0 0 0 / calc(1 / 4))", {0, 0, 0}, 0.25},
        {"rgb(calc(/**/1/**/) 0 0)", {1, 0, 0}, 1},
    };
    for (const auto &c : cases) {
        const CssParse p = parseCssColour(c.text);
        ASSERT_TRUE(p.colour) << c.text << ": " << p.reason();
        EXPECT_EQ(p.colour->rgb, c.rgb) << c.text;
        EXPECT_NEAR(p.colour->alpha, c.alpha, 1e-12) << c.text;
    }
}

TEST(CssMath, RefusesWhatCssRefusesAndSaysWhere)
{
    const struct
    {
        const char *text;
        std::size_t position;
        const char *expected; // a piece of it
    } cases[] = {
        {"rgb(calc(1+2) 0 0)", 11, "white space on both sides of +"},
        {"rgb(calc(1 +2) 0 0)", 12, "white space on both sides of +"},
        {"rgb(calc(50% + 10) 0 0)", 14, "a percentage and a number"},
        {"rgb(calc(10% * 10%) 0 0)", 14, "a number on one side of *"},
        {"rgb(calc(10 / 10%) 0 0)", 15, "a number to divide by"},
        {"hsl(calc(10deg + 10) 50% 50%)", 16, "an angle and a number"},
        {"rgb(min(10, 10%) 0 0)", 13, "a number like the first value of min()"},
        {"rgb(clamp(1, 2) 0 0)", 5, "clamp() with three values"},
        {"rgb(calc(1 2) 0 0)", 12, "an operator"},
        {"rgb(calc(1 * (2 + 3) 0 0)", 22, "an operator"},
        {"rgb(calc(1) 0 0", 16, "or )"},
        {"rgb(sin(1) 0 0)", 5, "calc(), min(), max() or clamp()"},
        {"rgb(calc(x) 0 0)", 10, "a constant"},
        {"rgb(10px 0 0)", 7, "a length such as px"},
        {"rgb(calc(1em) 0 0)", 11, "em is measured against an element"},
        {"rgb(1vw 0 0)", 6, "vw is measured against an element"},
        {"currentcolor", 1, "currentcolor needs an element"},
        {"rgb(calc(10deg) 0 0)", 5, "a number or a percentage"},
        {"lab(50 calc(1turn) 0)", 8, "a number or a percentage"},
        {"hsl(calc(10%) 50% 50%)", 5, "a number or an angle"},
        {"rgb(none, 0, 0)", 9, "or none for green"}, // none is no part of the comma syntax
    };
    for (const auto &c : cases) {
        const CssParse p = parseCssColour(c.text);
        ASSERT_FALSE(p.colour) << c.text;
        EXPECT_EQ(p.position, c.position) << c.text << ": " << p.reason();
        EXPECT_NE(p.expected.find(c.expected), std::string::npos) << c.text << ": " << p.reason();
    }
}

TEST(CssMath, NestingAndLengthAreBounded)
{
    const auto nested = [](int depth) {
        std::string text = "rgb(";
        for (int i = 1; i < depth; ++i)
            text += "calc(";
        text += "1";
        for (int i = 1; i < depth; ++i)
            text += ")";
        return text + " 0 0)";
    };
    EXPECT_TRUE(parseCssColour(nested(32)).colour);
    const CssParse deep = parseCssColour(nested(33));
    ASSERT_FALSE(deep.colour);
    EXPECT_EQ(deep.position, 4 + 32 * 5); // the 33rd parenthesis
    EXPECT_NE(deep.expected.find("at most 32 nested parentheses"), std::string::npos);

    // Parentheses alone, and colours within colours, count the same.
    std::string parens = "rgb(calc(" + std::string(40, '(') + "1" + std::string(40, ')') + "))";
    EXPECT_FALSE(parseCssColour(parens).colour);
    std::string mixes;
    for (int i = 0; i < 40; ++i)
        mixes += "color-mix(in srgb, red, ";
    EXPECT_FALSE(parseCssColour(mixes + "blue" + std::string(40, ')')).colour);

    // A million opening parentheses: refused for its length, at once.
    const std::string huge = "rgb(" + std::string(1 << 20, '(');
    const CssParse tooLong = parseCssColour(huge);
    ASSERT_FALSE(tooLong.colour);
    EXPECT_EQ(tooLong.position, kMaxCssText + 1);
    EXPECT_NE(tooLong.expected.find("64 KiB"), std::string::npos);
    // Just within the bound, white space and all, still a colour.
    std::string padded = "red";
    padded.resize(kMaxCssText, ' ');
    EXPECT_TRUE(parseCssColour(padded).colour);
}
