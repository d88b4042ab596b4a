// SPDX-License-Identifier: MIT
// Precise picking in the viewer: the pixel read is the captured pixel under the pointer or at
// the keys' read point, the loupe shows that very pixel, and a large capture pans.
//
// Also run at device pixel ratios 1.5 and 2 (see CMakeLists.txt): positions are then given in
// fractions of a logical pixel, one device pixel apart.
#include "fieldset.h"
#include "loupe.h"
#include "pickerfixture.h"
#include "qtcolour.h"

#include <QBackingStore>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

using namespace prismal;

namespace {

const QColor kEven(10, 200, 5);
const QColor kOdd(11, 200, 5);

class PreciseTest : public PickerTest
{
protected:
    static QPointF widgetPoint(PictureBox *viewer, QPointF own)
    {
        return own + QPointF(viewer->contentsRect().topLeft());
    }

    // Pointer events at positions in the viewer's own units, to the fraction of a pixel.
    static void move(PictureBox *viewer, QPointF own, Qt::MouseButtons buttons = Qt::NoButton)
    {
        const QPointF at = widgetPoint(viewer, own);
        QMouseEvent event(QEvent::MouseMove, at, viewer->mapToGlobal(at), Qt::NoButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewer, &event);
    }
    static void button(PictureBox *viewer, QEvent::Type type, Qt::MouseButton which, QPointF own)
    {
        const QPointF at = widgetPoint(viewer, own);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : which;
        QMouseEvent event(type, at, viewer->mapToGlobal(at), which, held, Qt::NoModifier);
        QCoreApplication::sendEvent(viewer, &event);
    }
    static void wheel(PictureBox *viewer, QPoint angle, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF at = widgetPoint(viewer, QPointF(20, 20));
        QWheelEvent event(at, viewer->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewer, &event);
    }

    // The middle of device pixel (x, y) of the viewer's inside, in its own units.
    static QPointF device(PictureBox *viewer, int x, int y)
    {
        const qreal ratio = viewer->devicePixelRatioF();
        return QPointF((x + 0.5) / ratio, (y + 0.5) / ratio);
    }

    // The device pixels wholly within the viewer's inside.
    static QSize deviceView(PictureBox *viewer)
    {
        const QSizeF device = QSizeF(viewer->insideSize()) * viewer->devicePixelRatioF();
        return QSize(static_cast<int>(device.width()), static_cast<int>(device.height()));
    }

    static QImage checkerboard(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelColor(x, y, (x + y) % 2 ? kOdd : kEven);
        return image;
    }

    // A picture larger than any viewer here: every pixel its own colour.
    static QImage large() { return gradient(3000, 1800); }
};

TEST_F(PreciseTest, EveryPixelOfACheckerboardReadsExactlyByPointerAndByKeys)
{
    const QImage image = checkerboard(64, 8);
    FrmScreen *picker = pickerWith(image);
    PictureBox *viewer = picker->viewer();
    const qreal ratio = viewer->devicePixelRatioF();
    const QImage shown = viewer->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint inside = viewer->contentsRect().topLeft() * ratio;

    // Shown one captured pixel per device pixel, unsmoothed and unshifted, all over.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(shown.pixelColor(inside + QPoint(x, y)), image.pixelColor(x, y))
                << "shown " << x << "," << y;
    for (const int row : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        for (int x = 0; x < image.width(); ++x) {
            const QColor want = image.pixelColor(x, row);
            // Hovered anywhere within the device pixel.
            for (const double within : {0.02, 0.5, 0.98}) {
                move(viewer, QPointF((x + within) / ratio, (row + within) / ratio));
                ASSERT_EQ(picker->hoverSwatch()->backColor(), want) << x << " +" << within;
                ASSERT_EQ(viewer->readPoint(), QPoint(x, row));
            }
        }
    }

    // The keys, from the top-left pixel along the row.
    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_Home);
    QTest::keyClick(viewer, Qt::Key_PageUp);
    for (int x = 0; x < image.width(); ++x) {
        ASSERT_EQ(viewer->readPoint(), QPoint(x, 0));
        ASSERT_EQ(picker->hoverSwatch()->backColor(), image.pixelColor(x, 0)) << x;
        QTest::keyClick(viewer, Qt::Key_Right);
    }
    EXPECT_EQ(viewer->readPoint(), QPoint(image.width() - 1, 0)); // held at the edge
    // And down the last column, and back.
    for (int y = 1; y < image.height(); ++y) {
        QTest::keyClick(viewer, Qt::Key_Down);
        ASSERT_EQ(viewer->readPoint(), QPoint(image.width() - 1, y));
        ASSERT_EQ(picker->hoverSwatch()->backColor(), image.pixelColor(image.width() - 1, y)) << y;
    }
    QTest::keyClick(viewer, Qt::Key_PageUp);

    // A pick by the keys, and one by a double-click, each of its own pixel.
    struct Pick
    {
        const char *how;
        QColor colour;
        const char *label, *hex;
    };
    QTest::keyClick(viewer, Qt::Key_Left); // 62, 0: even
    QTest::keyClick(viewer, Qt::Key_Return);
    for (const Pick &p : {Pick{"Enter", kEven, "HEX Value: 0AC805", "#0AC805"}}) {
        EXPECT_EQ(picker->selectedSwatch()->backColor(), p.colour) << p.how;
        EXPECT_EQ(picker->hexLabel()->text(), QString::fromLatin1(p.label));
        EXPECT_EQ(main->fields().text(Field::txtHEXLast), p.hex);
    }
    QTest::keyClick(viewer, Qt::Key_Down); // 62, 1: odd
    QTest::keyClick(viewer, Qt::Key_Space);
    EXPECT_EQ(picker->selectedSwatch()->backColor(), kOdd);
    EXPECT_EQ(main->fields().text(Field::txtHEXLast), "#0BC805");

    const QPointF at = device(viewer, 5, 3); // even
    move(viewer, at);
    button(viewer, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    EXPECT_EQ(main->fields().text(Field::txtHEXLast), "#0AC805");
    EXPECT_EQ(main->fields().value(Field::vscRed), 10);
}

TEST_F(PreciseTest, TheLoupesCentreIsThePixelReadAndItHidesOffThePicture)
{
    FrmScreen *picker = pickerWith(gradient(200, 150));
    PictureBox *viewer = picker->viewer();
    EXPECT_FALSE(viewer->loupeRect()); // not before the pointer or the keys come

    const qreal ratio = viewer->devicePixelRatioF();
    for (const QPoint pixel : {QPoint(0, 0), QPoint(37, 81), QPoint(199, 149)}) {
        SCOPED_TRACE(testing::Message() << pixel.x() << "," << pixel.y());
        const QPointF at = device(viewer, pixel.x(), pixel.y());
        move(viewer, at);
        ASSERT_EQ(viewer->readPoint(), pixel);
        const auto where = viewer->loupeRect();
        ASSERT_TRUE(where);
        EXPECT_TRUE(QRect(QPoint(), viewer->insideSize()).contains(*where));
        EXPECT_FALSE(QRectF(*where).contains(at));
        // The middle cell as painted shows the pixel the hover swatch shows.
        const QImage shown = viewer->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint centre = where->topLeft() + viewer->contentsRect().topLeft() +
                              QPoint(Loupe::kSpan / 2 * Loupe::kZoom + Loupe::kZoom / 2,
                                     Loupe::kSpan / 2 * Loupe::kZoom + Loupe::kZoom / 2);
        EXPECT_EQ(shown.pixelColor(centre * ratio), picker->hoverSwatch()->backColor());
        EXPECT_EQ(picker->hoverSwatch()->backColor(), gradient(200, 150).pixelColor(pixel));
    }

    // Over the viewer's background beyond the picture, and out of the viewer: hidden.
    move(viewer, device(viewer, 250, 20));
    EXPECT_FALSE(viewer->loupeRect());
    move(viewer, device(viewer, 20, 20));
    ASSERT_TRUE(viewer->loupeRect());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewer, &leave);
    EXPECT_FALSE(viewer->loupeRect());

    // L turns it off and on; the keys show it on their read point.
    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_Right);
    ASSERT_TRUE(viewer->loupeRect());
    QTest::keyClick(viewer, Qt::Key_L);
    EXPECT_FALSE(viewer->loupeEnabled());
    EXPECT_FALSE(viewer->loupeRect());
    QTest::keyClick(viewer, Qt::Key_Right);
    EXPECT_FALSE(viewer->loupeRect());
    QTest::keyClick(viewer, Qt::Key_L);
    EXPECT_TRUE(viewer->loupeRect());
    EXPECT_EQ(viewer->readPoint(), QPoint(22, 20));
    EXPECT_FALSE(viewer->accessibleDescription().isEmpty());
}

TEST_F(PreciseTest, ShiftMovesTenAndTheEdgeKeysReachTheFarSidesOfALargeCapture)
{
    const QImage image = large();
    FrmScreen *picker = pickerWith(image);
    PictureBox *viewer = picker->viewer();
    viewer->setFocus();

    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint readPoint;
    };
    const QPoint last(image.width() - 1, image.height() - 1);
    for (const Step &s : {Step{Qt::Key_Right, Qt::ShiftModifier, {10, 0}},
                          Step{Qt::Key_Down, Qt::ShiftModifier, {10, 10}},
                          Step{Qt::Key_Down, Qt::NoModifier, {10, 11}},
                          Step{Qt::Key_Left, Qt::ShiftModifier, {0, 11}},
                          Step{Qt::Key_Left, Qt::ShiftModifier, {0, 11}}, // held at the edge
                          Step{Qt::Key_Up, Qt::ShiftModifier, {0, 1}},
                          Step{Qt::Key_End, Qt::NoModifier, {last.x(), 1}},
                          Step{Qt::Key_PageDown, Qt::NoModifier, last},
                          Step{Qt::Key_Right, Qt::ShiftModifier, last},
                          Step{Qt::Key_Home, Qt::NoModifier, {0, last.y()}},
                          Step{Qt::Key_PageUp, Qt::NoModifier, {0, 0}}}) {
        QTest::keyClick(viewer, s.key, s.modifiers);
        const QPoint p = viewer->readPoint();
        ASSERT_EQ(p, s.readPoint) << "after key " << s.key;
        // The read point is always in view, and hover reads it.
        const QPoint inView = p - viewer->panOffset();
        EXPECT_TRUE(QRect(QPoint(), deviceView(viewer)).contains(inView))
            << inView.x() << "," << inView.y();
        EXPECT_EQ(picker->hoverSwatch()->backColor(), image.pixelColor(p));
    }

    // At the far corner the view shows the picture's last pixels, not beyond.
    QTest::keyClick(viewer, Qt::Key_End);
    QTest::keyClick(viewer, Qt::Key_PageDown);
    const QPointF corner = viewer->positionOf(last);
    EXPECT_EQ(viewer->colourAt(corner), fromQColor(image.pixelColor(last)));
    QTest::keyClick(viewer, Qt::Key_Enter);
    EXPECT_EQ(picker->selectedSwatch()->backColor(), image.pixelColor(last));
}

TEST_F(PreciseTest, ALargeCapturePansByWheelAndDragWithinItsEdges)
{
    const QImage image = large();
    FrmScreen *picker = pickerWith(image);
    PictureBox *viewer = picker->viewer();
    const qreal ratio = viewer->devicePixelRatioF();
    const QSize view = deviceView(viewer);
    const QPoint most(image.width() - view.width(), image.height() - view.height());

    wheel(viewer, QPoint(0, -120));
    EXPECT_EQ(viewer->panOffset(), QPoint(0, Viewport::kWheelStep));
    wheel(viewer, QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(viewer->panOffset(), QPoint(Viewport::kWheelStep, Viewport::kWheelStep));
    for (int i = 0; i < 200; ++i)
        wheel(viewer, QPoint(-120, -120));
    EXPECT_EQ(viewer->panOffset(), most);
    // What the pointer reads there is the picture's own pixel, to its last one.
    move(viewer, device(viewer, view.width() - 1, view.height() - 1));
    EXPECT_EQ(viewer->readPoint(), QPoint(image.width() - 1, image.height() - 1));
    EXPECT_EQ(picker->hoverSwatch()->backColor(),
              image.pixelColor(image.width() - 1, image.height() - 1));

    // A middle-button drag moves the picture with the pointer, and holds at the top-left.
    viewer->setPanOffset(QPoint(500, 400));
    button(viewer, QEvent::MouseButtonPress, Qt::MiddleButton, QPointF(100, 100));
    move(viewer, QPointF(100 + 30 / ratio, 100 + 20 / ratio), Qt::MiddleButton);
    EXPECT_EQ(viewer->panOffset(), QPoint(470, 380));
    move(viewer, QPointF(299, 270), Qt::MiddleButton);
    move(viewer, QPointF(1e6, 1e6), Qt::MiddleButton);
    EXPECT_EQ(viewer->panOffset(), QPoint(0, 0));
    button(viewer, QEvent::MouseButtonRelease, Qt::MiddleButton, QPointF(299, 270));
    move(viewer, QPointF(10, 10));
    EXPECT_EQ(viewer->panOffset(), QPoint(0, 0)); // released: no more drag

    // Space held with a left drag pans too, and is then no pick.
    const std::string pickedBefore = main->fields().text(Field::txtHEXLast);
    viewer->setFocus();
    QTest::keyPress(viewer, Qt::Key_Space);
    button(viewer, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(100, 100));
    move(viewer, QPointF(100 - 40 / ratio, 100), Qt::LeftButton);
    button(viewer, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(100 - 40 / ratio, 100));
    QTest::keyRelease(viewer, Qt::Key_Space);
    EXPECT_EQ(viewer->panOffset(), QPoint(40, 0));
    EXPECT_EQ(main->fields().text(Field::txtHEXLast), pickedBefore);

    // The arrows pan once the read point reaches the view's edge.
    viewer->setPanOffset(QPoint(0, 0));
    viewer->setReadPoint(QPoint(view.width() - 1, 0));
    EXPECT_EQ(viewer->panOffset(), QPoint(0, 0));
    QTest::keyClick(viewer, Qt::Key_Right);
    EXPECT_EQ(viewer->panOffset(), QPoint(1, 0));

    // With the pointer gone, the wheel can pan the read point out of view: no loupe then,
    // until the next key brings it back.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewer, &leave);
    viewer->setReadPoint(QPoint(5, 5));
    ASSERT_TRUE(viewer->loupeRect());
    wheel(viewer, QPoint(0, -1200));
    EXPECT_EQ(viewer->readPoint(), QPoint(5, 5));
    EXPECT_FALSE(viewer->loupeRect());
    QTest::keyClick(viewer, Qt::Key_Right);
    EXPECT_EQ(viewer->panOffset(), QPoint(1, 5));
    EXPECT_TRUE(viewer->loupeRect());
}

TEST_F(PreciseTest, ResizingKeepsThePanAndANewCaptureStartsAtTheTopLeft)
{
    FrmScreen *picker = pickerWith(large());
    PictureBox *viewer = picker->viewer();
    viewer->setPanOffset(QPoint(900, 700));
    // Larger by the frame, as the user would drag it.
    picker->resize(picker->size() + QSize(150, 100));
    EXPECT_GT(viewer->width(), 450);
    EXPECT_EQ(viewer->panOffset(), QPoint(900, 700));

    // A picture that fits the grown view on one axis only: held at its edge there.
    grab(picker, gradient(2000, 300));
    EXPECT_EQ(viewer->panOffset(), QPoint(0, 0));
    EXPECT_EQ(viewer->readPoint(), QPoint(0, 0));
    EXPECT_FALSE(viewer->loupeRect());
    viewer->setPanOffset(QPoint(5000, 5000));
    const QSize view = deviceView(viewer);
    EXPECT_EQ(viewer->panOffset(), QPoint(2000 - view.width(), std::max(0, 300 - view.height())));
}

} // namespace

namespace {

// The viewer as the window shows it now, in device pixels: what painting left in the window's
// backing store, not a fresh rendering of the widget.
QImage shownOnScreen(QWidget *window)
{
    QApplication::processEvents(); // the pending repaints
    const auto *stored = dynamic_cast<const QImage *>(window->backingStore()->paintDevice());
    return stored ? stored->convertToFormat(QImage::Format_RGB32) : QImage();
}

// Device pixels of the shown window that differ from the captured image, with the image's
// top-left pixel found at origin; those in the skipped rectangle (device pixels) do not count.
int differences(const QImage &shown, QPoint origin, const QImage &image, const QRect &skipped)
{
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (!skipped.contains(at) && shown.pixel(at) != image.pixel(x, y))
                ++wrong;
        }
    return wrong;
}

} // namespace

TEST_F(PreciseTest, TheLoupeMovedByTheKeysLeavesNoTrails)
{
    const QImage image = gradient(200, 150);
    FrmScreen *picker = pickerWith(image);
    PictureBox *viewer = picker->viewer();
    viewer->setFocus();
    QImage shown = shownOnScreen(picker);
    ASSERT_FALSE(shown.isNull());
    // The picture's first pixel, found by its colour: red and green 0.
    QPoint origin(-1, -1);
    for (int y = 0; y < shown.height() && origin.x() < 0; ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == image.pixel(0, 0)) {
                origin = QPoint(x, y);
                break;
            }
    ASSERT_GE(origin.x(), 0);
    ASSERT_EQ(differences(shown, origin, image, QRect()), 0);

    const qreal ratio = viewer->devicePixelRatioF();
    const QPoint inside = viewer->mapTo(picker, viewer->contentsRect().topLeft());
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right,
                              Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Down}) {
        QTest::keyClick(viewer, key);
        const auto loupe = viewer->loupeRect();
        ASSERT_TRUE(loupe);
        shown = shownOnScreen(picker);
        // The loupe in device pixels, rounded outwards; all else is the capture.
        const QRectF logical(QRectF(loupe->translated(inside)));
        const QRect device(QPoint(static_cast<int>(std::floor(logical.left() * ratio)),
                                  static_cast<int>(std::floor(logical.top() * ratio))),
                           QPoint(static_cast<int>(std::ceil(logical.right() * ratio)),
                                  static_cast<int>(std::ceil(logical.bottom() * ratio))));
        EXPECT_EQ(differences(shown, origin, image, device), 0)
            << "after key " << key << ", read point " << viewer->readPoint().x() << ","
            << viewer->readPoint().y();
    }
    QTest::keyClick(viewer, Qt::Key_L);
    EXPECT_EQ(differences(shownOnScreen(picker), origin, image, QRect()), 0);
}

TEST_F(PreciseTest, TheToolTipNeverCoversTheLoupe)
{
    FrmScreen *picker = pickerWith(gradient(200, 150));
    PictureBox *viewer = picker->viewer();
    // The tool tip as Qt asks for it once the pointer rests.
    const auto askForToolTip = [viewer](QPointF own) {
        const QPoint at = widgetPoint(viewer, own).toPoint();
        QHelpEvent event(QEvent::ToolTip, at, viewer->mapToGlobal(at));
        QCoreApplication::sendEvent(viewer, &event);
    };
    const QString designed = QStringLiteral("Double-Click to select");

    // Beyond the picture there is no loupe: the tip as designed.
    move(viewer, device(viewer, 250, 20));
    ASSERT_FALSE(viewer->loupeRect());
    askForToolTip(device(viewer, 250, 20));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), designed);
    // Onto the picture: the loupe comes and takes the tip's place.
    move(viewer, device(viewer, 20, 20));
    ASSERT_TRUE(viewer->loupeRect());
    // Qt takes a moment to hide a tip.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    askForToolTip(device(viewer, 20, 20));
    EXPECT_FALSE(QToolTip::isVisible());
    // Moved by the keys, the loupe likewise.
    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_Right);
    askForToolTip(device(viewer, 20, 20));
    EXPECT_FALSE(QToolTip::isVisible());
    // With the loupe turned off, the tip is back where it was designed.
    QTest::keyClick(viewer, Qt::Key_L);
    askForToolTip(device(viewer, 20, 20));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), designed);
    QToolTip::hideText();
}
