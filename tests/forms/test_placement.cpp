// SPDX-License-Identifier: MIT
// Where a window opens beside another: a table of screens, frames and windows already there.
#include "placement.h"

#include <gtest/gtest.h>

namespace {

using prismal::forms::besideFrame;

TEST(BesideFrame, TheFirstSideWithRoomAndClearOfTheOthers)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect main(700, 300, 410, 490); // the main window's frame, in the middle
    const QRect right(1118, 300, 460, 480);
    const QRect left(232, 300, 460, 480);
    struct Case
    {
        const char *what;
        QSize frame;
        QRect other;
        QRect area;
        QList<QRect> taken;
        QRect expected;
    };
    const Case cases[] = {
        {"room on the right", {460, 480}, main, screen, {}, right},
        {"the right taken: the left", {460, 480}, main, screen, {right}, left},
        {"too wide for either side: below", {820, 200}, main, screen, {}, {700, 798, 820, 200}},
        {"a tall window slides up along the side",
         {460, 900},
         main,
         screen,
         {},
         {1118, 180, 460, 900}},
        {"both sides and below taken: above",
         {460, 280},
         main,
         screen,
         {right, left, {700, 798, 460, 280}},
         {700, 12, 460, 280}},
        {"every side taken: the first that fits",
         {460, 280},
         main,
         screen,
         {right, left, {700, 798, 460, 280}, {700, 12, 460, 280}},
         {1118, 300, 460, 280}},
        // No side has room: at the screen's right edge, over as little of it as can be.
        {"no room anywhere",
         {620, 440},
         {380, 150, 410, 490},
         {0, 0, 1280, 800},
         {},
         {660, 150, 620, 440}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = besideFrame(c.frame, c.other, c.area, c.taken);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(c.area.contains(placed));
    }
}

} // namespace
