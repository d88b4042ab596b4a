// SPDX-License-Identifier: MIT
// The viewer's pan and its loupe's placement, on their own.
#include "loupe.h"
#include "viewport.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace prismal;

namespace {

TEST(ViewportTest, ThePanStaysWithinThePicturesEdges)
{
    Viewport view;
    view.setImageSize(QSize(3840, 2160));
    view.setViewSize(QSize(600, 500));
    EXPECT_EQ(view.maximumOffset(), QPoint(3240, 1660));

    struct Case
    {
        QPoint wanted, got;
    };
    for (const Case &c :
         {Case{{100, 50}, {100, 50}}, Case{{-1, -5}, {0, 0}}, Case{{5000, 5000}, {3240, 1660}},
          Case{{3240, -1}, {3240, 0}}, Case{{INT_MIN, INT_MAX}, {0, 1660}}}) {
        view.setOffset(c.wanted);
        EXPECT_EQ(view.offset(), c.got) << c.wanted.x() << "," << c.wanted.y();
    }

    // A picture smaller than the view on one axis does not pan on it.
    view.setImageSize(QSize(300, 2160));
    EXPECT_EQ(view.offset(), QPoint(0, 0)); // a new picture starts at its top-left
    EXPECT_FALSE(view.panBy(QPoint(50, 0)));
    EXPECT_TRUE(view.panBy(QPoint(50, 70)));
    EXPECT_EQ(view.offset(), QPoint(0, 70));

    view.setImageSize(QSize());
    EXPECT_FALSE(view.canPan());
    EXPECT_FALSE(view.setOffset(QPoint(10, 10)));
}

TEST(ViewportTest, ANewViewSizeKeepsThePanWhereItCan)
{
    Viewport view;
    view.setImageSize(QSize(1000, 800));
    view.setViewSize(QSize(300, 200));
    view.setOffset(QPoint(650, 500));
    view.setViewSize(QSize(320, 250)); // still room: kept
    EXPECT_EQ(view.offset(), QPoint(650, 500));
    view.setViewSize(QSize(400, 400)); // the picture's edge now within the view: held there
    EXPECT_EQ(view.offset(), QPoint(600, 400));
    view.setViewSize(QSize(2000, 2000)); // it all fits
    EXPECT_EQ(view.offset(), QPoint(0, 0));
    view.setViewSize(QSize(-5, -5)); // a box squeezed to nothing
    EXPECT_EQ(view.maximumOffset(), QPoint(1000, 800));
}

TEST(ViewportTest, TheWheelStepsAndEnsureVisiblePansTheLeast)
{
    Viewport view;
    view.setImageSize(QSize(1000, 800));
    view.setViewSize(QSize(300, 200));
    EXPECT_TRUE(view.wheel(QPoint(0, -120))); // one notch towards the user: down
    EXPECT_EQ(view.offset(), QPoint(0, Viewport::kWheelStep));
    EXPECT_TRUE(view.wheel(QPoint(-240, 120)));
    EXPECT_EQ(view.offset(), QPoint(2 * Viewport::kWheelStep, 0));
    EXPECT_FALSE(view.wheel(QPoint(0, 120))); // already at the top

    view.setOffset(QPoint(100, 100));
    struct Case
    {
        QPoint pixel, offset;
    };
    for (const Case &c : {Case{{150, 150}, {100, 100}}, // in view: no pan
                          Case{{399, 299}, {100, 100}}, // the last pixel in view
                          Case{{400, 300}, {101, 101}}, // one past: one pixel
                          Case{{50, 120}, {50, 101}},   // left of the view
                          Case{{999, 799}, {700, 600}}, // the far corner
                          Case{{-20, -20}, {0, 0}}}) {  // beyond the picture: held at its edge
        view.ensureVisible(c.pixel);
        EXPECT_EQ(view.offset(), c.offset) << c.pixel.x() << "," << c.pixel.y();
    }
}

// Read pixels near each edge of a 305 x 281 view (the picker's viewer), at three ratios.
TEST(LoupeTest, TheLoupeFlipsAtTheEdgesAndNeverCoversTheReadPixel)
{
    const QSize view(305, 281);
    const QSize loupe = Loupe::size();
    struct Case
    {
        const char *where;
        QPointF pixel;
        bool right, below; // of the read pixel
    };
    for (const Case &c :
         {Case{"top-left", {0, 0}, true, true}, Case{"middle", {100, 80}, true, true},
          Case{"right edge", {304, 40}, false, true}, Case{"bottom edge", {40, 280}, true, false},
          Case{"bottom-right", {304.5, 280.5}, false, false},
          Case{"left edge", {0, 150}, true, false}, Case{"top edge", {200, 0}, false, true}}) {
        for (const double ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << c.where << " at " << ratio);
            const QRectF pixel(c.pixel, QSizeF(1 / ratio, 1 / ratio));
            const auto where = Loupe::placement(pixel, view);
            ASSERT_TRUE(where);
            EXPECT_EQ(where->size(), loupe);
            EXPECT_TRUE(QRect(QPoint(), view).contains(*where));
            EXPECT_FALSE(QRectF(*where).intersects(pixel));
            EXPECT_EQ(where->left() > pixel.right(), c.right);
            EXPECT_EQ(where->top() > pixel.bottom(), c.below);
        }
    }
}

TEST(LoupeTest, EveryPixelOfTheViewGetsALoupeBesideIt)
{
    const QSize view(305, 281);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const QRectF pixel(x, y, 0.5, 0.5);
            const auto where = Loupe::placement(pixel, view);
            ASSERT_TRUE(where) << x << "," << y;
            ASSERT_TRUE(QRect(QPoint(), view).contains(*where)) << x << "," << y;
            ASSERT_FALSE(QRectF(*where).intersects(pixel)) << x << "," << y;
        }
}

TEST(LoupeTest, AViewTooSmallForTheLoupeShowsNone)
{
    // Shorter than the loupe on both sides of the pixel in both directions.
    EXPECT_FALSE(Loupe::placement(QRectF(100, 60, 1, 1), QSize(200, 120)));
    // Room beside it but not below or above: kept beside, from the view's top.
    const auto beside = Loupe::placement(QRectF(10, 60, 1, 1), QSize(400, 120));
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->topLeft(), QPoint(11 + Loupe::kGap, 0));
}

TEST(LoupeTest, ThePaintedLoupeMagnifiesTheNeighbourhoodAndShowsTheEdgeAsBackground)
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 5, y * 7, 9));
    const QColor background(192, 192, 192);
    const QSize size = Loupe::size();
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    const int half = Loupe::kSpan / 2;
    // The middle of the cell of the image pixel that is (dx, dy) from the centre.
    const auto cell = [half](int dx, int dy) {
        return QPoint((half + dx) * Loupe::kZoom + Loupe::kZoom / 2,
                      (half + dy) * Loupe::kZoom + Loupe::kZoom / 2);
    };

    {
        QPainter painter(&canvas);
        Loupe::paint(painter, QRect(QPoint(), size), image, QPoint(3, 24), background);
    }
    EXPECT_EQ(canvas.pixelColor(cell(0, 0)), image.pixelColor(3, 24));
    EXPECT_EQ(canvas.pixelColor(cell(1, -2)), image.pixelColor(4, 22));
    EXPECT_EQ(canvas.pixelColor(cell(-3, 0)), image.pixelColor(0, 24));
    EXPECT_EQ(canvas.pixelColor(cell(-4, 0)), background); // left of the image
    EXPECT_EQ(canvas.pixelColor(cell(0, 6)), background);  // below it
    EXPECT_EQ(canvas.pixelColor(cell(0, 5)), image.pixelColor(3, 29));
    // The centre's frame stands out from it: a dark pixel framed in white.
    const QPoint frameAt = cell(0, 0) - QPoint(Loupe::kZoom / 2, 0);
    EXPECT_EQ(canvas.pixelColor(frameAt), QColor(255, 255, 255));
    // Nothing painted outside the loupe's size, everything within it.
    EXPECT_NE(canvas.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::magenta));

    EXPECT_EQ(Loupe::contrasting(QColor(250, 250, 250)), QColor(0, 0, 0));
    EXPECT_EQ(Loupe::contrasting(QColor(255, 255, 0)), QColor(0, 0, 0));
    EXPECT_EQ(Loupe::contrasting(QColor(10, 20, 200)), QColor(255, 255, 255));
    EXPECT_EQ(Loupe::hexText(QColor(10, 200, 5)), QStringLiteral("#0AC805"));
}

TEST(LoupeTest, AtAnyScaleTheFrameIsAWholeRingAndNothingFallsOutsideTheLoupe)
{
    QImage image(15, 15, QImage::Format_RGB32);
    image.fill(QColor(20, 20, 20)); // dark: framed in white
    const QSize size = Loupe::size();
    // The frame as designed, in logical pixels: two wide around the middle cell's edges.
    const int start = Loupe::kSpan / 2 * Loupe::kZoom;
    const QRectF outer(start - 1, start - 1, Loupe::kZoom + 2, Loupe::kZoom + 2);
    const QRectF inner(start + 1, start + 1, Loupe::kZoom - 2, Loupe::kZoom - 2);
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(scale);
        // Drawn one logical pixel in from the canvas edges, which must stay untouched.
        const QSize device(static_cast<int>(std::ceil((size.width() + 2) * scale)),
                           static_cast<int>(std::ceil((size.height() + 2) * scale)));
        QImage canvas(device, QImage::Format_RGB32);
        canvas.setDevicePixelRatio(scale);
        canvas.fill(Qt::magenta);
        {
            QPainter painter(&canvas);
            Loupe::paint(painter, QRect(QPoint(1, 1), size), image, QPoint(7, 7),
                         QColor(192, 192, 192));
        }
        int notches = 0;
        int outside = 0;
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x) {
                // The device pixel in the loupe's logical units.
                const QRectF pixel(x / scale - 1, y / scale - 1, 1 / scale, 1 / scale);
                const bool inRing = outer.contains(pixel) && !inner.intersects(pixel);
                if (inRing && canvas.pixelColor(x, y) != QColor(255, 255, 255))
                    ++notches;
                const bool beyond = !QRectF(QPointF(), QSizeF(size)).intersects(pixel);
                if (beyond && canvas.pixelColor(x, y) != QColor(Qt::magenta))
                    ++outside;
            }
        EXPECT_EQ(notches, 0);
        EXPECT_EQ(outside, 0);
    }
}

TEST(LoupeTest, ItsEdgeShowsOverBlackAndOverWhite)
{
    // A light ring outside a dark one: over black the light one shows where the loupe ends,
    // over white the dark one; at every scale, with and without the mean's strip.
    for (const bool withAverage : {false, true}) {
        const QSize size = Loupe::size(withAverage);
        for (const QColor &desktop : {QColor(0, 0, 0), QColor(255, 255, 255)}) {
            for (const qreal scale : {1.0, 1.5, 2.0}) {
                SCOPED_TRACE(testing::Message() << desktop.name().toStdString() << " " << scale
                                                << (withAverage ? " with the mean" : ""));
                QImage image(15, 15, QImage::Format_RGB32);
                image.fill(desktop);
                QImage canvas((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
                canvas.setDevicePixelRatio(scale);
                canvas.fill(desktop);
                const Loupe::Sample sample{QRect(6, 6, 3, 3), desktop};
                {
                    QPainter painter(&canvas);
                    Loupe::paint(painter, QRect(QPoint(0, 0), size), image, QPoint(7, 7), desktop,
                                 withAverage ? &sample : nullptr);
                }
                const QColor edge = desktop == Qt::black ? QColor(255, 255, 255) : Qt::black;
                // Its edge, one logical pixel in, seen from each side's middle.
                const int depth = desktop == Qt::black ? 0 : static_cast<int>(std::ceil(scale));
                const int w = canvas.width() - 1;
                const int h = canvas.height() - 1;
                for (const QPoint at : {QPoint(w / 2, depth), QPoint(w / 2, h - depth),
                                        QPoint(depth, h / 2), QPoint(w - depth, h / 2)})
                    EXPECT_EQ(canvas.pixelColor(at), edge) << at.x() << "," << at.y();
            }
        }
    }
}

} // namespace
