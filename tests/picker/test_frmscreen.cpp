// SPDX-License-Identifier: MIT
// The picker window: its layout, the scroll bars that size it, the capture and the viewer.
#include "pickerfixture.h"
#include "qtcolour.h"
#include "twips.h"

#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <vector>

using namespace prismal;

namespace {

using FrmScreenTest = PickerTest;

QSize outerSize(const QWidget *window)
{
    return window->frameGeometry().size();
}

TEST_F(FrmScreenTest, OpensAtTheTopLeftWithItsCaptionAndControls)
{
    FrmScreen *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(picker->isWindow());
    EXPECT_TRUE(picker->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Active Window Color Conversion"));
    EXPECT_EQ(picker->geometry(), forms::twipsRect(60, 390, 6810, 5265));
    EXPECT_EQ(picker->palette().color(QPalette::Window), QColor(255, 255, 192));

    struct Tip
    {
        const char *button, *caption, *toolTip;
    };
    for (const Tip &t :
         {Tip{"cmdActWin", "Grab Active Window", "Get a screen shot of the active window"},
          Tip{"Command1", "Copy The Selected Color",
              "Copies the value of the current color to the selected color"},
          Tip{"cmdClear", "Clear The Current View", "Refresh the view or capture a new window"},
          Tip{"cmdHelp", "Help", ""}}) {
        auto *b = picker->findChild<QPushButton *>(QString::fromLatin1(t.button));
        ASSERT_NE(b, nullptr) << t.button;
        EXPECT_EQ(b->text(), QString::fromLatin1(t.caption));
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(t.toolTip));
    }
    EXPECT_EQ(picker->viewer()->geometry(), forms::twipsRect(2160, 960, 4575, 4215));
    EXPECT_EQ(picker->findChild<QLabel *>(QStringLiteral("lblWWid"))->text(),
              QStringLiteral("Window Width : "));

    // A new picker: empty viewer, swatches in their first colour, no label, no tool tip.
    EXPECT_TRUE(picker->viewer()->picture().isNull());
    EXPECT_EQ(picker->hoverSwatch()->backColor(), kViewerGrey);
    EXPECT_EQ(picker->selectedSwatch()->backColor(), kViewerGrey);
    EXPECT_TRUE(picker->hexLabel()->text().isEmpty());
    EXPECT_TRUE(picker->viewer()->toolTip().isEmpty());
}

TEST_F(FrmScreenTest, FocusStartsOnCopyAndFollowsTheDesignedOrder)
{
    FrmScreen *picker = openPicker();
    EXPECT_EQ(picker->focusWidget()->objectName(), QStringLiteral("Command1"));
    std::vector<QString> order;
    QWidget *w = picker->focusWidget();
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w != picker->focusWidget());
    const std::vector<QString> expected = {
        QStringLiteral("Command1"), QStringLiteral("Picture1"), QStringLiteral("Picture2"),
        QStringLiteral("Picture3"), QStringLiteral("cmdHelp"),  QStringLiteral("hscHt"),
        QStringLiteral("hscWd"),    QStringLiteral("cmdClear"), QStringLiteral("cmdActWin")};
    EXPECT_EQ(order, expected);
}

TEST_F(FrmScreenTest, ScrollBarsStartAtTheOpeningSizeAndReachTheScreenLessFiveTwips)
{
    // Also run on a screen of 3000 pixels, 45000 twips (see CMakeLists.txt): the width's
    // limit is held at the 16-bit range's end.
    FrmScreen *picker = openPicker();
    const QSize screen = forms::screenSizeTwips(picker);
    ASSERT_LE(screen.width(), 32767);
    const QSize opening = outerSize(picker);
    const QSize viewer = picker->viewer()->size();

    struct Case
    {
        QScrollBar *bar;
        int opening, screen;
        int (QSize::*dimension)() const;
    };
    for (const Case &c :
         {Case{picker->heightBar(), opening.height(), screen.height(), &QSize::height},
          Case{picker->widthBar(), opening.width(), screen.width(), &QSize::width}}) {
        SCOPED_TRACE(c.bar->objectName().toStdString());
        EXPECT_EQ(c.bar->minimum(), c.opening * forms::kTwipsPerPixel);
        EXPECT_EQ(c.bar->maximum(), c.screen - 5);
        EXPECT_EQ(c.bar->value(), c.bar->minimum());
        EXPECT_EQ(c.bar->singleStep(), 1);
        EXPECT_EQ(c.bar->pageStep(), 1);
    }
    EXPECT_EQ(outerSize(picker), opening);

    // At its maximum each bar makes that dimension the screen's size less 5 twips, and the
    // viewer grows by as much; the other dimension stays.
    picker->heightBar()->setValue(picker->heightBar()->maximum());
    EXPECT_EQ(outerSize(picker).height(), forms::twips(screen.height() - 5));
    EXPECT_EQ(outerSize(picker).width(), opening.width());
    EXPECT_EQ(picker->viewer()->height(),
              viewer.height() + outerSize(picker).height() - opening.height());
    picker->widthBar()->setValue(picker->widthBar()->maximum());
    EXPECT_EQ(outerSize(picker).width(), forms::twips(screen.width() - 5));
    EXPECT_EQ(picker->viewer()->width(),
              viewer.width() + outerSize(picker).width() - opening.width());
    EXPECT_EQ(picker->viewer()->pos(), forms::twipsRect(2160, 960, 0, 0).topLeft());

    // Back at the minimum, the window has its opening size again.
    picker->heightBar()->setValue(picker->heightBar()->minimum());
    picker->widthBar()->setValue(picker->widthBar()->minimum());
    EXPECT_EQ(outerSize(picker), opening);
    EXPECT_EQ(picker->viewer()->size(), viewer);
}

TEST_F(FrmScreenTest, ADraggedFrameKeepsTheViewerMarginsAndLeavesTheBarsAlone)
{
    FrmScreen *picker = openPicker();
    const QSize opening = picker->size();
    const QSize viewer = picker->viewer()->size();
    const int heightValue = picker->heightBar()->value() + 600;
    picker->heightBar()->setValue(heightValue);

    picker->resize(opening + QSize(100, 50));
    EXPECT_EQ(picker->viewer()->size(), viewer + QSize(100, 50));
    EXPECT_EQ(picker->heightBar()->value(), heightValue);

    // The next change of a bar sets that dimension to its value again.
    picker->heightBar()->setValue(heightValue + 15);
    EXPECT_EQ(outerSize(picker).height(), forms::twips(heightValue + 15));
    EXPECT_EQ(picker->width(), opening.width() + 100);

    // Far smaller than the opening size: the viewer is empty, never of a negative size.
    picker->resize(20, 20);
    EXPECT_EQ(picker->viewer()->size(), QSize(0, 0));
    picker->resize(opening);
    EXPECT_EQ(picker->viewer()->size(), viewer);
}

TEST_F(FrmScreenTest, CaptureHidesBothWindowsForTheWaitThenShowsTheImage)
{
    FrmScreen *picker = openPicker();
    platform::setCaptureWaitForTesting(std::chrono::milliseconds(200));
    bool pickerShown = true, mainShown = true;
    int capturesDuringWait = -1;
    QTimer::singleShot(100, [&] {
        pickerShown = picker->isVisible();
        mainShown = main->isVisible();
        capturesDuringWait = capture->captures();
    });
    grab(picker, filled(40, 30, QColor(1, 2, 3)));

    EXPECT_FALSE(pickerShown);
    EXPECT_FALSE(mainShown);
    EXPECT_EQ(capturesDuringWait, 0); // the window is captured after the wait, not before
    EXPECT_EQ(capture->captures(), 1);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(picker->viewer()->picture().size(), QSize(40, 30));
    EXPECT_EQ(picker->viewer()->picture().pixelColor(0, 0), QColor(1, 2, 3));
}

TEST_F(FrmScreenTest, TheProgramTakenDownDuringTheWaitEndsTheCaptureQuietly)
{
    FrmScreen *picker = openPicker();
    const QPointer<FrmScreen> alive(picker);
    platform::setCaptureWaitForTesting(std::chrono::milliseconds(100));
    QTimer::singleShot(20, [this] { main.reset(); }); // the main window takes its picker along
    grab(picker, filled(10, 10, Qt::red));
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(capture->captures(), 0);
}

TEST_F(FrmScreenTest, CaptureReplacesWhateverTheClipboardHeld)
{
    FrmScreen *picker = openPicker();
    platform::placeClipboardText(QStringLiteral("the user's text"));
    grab(picker, filled(10, 10, Qt::red));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data->hasImage());
    EXPECT_FALSE(data->hasText());
}

TEST_F(FrmScreenTest, ClearEmptiesTheViewAndTheClipboardBeforeItsCapture)
{
    FrmScreen *picker = openPicker();
    grab(picker, filled(12, 8, Qt::blue));
    ASSERT_EQ(picker->viewer()->picture().size(), QSize(12, 8));

    // A Clear that captures nothing leaves the viewer empty (and says so, see
    // test_capturefailure.cpp).
    capture->setImage(QImage());
    picker->cmdClear_Click();
    EXPECT_EQ(capture->captures(), 2);
    EXPECT_TRUE(picker->viewer()->picture().isNull());
    EXPECT_TRUE(platform::clipboardImage().isNull());
    EXPECT_TRUE(picker->isVisible());

    // With a window to capture, Clear is a fresh capture.
    capture->setImage(filled(5, 5, Qt::green));
    picker->cmdClear_Click();
    EXPECT_EQ(picker->viewer()->picture().size(), QSize(5, 5));
}

// The viewer's own pixels, as a device would show them.
QImage shown(PictureBox *box)
{
    return box->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(FrmScreenTest, ViewerShowsTheImageUnscaledFromItsTopLeftOnePixelPerDevicePixel)
{
    // Also run with QT_SCALE_FACTOR=2 (see CMakeLists.txt): one image pixel to one device pixel.
    FrmScreen *picker = openPicker();
    PictureBox *viewer = picker->viewer();
    const qreal ratio = viewer->devicePixelRatioF();
    const QPoint inside = viewer->contentsRect().topLeft() * ratio;
    const QSize device = viewer->contentsRect().size() * ratio;

    struct Case
    {
        const char *what;
        QSize image;
    };
    for (const Case &c : {Case{"smaller than the viewer", QSize(50, 40)},
                          Case{"larger than the viewer", device + QSize(300, 200)}}) {
        SCOPED_TRACE(c.what);
        const QImage image = gradient(c.image.width(), c.image.height());
        grab(picker, image);
        const QImage pixels = shown(viewer);
        const QSize covered = c.image.boundedTo(device);
        // Corners of the part the image covers, pixel for pixel.
        for (const QPoint p :
             {QPoint(0, 0), QPoint(covered.width() - 1, 0), QPoint(0, covered.height() - 1),
              QPoint(covered.width() - 1, covered.height() - 1)})
            EXPECT_EQ(pixels.pixelColor(inside + p), image.pixelColor(p)) << p.x() << "," << p.y();
        if (c.image.width() < device.width()) {
            // Only the top-left part: the background beyond the image's edges.
            EXPECT_EQ(pixels.pixelColor(inside + QPoint(covered.width(), 0)), kViewerGrey);
            EXPECT_EQ(pixels.pixelColor(inside + QPoint(0, covered.height())), kViewerGrey);
        }
        // The colour read at a point is the one shown there.
        const QPointF last((covered.width() - 0.5) / ratio, (covered.height() - 0.5) / ratio);
        EXPECT_EQ(viewer->colourAt(last),
                  fromQColor(image.pixelColor(covered.width() - 1, covered.height() - 1)));
    }
}

} // namespace
