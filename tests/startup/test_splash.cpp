// SPDX-License-Identifier: MIT
#include "frmsplash.h"
#include "windowtest.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>

namespace {

using prismal::FrmSplash;
using prismal::test::control;

// Tests what dismisses the splash and what must not, then its looks. The base fixture shows a new
// splash for each test, counts its closings and checks that it is released or still up. Keys are
// sent both to the OK button and to the window itself, and mouse events to the frame, its labels
// and the band around it. The layout tests compare geometry, fonts and colours with the design,
// allowing for labels that size themselves to their text.
class Splash : public prismal::test::OneWindow<FrmSplash>
{
protected:
    QFrame *frame1() const { return control<QFrame>(window, "Frame1"); }

    // pos is in the frame's coordinates. The check that no child lies there keeps the click from
    // testing a label by mistake if the layout moves.
    void clickOnFrame1(QPoint pos)
    {
        ASSERT_EQ(frame1()->childAt(pos), nullptr) << "not the frame's bare face";
        QTest::mouseClick(frame1(), Qt::LeftButton, {}, pos);
    }
};

// name becomes part of the test's name, so it must be unique within its list and hold nothing but
// letters, digits and underscores, which is why the comma key is spelt out.
struct KeyCase
{
    Qt::Key key;
    const char *name;
};

std::string keyName(const ::testing::TestParamInfo<KeyCase> &info)
{
    return info.param.name;
}

// Shared base for two empty classes. Each INSTANTIATE_TEST_SUITE_P binds a list of keys to one
// suite, so the keys that dismiss the splash and those that do not need a suite each.
class SplashKey : public Splash, public ::testing::WithParamInterface<KeyCase>
{
};

// Keys that carry a character. Escape, Return and Backspace belong here as ASCII control
// characters 27, 13 and 8.
class SplashCharacterKey : public SplashKey
{
};

// Arrows, function keys and modifiers, which yield no character.
class SplashSilentKey : public SplashKey
{
};

// Sent to the OK button, which has the focus: the window sees the key before the button does.
TEST_P(SplashCharacterKey, DismissesItEvenWithTheFocusOnOk)
{
    QTest::keyClick(control<QPushButton>(window, "cmdOK"), GetParam().key);
    // Space would also press the focused button, yet the closing must be counted exactly once.
    expectClosedAndReleased();
}

TEST_P(SplashCharacterKey, DismissesItWithTheFocusOnTheWindow)
{
    QTest::keyClick(window.data(), GetParam().key);
    expectClosedAndReleased();
}

INSTANTIATE_TEST_SUITE_P(, SplashCharacterKey,
                         ::testing::Values(KeyCase{Qt::Key_Escape, "Escape"},
                                           KeyCase{Qt::Key_A, "A"},
                                           KeyCase{Qt::Key_Return, "Return"},
                                           KeyCase{Qt::Key_Backspace, "Backspace"},
                                           KeyCase{Qt::Key_Space, "Space"}, KeyCase{Qt::Key_7, "7"},
                                           KeyCase{Qt::Key_Comma, "Comma"}),
                         keyName);

TEST_P(SplashSilentKey, LeavesItUp)
{
    QTest::keyClick(control<QPushButton>(window, "cmdOK"), GetParam().key);
    // Closing merely posts the deletion, so the window would still exist here even if the first
    // key had closed it; the count in expectStillUp would then give that away.
    QTest::keyClick(window.data(), GetParam().key);
    expectStillUp();
}

INSTANTIATE_TEST_SUITE_P(, SplashSilentKey,
                         ::testing::Values(KeyCase{Qt::Key_Left, "Left"},
                                           KeyCase{Qt::Key_Down, "Down"}, KeyCase{Qt::Key_F1, "F1"},
                                           KeyCase{Qt::Key_Shift, "Shift"},
                                           KeyCase{Qt::Key_Control, "Control"},
                                           KeyCase{Qt::Key_Alt, "Alt"}),
                         keyName);

TEST_F(Splash, ClickOnTheFramesBareFaceDismissesIt)
{
    // Left of the logo, which starts at x = 112, and below the company label, which starts at y =
    // 32 and is 29 high in the design.
    clickOnFrame1(QPoint(40, 120));
    expectClosedAndReleased();
}

TEST_F(Splash, ClickOnALabelOrTheLogoDoesNothing)
{
    for (const char *name : {"lblVersion", "imgLogo", "lblCompanyProduct", "lblWarning"}) {
        // Qt passes a mouse event that a label ignores on to its parent, so a click on a label can
        // still arrive at the frame. It must not count there as a click on the bare face.
        QTest::mouseClick(control<QLabel>(window, name), Qt::LeftButton);
    }
    expectStillUp();
}

TEST_F(Splash, ClickOnTheWindowsBandAroundTheFrameDoesNothing)
{
    // The frame covers x 10 to 481 and y 4 to 273 of a 492 x 283 window. These points lie to its
    // left, above it and beyond its lower right corner.
    for (const QPoint pos : {QPoint(4, 140), QPoint(200, 1), QPoint(488, 280)}) {
        ASSERT_EQ(window->childAt(pos), nullptr) << "not the window's own face";
        QTest::mouseClick(window.data(), Qt::LeftButton, {}, pos);
    }
    expectStillUp();
}

TEST_F(Splash, PressOnALabelReleasedOnTheFaceDoesNothing)
{
    // The release alone lands on the bare face, so a release without its own press there must not
    // dismiss the splash. The right-button click that follows is complete and in the right place,
    // but with the wrong button.
    QTest::mousePress(control<QLabel>(window, "lblVersion"), Qt::LeftButton);
    QTest::mouseRelease(frame1(), Qt::LeftButton, {}, QPoint(40, 120));
    QTest::mouseClick(frame1(), Qt::RightButton, {}, QPoint(40, 120));
    expectStillUp();
}

TEST_F(Splash, IsABorderlessFixedWindowCentredOnTheScreen)
{
    EXPECT_EQ(window->windowType(), Qt::SplashScreen);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->size(), QSize(492, 283));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    prismal::test::expectCentred(window);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 255, 0));
}

TEST_F(Splash, FrameLogoAndOkAreWhereTheDesignPutsThem)
{
    EXPECT_EQ(frame1()->geometry(), QRect(10, 4, 472, 270));
    EXPECT_EQ(frame1()->palette().color(QPalette::Window), QColor(255, 255, 128));

    auto *imgLogo = control<QLabel>(window, "imgLogo");
    EXPECT_EQ(imgLogo->geometry(), QRect(112, 64, 177, 152));
    EXPECT_TRUE(imgLogo->hasScaledContents());
    // The picture keeps its 150 x 99 pixels and the label stretches it to 177 x 152, without
    // keeping its proportions.
    EXPECT_EQ(imgLogo->pixmap().size(), QSize(150, 99));

    auto *cmdOK = control<QPushButton>(window, "cmdOK");
    EXPECT_EQ(cmdOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(cmdOK->geometry(), QRect(392, 208, 73, 25));
    // The button's centre, (428, 220), falls inside the frame's rectangle as well, so childAt
    // returns whichever of the two is on top.
    EXPECT_EQ(window->childAt(cmdOK->geometry().center()), cmdOK) << "OK is behind the frame";
}

struct LabelCase
{
    const char *name;
    const char16_t *caption;
    qreal points;
    bool bold;
    QRect design; // pixels
    // Says how much of design binds: the whole rectangle for Fixed, otherwise just the top left or
    // top right corner, with the size left to the label's hint.
    enum Sizing
    {
        Fixed,
        SizedKeepingLeft,
        SizedKeepingRight
    } sizing;
};

TEST_F(Splash, LabelsShowTheirCaptionsInTheirFonts)
{
    const LabelCase labels[] = {
        {"lblCompanyProduct", u"Larkwell presents", 18, true, QRect(16, 32, 213, 29),
         LabelCase::SizedKeepingLeft},
        {"lblPlatform", u"Windows 95/NT", 15.75, true, QRect(302, 156, 155, 24),
         LabelCase::SizedKeepingRight},
        {"lblVersion", u"Version 1.5", 12, true, QRect(372, 180, 85, 19),
         LabelCase::SizedKeepingRight},
        {"lblCopyright", u"Copyright \u00A9 2026 Larkwell", 8.25, false, QRect(152, 224, 161, 17),
         LabelCase::Fixed},
        {"lblWarning", u"Visit Larkwell at www.larkwell.example", 8.25, false,
         QRect(10, 244, 457, 13), LabelCase::Fixed},
    };
    for (const LabelCase &expected : labels) {
        SCOPED_TRACE(expected.name);
        auto *label = control<QLabel>(window, expected.name);
        ASSERT_NE(label, nullptr);
        // The design rectangles are relative to the frame, so they hold only while the frame is
        // the parent.
        EXPECT_EQ(label->parentWidget(), frame1());
        EXPECT_EQ(label->text(), QString::fromUtf16(expected.caption));
        EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), expected.points);
        EXPECT_EQ(label->font().bold(), expected.bold);
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 128));
        const QRect box = label->geometry();
        switch (expected.sizing) {
        case LabelCase::Fixed:
            EXPECT_EQ(box, expected.design);
            break;
        case LabelCase::SizedKeepingLeft:
            EXPECT_EQ(box.size(), label->sizeHint());
            EXPECT_EQ(box.topLeft(), expected.design.topLeft());
            break;
        case LabelCase::SizedKeepingRight:
            EXPECT_EQ(box.size(), label->sizeHint());
            // QRect's right edge is left + width - 1: 302 + 155 - 1 and 372 + 85 - 1 both give
            // 456, so the platform and version labels end in the same column whatever their text's
            // width.
            EXPECT_EQ(box.topRight(), expected.design.topRight());
            break;
        }
    }
    EXPECT_TRUE(control<QLabel>(window, "lblWarning")->alignment().testFlag(Qt::AlignHCenter));
}

} // namespace
