// SPDX-License-Identifier: MIT
// The verdicts for each success criterion on published pairs and at the thresholds' edges,
// and the names the command line and the JSON use.
#include "contrastlevels.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace prismal;
using namespace prismal::contrast;

namespace {

TEST(ContrastLevels, PublishedPairs)
{
    struct Case
    {
        Rgb text, background;
        const char *ratio;
        bool aa, aaa, aaLarge, aaaLarge, ui;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, "21.00:1", true, true, true, true, true},
        {{255, 255, 255}, {0, 0, 0}, "21.00:1", true, true, true, true, true},
        {{0x76, 0x76, 0x76}, {255, 255, 255}, "4.54:1", true, false, true, true, true},
        {{0x77, 0x77, 0x77}, {255, 255, 255}, "4.47:1", false, false, true, false, true},
        {{0x59, 0x59, 0x59}, {255, 255, 255}, "7.00:1", true, true, true, true, true},
        {{0x95, 0x95, 0x95}, {255, 255, 255}, "2.99:1", false, false, false, false, false},
        {{0x94, 0x94, 0x94}, {255, 255, 255}, "3.03:1", false, false, true, false, true},
        {{255, 0, 0}, {255, 255, 255}, "3.99:1", false, false, true, false, true},
        {{0, 0, 255}, {255, 255, 255}, "8.59:1", true, true, true, true, true},
        // Equal colours: 1:1, and nothing passes.
        {{51, 102, 153}, {51, 102, 153}, "1.00:1", false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ratio);
        const Judgement j = judge(c.text, c.background);
        EXPECT_EQ(ratioText(j.ratio), c.ratio);
        EXPECT_EQ(j.passesLevel(Level::AA), c.aa);
        EXPECT_EQ(j.passesLevel(Level::AAA), c.aaa);
        EXPECT_EQ(j.passesLevel(Level::AALarge), c.aaLarge);
        EXPECT_EQ(j.passesLevel(Level::AAALarge), c.aaaLarge);
        EXPECT_EQ(j.passesLevel(Level::UI), c.ui);
    }
}

TEST(ContrastLevels, ThresholdEdgesByTheUnroundedRatio)
{
    struct Case
    {
        double ratio;
        Level level;
        bool passes;
        const char *shown;
    };
    const Case cases[] = {
        {4.5, Level::AA, true, "4.50:1"},
        {std::nextafter(4.5, 0.0), Level::AA, false, "4.49:1"},
        {4.4999, Level::AAALarge, false, "4.49:1"},
        {3.0, Level::AALarge, true, "3.00:1"},
        {2.9999, Level::UI, false, "2.99:1"},
        {std::nextafter(3.0, 0.0), Level::UI, false, "2.99:1"},
        {7.0, Level::AAA, true, "7.00:1"},
        {6.99999, Level::AAA, false, "6.99:1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(reaches(c.ratio, c.level), c.passes);
        EXPECT_EQ(ratioText(c.ratio), c.shown);
    }
    EXPECT_EQ(preciseRatioText(4.499999), "4.4999:1");
}

TEST(ContrastLevels, NamesAndThresholds)
{
    for (const LevelInfo &info : levels()) {
        EXPECT_EQ(&infoOf(info.level), &info);
        EXPECT_EQ(levelNamed(info.name), info.level);
    }
    EXPECT_EQ(levelNamed("AA"), std::nullopt) << "names are written in lower case";
    EXPECT_EQ(levelNamed(""), std::nullopt);
    EXPECT_EQ(levelNames(), "aa, aaa, aa-large, aaa-large or ui");
    EXPECT_EQ(thresholdText(infoOf(Level::AA).threshold), "4.5:1");
    EXPECT_EQ(thresholdText(infoOf(Level::AAA).threshold), "7:1");
    EXPECT_EQ(thresholdText(infoOf(Level::UI).threshold), "3:1");
}

} // namespace
