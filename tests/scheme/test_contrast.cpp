// SPDX-License-Identifier: MIT
// Contrast ratios and verdicts from published pairs, the text forms that never round up, the
// checks the preview shows, and the ratio against a plain reference over many random pairs.
#include "contrast.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace prismal;

namespace {

constexpr PackedColour grey(int v)
{
    return PackColour(v, v, v);
}

TEST(Contrast, PublishedPairs)
{
    struct Case
    {
        PackedColour a, b;
        double ratio;
        ContrastVerdict verdict;
    };
    const Case cases[] = {
        {kBlack, kWhite, 21.0, ContrastVerdict::AAA},
        {grey(0x76), kWhite, 4.54, ContrastVerdict::AA},      // the lightest grey that passes
        {grey(0x77), kWhite, 4.48, ContrastVerdict::AALarge}, // and the first that does not
        {grey(0x59), kWhite, 7.00, ContrastVerdict::AAA},
        {grey(0x5A), kWhite, 6.90, ContrastVerdict::AA},
        {grey(0x94), kWhite, 3.03, ContrastVerdict::AALarge},
        {grey(0x95), kWhite, 2.995, ContrastVerdict::Fail}, // "2.99:1", not "3.00:1"
        {PackColour(255, 0, 0), kWhite, 4.00, ContrastVerdict::AALarge},
        {PackColour(0, 0, 255), kWhite, 8.59, ContrastVerdict::AAA},
        {PackColour(1, 0, 0), kBlack, 1.00, ContrastVerdict::Fail},
        {PackColour(51, 102, 153), PackColour(51, 102, 153), 1.0, ContrastVerdict::Fail},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " on " << c.b);
        const double ratio = contrastRatio(c.a, c.b);
        EXPECT_NEAR(ratio, c.ratio, 0.006);
        EXPECT_EQ(contrastRatio(c.b, c.a), ratio) << "the same either way round";
        EXPECT_EQ(contrastVerdict(ratio), c.verdict);
    }
    EXPECT_EQ(formatRatio(contrastRatio(grey(0x95), kWhite), 2), "2.99:1");
    EXPECT_EQ(formatRatio(contrastRatio(grey(0x77), kWhite), 2), "4.47:1");
    EXPECT_EQ(relativeLuminance(kBlack), 0.0);
    EXPECT_EQ(relativeLuminance(kWhite), 1.0);
    EXPECT_EQ(contrastRatio(kWhite, kWhite), 1.0);
}

TEST(Contrast, ThresholdsAndTextsNeverRoundUp)
{
    struct Case
    {
        double ratio;
        const char *two, *one;
        ContrastVerdict verdict;
    };
    const Case cases[] = {
        {21.0, "21.00:1", "21.0:1", ContrastVerdict::AAA},
        {12.6301, "12.63:1", "12.6:1", ContrastVerdict::AAA},
        {7.0, "7.00:1", "7.0:1", ContrastVerdict::AAA},
        {6.999, "6.99:1", "6.9:1", ContrastVerdict::AA},
        {4.5, "4.50:1", "4.5:1", ContrastVerdict::AA},
        {4.499, "4.49:1", "4.4:1", ContrastVerdict::AALarge},
        {std::nextafter(4.5, 0.0), "4.49:1", "4.4:1", ContrastVerdict::AALarge},
        {3.0, "3.00:1", "3.0:1", ContrastVerdict::AALarge},
        {2.9999, "2.99:1", "2.9:1", ContrastVerdict::Fail},
        {1.0, "1.00:1", "1.0:1", ContrastVerdict::Fail},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(formatRatio(c.ratio, 2), c.two);
        EXPECT_EQ(formatRatio(c.ratio, 1), c.one);
        EXPECT_EQ(contrastVerdict(c.ratio), c.verdict);
    }
    EXPECT_EQ(verdictText(ContrastVerdict::AAA), "AAA");
    EXPECT_EQ(verdictText(ContrastVerdict::AA), "AA");
    EXPECT_EQ(verdictText(ContrastVerdict::AALarge), "AA large");
    EXPECT_EQ(verdictText(ContrastVerdict::Fail), "fail");
}

// Straight from the definition, with none of the program's helpers.
double referenceRatio(int r1, int g1, int b1, int r2, int g2, int b2)
{
    const auto lum = [](int r, int g, int b) {
        const auto lin = [](int v) {
            const double c = v / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    const double l1 = lum(r1, g1, b1), l2 = lum(r2, g2, b2);
    return l1 > l2 ? (l1 + 0.05) / (l2 + 0.05) : (l2 + 0.05) / (l1 + 0.05);
}

TEST(Contrast, RandomPairsAgreeWithTheDefinition)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int i = 0; i < 20000; ++i) {
        const int r1 = channel(random), g1 = channel(random), b1 = channel(random);
        const int r2 = channel(random), g2 = channel(random), b2 = channel(random);
        const double want = referenceRatio(r1, g1, b1, r2, g2, b2);
        const double got = contrastRatio(PackColour(r1, g1, b1), PackColour(r2, g2, b2));
        ASSERT_NEAR(got, want, 1e-12)
            << r1 << ',' << g1 << ',' << b1 << " / " << r2 << ',' << g2 << ',' << b2;
        ASSERT_GE(got, 1.0);
        ASSERT_LE(got, 21.0 + 1e-12);
        // The shown text never claims more than the ratio, and is within a hundredth of it.
        const double shown = std::stod(formatRatio(got, 2));
        ASSERT_LE(shown, got);
        ASSERT_GT(shown, got - 0.01);
    }
}

PageScheme withColours(std::initializer_list<std::pair<int, const char *>> assignments)
{
    PageScheme scheme;
    scheme.load();
    for (const auto &[attribute, rgb] : assignments) {
        scheme.select(attribute);
        scheme.assign("#000000", rgb); // the checks read the RGB texts, as the preview does
    }
    return scheme;
}

TEST(Contrast, ChecksOfTheScheme)
{
    const PageScheme loaded = withColours({});
    const ContrastCheck text = checkContrast(loaded, PageScheme::Text);
    EXPECT_EQ(text.badge, "21.0:1 AAA");
    EXPECT_EQ(text.toolTip, "Text on background: 21.00:1 \u2014 passes AA and AAA for normal text");
    EXPECT_FALSE(text.isLink);

    const ContrastCheck links = checkContrast(loaded, PageScheme::Links);
    EXPECT_EQ(links.badge, "21.0:1 AAA");
    EXPECT_EQ(links.toolTip,
              "Links on background: 21.00:1 \u2014 passes AA and AAA for normal text\n"
              "Links against text: 1.00:1 \u2014 fails the 3:1 that sets links apart from text");

    EXPECT_TRUE(checkContrast(loaded, PageScheme::Background).badge.empty());

    // #777777 text, a blue link, a grey visited link on white.
    const PageScheme grey = withColours({{PageScheme::Text, "119,119,119"},
                                         {PageScheme::Links, "000,000,255"},
                                         {PageScheme::VisitedLink, "150,150,150"}});
    const ContrastCheck greyText = checkContrast(grey, PageScheme::Text);
    EXPECT_EQ(greyText.badge, "4.4:1 AA large");
    EXPECT_EQ(greyText.verdict, ContrastVerdict::AALarge);
    EXPECT_EQ(greyText.toolTip, "Text on background: 4.47:1 \u2014 fails AA for normal text; "
                                "passes AA for large text only");
    const ContrastCheck blue = checkContrast(grey, PageScheme::Links);
    EXPECT_EQ(blue.badge, "8.5:1 AAA");
    EXPECT_NEAR(blue.againstText, 1.92, 0.01);
    EXPECT_NE(blue.toolTip.find("Links against text: 1.91:1 \u2014 fails the 3:1"),
              std::string::npos)
        << blue.toolTip;
    const ContrastCheck visited = checkContrast(grey, PageScheme::VisitedLink);
    EXPECT_EQ(visited.badge, "2.9:1 fail");
    EXPECT_NE(visited.toolTip.find("Visited Link on background: 2.95:1 \u2014 fails AA, even "
                                   "for large text"),
              std::string::npos)
        << visited.toolTip;
    const ContrastCheck active = checkContrast(grey, PageScheme::ActiveLink);
    EXPECT_EQ(active.badge, "21.0:1 AAA") << "black on white, whatever the text colour";
    EXPECT_NEAR(active.againstText, 4.69, 0.01);

    // Black on a pure black background: the captions turn white, the check does not.
    const PageScheme black = withColours({{PageScheme::Background, "000,000,000"}});
    EXPECT_EQ(checkContrast(black, PageScheme::Text).badge, "1.0:1 fail");
    const PageScheme nearBlack = withColours({{PageScheme::Background, "001,000,000"}});
    EXPECT_EQ(checkContrast(nearBlack, PageScheme::Text).badge, "1.0:1 fail");
}

TEST(Contrast, LinksStandApartFromTextFromThreeToOne)
{
    // Grey links beside black text (on white); the ratios worked out by hand from the WCAG
    // formula: 89 grey is 2.998:1, 90 grey 3.045:1, 116 grey 4.493:1.
    struct Case
    {
        const char *link;
        const char *line;
    };
    for (const Case &c :
         {Case{"089,089,089", "Links against text: 2.99:1 \u2014 fails the 3:1"},
          Case{"090,090,090", "Links against text: 3.04:1 \u2014 passes the 3:1"},
          Case{"116,116,116", "Links against text: 4.49:1 \u2014 passes the 3:1"}}) {
        SCOPED_TRACE(c.link);
        const PageScheme scheme =
            withColours({{PageScheme::Text, "000,000,000"}, {PageScheme::Links, c.link}});
        const std::string toolTip = checkContrast(scheme, PageScheme::Links).toolTip;
        EXPECT_NE(toolTip.find(c.line), std::string::npos) << toolTip;
    }
}

} // namespace
