// SPDX-License-Identifier: MIT
// The Contrast window following the current colour as a slider moves it: one settled change of
// the field set, and the window's ratio, verdicts, swatches and sample brought up to date (its
// suggestions wait for the event loop, once per burst). Offscreen, without an X server.
#include "frmcontrast.h"
#include "session.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace prismal;

namespace {

void BM_WindowFollowsASliderMove(benchmark::State &state)
{
    QTemporaryDir dir;
    Session session(HistoryFile(dir.filePath(QStringLiteral("h.json"))),
                    palette::PaletteStore(dir.filePath(QStringLiteral("palettes"))));
    FrmContrast window(session, {});
    window.findChild<QCheckBox *>(QStringLiteral("chkFollow"))->setChecked(true);
    window.show();
    QApplication::processEvents();
    int red = 0;
    for (auto _ : state) {
        red = (red + 1) % 256;
        session.fields().applyColour(red, 100, 50, ColourSource::Slider);
    }
    if (window.colour(contrast::Side::Text) != PackColour(red, 100, 50))
        state.SkipWithError("the window did not follow");
}
BENCHMARK(BM_WindowFollowsASliderMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
