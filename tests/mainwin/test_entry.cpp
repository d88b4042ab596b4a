// SPDX-License-Identifier: MIT
// The value-entry dialog, the "Enter Values" message and the colour dialog on real widgets.
#include "entryrows.h"
#include "frmconvert.h"
#include "frmprismal.h"
#include "mainwindowtest.h"
#include "qtprint.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace prismal;

namespace {

// Runs `act` on the modal window that the next call opens, from a zero-delay timer.
void onNextModal(std::function<void(QWidget *)> act)
{
    // The timer can fire only when an event loop runs, which is the one the modal window starts.
    // So this must be called before the click that opens the window, and `act` must close the
    // window, because the click does not return until then.
    QTimer::singleShot(0, [act = std::move(act)] { act(QApplication::activeModalWidget()); });
}

QStringList qStrings(const std::vector<std::string> &texts)
{
    QStringList list;
    for (const std::string &t : texts)
        list << QString::fromStdString(t);
    return list;
}

// Fixture that drives the value-entry dialog from the main window. The helpers look the dialog and
// its widgets up afresh on each call, because a dialog is destroyed after it closes and the next
// double click opens another; a pointer kept from one opening must not be used in the next.
class EntryTest : public test::MainWindowShown
{
protected:
    // Finds the field by object name. A name that matches nothing gives null, which text() and
    // doubleClick() do not check.
    QLineEdit *field(const char *name) const
    {
        return window->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    QString text(const char *name) const { return field(name)->text(); }
    // Null while no dialog is open, so inDialog() may be used only after a double click has opened
    // one.
    FrmConvert *dialog() const { return qobject_cast<FrmConvert *>(window->convertWindow()); }
    template <class T> T *inDialog(const char *name) const
    {
        return dialog()->findChild<T *>(QString::fromLatin1(name));
    }

    void doubleClick(const char *name) { QTest::mouseDClick(field(name), Qt::LeftButton); }

    // Types the entries into txt1, txt2 and so on in order, then presses the convert button. The
    // caller gives as many entries as the mode has fields: three for RGB and HEX, four for CMYK.
    void typeAndConvert(const QStringList &entries)
    {
        for (int i = 0; i < entries.size(); ++i)
            QTest::keyClicks(
                inDialog<QLineEdit>(QStringLiteral("txt%1").arg(i + 1).toLatin1().constData()),
                entries[i]);
        QTest::mouseClick(inDialog<QPushButton>("Command1"), Qt::LeftButton);
        // Deferred deletion normally waits for the event loop, which a test body does not return
        // to. Delivering it here makes the closed dialog really go, so that a following check sees
        // no convert window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(EntryTest, NoNotationChosenShowsTheMessageOnly)
{
    QString title, message;
    // Starts as something other than the expected NoIcon, so the check below cannot pass if the
    // lambda never ran.
    QMessageBox::Icon icon = QMessageBox::Warning;
    int buttons = 0;
    // The box is gone once the click returns, so its properties are copied out here and compared
    // afterwards. Capturing by reference works because the lambda runs during the click, while
    // these locals are alive.
    onNextModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        message = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        box->accept();
    });
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdSelf")), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Prismal"));
    EXPECT_EQ(message, QStringLiteral("Please check a unit which you wish to convert."));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->convertWindow(), nullptr);
}

TEST_F(EntryTest, EachModeIsLaidOutAsDesigned)
{
    // One row per mode. The positions are pixels, written as twips divided by 15 to keep the
    // design's numbers visible: (3405 - 135) / 15 is 218. `option` is the number of the optSelf
    // radio button that the mode selects.
    struct Case
    {
        const char *field;
        QString caption, button;
        int width, buttonLeft;
        QStringList labels; // empty: hidden
        bool fourthField;
        int option;
    };
    const Case cases[] = {
        {"txtK",
         QStringLiteral("CMYK"),
         QStringLiteral("Convert CMYK"),
         (3405 - 135) / 15,
         720 / 15,
         {QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Yellow"),
          QStringLiteral("Black")},
         true,
         2},
        {"txtHEX2",
         QStringLiteral("HEX"),
         QStringLiteral("Convert HEX"),
         2505 / 15,
         360 / 15,
         {QStringLiteral("HEX"), QString(), QString(), QString()},
         false,
         1},
        {"txtRGB3",
         QStringLiteral("RGB"),
         QStringLiteral("Convert RGB"),
         2505 / 15,
         360 / 15,
         {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue"), QString()},
         false,
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        doubleClick(c.field);
        ASSERT_NE(dialog(), nullptr);
        // The main window is hidden while the dialog is open and must be back once it has closed.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(dialog()->windowTitle(), c.caption);
        EXPECT_EQ(dialog()->width(), c.width);
        auto *button = inDialog<QPushButton>("Command1");
        EXPECT_EQ(button->text(), c.button);
        EXPECT_EQ(button->x(), c.buttonLeft);
        // hasFocus() is true only in the active window. The dialog's own focusWidget() gives the
        // answer when the platform has not activated it.
        EXPECT_TRUE(button->hasFocus() || dialog()->focusWidget() == button);
        for (int i = 0; i < 4; ++i) {
            auto *label =
                inDialog<QLabel>(QStringLiteral("lbl%1").arg(i + 1).toLatin1().constData());
            EXPECT_EQ(label->isVisible(), !c.labels[i].isEmpty()) << i;
            EXPECT_EQ(label->text(), c.labels[i]) << i;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(
                inDialog<QLineEdit>(QStringLiteral("txt%1").arg(i + 1).toLatin1().constData())
                    ->isVisible());
        EXPECT_EQ(inDialog<QLineEdit>("txt4")->isVisible(), c.fourthField);
        // Double-clicking a field also chooses its notation, in the stored value as well as on the
        // radio button.
        EXPECT_EQ(window->fields().optSelf(), c.option);
        EXPECT_TRUE(window->findChild<QRadioButton *>(QStringLiteral("optSelf%1").arg(c.option))
                        ->isChecked());
        // Closing and deleting the dialog before the next row makes sure that row's double click
        // is tested on a dialog of its own.
        dialog()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(EntryTest, HexRowsThroughTheDialog)
{
    for (const test::HexRow &row : test::kHexRows) {
        SCOPED_TRACE(row.hexLast);
        window->fields().setOptSelf(1);
        doubleClick("txtHEX1");
        EXPECT_TRUE(inDialog<QLineEdit>("txt1")->text().isEmpty()) << "every opening starts empty";
        typeAndConvert(qStrings(row.typed));
        EXPECT_EQ(window->convertWindow(), nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(text("txtRGBLast"), QString::fromStdString(row.rgbLast));
        EXPECT_EQ(text("txtHEXLast"), QString::fromStdString(row.hexLast));
        EXPECT_EQ(text("txtPANT"), QString::fromStdString(row.pant));
        // A conversion that changes the colour leaves no notation chosen, unlike the unchanged
        // colour further down.
        EXPECT_EQ(window->fields().optSelf(), kNoOption);
    }

    // The colour already shown, typed in lower case: no slider moves, so the pairs and the
    // chosen notation stay.
    window->fields().applyColour(255, 0, 12);
    window->fields().setOptSelf(1);
    doubleClick("txtHEX1");
    typeAndConvert({QStringLiteral("ff"), QStringLiteral("00"), QStringLiteral("0c")});
    // The summary keeps the typed lower case, since nothing rewrote the pairs; 255, 0, 12 from the
    // sliders would read #FF000C.
    EXPECT_EQ(text("txtHEXLast"), QStringLiteral("#ff000c"));
    EXPECT_EQ(window->fields().optSelf(), 1);
}

TEST_F(EntryTest, RgbAndCmykRowsThroughTheDialog)
{
    doubleClick("txtRGB1");
    // Values outside 0 to 255 are clamped: 300 becomes 255 and -5 becomes 0. For 128 the yellow
    // share is 127 / 255, or 49.8 percent, which is cut to 049 and not rounded up.
    typeAndConvert({QStringLiteral("300"), QStringLiteral("-5"), QStringLiteral("128")});
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("255,000,128"));
    EXPECT_EQ(text("txtPANT"), QStringLiteral("000,100,049,000"));

    for (const test::CmykRow &row : test::kCmykRows) {
        SCOPED_TRACE(row.pant);
        window->fields().setValue(Field::vscGreen, 1); // as the rows start
        doubleClick("txtC");
        typeAndConvert(qStrings(row.typed));
        EXPECT_EQ(text("txtRGBLast"),
                  QString::fromStdString(row.rgb[0] + "," + row.rgb[1] + "," + row.rgb[2]));
        EXPECT_EQ(text("txtPANT"), QString::fromStdString(row.pant));
    }
    // What only typing can give: entries that are no numbers count as 0.
    doubleClick("txtC");
    // "20%" counts as 0 as well, not as 20. Four zeros mean no ink, hence white. The first three
    // parts of the CMYK summary are then single digits, while black keeps three.
    typeAndConvert({QString(), QStringLiteral("abc"), QStringLiteral("20%"), QString()});
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("255,255,255"));
    EXPECT_EQ(text("txtPANT"), QStringLiteral("0,0,0,000"));
}

TEST_F(EntryTest, EnterAtOnceConvertsTheEmptyFields)
{
    // Moves the colour away from black first, so that the black expected below must come from the
    // conversion.
    window->findChild<QScrollBar *>(QStringLiteral("vscGreen"))->setValue(90);
    doubleClick("txtRGB2");
    QTest::keyClick(inDialog<QPushButton>("Command1"), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Empty RGB fields count as 0, which is black, and in CMYK that is black ink alone.
    EXPECT_EQ(text("txtHEXLast"), QStringLiteral("#000000"));
    EXPECT_EQ(text("txtPANT"), QStringLiteral("000,000,000,100"));

    // The same empty fields mean white in CMYK, where 0 is no ink. Space must press the button
    // just as Return does.
    doubleClick("txtY");
    QTest::keyClick(inDialog<QPushButton>("Command1"), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(text("txtHEXLast"), QStringLiteral("#FFFFFF"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(EntryTest, WhatIsTypedAtOnceGoesToTheFirstField)
{
    // The button keeps the focus it opens with, and typing there fills the first field, so
    // "type the three pairs" works at once.
    doubleClick("txtHEX1");
    auto *button = inDialog<QPushButton>("Command1");
    // Both keys are sent to the button, yet both must arrive in txt1, in order and with none lost.
    QTest::keyClicks(button, QStringLiteral("0A"));
    EXPECT_EQ(inDialog<QLineEdit>("txt1")->text(), QStringLiteral("0A"));
    EXPECT_EQ(dialog()->focusWidget(), inDialog<QLineEdit>("txt1"));
    // Only the first key moved the focus: the other fields are as they were.
    EXPECT_TRUE(inDialog<QLineEdit>("txt2")->text().isEmpty());
    QTest::keyClicks(inDialog<QLineEdit>("txt2"), QStringLiteral("C8"));
    QTest::keyClicks(inDialog<QLineEdit>("txt3"), QStringLiteral("05"));
    // Return goes to the button itself, so this converts whatever field has the focus: 0A, C8 and
    // 05 are 10, 200 and 5.
    QTest::keyClick(button, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("010,200,005"));
}

TEST_F(EntryTest, TheCloseBoxConvertsNothing)
{
    window->findChild<QScrollBar *>(QStringLiteral("vscRed"))->setValue(77);
    const QString before = text("txtPANT");
    doubleClick("txtRGB1");
    // The typed 200 must be dropped: red stays at the 77 set above, and the next opening starts
    // with an empty field.
    QTest::keyClicks(inDialog<QLineEdit>("txt1"), QStringLiteral("200"));
    dialog()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("077,000,000"));
    EXPECT_EQ(text("txtPANT"), before);
    doubleClick("txtRGB1");
    EXPECT_TRUE(inDialog<QLineEdit>("txt1")->text().isEmpty());
}

// Adds the system colour dialog to the fixture. That dialog is modal, unlike the value-entry
// dialog, so it has to be handled from inside the click that opens it.
class ColourDialogTest : public EntryTest
{
protected:
    // Presses "Windows Colors" and either picks `colour` or cancels.
    void runColourDialog(const QColor &colour, bool accept, QColor *shownFirst = nullptr)
    {
        // Captures by value, so `colour` is copied although it is passed by reference.
        // `shownFirst` is copied as a pointer and must point to something that lives until the
        // click returns.
        onNextModal([=](QWidget *w) {
            auto *dialog = qobject_cast<QColorDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            // Read before setCurrentColor(), which would overwrite the colour the dialog opened
            // with.
            if (shownFirst)
                *shownFirst = dialog->currentColor();
            dialog->setCurrentColor(colour);
            // The colour is set in the dialog even when it is about to be rejected, so a cancel is
            // tested with a changed choice and not with an untouched dialog.
            accept ? dialog->accept() : dialog->reject();
        });
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdCnvrt")),
                          Qt::LeftButton);
    }
};

TEST_F(ColourDialogTest, PureRedBecomesTheCurrentColour)
{
    // Chooses a notation first, so that the last check can show the dialog clearing it.
    window->fields().setOptSelf(1);
    QColor shown;
    runColourDialog(QColor(255, 0, 0), true, &shown);
    EXPECT_EQ(shown, QColor(0, 0, 0)) << "it opens on the current colour";
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("255,000,000"));
    EXPECT_EQ(text("txtHEXLast"), QStringLiteral("#FF0000"));
    EXPECT_EQ(text("txtPANT"), QStringLiteral("000,100,100,000"));
    EXPECT_EQ(window->findChild<QScrollBar *>(QStringLiteral("vscRed"))->value(), 255);
    EXPECT_EQ(window->findChild<QScrollBar *>(QStringLiteral("vscGreen"))->value(), 0);
    EXPECT_EQ(window->fields().optSelf(), kNoOption);
}

TEST_F(ColourDialogTest, TheColourShownAgainMovesNoSlider)
{
    runColourDialog(QColor(51, 102, 153), true);
    int sliderMoves = 0;
    // Added only after the first run, whose slider moves would otherwise be counted. Each notice
    // from one of the three sliders adds 1; those from other fields add 0.
    window->fields().addObserver([&](Field f) {
        sliderMoves += f == Field::vscRed || f == Field::vscGreen || f == Field::vscBlue;
    });
    const QString pant = text("txtPANT");
    runColourDialog(QColor(51, 102, 153), true);
    EXPECT_EQ(sliderMoves, 0);
    EXPECT_EQ(text("txtPANT"), pant);
    // 51, 102 and 153 are 33, 66 and 99 in hexadecimal.
    EXPECT_EQ(text("txtHEXLast"), QStringLiteral("#336699"));
}

TEST_F(ColourDialogTest, CancelKeepsTheColourButClearsTheNotation)
{
    window->findChild<QScrollBar *>(QStringLiteral("vscBlue"))->setValue(200);
    window->fields().setOptSelf(0);
    // Yellow is chosen and then cancelled. The blue of 200 must survive in the summary and on the
    // slider, but the notation is cleared all the same, in the stored value and on the radio
    // button.
    runColourDialog(QColor(255, 255, 0), false);
    EXPECT_EQ(text("txtRGBLast"), QStringLiteral("000,000,200"));
    EXPECT_EQ(window->findChild<QScrollBar *>(QStringLiteral("vscBlue"))->value(), 200);
    EXPECT_EQ(window->fields().optSelf(), kNoOption);
    EXPECT_FALSE(window->findChild<QRadioButton *>(QStringLiteral("optSelf0"))->isChecked());
}

} // namespace
