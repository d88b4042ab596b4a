// SPDX-License-Identifier: MIT
// Every suggestion for a pair (each level it fails, both sides, both methods), as the Contrast
// window and `prismal --contrast --suggest` compute them, on pairs near and far from passing.
#include "suggestions.h"

#include <benchmark/benchmark.h>

using namespace prismal;
using namespace prismal::contrast;

namespace {

struct Pair
{
    Rgb text, background;
};

constexpr Pair kPairs[] = {
    {{0x77, 0x77, 0x77}, {255, 255, 255}},    // just short of AA
    {{0x80, 0x80, 0x80}, {0x80, 0x80, 0x80}}, // equal: fails everything
    {{255, 0, 0}, {0, 0, 255}},
    {{0x33, 0x66, 0xCC}, {0x66, 0x99, 0xFF}},
    {{0x20, 0x20, 0x20}, {0, 0, 0}},
    {{0x2E, 0x8B, 0x57}, {0x80, 0x40, 0x90}},
};

void BM_AllSuggestions(benchmark::State &state)
{
    const Pair &pair = kPairs[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(suggest(pair.text, pair.background));
}
BENCHMARK(BM_AllSuggestions)->DenseRange(0, std::size(kPairs) - 1)->Unit(benchmark::kMillisecond);

void BM_Judge(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(judge({0x77, 0x77, 0x77}, {255, 255, 255}));
}
BENCHMARK(BM_Judge);

} // namespace

BENCHMARK_MAIN();
