// SPDX-License-Identifier: MIT
// A history of 1,000 colours read from its file and shown in the Colours window: the JSON
// parsed into the model, and the window built, laid out and painted with every swatch. Run on
// the offscreen platform, so no X server is needed and the display's own cost is left out.
#include "colourlist.h"
#include "colourswindow.h"
#include "historyfile.h"
#include "paletteformat.h"
#include "palettepanel.h"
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

// A GIMP palette of 10,000 colours imported from its file in the open window and shown.
void BM_PaletteImportedAndShown(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.gpl"));
    {
        palette::Palette big;
        big.name = "Big";
        for (int i = 0; i < 10000; ++i)
            big.entries.push_back({static_cast<std::uint8_t>(i % 256),
                                   static_cast<std::uint8_t>(i / 256), 77,
                                   "Colour " + std::to_string(i), false});
        const std::string bytes = palette::writePalette(big, palette::PaletteFormat::Gpl);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
            state.SkipWithError("the palette file could not be written");
            return;
        }
    }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString store = dir.filePath(QStringLiteral("store%1").arg(run++));
        Session session{HistoryFile(dir.filePath(QStringLiteral("h.json"))),
                        palette::PaletteStore(store)};
        auto *window = new ColoursWindow(session);
        window->show();
        QApplication::processEvents();
        state.ResumeTiming();
        const bool imported = window->palettePanel()->importFile(file);
        QApplication::processEvents();
        state.PauseTiming();
        const int shown = window->palettePanel()->colourList()->count();
        delete window;
        state.ResumeTiming();
        if (!imported || shown != 10000) {
            state.SkipWithError("the palette was not imported and shown whole");
            break;
        }
    }
}
BENCHMARK(BM_PaletteImportedAndShown)->Unit(benchmark::kMillisecond);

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
