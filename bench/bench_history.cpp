// SPDX-License-Identifier: MIT
// A history of 1,000 colours read from its file and shown in the Colours window: the JSON
// parsed into the model, and the window built, laid out and painted with every swatch. Run on
// the offscreen platform, so no X server is needed and the display's own cost is left out.
#include "colourlist.h"
#include "colourswindow.h"
#include "historyfile.h"
#include "session.h"
#include "settings.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace prismal;

namespace {

// A colour for each of 1,000 entries, all different.
QByteArray distinctThousand()
{
    History history(History::kMaxCapacity);
    for (int i = 0; i < 1000; ++i)
        history.add(PackColour(i % 256, i / 256, 128), ColourSource::Picker, 1766595600000 + i);
    return HistoryFile::toJson(history);
}

void BM_HistoryParsed(benchmark::State &state)
{
    const QByteArray json = distinctThousand();
    for (auto _ : state) {
        auto history = HistoryFile::fromJson(json, History::kMaxCapacity, nullptr);
        benchmark::DoNotOptimize(history);
        if (!history || history->entries().size() != 1000)
            state.SkipWithError("the history did not read whole");
    }
}
BENCHMARK(BM_HistoryParsed)->Unit(benchmark::kMillisecond);

// From the file on disk to the window painted with its 1,000 swatches.
void BM_HistoryLoadedAndShown(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(distinctThousand()) < 0) {
            state.SkipWithError("the history file could not be written");
            return;
        }
    }
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    Settings::setValue(Setting::HistoryLength, History::kMaxCapacity);
    for (auto _ : state) {
        Session session{HistoryFile(path)};
        session.history().setSaveDelay(3600000);
        auto *window = new ColoursWindow(session);
        window->show();
        QApplication::processEvents();
        if (window->historyList()->count() != 1000) {
            state.SkipWithError("the window did not show the whole history");
            delete window;
            break;
        }
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryLoadedAndShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's remembered geometry must not come from, or go to, the user's settings.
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
