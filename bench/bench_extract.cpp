// SPDX-License-Identifier: MIT
// The palette of a 3840 x 2160 image, K = 8: the clustering alone over pixels in memory, and
// the whole of paletteOfImage as the windows and the command line run it.
#include "imagepalette.h"
#include "paletteextraction.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

// Something like a photograph: broad gradients of several hues with fine noise over them, so
// that every bin of the clustering has pixels.
QImage photoLike()
{
    QImage image(3840, 2160, QImage::Format_RGB32);
    std::uint32_t noise = 1;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = static_cast<int>(noise >> 28) - 8;
            const int band = (x / 640 + y / 540) % 4;
            line[x] = qRgb(std::clamp(40 + band * 50 + x / 40 + n, 0, 255),
                           std::clamp(200 - band * 40 + y / 30 + n, 0, 255),
                           std::clamp(90 + (x + y) / 60 + n, 0, 255));
        }
    }
    return image;
}

void BM_ExtractUhd(benchmark::State &state)
{
    const QImage image = photoLike();
    for (auto _ : state) {
        const auto result =
            prismal::imagefile::paletteOfImage(image, prismal::extract::kDefaultColours, {});
        benchmark::DoNotOptimize(result.swatches.data());
        if (result.swatches.empty())
            state.SkipWithError("no colours");
    }
    state.SetLabel("3840 x 2160, K = 8");
}
BENCHMARK(BM_ExtractUhd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
