// SPDX-License-Identifier: MIT
// A palette of 10,000 colours read from each format a user imports, and stored: the work of
// one import, without the process around it (bench/palette_import.sh times that).
#include "csscolours.h"
#include "gimppalette.h"
#include "palettestore.h"
#include "swatchexchange.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace prismal::palette;

namespace {

Palette tenThousand()
{
    Palette p{"Ten thousand", 16, "", {}};
    for (int i = 0; i < 10'000; ++i)
        p.entries.push_back({static_cast<std::uint8_t>(i % 256),
                             static_cast<std::uint8_t>((i / 256) % 256),
                             static_cast<std::uint8_t>((i * 7) % 256),
                             "Colour number " + std::to_string(i), false});
    return p;
}

void readEach(benchmark::State &state, ReadResult (*read)(std::string_view, std::string_view),
              const std::string &bytes)
{
    for (auto _ : state) {
        ReadResult r = read(bytes, "bench");
        benchmark::DoNotOptimize(r.palette->entries.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_ReadGimpPalette10k(benchmark::State &state)
{
    readEach(state, readGimpPalette, writeGimpPalette(tenThousand()));
}
BENCHMARK(BM_ReadGimpPalette10k)->Unit(benchmark::kMillisecond);

void BM_ReadSwatchExchange10k(benchmark::State &state)
{
    readEach(
        state,
        [](std::string_view bytes, std::string_view name) {
            return readSwatchExchange(bytes, name);
        },
        writeSwatchExchange(tenThousand()));
}
BENCHMARK(BM_ReadSwatchExchange10k)->Unit(benchmark::kMillisecond);

void BM_ReadCssColours10k(benchmark::State &state)
{
    readEach(
        state,
        [](std::string_view bytes, std::string_view name) { return readCssColours(bytes, name); },
        writeCssProperties(tenThousand()));
}
BENCHMARK(BM_ReadCssColours10k)->Unit(benchmark::kMillisecond);

// The CSS export of colours that all share one name, which each need a number of their own:
// linear in the number of colours, as for distinct names (the accepted maximum is 100,000).
void BM_WriteCssSharedNames(benchmark::State &state)
{
    Palette p{"Shared", {}, "", {}};
    for (std::int64_t i = 0; i < state.range(0); ++i)
        p.entries.push_back({1, 2, 3, "c", false});
    for (auto _ : state)
        benchmark::DoNotOptimize(writeCssProperties(p).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteCssSharedNames)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Read and stored, into a store that already holds ten other palettes of this size.
void BM_ImportIntoStore10k(benchmark::State &state)
{
    QTemporaryDir dir;
    PaletteStore store(dir.path());
    const Palette p = tenThousand();
    for (int i = 0; i < 10; ++i)
        store.add(p);
    const std::string bytes = writeSwatchExchange(p);
    for (auto _ : state) {
        ReadResult r = readSwatchExchange(bytes, "bench.ase");
        const PaletteStore::Saved saved = store.add(std::move(*r.palette));
        state.PauseTiming();
        store.remove(saved.name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportIntoStore10k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
