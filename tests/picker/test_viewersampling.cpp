// SPDX-License-Identifier: MIT
// Averaged reading in the screen picker's viewer: [ and ] (and Ctrl with the wheel) read the
// mean of a square of the capture, cut to its edges, M the other mean; the pick takes it, and
// the size is kept for the next picker. A viewer never changed reads one pixel, as designed.
//
// Also run at device pixel ratios 1.5 and 2 (see CMakeLists.txt).
#include "directmean.h"
#include "fieldset.h"
#include "loupe.h"
#include "pickerfixture.h"
#include "qtcolour.h"
#include "scratchsettings.h"

#include <QWheelEvent>

using namespace prismal;

namespace {

class ViewerSamplingTest : public PickerTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings.isValid());
        PickerTest::SetUp();
    }

    // The size is kept in the settings: a folder of this test's own.
    testsupport::ScratchSettings settings;
};

TEST_F(ViewerSamplingTest, TheBracketsAverageASquareOfTheCaptureAndThePickTakesTheMean)
{
    const QImage image = gradient(64, 40);
    FrmScreen *picker = pickerWith(image);
    PictureBox *viewer = picker->viewer();
    viewer->setFocus();
    EXPECT_EQ(viewer->sampleSide(), 1) << "one pixel until the user asks for more";
    QTest::keyClick(viewer, Qt::Key_BracketRight);
    QTest::keyClick(viewer, Qt::Key_BracketRight);
    ASSERT_EQ(viewer->sampleSide(), 5);

    const auto expectMean = [&](QPoint at, bool linear) {
        viewer->setReadPoint(at);
        const QRect square = QRect(at - QPoint(2, 2), QSize(5, 5)).intersected(image.rect());
        EXPECT_EQ(viewer->sampleAt(at), square);
        const QRgb want = testsupport::directMean(
            square, linear, [&image](int x, int y) { return image.pixel(x, y); });
        EXPECT_EQ(picker->hoverSwatch()->backColor(), QColor::fromRgb(want))
            << at.x() << ", " << at.y() << (linear ? "" : " sRGB");
    };
    for (const bool linear : {true, false}) {
        for (const QPoint at : {QPoint(30, 20), QPoint(0, 0), QPoint(63, 39), QPoint(1, 39)})
            expectMean(at, linear);
        QTest::keyClick(viewer, Qt::Key_M);
    }

    // Ctrl with the wheel steps the size too; the wheel alone still pans.
    const QPointF at(20, 20);
    QWheelEvent up(at, viewer->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewer, &up);
    EXPECT_EQ(viewer->sampleSide(), 7);
    viewer->setReadPoint(QPoint(10, 10));
    const QRgb mean = testsupport::directMean(QRect(7, 7, 7, 7), true,
                                              [&image](int x, int y) { return image.pixel(x, y); });
    const auto loupe = viewer->loupeRect();
    ASSERT_TRUE(loupe);
    EXPECT_EQ(loupe->size(), Loupe::size(true)) << "the mean's strip under the pixel's";

    // Enter picks the mean, as a double-click would.
    QTest::keyClick(viewer, Qt::Key_Return);
    EXPECT_EQ(toQColor(main->fields().colour(Field::txtCOLOR)), QColor::fromRgb(mean));

    // The next picker reads with the size and mean chosen last.
    picker->close();
    flushDeletes();
    FrmScreen *next = pickerWith(image);
    EXPECT_EQ(next->viewer()->sampleSide(), 7);
    EXPECT_EQ(next->viewer()->sampleMean(), SampleMean::LinearLight);
}

} // namespace
