// SPDX-License-Identifier: MIT
// The picker's return from a capture: from the end of the capture wait to the picker shown
// again with the capture painted in its viewer. That is the grab, the clipboard's round trip,
// the viewer's conversion of the image, the window shown again and the viewer painted.
//
// Under an X server (bench/picker_wait.sh starts one, with a full-screen xterm 1280 x 1024 to
// capture) the real X11 capture runs; on a Wayland desktop (bench/picker_portal.sh) the capture
// through the screenshot portal; on the offscreen platform a dummy capture hands over a
// 1280 x 1024 image instead. The wait itself is set to zero; its cost is measured apart.
#include "capture.h"
#include "capturewait.h"
#include "dummycapture.h"
#include "fieldset.h"
#include "frmscreen.h"
#include "paintwatch.h"
#include "picturebox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace prismal;

namespace {

using bench::PaintWatch;

void BM_CaptureToPickerShown(benchmark::State &state)
{
    platform::setCaptureWaitForTesting(std::chrono::milliseconds(0));
    const bool offscreen = QGuiApplication::platformName() == QStringLiteral("offscreen");
    if (offscreen) {
        QImage image(1280, 1024, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 5));
        platform::setWindowCaptureForTesting(std::make_unique<platform::DummyCapture>(image));
    }

    FieldSet fields;
    fields.load();
    auto *picker = new FrmScreen(fields);
    picker->show();
    if (!QTest::qWaitForWindowExposed(picker)) {
        state.SkipWithError("the picker was never shown");
        return;
    }
    PaintWatch watch;
    picker->viewer()->installEventFilter(&watch);

    qint64 pixels = 0;
    for (auto _ : state) {
        if (!offscreen) {
            // A pause as a user's would be: Qt 6.4's Wayland client can crash when a window is
            // hidden while its last frame is still under way (a race in its event thread).
            QElapsedTimer settle;
            settle.start();
            while (settle.elapsed() < 100)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        watch.painted = false;
        QElapsedTimer clock;
        clock.start();
        picker->cmdActWin_Click();
        // The window is shown again; its viewer is painted once the window system exposes it.
        while (!watch.painted && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!watch.painted) {
            state.SkipWithError("the viewer was not painted within 5 s");
            break;
        }
        const QImage &shown = picker->viewer()->picture();
        pixels = static_cast<qint64>(shown.width()) * shown.height();
    }
    // The capture's size, to show that a whole screen's worth was captured each time.
    state.counters["captured_px"] = static_cast<double>(pixels);
    const bool wayland = QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
    state.SetLabel(offscreen ? "offscreen, dummy capture"
                   : wayland ? "Wayland, screenshot portal"
                             : "X11 capture");
    delete picker;
    platform::setWindowCaptureForTesting(nullptr);
}
BENCHMARK(BM_CaptureToPickerShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// A picker showing a 3840 x 2160 capture, offscreen, for the viewer's own costs below.
struct LargeCapture
{
    FieldSet fields;
    FrmScreen *picker = nullptr;
    PaintWatch watch;
    bool exposed = false;

    LargeCapture()
    {
        platform::setCaptureWaitForTesting(std::chrono::milliseconds(0));
        QImage image(3840, 2160, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
        }
        platform::setWindowCaptureForTesting(std::make_unique<platform::DummyCapture>(image));
        fields.load();
        picker = new FrmScreen(fields);
        picker->show();
        exposed = QTest::qWaitForWindowExposed(picker);
        picker->cmdActWin_Click();
        QCoreApplication::processEvents();
        picker->viewer()->installEventFilter(&watch);
    }
    ~LargeCapture()
    {
        delete picker;
        platform::setWindowCaptureForTesting(nullptr);
    }
    LargeCapture(const LargeCapture &) = delete;
    LargeCapture &operator=(const LargeCapture &) = delete;

    // Delivers the event to the viewer and waits for the repaint it asks for; the time taken.
    double deliver(QEvent &event)
    {
        watch.painted = false;
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::sendEvent(picker->viewer(), &event);
        while (!watch.painted && clock.elapsed() < 1000)
            QCoreApplication::processEvents();
        return static_cast<double>(clock.nsecsElapsed()) / 1e9;
    }
};

// One pointer movement over the capture: the hover read, the loupe moved and both its old and
// its new place repainted. The pointer sweeps the viewer in one-pixel steps.
void BM_PointerMoveWithLoupe(benchmark::State &state)
{
    LargeCapture large;
    PictureBox *viewer = large.picker->viewer();
    viewer->setPanOffset(QPoint(1800, 1000)); // somewhere in the middle of the capture
    const QPoint origin = viewer->contentsRect().topLeft();
    const QSize inside = viewer->insideSize();
    int step = 0;
    for (auto _ : state) {
        const QPoint at = origin + QPoint(10 + step % (inside.width() - 20),
                                          10 + (step / 7) % (inside.height() - 20));
        ++step;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewer->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        state.SetIterationTime(large.deliver(move));
        if (!large.watch.painted || !viewer->loupeRect()) {
            state.SkipWithError("the loupe was not shown and painted");
            break;
        }
    }
    state.SetLabel(QGuiApplication::platformName().toStdString() + ", 3840 x 2160 capture");
}
BENCHMARK(BM_PointerMoveWithLoupe)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One notch of the wheel over the capture: the pan and the whole viewer repainted.
void BM_PanStep(benchmark::State &state)
{
    LargeCapture large;
    PictureBox *viewer = large.picker->viewer();
    const QPointF at = QPointF(viewer->contentsRect().topLeft()) + QPointF(30, 30);
    int notch = -120;
    for (auto _ : state) {
        // Down most of the way, then back up, and so on: every notch pans.
        const int y = viewer->panOffset().y();
        if (y >= 1800)
            notch = 120;
        else if (y <= 0)
            notch = -120;
        QWheelEvent wheel(at, viewer->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        state.SetIterationTime(large.deliver(wheel));
        if (viewer->panOffset().y() == y) {
            state.SkipWithError("the wheel did not pan");
            break;
        }
    }
    state.SetLabel(QGuiApplication::platformName().toStdString() + ", 3840 x 2160 capture");
}
BENCHMARK(BM_PanStep)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
