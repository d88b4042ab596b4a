// SPDX-License-Identifier: MIT
// Hover, pick and transfer: the colour under the pointer becomes the main window's colour.
#include "fieldset.h"
#include "pickerfixture.h"
#include "qtcolour.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <array>

using namespace prismal;

namespace {

// Tests drive the picker window, calling its movement and double-click handlers directly or
// sending real Qt mouse events, then compare its swatches with the main window's fields. A
// movement puts the colour under the pointer into the hover swatch. A double-click turns that
// colour into the selected one and writes it to the main window's fields at once, while that
// window is still hidden. Closing the picker, by button or close box, shows the main window again
// with whatever the fields hold. Tests that check what remains after closing first let the
// picker's pending deletion run.
class PickTest : public PickerTest
{
protected:
    // A picker showing a 60 x 50 image of one colour.
    FrmScreen *pickerShowing(const QColor &colour)
    {
        FrmScreen *picker = openPicker();
        grab(picker, filled(60, 50, colour));
        return picker;
    }

    // The movement has to come first: Picture2_DblClick takes no position and picks what the last
    // movement read. The position is in logical pixels from the top-left of the viewer's inside,
    // without its frame.
    static void pickAt(FrmScreen *picker, QPointF position)
    {
        picker->Picture2_MouseMove(position);
        picker->Picture2_DblClick();
    }

    // Reads the line edit itself, where main->fields() gives the stored text, so a test can tell
    // that the widget shows the stored value. The name must be the object name of an existing
    // QLineEdit, since the result of findChild is dereferenced directly.
    QString mainText(const char *name) const
    {
        return main->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
    }

    // A snapshot for comparing before and after. The cast from index to Field relies on the text
    // fields being numbered from 0 to kTextFieldCount - 1.
    std::array<std::string, kTextFieldCount> allTexts() const
    {
        std::array<std::string, kTextFieldCount> texts;
        for (int i = 0; i < kTextFieldCount; ++i)
            texts[static_cast<std::size_t>(i)] = main->fields().text(static_cast<Field>(i));
        return texts;
    }
};

struct PickCase
{
    int red, green, blue;
    const char *hexLabel;
    // Indices 0-2 hold RGB, 3-5 the hex pairs, 6-9 CMYK and 10-12 the three summaries. The order
    // must follow Field, because the test casts the same index to a Field.
    std::array<const char *, 13> texts; // in Field order: RGB, HEX, CMYK, the summaries
};

// Numbers are padded to three digits, so 5 becomes "005", but a CMYK component of zero is a lone
// "0", in its own field and in the summary alike.
const PickCase kPickCases[] = {
    {10,
     200,
     5,
     "HEX Value: 0AC805",
     {"010", "200", "005", "0A", "C8", "05", "074", "0", "076", "022", "010,200,005", "#0AC805",
      "074,0,076,022"}},
    {128,
     64,
     32,
     "HEX Value: 804020",
     {"128", "064", "032", "80", "40", "20", "0", "024", "037", "050", "128,064,032", "#804020",
      "0,024,037,050"}},
};

TEST_F(PickTest, APickWritesTheWholeColourIntoTheMainWindowAtOnce)
{
    for (const PickCase &c : kPickCases) {
        SCOPED_TRACE(c.hexLabel);
        main->fields().setOptSelf(1); // chosen before: the pick switches it off
        FrmScreen *picker = pickerShowing(QColor(c.red, c.green, c.blue));
        pickAt(picker, QPointF(10, 10));

        EXPECT_EQ(picker->hoverSwatch()->backColor(), QColor(c.red, c.green, c.blue));
        EXPECT_EQ(picker->selectedSwatch()->backColor(), QColor(c.red, c.green, c.blue));
        EXPECT_EQ(picker->hexLabel()->text(), QString::fromLatin1(c.hexLabel));
        EXPECT_EQ(picker->viewer()->toolTip(), QStringLiteral("Double-Click to select"));
        // Right after the pick, while the main window is still hidden.
        EXPECT_FALSE(main->isVisible());
        // These texts come from the fields, not the widgets, so they can be checked before the
        // main window is shown.
        for (int i = 0; i < kTextFieldCount; ++i)
            EXPECT_EQ(main->fields().text(static_cast<Field>(i)),
                      c.texts[static_cast<std::size_t>(i)])
                << "field " << i;
        EXPECT_EQ(main->fields().value(Field::vscRed), c.red);
        EXPECT_EQ(main->fields().value(Field::vscGreen), c.green);
        EXPECT_EQ(main->fields().value(Field::vscBlue), c.blue);
        EXPECT_EQ(main->fields().optSelf(), kNoOption);
        EXPECT_EQ(main->fields().colour(Field::txtCOLOR), PackColour(c.red, c.green, c.blue));

        // The transfer brings it back unchanged, shown in the widgets too.
        const QPointer<FrmScreen> alive(picker);
        // A QPointer turns null when its object is destroyed, so the check after flushDeletes
        // shows that the button ended the picker rather than just hiding it. The picker pointer
        // must not be used from there on.
        picker->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        flushDeletes();
        EXPECT_TRUE(alive.isNull());
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(mainText("txtHEXLast"), QString::fromLatin1(c.texts[11]));
        EXPECT_EQ(mainText("txtPANT"), QString::fromLatin1(c.texts[12]));
        EXPECT_EQ(mainText("txtC"), QString::fromLatin1(c.texts[6]));
        EXPECT_EQ(main->findChild<QScrollBar *>(QStringLiteral("vscGreen"))->value(), c.green);
        EXPECT_EQ(main->fields().optSelf(), kNoOption);
    }
}

TEST_F(PickTest, WhereTheImageDoesNotReachTheViewersBackgroundIsPicked)
{
    FrmScreen *picker = pickerShowing(QColor(10, 200, 5));
    pickAt(picker, QPointF(200, 200)); // inside the viewer, beyond the 60 x 50 image
    EXPECT_EQ(picker->selectedSwatch()->backColor(), kViewerGrey);
    EXPECT_EQ(main->fields().colour(Field::txtCOLOR), PackColour(192, 192, 192));

    // With no image at all, the same.
    capture->setImage(QImage());
    // The capture source was emptied beforehand, and clearing then leaves the viewer with a null
    // picture, which the assertion confirms before the pick.
    picker->cmdClear_Click();
    ASSERT_TRUE(picker->viewer()->picture().isNull());
    pickAt(picker, QPointF(5, 5));
    EXPECT_EQ(main->fields().colour(Field::txtCOLOR), PackColour(192, 192, 192));
}

TEST_F(PickTest, APointerOutsideTheViewerChangesNothing)
{
    FrmScreen *picker = pickerShowing(QColor(10, 200, 5));
    // Gives the hover swatch a known image colour, so that a change caused by one of the outside
    // points would show.
    picker->Picture2_MouseMove(QPointF(3, 3));
    const QSize inside = picker->viewer()->insideSize();
    // Valid positions run from 0 up to, but not including, the inside size, so x = width is
    // already outside. The -0.5 matters because cutting it to an integer would give 0, a row
    // inside the viewer.
    for (const QPointF p : {QPointF(-1, 3), QPointF(3, -0.5), QPointF(inside.width(), 3),
                            QPointF(3, inside.height()), QPointF(-1e9, 1e9)}) {
        picker->Picture2_MouseMove(p);
        EXPECT_EQ(picker->hoverSwatch()->backColor(), QColor(10, 200, 5)) << p.x() << "," << p.y();
    }
}

TEST_F(PickTest, TheLastOfTwoPicksIsTheOneTransferred)
{
    FrmScreen *picker = openPicker();
    QImage image = filled(60, 50, QColor(10, 200, 5));
    image.setPixelColor(40, 40, QColor(128, 64, 32));
    grab(picker, image);
    pickAt(picker, QPointF(3, 3));
    // At a device pixel ratio of 1 this is the middle of pixel (40, 40), the single one with the
    // other colour.
    pickAt(picker, QPointF(40.5, 40.5));
    EXPECT_EQ(picker->hexLabel()->text(), QStringLiteral("HEX Value: 804020"));
    picker->Command1_Click();
    flushDeletes();
    EXPECT_EQ(main->fields().text(Field::txtHEXLast), "#804020");
}

TEST_F(PickTest, ADoubleClickPicksTheColourOfTheLastMovementNotAFreshRead)
{
    FrmScreen *picker = openPicker();
    QImage image = filled(60, 50, QColor(10, 200, 5));
    image.setPixelColor(20, 20, QColor(128, 64, 32));
    grab(picker, image);
    picker->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    PictureBox *viewer = picker->viewer();
    const QPoint origin = viewer->contentsRect().topLeft();

    // Real pointer events: the movement reaches the viewer without a button held down.
    QTest::mouseMove(viewer, origin + QPoint(20, 20));
    EXPECT_EQ(picker->hoverSwatch()->backColor(), QColor(128, 64, 32));
    // The click lands on a pixel of colour (10, 200, 5), yet the expected colour is that of (20,
    // 20), where the last movement was.
    QTest::mouseDClick(viewer, Qt::LeftButton, {}, origin + QPoint(5, 5));
    EXPECT_EQ(picker->selectedSwatch()->backColor(), QColor(128, 64, 32));
    EXPECT_EQ(main->fields().text(Field::txtHEXLast), "#804020");
}

TEST_F(PickTest, ADoubleClickWithNoMovementOverTheNewImageReadsItsOwnPoint)
{
    // The picker comes back from a capture under a pointer that does not move: the hover
    // swatch still holds a colour of the previous image, which is no colour of this one.
    FrmScreen *picker = pickerShowing(QColor(10, 200, 5));
    picker->Picture2_MouseMove(QPointF(3, 3));
    // Replaces the image with no movement afterwards, so the colour hovered at (3, 3) is out of
    // date and the double-click has to read the new image.
    grab(picker, filled(60, 50, QColor(128, 64, 32)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    PictureBox *viewer = picker->viewer();
    QTest::mouseDClick(viewer, Qt::LeftButton, {}, viewer->contentsRect().topLeft() + QPoint(3, 3));
    EXPECT_EQ(picker->selectedSwatch()->backColor(), QColor(128, 64, 32));
    EXPECT_EQ(main->fields().text(Field::txtHEXLast), "#804020");
}

TEST_F(PickTest, PickReadsTheDevicePixelUnderThePointer)
{
    // Also run with QT_SCALE_FACTOR=2: a logical point covers ratio x ratio device pixels.
    FrmScreen *picker = openPicker();
    grab(picker, gradient(120, 100));
    const qreal ratio = picker->viewer()->devicePixelRatioF();
    // Dividing by the ratio aims at device position (33.2, 71.9) at every scale: at 1.5, 33.2 /
    // 1.5 is about 22.13, and times 1.5 gives 33.2 again. The pixel is found by rounding down, so
    // 71.9 belongs to row 71, not 72.
    pickAt(picker, QPointF(33.2 / ratio, 71.9 / ratio));
    EXPECT_EQ(picker->selectedSwatch()->backColor(), QColor(33, 71, 77));
}

TEST_F(PickTest, ATransferWithoutAPickLeavesTheMainWindowAsItWas)
{
    main->fields().applyColour(51, 102, 153);
    main->fields().setOptSelf(2);
    const auto before = allTexts();

    for (const char *how : {"Copy The Selected Color", "the close box"}) {
        SCOPED_TRACE(how);
        FrmScreen *picker = pickerShowing(QColor(10, 200, 5));
        picker->Picture2_MouseMove(QPointF(3, 3)); // hovering alone picks nothing
        const QPointer<FrmScreen> alive(picker);
        // The picker is the only window shown: its closing must not end the program.
        EXPECT_FALSE(endsTheProgram([&] {
            // The first letter of the label selects the way of closing, so only the button's label
            // may start with a capital C.
            if (how[0] == 'C')
                picker->Command1_Click();
            else
                picker->close();
        }));
        // No flushDeletes is called here: the picker must already be destroyed when endsTheProgram
        // returns.
        EXPECT_TRUE(alive.isNull());
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(allTexts(), before);
        EXPECT_EQ(main->fields().optSelf(), 2);
    }

    // The next "From Screen" opens an empty picker.
    FrmScreen *fresh = openPicker();
    // Nothing of the earlier pickers may carry over: no picture, label, tool tip, selected colour
    // or bar position.
    EXPECT_TRUE(fresh->viewer()->picture().isNull());
    EXPECT_TRUE(fresh->hexLabel()->text().isEmpty());
    EXPECT_TRUE(fresh->viewer()->toolTip().isEmpty());
    EXPECT_EQ(fresh->selectedSwatch()->backColor(), kViewerGrey);
    EXPECT_EQ(fresh->heightBar()->value(), fresh->heightBar()->minimum());
}

TEST_F(PickTest, ClosingByTheCloseBoxKeepsThePickedColour)
{
    FrmScreen *picker = pickerShowing(QColor(10, 200, 5));
    pickAt(picker, QPointF(3, 3));
    // The close box is no cancel: the double-click has already written the colour to the main
    // window's fields, and closing does not take it back.
    picker->close();
    flushDeletes();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->fields().text(Field::txtHEXLast), "#0AC805");
    EXPECT_EQ(main->fields().value(Field::vscGreen), 200);
}

} // namespace
