// SPDX-License-Identifier: MIT
#include "frmabout.h"
#include "windowtest.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

namespace {

using prismal::FrmAbout;
using prismal::test::control;

// Tests the About window's keys, frame, logo and labels on a real window that the base fixture
// creates and shows afresh for each test. The fixture counts closings, and the key tests end by
// asking it whether the window closed once and was released, or is still up. Layout tests read the
// controls by object name and compare them with fixed positions, fonts and colours.
class About : public prismal::test::OneWindow<FrmAbout>
{
protected:
    QPushButton *cmdOK() const { return control<QPushButton>(window, "cmdOK"); }
};

TEST_F(About, OkHasTheFocus)
{
    EXPECT_EQ(window->focusWidget(), cmdOK());
}

// TEST_P needs a fixture that also carries a parameter, so the key tests get their own class and
// the plain tests stay on About.
class AboutKey : public About, public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(AboutKey, PressesOk)
{
    ASSERT_NE(window->focusWidget(), nullptr);
    // The key goes to whatever holds the focus, as a typed one would, so this also depends on OK
    // having it from the start.
    QTest::keyClick(window->focusWidget(), GetParam());
    expectClosedAndReleased();
}

std::string keyName(const ::testing::TestParamInfo<Qt::Key> &key)
{
    // QTest::toString returns an array the caller must delete[]. The temporary unique_ptr lives
    // until the returned string has been built from it, then frees it.
    return std::unique_ptr<char[]>(QTest::toString(key.param)).get();
}

// Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them separately, so
// both need a case.
INSTANTIATE_TEST_SUITE_P(, AboutKey,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space), keyName);

TEST_F(About, OtherKeysLeaveItOpen)
{
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Left}) {
        QTest::keyClick(window->focusWidget(), key);
    }
    expectStillUp();
}

TEST_F(About, IsAResizableWindowWithCaptionAndIcon)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("About Prismal"));
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Equal minimum and maximum sizes would fix the window's size, as they do for the splash.
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->size(), QSize(373, 119));
    prismal::test::expectCentred(window);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 192, 128));
    EXPECT_EQ(window->font().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(window->font().pointSizeF(), 8.25);
}

TEST_F(About, LogoIsShownAtItsOwnSize)
{
    auto *image1 = control<QLabel>(window, "Image1");
    EXPECT_EQ(image1->geometry(), QRect(8, 8, 150, 99));
    EXPECT_FALSE(image1->hasScaledContents());
    EXPECT_EQ(image1->pixmap().size(), QSize(150, 99));
}

TEST_F(About, ControlsShowTheirCaptionsInTheirFonts)
{
    struct
    {
        const char *name;
        const char *caption;
        qreal points;
        bool bold;
        QPoint topLeft;
    } const labels[] = {
        {"lblCC", "Prismal 1.5", 9.75, true, QPoint(200, 8)},
        {"lblF", "for Windows 95/NT", 9, true, QPoint(208, 24)},
        {"lblG", "Another fine product from Larkwell", 8.25, false, QPoint(168, 48)},
        {"lblV", "www.larkwell.example", 8.25, false, QPoint(168, 64)},
    };
    for (const auto &expected : labels) {
        SCOPED_TRACE(expected.name);
        auto *label = control<QLabel>(window, expected.name);
        // control() reports a missing label but still returns null, so the test must stop before
        // using it.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(expected.caption));
        EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), expected.points);
        EXPECT_EQ(label->font().bold(), expected.bold);
        // The size comes from the label's own hint because text measures differ with the fonts
        // installed; the corner is the part that is fixed.
        EXPECT_EQ(label->geometry(), QRect(expected.topLeft, label->sizeHint()));
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 192, 128));
    }

    EXPECT_EQ(cmdOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(cmdOK()->geometry(), QRect(224, 80, 81, 25));
    EXPECT_DOUBLE_EQ(cmdOK()->font().pointSizeF(), 9.75);
    EXPECT_TRUE(cmdOK()->font().bold());
}

} // namespace
