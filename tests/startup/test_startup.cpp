// SPDX-License-Identifier: MIT
// The start-up order and the About window's round trip, with the real main window.
#include "frmabout.h"
#include "frmprismal.h"
#include "frmsplash.h"
#include "startup.h"
#include "windowtest.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace prismal {
namespace {

// Runs the real main window together with the splash and the About window, which take its place on
// the screen and give it back on closing. Each test loads the main window first, then connects the
// windows, and only then shows anything. Fields are read by control name before and after each
// round trip, to prove that hiding and showing the main window resets nothing.
QString textOf(const FrmPrismal &w, const char *name)
{
    return test::control<QLineEdit>(&w, name)->text();
}

TEST(Startup, TheMainWindowIsLoadedBeforeTheSplashAndShownWhenItGoes)
{
    FrmPrismal frmPrismal;
    frmPrismal.Form_Load();
    connectWindows(frmPrismal);
    QPointer<FrmSplash> splash = showSplash(frmPrismal);
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(frmPrismal.isVisible());
    // Loaded already: its defaults are there before anyone sees it.
    EXPECT_EQ(textOf(frmPrismal, "txtHEXLast"), QStringLiteral("#000000"));
    EXPECT_EQ(textOf(frmPrismal, "txtRGBLast"), QStringLiteral("000,000,000"));

    QTest::keyClick(splash, Qt::Key_Escape);
    // The key closes the splash but its deletion is only posted; this carries it out, so that the
    // QPointer turns null.
    test::releaseClosed();
    EXPECT_FALSE(splash);
    EXPECT_TRUE(frmPrismal.isVisible());
    EXPECT_EQ(textOf(frmPrismal, "txtHEXLast"), QStringLiteral("#000000"));
}

TEST(Startup, AboutComesAndGoesLeavingEverythingAsItWas)
{
    FrmPrismal frmPrismal;
    frmPrismal.Form_Load();
    connectWindows(frmPrismal);
    frmPrismal.show();

    // 51, 102 and 153 are 0x33, 0x66 and 0x99, hence #336699. The clicks below select the links
    // attribute, copy the colour into it and write the tag, giving the later rounds something
    // other than defaults to lose.
    frmPrismal.fields().applyColour(51, 102, 153);
    QTest::mouseClick(test::control<QRadioButton>(&frmPrismal, "optBGTL2"), Qt::LeftButton);
    QTest::mouseClick(test::control<QPushButton>(&frmPrismal, "cmdCpLink"), Qt::LeftButton);
    QTest::mouseClick(test::control<QPushButton>(&frmPrismal, "cmdCode"), Qt::LeftButton);
    const QString tag = test::control<QPlainTextEdit>(&frmPrismal, "txtCode")->toPlainText();
    ASSERT_TRUE(tag.contains(QStringLiteral(R"(LINK="#336699")")));

    // Repeated because each About window is deleted on closing, so the button has to bring up a
    // working one every time. Round 0 closes it by OK, rounds 1 and 2 by a close request.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(test::control<QPushButton>(&frmPrismal, "cmdAbout"), Qt::LeftButton);
        QPointer<QWidget> about = frmPrismal.aboutWindow();
        ASSERT_TRUE(about);
        EXPECT_TRUE(about->isVisible());
        EXPECT_FALSE(frmPrismal.isVisible());
        if (round == 0)
            QTest::mouseClick(test::control<QPushButton>(about, "cmdOK"), Qt::LeftButton);
        else
            about->close(); // the close box and the system's close command
        test::releaseClosed();
        EXPECT_FALSE(about);
        EXPECT_TRUE(frmPrismal.isVisible());
        EXPECT_EQ(textOf(frmPrismal, "txtHEXLast"), QStringLiteral("#336699"));
        // Attribute 2 is the link colour, read from the scheme itself and not from the text shown.
        EXPECT_EQ(frmPrismal.scheme().hexText(2), "#336699");
        EXPECT_EQ(test::control<QPlainTextEdit>(&frmPrismal, "txtCode")->toPlainText(), tag);
    }
}

} // namespace
} // namespace prismal
