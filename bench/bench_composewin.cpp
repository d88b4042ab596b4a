// SPDX-License-Identifier: MIT
// The Compose window following the current colour as a slider moves it: one settled change of
// the field set, the row made again by the window's rule and its swatches shown anew, and then
// painted too. Offscreen, without an X server.
#include "composerow.h"
#include "frmcompose.h"
#include "session.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace prismal;

namespace {

int choiceIndex(RowKind kind)
{
    const std::vector<RowChoice> &choices = rowChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].kind == kind)
            return static_cast<int>(i);
    return 0;
}

// state.range(0): the rule chooser's entry, a harmony (the first), the scale or a blend;
// state.range(1): 1 to paint the window each time as well, as the event loop would.
void BM_WindowFollowsASliderMove(benchmark::State &state)
{
    QTemporaryDir dir;
    Session session(HistoryFile(dir.filePath(QStringLiteral("h.json"))),
                    palette::PaletteStore(dir.filePath(QStringLiteral("palettes"))));
    FrmCompose window(session, {});
    window.chooseRule(static_cast<int>(state.range(0)));
    window.show();
    QApplication::processEvents();
    int red = 0;
    for (auto _ : state) {
        red = (red + 1) % 256;
        session.fields().applyColour(red, 100, 50, ColourSource::Slider);
        if (state.range(1) != 0)
            window.repaint();
    }
    if (window.base() != PackColour(red, 100, 50))
        state.SkipWithError("the window did not follow");
    state.SetLabel(rowChoices()[static_cast<std::size_t>(state.range(0))].caption.toStdString());
}
BENCHMARK(BM_WindowFollowsASliderMove)
    ->ArgsProduct({{0, choiceIndex(RowKind::Scale), choiceIndex(RowKind::Blend)}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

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
