// SPDX-License-Identifier: MIT
// The notations' hot path: one colour text read, converted and printed in every notation, as
// --convert --format all and the Copy As menu do it; and the parts alone.
#include "csscolour.h"
#include "notation.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace prismal;
using namespace prismal::formats;

namespace {

void BM_ParseAndFormatEveryNotation(benchmark::State &state)
{
    const char *texts[] = {"oklch(72.22% 0.24407 142.44)", "#0AC805", "hsl(118.5 95.1% 40.2%)",
                           "lab(70.51 -65.54 67)"};
    std::size_t i = 0;
    for (auto _ : state) {
        const CssParse parsed = parseCssColour(texts[i++ % std::size(texts)]);
        std::size_t length = 0;
        for (const NotationInfo &info : notations())
            length += formatAs(info.notation, parsed.colour->rgb).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_ParseAndFormatEveryNotation);

void BM_ParseOutOfGamut(benchmark::State &state)
{
    for (auto _ : state) {
        const CssParse parsed = parseCssColour("oklch(70% 0.4 140)");
        benchmark::DoNotOptimize(parsed.colour->rgb.red);
    }
}
BENCHMARK(BM_ParseOutOfGamut);

// One colour text read, converted and printed as css-hex: what --convert does for each line.
void parseConvertFormat(benchmark::State &state, const std::vector<std::string> &texts)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const CssParse parsed = parseCssColour(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(formatAs(Notation::CssHex, parsed.colour->rgb));
    }
}

void BM_Css4Forms(benchmark::State &state)
{
    parseConvertFormat(state, {"rgb(10 200 5)", "hsl(118.5 95.1% 40.2%)", "hwb(120 30% 50%)",
                               "lab(70.51 -65.54 67)", "oklch(72.22% 0.24407 142.44)",
                               "color(display-p3 0.35755 0.77265 0.23004)",
                               "color(rec2020 0.5 0.6 0.1)", "rgb(calc(255 / 2) 0 0)"});
}
BENCHMARK(BM_Css4Forms);

void BM_ColourMixAndRelative(benchmark::State &state)
{
    parseConvertFormat(
        state, {"color-mix(in oklch, #0AC805 30%, white)", "color-mix(in srgb, red, blue)",
                "color-mix(in lch longer hue, peru 40%, palegoldenrod)",
                "oklch(from #0AC805 calc(l + 0.1) c h)", "rgb(from red r calc(g + 20) b / 0.5)",
                "color(from red display-p3 r g b)"});
}
BENCHMARK(BM_ColourMixAndRelative);

void BM_FormatOne(benchmark::State &state)
{
    const auto notation = static_cast<Notation>(state.range(0));
    state.SetLabel(std::string(infoOf(notation).name));
    int v = 0;
    for (auto _ : state) {
        v = (v + 7919) & 0xFFFFFF;
        benchmark::DoNotOptimize(formatAs(notation, {v & 0xFF, (v >> 8) & 0xFF, v >> 16}));
    }
}
BENCHMARK(BM_FormatOne)->DenseRange(0, static_cast<int>(Notation::SwiftUi));

} // namespace

BENCHMARK_MAIN();
