// SPDX-License-Identifier: MIT
// Colours made from a colour: every harmony, the scale, a 64-step blend in each space, and a
// 10,000-colour palette written as design tokens and read back.
#include "blend.h"
#include "harmony.h"
#include "paletteformat.h"
#include "scale.h"
#include "tokensreader.h"

#include <benchmark/benchmark.h>

using namespace prismal;

namespace {

void harmonyOfEachRule(benchmark::State &state)
{
    const auto rule = static_cast<compose::Rule>(state.range(0));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compose::harmony(rule, {200, 40 + (i++ & 127), 90}));
    }
    state.SetLabel(std::string(compose::infoOf(rule).name));
}
BENCHMARK(harmonyOfEachRule)->DenseRange(0, compose::kRuleCount - 1);

void scaleOfAColour(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(compose::scale({43, 127, 155 + (i++ & 63)}));
}
BENCHMARK(scaleOfAColour);

void blendOf64Steps(benchmark::State &state)
{
    const compose::BlendSpaceInfo &space =
        compose::blendSpaces()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(compose::blend({255, 0, 0}, {0, 90, 255}, 64, space.space));
    state.SetLabel(std::string(space.name));
}
BENCHMARK(blendOf64Steps)->DenseRange(0, 4);

palette::Palette tenThousand()
{
    palette::Palette p{"Big", std::nullopt, "", {}};
    for (int i = 0; i < 10'000; ++i)
        p.entries.push_back(palette::PaletteEntry::of({i & 255, (i >> 8) & 255, (i * 7) & 255},
                                                      "colour " + std::to_string(i % 5000)));
    return p;
}

void tokensOf10000Colours(benchmark::State &state)
{
    const palette::Palette p = tenThousand();
    for (auto _ : state)
        benchmark::DoNotOptimize(palette::writePalette(p, palette::PaletteFormat::Tokens));
}
BENCHMARK(tokensOf10000Colours)->Unit(benchmark::kMillisecond);

void tokensFileOf10000ColoursRead(benchmark::State &state)
{
    const std::string file = palette::writePalette(tenThousand(), palette::PaletteFormat::Tokens);
    for (auto _ : state)
        benchmark::DoNotOptimize(palette::readDesignTokens(file, "big.tokens.json"));
}
BENCHMARK(tokensFileOf10000ColoursRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
