// SPDX-License-Identifier: MIT
// The colour core's hot paths: one forward conversion, one slider move with its whole cascade,
// and a sweep over every colour on one core.
#include "fieldset.h"

#include <benchmark/benchmark.h>

using namespace prismal;

namespace {

FieldSet observedFieldSet(int &counter)
{
    FieldSet s;
    s.addObserver([&counter](Field) { ++counter; });
    s.load();
    return s;
}

void BM_ConvertRgb(benchmark::State &state)
{
    int changes = 0;
    FieldSet s = observedFieldSet(changes);
    s.applyColour(128, 64, 32);
    for (auto _ : state) {
        s.ConvertRgb();
        benchmark::DoNotOptimize(s.text(Field::txtPANT).data());
    }
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_ConvertRgb);

void BM_SliderMoveWithCascade(benchmark::State &state)
{
    int changes = 0;
    FieldSet s = observedFieldSet(changes);
    int value = 0;
    for (auto _ : state) {
        value = (value + 37) % 256;
        s.setValue(Field::vscRed, value);
        benchmark::DoNotOptimize(s.text(Field::txtHEXLast).data());
    }
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_SliderMoveWithCascade);

void BM_AllColoursOneCore(benchmark::State &state)
{
    int changes = 0;
    FieldSet s = observedFieldSet(changes);
    for (auto _ : state) {
        for (PackedColour c = 0; c <= kWhite; ++c)
            s.applyPackedColour(c);
        benchmark::DoNotOptimize(s.text(Field::txtPANT).data());
    }
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_AllColoursOneCore)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
