// SPDX-License-Identifier: MIT
// Picking by keyboard, and hover and pick exact to the device pixel at every scale (this file
// runs again at QT_SCALE_FACTOR 1.5 and 2, see CMakeLists.txt).
#include "fieldset.h"
#include "pickerfixture.h"

#include <QTest>
#include <QWindow>

using namespace prismal;

namespace {

// Every pixel its own colour: red and green from the position, blue marks odd columns.
QImage distinct(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x % 256, y % 256, 40 + (x / 256) * 50));
    return image;
}

class KeyboardPickTest : public PickerTest
{
protected:
    FrmScreen *pickerShowing(const QImage &image)
    {
        FrmScreen *picker = pickerWith(image);
        picker->viewer()->setFocus();
        return picker;
    }

    static void press(FrmScreen *picker, Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(picker->viewer(), key);
    }

    static void expectPicked(FrmScreen *picker, const QColor &colour)
    {
        EXPECT_EQ(picker->selectedSwatch()->backColor(), colour);
    }
};

TEST_F(KeyboardPickTest, ArrowsMoveTheReadPointOnePixelAndEnterOrSpacePicksThere)
{
    const QImage image = distinct(80, 60);
    FrmScreen *picker = pickerShowing(image);
    EXPECT_EQ(picker->viewer()->readPoint(), QPoint(0, 0));

    // Enter at once picks the top-left pixel.
    press(picker, Qt::Key_Return);
    expectPicked(picker, image.pixelColor(0, 0));

    press(picker, Qt::Key_Right, 3);
    press(picker, Qt::Key_Down, 2);
    EXPECT_EQ(picker->viewer()->readPoint(), QPoint(3, 2));
    EXPECT_EQ(picker->hoverSwatch()->backColor(), image.pixelColor(3, 2)); // follows as a hover
    expectPicked(picker, image.pixelColor(0, 0));                          // no pick yet
    press(picker, Qt::Key_Space);
    expectPicked(picker, image.pixelColor(3, 2));
    EXPECT_EQ(main->fields().text(Field::txtHEXLast), "#030228");

    press(picker, Qt::Key_Left);
    press(picker, Qt::Key_Up);
    press(picker, Qt::Key_Enter); // the keypad's
    expectPicked(picker, image.pixelColor(2, 1));
}

TEST_F(KeyboardPickTest, TheReadPointStartsWherethePointerWasAndStaysInsideTheViewer)
{
    const QImage image = distinct(80, 60);
    FrmScreen *picker = pickerShowing(image);
    PictureBox *viewer = picker->viewer();
    const qreal ratio = viewer->devicePixelRatioF();
    QWindow *window = picker->windowHandle();
    const QPointF local =
        QPointF(viewer->mapTo(picker, viewer->contentsRect().topLeft() + QPoint(10, 7)));
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                        QEvent::MouseMove, Qt::NoModifier, 0);
    QCoreApplication::processEvents();
    const QPoint under = viewer->readPoint();
    // The device pixel under the pointer (at 1.5 a logical pixel starts within a device one).
    EXPECT_LE((QPointF(under) - QPointF(10, 7) * ratio).manhattanLength(), 2.0);
    EXPECT_EQ(picker->hoverSwatch()->backColor(), image.pixelColor(under));
    press(picker, Qt::Key_Right);
    EXPECT_EQ(picker->hoverSwatch()->backColor(), image.pixelColor(under + QPoint(1, 0)));

    // At the picture's edges the read point stays on its edge pixels.
    press(picker, Qt::Key_Up, 20);
    press(picker, Qt::Key_Left, 30);
    EXPECT_EQ(viewer->readPoint(), QPoint(0, 0));
    press(picker, Qt::Key_Down, image.height() + 5);
    EXPECT_EQ(viewer->readPoint().y(), image.height() - 1);
    press(picker, Qt::Key_Return);
    const QColor bottomLeft = image.pixelColor(0, image.height() - 1);
    expectPicked(picker, bottomLeft);

    // Enter with a modifier is left to the window (Shift+Enter picks nothing).
    press(picker, Qt::Key_Up, image.height());
    QTest::keyClick(viewer, Qt::Key_Return, Qt::ShiftModifier);
    expectPicked(picker, bottomLeft);
}

// The device pixel the window shows at a point of the screen, and the colour read there by a
// pointer that Qt delivers as a real one (through the window, at sub-pixel positions).
TEST_F(KeyboardPickTest, HoverAndDoubleClickReadExactlyTheShownPixelAtEveryDevicePixel)
{
    const QImage image = distinct(300, 40);
    FrmScreen *picker = pickerShowing(image);
    PictureBox *viewer = picker->viewer();
    QWindow *window = picker->windowHandle();
    ASSERT_NE(window, nullptr);
    const qreal ratio = window->devicePixelRatio();

    // What the window shows, device pixel for device pixel.
    const QImage shownWindow = picker->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shownWindow.width(), qRound(picker->width() * ratio));
    const QPointF insideLogical = QPointF(viewer->mapTo(picker, viewer->contentsRect().topLeft()));
    const QPoint firstDevice = (insideLogical * ratio).toPoint();

    // The picture starts on a device pixel and is shown one pixel to one.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(shownWindow.pixelColor(firstDevice + QPoint(x, y)), image.pixelColor(x, y))
                << x << "," << y;

    int wrong = 0, checked = 0;
    for (int dy = 0; dy < 6; ++dy) {
        for (int dx = 0; dx < 36; ++dx) {
            const QPoint device = firstDevice + QPoint(dx, dy);
            // Anywhere within the device pixel: near its corner and its middle.
            for (const double within : {0.1, 0.5, 0.9}) {
                const QPointF local = (QPointF(device) + QPointF(within, within)) / ratio;
                qt_handleMouseEvent(window, local, window->mapToGlobal(local), Qt::NoButton,
                                    Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, 0);
                QCoreApplication::processEvents();
                const QColor read = picker->hoverSwatch()->backColor();
                ++checked;
                if (read != shownWindow.pixelColor(device)) {
                    ++wrong;
                    ADD_FAILURE() << "device pixel " << dx << "," << dy << " (+" << within
                                  << ") shows "
                                  << shownWindow.pixelColor(device).name().toStdString()
                                  << ", reads " << read.name().toStdString();
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << checked;

    // A double-click picks the pixel under it, without a movement before it.
    const QPoint target = firstDevice + QPoint(7, 3);
    const QPointF local = (QPointF(target) + QPointF(0.5, 0.5)) / ratio;
    const QPointF global = window->mapToGlobal(local);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                        Qt::NoModifier, 1000);
    for (int i = 0; i < 2; ++i) {
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, 1010 + 40 * i);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, 1020 + 40 * i);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->selectedSwatch()->backColor(), image.pixelColor(7, 3));
}

} // namespace
