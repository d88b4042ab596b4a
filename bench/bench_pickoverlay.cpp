// SPDX-License-Identifier: MIT
// One pointer move over the pick overlay on a 3840 x 2160 monitor (offscreen): the read point
// moved, and the cross-hair, the loupe and the hint repainted where they were and where they
// are. The pointer sweeps the monitor in one-pixel steps. Once reading the pixel alone, once
// averaging 31 x 31 device pixels (the loupe's mean and outline with it).
#include "overlayscreen.h"
#include "paintwatch.h"
#include "pickoverlay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <string>

using namespace prismal;

namespace {

using bench::PaintWatch;

void BM_OverlayPointerMove(benchmark::State &state)
{
    QImage desktop(3840, 2160, QImage::Format_RGB32);
    for (int y = 0; y < desktop.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(desktop.scanLine(y));
        for (int x = 0; x < desktop.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    PickOverlay overlay;
    overlay.showCapture(platform::CaptureResult::captured(desktop));
    OverlayScreen *screen = overlay.activeScreen();
    if (!screen || !QTest::qWaitForWindowExposed(screen)) {
        state.SkipWithError("the overlay was never shown");
        return;
    }
    for (int i = 0; i < state.range(0); ++i)
        QTest::keyClick(screen, Qt::Key_BracketRight);
    if (overlay.sampleSide() != (state.range(0) == 0 ? 1 : 31)) {
        state.SkipWithError("the sample size did not follow the keys");
        return;
    }
    PaintWatch watch;
    screen->installEventFilter(&watch);
    int step = 0;
    for (auto _ : state) {
        const QPointF at(200 + step % 3400, 300 + (step / 7) % 1600);
        ++step;
        watch.painted = false;
        QElapsedTimer clock;
        clock.start();
        QMouseEvent move(QEvent::MouseMove, at, at, screen->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &move);
        while (!watch.painted && clock.elapsed() < 1000)
            QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!watch.painted || !screen->loupeRect()) {
            state.SkipWithError("the loupe was not shown and painted");
            break;
        }
    }
    state.SetLabel(QGuiApplication::platformName().toStdString() + ", 3840 x 2160 monitor, " +
                   std::to_string(overlay.sampleSide()) + " x " +
                   std::to_string(overlay.sampleSide()));
}
BENCHMARK(BM_OverlayPointerMove)
    ->Arg(0)
    ->Arg(6)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PRISMAL_UHD_SCREEN);
    QApplication app(argc, argv);
    // The sample size the keys choose goes to settings of this run's own.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
