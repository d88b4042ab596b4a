// SPDX-License-Identifier: MIT
// Print colour: converting the current colour once a profile's transforms are built, what the
// first use costs (looking through the profile folders and building the transforms), and the
// Print Colour window following a slider move. On Ghostscript's default CMYK profile, offscreen.
#include "fieldset.h"
#include "frmprintcolour.h"
#include "printcoloursession.h"
#include "printconverter.h"
#include "profilecatalogue.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace prismal;
using namespace prismal::print;

namespace {

const std::filesystem::path kProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// Steps of 37 visit all 256 values before repeating.
int nextValue(int value)
{
    return (value + 37) % 256;
}

void BM_ConvertCurrentColour(benchmark::State &state)
{
    const IccProfile::Opened opened = IccProfile::fromFile(kProfile);
    if (!opened.profile) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const auto converter = PrintConverter::create(opened.profile).converter;
    const auto intent = static_cast<Intent>(state.range(0));
    int red = 0;
    for (auto _ : state) {
        red = nextValue(red);
        benchmark::DoNotOptimize(converter->convert({red, 200, 5}, intent));
    }
    state.SetLabel(std::string(intentName(intent)));
}
BENCHMARK(BM_ConvertCurrentColour)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_FirstUse(benchmark::State &state)
{
    for (auto _ : state) {
        const ProfileCatalogue catalogue =
            ProfileCatalogue::scan(ProfileCatalogue::standardFolders());
        const auto profile = catalogue.defaultProfile();
        if (!profile) {
            state.SkipWithError("no CMYK printer profile installed");
            return;
        }
        benchmark::DoNotOptimize(PrintConverter::create(profile));
    }
}
BENCHMARK(BM_FirstUse)->Unit(benchmark::kMillisecond);

// A slider move as the main window hands it to the field set (its cascade converts and tells
// every observer), with the Print Colour window open and following and repainted. Against the
// same move with no window, the difference is what following costs.
void BM_SliderMove(benchmark::State &state)
{
    const bool withWindow = state.range(0) != 0;
    FieldSet fields;
    fields.load();
    PrintColourSession session;
    session.setFolders({kProfile.parent_path()});
    std::unique_ptr<FrmPrintColour> window;
    if (withWindow) {
        window = std::make_unique<FrmPrintColour>(session, fields);
        fields.addObserver([&window](Field field) {
            if (field == Field::txtCOLOR)
                window->followColour();
        });
        window->show();
        QApplication::processEvents();
        if (!window->result()) {
            state.SkipWithError("no CMYK printer profile");
            return;
        }
    }
    int red = 0;
    for (auto _ : state) {
        red = nextValue(red);
        fields.setValue(Field::vscRed, red);
        // The window's repaint as well, as the screen would show it.
        QApplication::processEvents();
    }
    state.SetLabel(withWindow ? "Print Colour window following" : "no window");
}
BENCHMARK(BM_SliderMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
