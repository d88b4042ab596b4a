// SPDX-License-Identifier: MIT
// The scheme as CSS: the rules in their order, the HEX texts as they stand, and no way for an
// edited summary into the style sheet.
#include "pagecss.h"

#include <gtest/gtest.h>

using namespace prismal;

namespace {

// Compares the whole text pageCss returns, first for the defaults and then with a different colour
// in each attribute, so that a swapped attribute shows. Colours go in by select followed by assign
// on a loaded scheme. The second test gives malformed HEX texts and expects the rule to be built
// from the decimal text instead.
TEST(PageCss, TheRuleSet)
{
    PageScheme scheme;
    scheme.load();
    EXPECT_EQ(pageCss(scheme), "body { background-color: #FFFFFF; color: #000000; }\n"
                               "a:link { color: #000000; }\n"
                               "a:visited { color: #000000; }\n"
                               "a:active { color: #000000; }");

    // Rows follow the attribute numbers, with active links at 3 and visited links at 4, while the
    // style sheet puts a:visited before a:active. Row 4 therefore lands in the third rule, its
    // lower-case digits kept.
    const char *const colours[][2] = {{"#FFFFF0", "255,255,240"},
                                      {"#333333", "051,051,051"},
                                      {"#0000EE", "000,000,238"},
                                      {"#FF0000", "255,000,000"},
                                      {"#551a8b", "085,026,139"}};
    for (int i = 0; i < PageScheme::kAttributes; ++i) {
        scheme.select(i);
        scheme.assign(colours[i][0], colours[i][1]);
    }
    EXPECT_EQ(pageCss(scheme), "body { background-color: #FFFFF0; color: #333333; }\n"
                               "a:link { color: #0000EE; }\n"
                               "a:visited { color: #551a8b; }\n"
                               "a:active { color: #FF0000; }");
}

TEST(PageCss, AnEditedSummaryNeverReachesTheStyleSheet)
{
    // The last entry has six good digits and then a newline, so the check has to cover the whole
    // text.
    const char *const hexTexts[] = {
        "#FFF; } body { x: y", "red", "", "#12345", "#1234567", "#GG0000", "#FF0000\n"};
    for (const char *hex : hexTexts) {
        SCOPED_TRACE(hex);
        PageScheme scheme;
        scheme.load();
        scheme.select(PageScheme::Links);
        // 18, 52 and 86 are 0x12, 0x34 and 0x56, hence #123456 below.
        scheme.assign(hex, "018,052,086");
        EXPECT_EQ(pageCss(scheme), "body { background-color: #FFFFFF; color: #000000; }\n"
                                   "a:link { color: #123456; }\n"
                                   "a:visited { color: #000000; }\n"
                                   "a:active { color: #000000; }");
    }
}

} // namespace
