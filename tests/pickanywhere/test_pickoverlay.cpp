// SPDX-License-Identifier: MIT
// The pick overlay on two offscreen monitors (twoscreens.json): Left, 400 x 300 at scale 1 at
// x -400, and Right, 400 x 300 logical at scale 2 at the origin. The capture is a portal's one
// picture of that layout at scale 2, 1600 x 600, so Left arrives upscaled twice: its device
// pixel (x, y) is shown by image pixels (2x, 2y) to (2x + 1, 2y + 1), and Right's by
// (800 + x, y).
#include "directmean.h"
#include "dummycapture.h"
#include "loupe.h"
#include "overlayscreen.h"
#include "pickoverlay.h"
#include "qtcolour.h"
#include "scratchsettings.h"
#include "screenreader.h"
#include "spoken.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace prismal;
using platform::CaptureResult;

namespace {

// Every pixel of its own colour, so that a colour names the pixel it came from.
QRgb codeOf(int x, int y)
{
    return qRgb(x & 0xff, y & 0xff, ((x >> 8) & 0x0f) | ((y >> 8) << 4));
}

QImage codedImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, codeOf(x, y));
    return image;
}

PackedColour packed(QRgb rgb)
{
    return fromQColor(QColor::fromRgb(rgb));
}

class PickOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings.isValid());
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with twoscreens.json";
        auto dummy = std::make_unique<platform::DummyCapture>(codedImage(QSize(1600, 600)));
        dummy->setCovers(CaptureResult::Covers::ScaledLayout);
        capture = dummy.get();
        platform::setWindowCaptureForTesting(std::move(dummy));
        overlay = std::make_unique<PickOverlay>();
    }

    void TearDown() override
    {
        overlay.reset();
        platform::setWindowCaptureForTesting(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void open()
    {
        CaptureResult result = CaptureResult::captured(codedImage(QSize(1600, 600)));
        result.covers = CaptureResult::Covers::ScaledLayout;
        overlay->showCapture(result);
        ASSERT_EQ(overlay->screens().size(), 2);
    }

    OverlayScreen *screenNamed(const char *name) const
    {
        for (OverlayScreen *screen : overlay->screens())
            if (screen->monitor()->name() == QLatin1String(name))
                return screen;
        return nullptr;
    }

    // A pointer movement to a position in the window's logical pixels, fraction kept.
    static void moveTo(OverlayScreen *screen, QPointF at, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, at, at, screen->mapToGlobal(at), Qt::NoButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &event);
    }
    static void press(OverlayScreen *screen, QPointF at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(QEvent::MouseButtonPress, at, at, screen->mapToGlobal(at), button, button,
                          modifiers);
        QCoreApplication::sendEvent(screen, &event);
    }
    static void release(OverlayScreen *screen, QPointF at, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, at, at, screen->mapToGlobal(at), button,
                          Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(screen, &event);
    }
    static void click(OverlayScreen *screen, QPointF at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(screen, at, Qt::LeftButton, modifiers);
        release(screen, at, Qt::LeftButton, modifiers);
    }

    // The sample size is kept in the settings: each test starts from none of its own.
    testsupport::ScratchSettings settings;
    platform::DummyCapture *capture = nullptr;
    std::unique_ptr<PickOverlay> overlay;
};

TEST_F(PickOverlayTest, ThePointerReadsTheDevicePixelUnderItOnEachMonitor)
{
    open();
    OverlayScreen *left = screenNamed("Left");
    OverlayScreen *right = screenNamed("Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->deviceSize(), QSize(400, 300));
    EXPECT_EQ(right->deviceSize(), QSize(800, 600));

    moveTo(right, QPointF(10.25, 20.75)); // device 20, 41
    EXPECT_EQ(overlay->activeScreen(), right);
    EXPECT_EQ(overlay->readColour(), packed(codeOf(820, 41)));
    moveTo(right, QPointF(10.5, 20.49)); // device 21, 40: half a logical pixel is one device one
    EXPECT_EQ(overlay->readColour(), packed(codeOf(821, 40)));

    moveTo(left, QPointF(10.5, 20.25)); // device 10, 20, shown by image pixels 20..21, 40..41
    EXPECT_EQ(overlay->activeScreen(), left);
    EXPECT_EQ(overlay->readColour(), packed(codeOf(21, 41)));
    EXPECT_FALSE(right->readPoint()) << "one read point on the whole desktop";
}

TEST_F(PickOverlayTest, ArrowsMoveOneDevicePixelAndShiftTenAndEnterPicksIt)
{
    open();
    OverlayScreen *right = screenNamed("Right");
    QSignalSpy picked(overlay.get(), &PickOverlay::picked);
    moveTo(right, QPointF(10.25, 20.75)); // device 20, 41
    QTest::keyClick(right, Qt::Key_Right);
    EXPECT_EQ(right->readPoint(), QPoint(21, 41));
    QTest::keyClick(right, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(right, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(right, Qt::Key_Up);
    EXPECT_EQ(right->readPoint(), QPoint(11, 50));
    // The keys stop at the monitor's edge.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(right, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(right->readPoint(), QPoint(0, 50));
    QTest::keyClick(right, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<PackedColour>(), packed(codeOf(800, 50)));
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_TRUE(overlay->screens().isEmpty());
}

TEST_F(PickOverlayTest, AClickOrSpacePicksAndEscapeOrARightClickCancels)
{
    struct Case
    {
        const char *name;
        std::function<void(OverlayScreen *)> action;
        bool picks;
    };
    const Case cases[] = {
        {"left click", [](OverlayScreen *s) { click(s, QPointF(3.0, 4.0)); }, true},
        {"space", [](OverlayScreen *s) { QTest::keyClick(s, Qt::Key_Space); }, true},
        {"escape", [](OverlayScreen *s) { QTest::keyClick(s, Qt::Key_Escape); }, false},
        {"right click", [](OverlayScreen *s) { press(s, QPointF(3.0, 4.0), Qt::RightButton); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        overlay = std::make_unique<PickOverlay>();
        QSignalSpy picked(overlay.get(), &PickOverlay::picked);
        QSignalSpy cancelled(overlay.get(), &PickOverlay::cancelled);
        open();
        OverlayScreen *left = screenNamed("Left");
        moveTo(left, QPointF(3.0, 4.0));
        c.action(left);
        EXPECT_EQ(picked.count(), c.picks ? 1 : 0);
        EXPECT_EQ(cancelled.count(), c.picks ? 0 : 1);
        if (c.picks) {
            EXPECT_EQ(picked.at(0).at(0).value<PackedColour>(), packed(codeOf(7, 9)));
        }
        EXPECT_FALSE(overlay->isOpen());
    }
}

TEST_F(PickOverlayTest, WhatIsShownAtADevicePixelIsWhatIsReadThereAndTheLoupeCentresOnIt)
{
    open();
    for (const char *name : {"Left", "Right"}) {
        SCOPED_TRACE(name);
        OverlayScreen *screen = screenNamed(name);
        const bool upscaled = QLatin1String(name) == QLatin1String("Left");
        moveTo(screen, QPointF(50.0, 60.0));
        const QPoint read = *screen->readPoint();
        const QImage shown = screen->grab().toImage();
        ASSERT_EQ(shown.size(), screen->deviceSize());
        // Far from the marks: the frozen desktop itself, one pixel to each device pixel.
        const qreal ratio = screen->devicePixelRatioF();
        for (const QPointF logical : {QPointF(395, 5), QPointF(2, 290), QPointF(395, 150)}) {
            const QPoint device = (logical * ratio).toPoint();
            const QPoint image =
                upscaled ? QPoint(2 * device.x() + 1, 2 * device.y() + 1) : device + QPoint(800, 0);
            EXPECT_EQ(shown.pixel(device), codeOf(image.x(), image.y()))
                << device.x() << ", " << device.y();
        }
        // The loupe's middle square is the read pixel.
        const auto loupe = screen->loupeRect();
        ASSERT_TRUE(loupe);
        const int middle = Loupe::kSpan / 2 * Loupe::kZoom + Loupe::kZoom / 2;
        const QPoint cell = (QPointF(loupe->topLeft() + QPoint(middle, middle)) * ratio).toPoint();
        EXPECT_EQ(QColor::fromRgb(shown.pixel(cell)), toQColor(*overlay->readColour()));
        EXPECT_EQ(overlay->readColour(), packed(screen->colourAt(read)));
    }
}

// The capture's pixel that shows a monitor's device pixel (see the layout above).
QRgb expectedAt(const char *monitor, QPoint device)
{
    if (QLatin1String(monitor) == QLatin1String("Left"))
        return codeOf(2 * device.x() + 1, 2 * device.y() + 1);
    return codeOf(800 + device.x(), device.y());
}

// Device pixels of the window's backing store that differ from the monitor's picture, the
// marks' places (around the read point, the loupe, the hint) left out; -1 without a store.
int wrongInStore(OverlayScreen *screen, const char *monitor)
{
    const auto *store = dynamic_cast<const QImage *>(screen->backingStore()->paintDevice());
    if (!store)
        return -1;
    const qreal ratio = screen->devicePixelRatioF();
    QRegion marks;
    if (const auto read = screen->readPoint())
        marks += QRect(*read - QPoint(64, 64), QSize(128, 128));
    for (const auto logical : {screen->loupeRect(), screen->hintRect()})
        if (logical)
            marks += QRectF(QPointF(logical->topLeft()) * ratio, QSizeF(logical->size()) * ratio)
                         .toAlignedRect()
                         .adjusted(-4, -4, 4, 4);
    int wrong = 0;
    for (int y = 0; y < screen->deviceSize().height(); ++y)
        for (int x = 0; x < screen->deviceSize().width(); ++x)
            if (!marks.contains(QPoint(x, y)) &&
                (store->pixel(x, y) | 0xff000000u) != expectedAt(monitor, QPoint(x, y)))
                ++wrong;
    return wrong;
}

// Device pixels, on a grid over the whole monitor and all around the read point, whose colour
// as read differs from the monitor's picture.
int wrongAsRead(OverlayScreen *screen, const char *monitor)
{
    std::vector<QPoint> points;
    for (int y = 0; y < screen->deviceSize().height(); y += 7)
        for (int x = 0; x < screen->deviceSize().width(); x += 7)
            points.emplace_back(x, y);
    if (const auto read = screen->readPoint())
        for (int dy = -70; dy <= 70; ++dy)
            for (int dx = -70; dx <= 140; ++dx)
                points.push_back(*read + QPoint(dx, dy));
    const QRect monitorRect(QPoint(), screen->deviceSize());
    int wrong = 0;
    for (const QPoint point : points)
        if (monitorRect.contains(point) && screen->colourAt(point) != expectedAt(monitor, point))
            ++wrong;
    return wrong;
}

// The picture is held once: a window's backing store takes it over at its first paint and the
// capture goes. From then on the marks moving over the store, a repaint of the whole window and
// a resize (the store made anew) leave what is shown and read the picture itself. The offscreen
// platform's store ignores the scale factor (400 x 300 pixels for Right's 800 x 600), too small
// for the picture: there the capture stays, and is read as before.
TEST_F(PickOverlayTest, TheBackingStoreTakesThePictureOverWhereItCanAndKeepsItIntact)
{
    open();
    QApplication::processEvents();
    for (const char *name : {"Left", "Right"}) {
        SCOPED_TRACE(name);
        OverlayScreen *screen = screenNamed(name);
        const bool inStore = QLatin1String(name) == QLatin1String("Left");
        EXPECT_EQ(screen->pictureInStore(), inStore);
        const auto expectIntact = [&](const char *after) {
            if (inStore) {
                EXPECT_EQ(wrongInStore(screen, name), 0) << after;
            }
            EXPECT_EQ(wrongAsRead(screen, name), 0) << after;
        };
        // The pointer across the monitor and onto its edges, then the keys.
        for (int i = 0; i <= 24; ++i) {
            moveTo(screen, QPointF(i * 16.6, (i * 37) % 300));
            QApplication::processEvents();
        }
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(screen, i % 2 ? Qt::Key_Up : Qt::Key_Left, Qt::ShiftModifier);
            QApplication::processEvents();
        }
        moveTo(screen, QPointF(120.0, 90.0));
        QApplication::processEvents();
        expectIntact("after the marks moved");
        EXPECT_EQ(overlay->readColour(), packed(expectedAt(name, *screen->readPoint())));

        screen->update();
        QApplication::processEvents();
        expectIntact("after a repaint of the whole window");

        // Smaller than the monitor, the store cannot hold the picture: it goes back into an
        // image of its own, and into the store again once the window is whole.
        const QSize whole = screen->size();
        screen->resize(whole - QSize(20, 20));
        QApplication::processEvents();
        EXPECT_FALSE(screen->pictureInStore());
        EXPECT_EQ(wrongAsRead(screen, name), 0) << "while resized";
        screen->resize(whole);
        QApplication::processEvents();
        EXPECT_EQ(screen->pictureInStore(), inStore);
        expectIntact("after the resize");
    }
}

TEST_F(PickOverlayTest, TheHintLineIsOnTheMonitorOfTheReadPointOnly)
{
    open();
    OverlayScreen *left = screenNamed("Left");
    OverlayScreen *right = screenNamed("Right");
    moveTo(left, QPointF(200.0, 280.0));
    EXPECT_TRUE(left->hintRect());
    EXPECT_FALSE(right->hintRect());
    EXPECT_EQ(PickOverlay::hintText(),
              QString::fromUtf8("Click or press Enter to pick · arrows to move · Esc to cancel"));
    // Near the top it gives way to what is being read.
    const int topHint = left->hintRect()->top();
    moveTo(left, QPointF(200.0, 30.0));
    ASSERT_TRUE(left->hintRect());
    EXPECT_GT(left->hintRect()->top(), topHint);
}

TEST_F(PickOverlayTest, StartHidesOurWindowsAndACancelShowsThemAgain)
{
    QWidget ours;
    ours.show();
    QSignalSpy cancelled(overlay.get(), &PickOverlay::cancelled);
    overlay->start();
    EXPECT_FALSE(ours.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return overlay->isOpen(); }, 5000));
    EXPECT_EQ(capture->captures(), 1);
    QTest::keyClick(overlay->activeScreen(), Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(ours.isVisible());
}

TEST_F(PickOverlayTest, ANothingCapturedFailsWithTheBackendsMessageAndOpensNoWindow)
{
    QWidget ours;
    ours.show();
    capture->setImage(QImage());
    QSignalSpy failed(overlay.get(), &PickOverlay::failed);
    overlay->start();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.at(0).at(0).toString(),
              QStringLiteral("The screen cannot be captured on this desktop."));
    EXPECT_TRUE(overlay->screens().isEmpty());
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_TRUE(ours.isVisible());
}

// The mean of a rectangle of a monitor's picture, computed here.
QRgb directMean(const char *monitor, const QRect &area, SampleMean mean)
{
    return testsupport::directMean(area, mean == SampleMean::LinearLight, [monitor](int x, int y) {
        return expectedAt(monitor, {x, y});
    });
}

QPointF logicalOf(OverlayScreen *screen, QPoint device)
{
    return (QPointF(device) + QPointF(0.5, 0.5)) / screen->devicePixelRatioF();
}

void setSide(OverlayScreen *screen, int steps)
{
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(screen, Qt::Key_BracketLeft);
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(screen, Qt::Key_BracketRight);
}

// The mean against a direct computation, for squares of every kind of size, in the middle, on
// the edges and in the corners of both monitors (one of them shown enlarged from a picture of
// mixed scales), in both means; only the monitor's own pixels count.
TEST_F(PickOverlayTest, AnAveragedPickIsTheMeanOfTheMonitorsPixelsInTheSquare)
{
    open();
    struct Place
    {
        const char *monitor;
        QPoint device;
    };
    const Place places[] = {{"Left", {200, 150}}, {"Left", {0, 0}},      {"Left", {399, 120}},
                            {"Left", {398, 299}}, {"Right", {400, 300}}, {"Right", {799, 599}},
                            {"Right", {1, 598}},  {"Right", {0, 300}}};
    const int steps[] = {1, 2, 5, 6}; // 3, 5, 15 and 31 pixels across
    for (const SampleMean mean : {SampleMean::LinearLight, SampleMean::SrgbValues}) {
        if (overlay->sampleMean() != mean)
            QTest::keyClick(overlay->activeScreen(), Qt::Key_M);
        ASSERT_EQ(overlay->sampleMean(), mean);
        for (const int step : steps) {
            for (const Place &place : places) {
                OverlayScreen *screen = screenNamed(place.monitor);
                moveTo(screen, logicalOf(screen, place.device));
                setSide(screen, step);
                const int side = overlay->sampleSide();
                SCOPED_TRACE(testing::Message() << place.monitor << " " << place.device.x() << ", "
                                                << place.device.y() << " side " << side
                                                << (mean == SampleMean::SrgbValues ? " sRGB" : ""));
                const int reach = side / 2;
                const QRect square = QRect(place.device - QPoint(reach, reach), QSize(side, side))
                                         .intersected(QRect(QPoint(), screen->deviceSize()));
                EXPECT_EQ(screen->sampleRect(), square);
                EXPECT_EQ(overlay->readColour(), packed(directMean(place.monitor, square, mean)));
                const QString count = QStringLiteral("%1 × %1 average of %2 pixels, ")
                                          .arg(side)
                                          .arg(square.width() * square.height());
                EXPECT_TRUE(screen->hint().startsWith(count)) << qPrintable(screen->hint());
            }
        }
    }
    // The single pixel stays exactly as it was, hint and all.
    OverlayScreen *right = screenNamed("Right");
    setSide(right, 0);
    moveTo(right, QPointF(10.25, 20.75));
    EXPECT_EQ(overlay->readColour(), packed(codeOf(820, 41)));
}

TEST_F(PickOverlayTest, TheSizeFollowsTheBracketsAndCtrlWheelAndIsRemembered)
{
    open();
    OverlayScreen *left = screenNamed("Left");
    moveTo(left, QPointF(1.5, 1.5)); // device 1, 1: a 5 x 5 square keeps 4 x 4 of it
    EXPECT_EQ(overlay->sampleSide(), 1);
    QTest::keyClick(left, Qt::Key_BracketLeft);
    EXPECT_EQ(overlay->sampleSide(), 1) << "kept at the smallest";
    QTest::keyClick(left, Qt::Key_BracketRight);
    EXPECT_EQ(overlay->sampleSide(), 3);
    const QPointF at(1.5, 1.5);
    QWheelEvent up(at, left->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(left, &up);
    EXPECT_EQ(overlay->sampleSide(), 5);
    QWheelEvent plain(at, left->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(left, &plain);
    EXPECT_EQ(overlay->sampleSide(), 5) << "the wheel alone changes nothing";
    EXPECT_EQ(left->sampleRect(), QRect(0, 0, 4, 4));
    EXPECT_EQ(PickOverlay::sampleHint(QSize(5, 5), 16, SampleMean::LinearLight, 0),
              QString::fromUtf8("5 × 5 average of 16 pixels, linear light · [ ] size · M mean · "
                                "Esc to cancel"));
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(left, Qt::Key_BracketRight);
    EXPECT_EQ(overlay->sampleSide(), 31) << "kept at the largest";
    QTest::keyClick(left, Qt::Key_BracketLeft);
    QTest::keyClick(left, Qt::Key_M);
    QTest::keyClick(left, Qt::Key_Escape);

    PickOverlay next;
    EXPECT_EQ(next.sampleSide(), 15);
    EXPECT_EQ(next.sampleMean(), SampleMean::SrgbValues);
}

TEST_F(PickOverlayTest, TheLoupeShowsTheMeanBesideTheReadPixelAndThePictureStaysIntact)
{
    open();
    QApplication::processEvents();
    OverlayScreen *left = screenNamed("Left");
    ASSERT_TRUE(left->pictureInStore());
    setSide(left, 6);
    for (int i = 0; i <= 12; ++i) {
        moveTo(left, QPointF(i * 33.3, (i * 41) % 300));
        QApplication::processEvents();
    }
    moveTo(left, QPointF(100.5, 80.5));
    QApplication::processEvents();
    EXPECT_EQ(wrongInStore(left, "Left"), 0);
    EXPECT_EQ(wrongAsRead(left, "Left"), 0);

    const QRgb mean = directMean("Left", QRect(85, 65, 31, 31), SampleMean::LinearLight);
    EXPECT_EQ(overlay->readColour(), packed(mean));
    const auto loupe = left->loupeRect();
    ASSERT_TRUE(loupe);
    EXPECT_EQ(loupe->size(), Loupe::size(true));
    const QImage shown = left->grab().toImage();
    const int square = Loupe::kSpan * Loupe::kZoom + 1;
    const QPoint swatch = loupe->topLeft() + QPoint(8, square + Loupe::kCaptionHeight + 8);
    EXPECT_EQ(shown.pixel(swatch), mean);
    // The square's outline, one device pixel outside it, on the screen itself.
    EXPECT_NE(shown.pixel(84, 80), expectedAt("Left", QPoint(84, 80)));
    EXPECT_EQ(shown.pixel(86, 80), expectedAt("Left", QPoint(86, 80)));
}

TEST_F(PickOverlayTest, ADraggedRectanglePicksItsMeanOnRelease)
{
    open();
    OverlayScreen *right = screenNamed("Right");
    QSignalSpy picked(overlay.get(), &PickOverlay::picked);
    press(right, logicalOf(right, QPoint(40, 30)), Qt::LeftButton);
    moveTo(right, logicalOf(right, QPoint(41, 30)), Qt::LeftButton);
    EXPECT_FALSE(right->draggedRect()) << "a tremor is no drag";
    moveTo(right, logicalOf(right, QPoint(10, 10)), Qt::LeftButton);
    ASSERT_TRUE(right->draggedRect());
    EXPECT_EQ(right->sampleRect(), QRect(QPoint(10, 10), QPoint(40, 30)));
    release(right, logicalOf(right, QPoint(10, 10)), Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<PackedColour>(),
              packed(directMean("Right", QRect(QPoint(10, 10), QPoint(40, 30)),
                                SampleMean::LinearLight)));
}

TEST_F(PickOverlayTest, ShiftAddsBackspaceTakesBackAndEnterEndsAPickOfSeveral)
{
    open();
    OverlayScreen *left = screenNamed("Left");
    QSignalSpy all(overlay.get(), &PickOverlay::pickedAll);
    QSignalSpy picked(overlay.get(), &PickOverlay::picked);
    moveTo(left, logicalOf(left, QPoint(10, 10)));
    QTest::keyClick(left, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(left, Qt::Key_Right);
    QTest::keyClick(left, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_TRUE(overlay->isOpen());
    EXPECT_EQ(overlay->taken().size(), 2u);
    ASSERT_TRUE(left->stripRect());
    QTest::keyClick(left, Qt::Key_Backspace);
    EXPECT_EQ(overlay->taken().size(), 1u);
    click(left, logicalOf(left, QPoint(20, 30)), Qt::ShiftModifier);
    moveTo(left, logicalOf(left, QPoint(5, 6)));
    QTest::keyClick(left, Qt::Key_Return);
    EXPECT_FALSE(overlay->isOpen());
    ASSERT_EQ(all.count(), 1);
    const auto colours = all.at(0).at(0).value<std::vector<PackedColour>>();
    const std::vector<PackedColour> expected{packed(expectedAt("Left", {10, 10})),
                                             packed(expectedAt("Left", {20, 30})),
                                             packed(expectedAt("Left", {5, 6}))};
    EXPECT_EQ(colours, expected);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<PackedColour>(), expected.back());

    // The strip's "Save as Palette…" ends the pick with the colours added, for a palette.
    overlay = std::make_unique<PickOverlay>();
    QSignalSpy palette(overlay.get(), &PickOverlay::paletteRequested);
    open();
    OverlayScreen *right = screenNamed("Right");
    moveTo(right, logicalOf(right, QPoint(30, 30)));
    QTest::keyClick(right, Qt::Key_Return, Qt::ShiftModifier);
    const auto save = right->saveButtonRect();
    ASSERT_TRUE(save);
    EXPECT_EQ(OverlayScreen::saveButtonText(), QString::fromUtf8("Save as Palette…"));
    press(right, QPointF(save->center()), Qt::LeftButton);
    ASSERT_EQ(palette.count(), 1);
    EXPECT_EQ(palette.at(0).at(0).value<std::vector<PackedColour>>(),
              std::vector<PackedColour>{packed(expectedAt("Right", {30, 30}))});
    EXPECT_FALSE(overlay->isOpen());

    // Escape gives up every colour taken.
    overlay = std::make_unique<PickOverlay>();
    QSignalSpy none(overlay.get(), &PickOverlay::pickedAll);
    QSignalSpy cancelled(overlay.get(), &PickOverlay::cancelled);
    open();
    QTest::keyClick(overlay->activeScreen(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(overlay->activeScreen(), Qt::Key_Escape);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(cancelled.count(), 1);
}

// E: the picture the palette is made of, as shown, with none of the marks drawn over it.
TEST_F(PickOverlayTest, ETakesThePictureOfTheMonitorOrOfTheRectangleBeingDragged)
{
    open();
    OverlayScreen *left = screenNamed("Left");
    QSignalSpy taken(overlay.get(), &PickOverlay::screenTaken);
    moveTo(left, logicalOf(left, QPoint(40, 40)));
    QApplication::processEvents();
    QTest::keyClick(left, Qt::Key_E);
    ASSERT_EQ(taken.count(), 1);
    EXPECT_FALSE(overlay->isOpen());
    const QImage monitor = taken.at(0).at(0).value<QImage>();
    ASSERT_EQ(monitor.size(), QSize(400, 300));
    int wrong = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            wrong += (monitor.pixel(x, y) | 0xff000000u) != expectedAt("Left", QPoint(x, y));
    EXPECT_EQ(wrong, 0) << "the cross-hair, the loupe or the hint went into the picture";

    overlay = std::make_unique<PickOverlay>();
    QSignalSpy part(overlay.get(), &PickOverlay::screenTaken);
    open();
    OverlayScreen *right = screenNamed("Right");
    press(right, logicalOf(right, QPoint(20, 20)), Qt::LeftButton);
    moveTo(right, logicalOf(right, QPoint(60, 40)), Qt::LeftButton);
    QTest::keyClick(right, Qt::Key_E);
    ASSERT_EQ(part.count(), 1);
    const QImage dragged = part.at(0).at(0).value<QImage>();
    ASSERT_EQ(dragged.size(), QSize(41, 21));
    EXPECT_EQ(dragged.pixel(0, 0) | 0xff000000u, expectedAt("Right", QPoint(20, 20)));
    EXPECT_EQ(dragged.pixel(40, 20) | 0xff000000u, expectedAt("Right", QPoint(60, 40)));
}

} // namespace

// A screen reader meets the overlay as an image named for what it is, which tells the colour
// and pixel read and its keys as it takes the keyboard, and says both again under the arrows;
// held down, the arrows are said fewer times than pressed, the last one always; at the
// monitor's edge, where nothing moves, nothing is said.
TEST_F(PickOverlayTest, TheArrowsSayTheColourAndThePixelAsTheViewerDoes)
{
    testsupport::SpokenFocus spoken;
    open();
    OverlayScreen *right = screenNamed("Right");
    moveTo(right, QPointF(10.25, 20.75)); // device 20, 41
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(right);
    EXPECT_EQ(face->role(), QAccessible::Graphic);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Pick a colour from the screen"));
    const QString at20 = hexName(packed(codeOf(820, 41))) + QStringLiteral(", x 20, y 41");
    EXPECT_TRUE(face->text(QAccessible::Description).startsWith(at20 + QStringLiteral(". Click")))
        << face->text(QAccessible::Description).toStdString();

    right->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(right));
    right->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), right);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(right, Qt::Key_Right);
    const QString at28 = hexName(packed(codeOf(828, 41))) + QStringLiteral(", x 28, y 41");
    ASSERT_TRUE(testsupport::SpokenFocus::waitFor(at28))
        << spoken.said().join(u'|').toStdString() << " focus "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none");
    const auto moves =
        std::count_if(spoken.said().begin(), spoken.said().end(),
                      [](const QString &s) { return s.contains(QStringLiteral(", x ")); });
    EXPECT_LT(moves, 8) << spoken.said().join(u'|').toStdString();
    EXPECT_TRUE(face->text(QAccessible::Description).startsWith(at28));

    right->setReadPoint(QPoint(0, 41));
    QTest::qWait(forms::kSpeechIntervalMs + 50);
    spoken.said().clear();
    QTest::keyClick(right, Qt::Key_Left);
    QTest::qWait(forms::kSpeechIntervalMs + 50);
    EXPECT_TRUE(spoken.said().isEmpty()) << spoken.said().join(u'|').toStdString();
}
