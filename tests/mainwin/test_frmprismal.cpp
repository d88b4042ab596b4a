// SPDX-License-Identifier: MIT
#include "frmprismal.h"
#include "mainwindowtest.h"
#include "qtcolour.h"
#include "qtprint.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace prismal;

namespace {

// Works the main window as a user would, through slider steps, keystrokes, clicks and the
// clipboard, and reads the results back from its widgets. A change of slider value is what
// converts: it refreshes the fields, the summaries and the swatch, so many tests compare the
// slider with the text to tell whether a conversion ran.
class MainWindowTest : public test::MainWindowShown
{
protected:
    QLineEdit *edit(const char *name) const
    {
        // A wrong object name is reported here with the name itself, which a bare null pointer
        // would not show.
        auto *e = window->findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    QScrollBar *bar(const char *name) const
    {
        return window->findChild<QScrollBar *>(QString::fromLatin1(name));
    }
    QPushButton *button(const char *name) const
    {
        return window->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QRadioButton *option(int i) const
    {
        return window->findChild<QRadioButton *>(QStringLiteral("optSelf%1").arg(i));
    }
    QString text(const char *name) const { return edit(name)->text(); }

    // A user's click on a scroll bar's arrow, n times.
    void stepSlider(const char *name, int n)
    {
        // One action per step, so every value on the way is converted in turn and n steps from 0
        // arrive at n.
        for (int i = 0; i < n; ++i)
            bar(name)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }

    void typeInto(const char *name, const QString &keys, bool replaceAll)
    {
        QLineEdit *e = edit(name);
        e->setFocus();
        // With the old text selected the first key replaces it; otherwise the keys are inserted at
        // the cursor.
        if (replaceAll)
            e->selectAll();
        QTest::keyClicks(e, keys);
    }

    // The swatch is a line edit, so its colour is the background role of its palette.
    QColor swatchColour() const { return edit("txtCOLOR")->palette().color(QPalette::Base); }

    QString clipboardAfter(const char *buttonName)
    {
        // Other text goes in first, so that a button that copies nothing is caught. It matters
        // most when the expected copy is the empty text.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        QTest::mouseClick(button(buttonName), Qt::LeftButton);
        return QGuiApplication::clipboard()->text();
    }
};

TEST_F(MainWindowTest, StartState)
{
    for (const char *f : {"txtRGB1", "txtRGB2", "txtRGB3"})
        EXPECT_EQ(text(f), QStringLiteral("000"));
    for (const char *f : {"txtHEX1", "txtHEX2", "txtHEX3"})
        EXPECT_EQ(text(f), QStringLiteral("00"));
    for (const char *f : {"txtC", "txtM", "txtY", "txtK"})
        EXPECT_EQ(text(f), QStringLiteral("0"));
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("000,000,000"));
    EXPECT_EQ(text("txtHEXLast"), QStringLiteral("#000000"));
    // The CMYK summary stays blank until something has been converted, unlike the RGB and HEX
    // summaries. A reset fills it with zeros instead.
    EXPECT_EQ(text("txtPANT"), QString());
    EXPECT_EQ(swatchColour(), QColor(0, 0, 0));
    for (const char *b : {"vscRed", "vscGreen", "vscBlue"})
        EXPECT_EQ(bar(b)->value(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(option(i)->isChecked());
    EXPECT_EQ(window->focusWidget(), edit("txtRGB1"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Prismal"));
}

TEST_F(MainWindowTest, SliderToSevenConvertsAndClearsTheOption)
{
    QTest::mouseClick(option(1), Qt::LeftButton);
    // Without this the later check that no option is selected could pass without anything having
    // been cleared.
    ASSERT_TRUE(option(1)->isChecked());
    ASSERT_EQ(window->fields().optSelf(), 1);
    stepSlider("vscRed", 7);
    EXPECT_EQ(text("txtRGB1"), QStringLiteral("007"));
    EXPECT_EQ(text("txtHEX1"), QStringLiteral("07"));
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("007,000,000"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(option(i)->isChecked());
    EXPECT_EQ(swatchColour(), QColor(7, 0, 0));
}

TEST_F(MainWindowTest, ADragConvertsOnlyOnRelease)
{
    QScrollBar *green = bar("vscGreen");
    green->setSliderDown(true);
    // While the slider is held down, 100 is just a pending position and the fields stay as they
    // were. Letting go makes it the value, and the conversion follows: 100 is 64 in hexadecimal.
    green->setSliderPosition(100);
    EXPECT_EQ(text("txtRGB2"), QStringLiteral("000"));
    green->setSliderDown(false);
    EXPECT_EQ(text("txtRGB2"), QStringLiteral("100"));
    EXPECT_EQ(text("txtHEXLast"), QStringLiteral("#006400"));
}

TEST_F(MainWindowTest, TypingConvertsKeystrokeByKeystroke)
{
    typeInto("txtRGB2", QStringLiteral("5"), true);
    EXPECT_EQ(bar("vscGreen")->value(), 5);
    EXPECT_EQ(text("txtRGB2"), QStringLiteral("005"));
    EXPECT_EQ(text("txtHEXLast"), QStringLiteral("#000500"));
    // The rewrite to three digits has to leave the cursor at the end, or the next digit would land
    // in the wrong place. Typing 128 below depends on it: "1" becomes "001", "2" makes that "0012"
    // and so "012", and "8" makes "0128" and so "128".
    EXPECT_EQ(edit("txtRGB2")->cursorPosition(), 3);

    typeInto("txtRGB1", QStringLiteral("128"), true);
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("128,005,000"));
    EXPECT_EQ(text("txtPANT"), QStringLiteral("0,048,050,050"));
}

TEST_F(MainWindowTest, ALeadingZeroOrTheSameValueConvertsNothing)
{
    stepSlider("vscRed", 7);
    const QString pant = text("txtPANT");
    QLineEdit *red = edit("txtRGB1");
    red->setFocus();
    red->setCursorPosition(0);
    QTest::keyClick(red, Qt::Key_0);
    // Four characters remain because "0007" still means 7, the slider's value. Nothing changes, so
    // nothing rewrites the text.
    EXPECT_EQ(red->text(), QStringLiteral("0007"));
    EXPECT_EQ(bar("vscRed")->value(), 7);
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("007,000,000"));

    // The plain value of the slider: not rewritten as three digits, since nothing converts.
    typeInto("txtRGB1", QStringLiteral("7"), true);
    EXPECT_EQ(red->text(), QStringLiteral("7"));
    EXPECT_EQ(text("txtPANT"), pant);
}

TEST_F(MainWindowTest, BadTextWaitsAndIsNormalisedOnLeaving)
{
    struct Case
    {
        QString typed;
        QString normalised;
    };
    // Leaving the field limits a number to the range, 300 to 255 and -5 to 0, and turns anything
    // else into 000. "1e3" belongs to the second kind: read as 1000 it would have become 255.
    const Case cases[] = {{QString(), QStringLiteral("000")},
                          {QStringLiteral("abc"), QStringLiteral("000")},
                          {QStringLiteral("300"), QStringLiteral("255")},
                          {QStringLiteral("-5"), QStringLiteral("000")},
                          {QStringLiteral("1e3"), QStringLiteral("000")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        window->cmdClear_Click();
        // Gives blue a known value to hold on to, so an early conversion would show up as
        // something other than 40.
        stepSlider("vscBlue", 40);
        QLineEdit *blue = edit("txtRGB3");
        blue->setFocus();
        blue->selectAll();
        // One edit, as a paste makes it (typed key by key, "300" converts at "3" and "30").
        QGuiApplication::clipboard()->setText(c.typed);
        // There is nothing to paste for the empty case, so the selected text is deleted instead,
        // which is also a single edit.
        if (c.typed.isEmpty())
            QTest::keyClick(blue, Qt::Key_Delete);
        else
            blue->paste();
        EXPECT_EQ(blue->text(), c.typed);
        EXPECT_EQ(bar("vscBlue")->value(), 40) << "no conversion while the text is not a value";
        EXPECT_EQ(text("txtRGBLast"), QStringLiteral("000,000,040"));
        // Return settles the text just as leaving the field does, and the slider then takes the
        // normalised value.
        QTest::keyClick(blue, Qt::Key_Return);
        EXPECT_EQ(blue->text(), c.normalised);
        EXPECT_EQ(text("txtRGBLast"), QStringLiteral("000,000,") + c.normalised);
        EXPECT_EQ(bar("vscBlue")->value(), c.normalised.toInt());
    }
}

TEST_F(MainWindowTest, APastedMegabyteNeitherCrashesNorHangs)
{
    // 1 << 20 is 1,048,576 characters.
    QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('9')));
    QLineEdit *red = edit("txtRGB1");
    red->setFocus();
    red->selectAll();
    red->paste();
    EXPECT_EQ(bar("vscRed")->value(), 0);
    // Leaving the field normalises it: a million nines are too large to be a number, so the
    // text counts as no value at all.
    QTest::keyClick(red, Qt::Key_Tab);
    EXPECT_FALSE(red->hasFocus());
    // Not 255: a number too large to be read is treated like letters, while a readable one such as
    // 300 is limited to the range.
    EXPECT_EQ(red->text(), QStringLiteral("000"));
    EXPECT_EQ(bar("vscRed")->value(), 0);
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("000,000,000"));
}

TEST_F(MainWindowTest, ResetFromAnyColour)
{
    // Sliders, typed text and the notation are all moved off their starting state, so each check
    // below has something to find if the reset misses it.
    stepSlider("vscRed", 200);
    typeInto("txtRGB2", QStringLiteral("77"), true);
    QTest::mouseClick(option(2), Qt::LeftButton);
    QTest::mouseClick(button("cmdClear"), Qt::LeftButton);
    for (const char *f : {"txtRGB1", "txtRGB2", "txtRGB3"})
        EXPECT_EQ(text(f), QStringLiteral("000"));
    for (const char *f : {"txtHEX1", "txtHEX2", "txtHEX3"})
        EXPECT_EQ(text(f), QStringLiteral("00"));
    for (const char *f : {"txtC", "txtM", "txtY", "txtK"})
        EXPECT_EQ(text(f), QStringLiteral("0"));
    // After a reset all four numbers are zero, black included, although the same black converted
    // from the entry dialog ends in 100. The single ink fields go back to a plain "0".
    EXPECT_EQ(text("txtPANT"), QStringLiteral("000,000,000,000"));
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("000,000,000"));
    EXPECT_EQ(text("txtHEXLast"), QStringLiteral("#000000"));
    EXPECT_EQ(swatchColour(), QColor(0, 0, 0));
    for (const char *b : {"vscRed", "vscGreen", "vscBlue"})
        EXPECT_EQ(bar(b)->value(), 0);
    EXPECT_FALSE(option(2)->isChecked());
}

TEST_F(MainWindowTest, CopiesPlaceTheSummaryExactly)
{
    EXPECT_EQ(clipboardAfter("cmdCopyRGB"), QStringLiteral("000,000,000"));
    EXPECT_EQ(clipboardAfter("cmdCopyHex"), QStringLiteral("#000000"));
    // The button does write to the clipboard here: the placeholder text is replaced by the empty
    // summary.
    EXPECT_EQ(clipboardAfter("cmdCopyCMYK"), QString()) << "empty until the first conversion";

    stepSlider("vscRed", 255);
    stepSlider("vscGreen", 128);
    // Green at 128 is 80 in hexadecimal, and its magenta of 127 / 255 = 49.8 % is shown as 049.
    EXPECT_EQ(clipboardAfter("cmdCopyRGB"), QStringLiteral("255,128,000"));
    EXPECT_EQ(clipboardAfter("cmdCopyHex"), QStringLiteral("#FF8000"));
    EXPECT_EQ(clipboardAfter("cmdCopyCMYK"), QStringLiteral("000,049,100,000"));

    // What is shown is what is copied, hand edits included.
    typeInto("txtHEXLast", QStringLiteral("#abc"), true);
    // The copy is taken from the field's text, so the short form is neither expanded nor put in
    // capitals.
    EXPECT_EQ(clipboardAfter("cmdCopyHex"), QStringLiteral("#abc"));
    QTest::mouseClick(button("cmdClear"), Qt::LeftButton);
    EXPECT_EQ(clipboardAfter("cmdCopyCMYK"), QStringLiteral("000,000,000,000"));
}

TEST_F(MainWindowTest, SwatchAndLineShowTheCurrentColour)
{
    stepSlider("vscRed", 10);
    stepSlider("vscGreen", 200);
    stepSlider("vscBlue", 5);
    // Rendered pixels are checked, not palettes, so this also catches a colour that was set but is
    // not painted.
    const QImage image = window->grab().toImage();
    const QLineEdit *swatch = edit("txtCOLOR");
    // geometry() is relative to the parent, so its centre is a position in the image as long as
    // the widget sits directly in the window and the image has one pixel per window pixel.
    const QPoint inSwatch = swatch->geometry().center();
    EXPECT_EQ(QColor(image.pixel(inSwatch)), QColor(10, 200, 5));
    const QWidget *line = window->findChild<QWidget *>(QStringLiteral("Line2"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(QColor(image.pixel(line->geometry().center())), QColor(10, 200, 5));
}

TEST_F(MainWindowTest, AboutAndFromScreenOpenNothingUntilTheirWindowsExist)
{
    // Windows that existed before are excluded by this list, and a new one counts against the test
    // if it is visible.
    const QWidgetList before = QApplication::topLevelWidgets();
    QTest::mouseClick(button("cmdAbout"), Qt::LeftButton);
    QTest::mouseClick(button("cmdFrScr"), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->aboutWindow(), nullptr);
    EXPECT_EQ(window->pickerWindow(), nullptr);
    // No window of any kind came up for them.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_TRUE(before.contains(widget) || !widget->isVisible())
            << widget->metaObject()->className();
}

TEST_F(MainWindowTest, TheMainWindowHidesWhileAnotherWindowIsOpen)
{
    // A guarded pointer turns null when the widget is destroyed, which is how the test below sees
    // the deletion.
    QPointer<QWidget> opened;
    window->setAboutFactory([&opened] {
        auto *w = new QWidget;
        // Closing now schedules the deletion, and the main window's return is checked after that
        // deletion has been carried out.
        w->setAttribute(Qt::WA_DeleteOnClose);
        opened = w;
        return w;
    });
    stepSlider("vscRed", 33);
    QTest::mouseClick(button("cmdAbout"), Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(window->isVisible());
    opened->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(window->isVisible());
    // Hiding and showing the window must not reset the colour.
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("033,000,000"));
}

} // namespace
