// SPDX-License-Identifier: MIT
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>

namespace {

using prismal::forms::kTwipsPerPixel;
using prismal::forms::screenSizeTwips;
using prismal::forms::twips;
using prismal::forms::twipsRect;
using prismal::forms::twipsSize;

struct TwipsCase
{
    int twips;
    int pixels;
};

class TwipsToPixels : public ::testing::TestWithParam<TwipsCase>
{
};

TEST_P(TwipsToPixels, RoundsToTheNearestPixel)
{
    EXPECT_EQ(twips(GetParam().twips), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TwipsToPixels,
    ::testing::Values(TwipsCase{0, 0}, TwipsCase{7, 0}, TwipsCase{8, 1}, TwipsCase{15, 1},
                      TwipsCase{22, 1}, TwipsCase{23, 2}, TwipsCase{120, 8}, TwipsCase{6120, 408},
                      TwipsCase{-7, 0}, TwipsCase{-8, -1}, TwipsCase{-23, -2},
                      TwipsCase{32767, 2184}, TwipsCase{-32768, -2185},
                      // The extremes of int, where adding the half pixel first would overflow.
                      TwipsCase{INT_MAX, 143165576}, TwipsCase{INT_MIN, -143165577}));

TEST(Twips, RectAndSizeConvertEachValue)
{
    EXPECT_EQ(twipsRect(120, 960, 1935, 375), QRect(8, 64, 129, 25));
    EXPECT_EQ(twipsSize(6810, 5265), QSize(454, 351));
    EXPECT_EQ(twipsSize(0, 7), QSize(0, 0));
}

TEST(Twips, ScreenSizeIsTheScreenInTwips)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // 800 x 800 pixels of 15 twips each.
    ASSERT_EQ(screen->size(), QSize(800, 800)) << "this test wants the default offscreen screen";
    const QSize expected(12000, 12000);
    EXPECT_EQ(screenSizeTwips(), expected);

    QWidget widget;
    EXPECT_EQ(screenSizeTwips(&widget), expected);
}

// Run with an offscreen screen of 3000 x 1000 pixels (see CMakeLists.txt): 45000 twips do not
// fit the 16-bit values the scroll bars are given.
TEST(TwipsOnLargeScreen, ScreenSizeIsClampedTo16Bits)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->size(), QSize(3000, 1000)) << "run with the configured offscreen screen";
    EXPECT_EQ(screenSizeTwips(), QSize(32767, 15000));
}

} // namespace
