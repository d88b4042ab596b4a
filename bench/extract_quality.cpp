// SPDX-License-Identifier: MIT
// How well a palette stands for an image: the mean ΔE OK from each opaque pixel to the nearest
// colour of the palette, for Prismal's extraction and for a median-cut quantiser with the same
// number of colours (the method common image tools use). The median cut is given its better
// variant per image: boxes split by the most pixels, or by the widest range.
// Usage: extract_quality K IMAGE...; prints one line per image and the means.
#include "colourspaces.h"
#include "imagepalette.h"
#include "paletteextraction.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

using prismal::colour::Triple;

namespace {

using Pixel = std::array<int, 3>;

std::vector<Pixel> medianCut(std::vector<Pixel> pixels, std::size_t colours, bool byRange)
{
    struct Box
    {
        std::size_t begin, end;
    };
    const auto extent = [&pixels](const Box &box, int &channel) {
        int widest = -1;
        for (int c = 0; c < 3; ++c) {
            int low = 255, high = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                low = std::min(low, pixels[i][static_cast<std::size_t>(c)]);
                high = std::max(high, pixels[i][static_cast<std::size_t>(c)]);
            }
            if (high - low > widest) {
                widest = high - low;
                channel = c;
            }
        }
        return widest;
    };
    std::vector<Box> boxes{{0, pixels.size()}};
    while (boxes.size() < colours) {
        std::size_t chosen = boxes.size();
        double best = 0;
        int channel = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            int c = 0;
            const int range = extent(boxes[b], c);
            if (range <= 0 || boxes[b].end - boxes[b].begin < 2)
                continue;
            const double score = byRange ? range : double(boxes[b].end - boxes[b].begin);
            if (score > best) {
                best = score;
                chosen = b;
                channel = c;
            }
        }
        if (chosen == boxes.size())
            break;
        const Box box = boxes[chosen];
        const std::size_t middle = box.begin + (box.end - box.begin) / 2;
        const auto c = static_cast<std::size_t>(channel);
        std::nth_element(pixels.begin() + static_cast<std::ptrdiff_t>(box.begin),
                         pixels.begin() + static_cast<std::ptrdiff_t>(middle),
                         pixels.begin() + static_cast<std::ptrdiff_t>(box.end),
                         [c](const Pixel &a, const Pixel &b) { return a[c] < b[c]; });
        boxes[chosen] = {box.begin, middle};
        boxes.push_back({middle, box.end});
    }
    std::vector<Pixel> palette;
    for (const Box &box : boxes) {
        std::array<double, 3> sum{};
        for (std::size_t i = box.begin; i < box.end; ++i)
            for (std::size_t c = 0; c < 3; ++c)
                sum[c] += pixels[i][c];
        const double n = double(box.end - box.begin);
        palette.push_back({static_cast<int>(std::lround(sum[0] / n)),
                           static_cast<int>(std::lround(sum[1] / n)),
                           static_cast<int>(std::lround(sum[2] / n))});
    }
    return palette;
}

Triple labOf(const Pixel &p)
{
    return prismal::colour::oklabOfBytes({p[0], p[1], p[2]});
}

// The mean over the pixels of the distance to the nearest palette colour, each distinct colour
// measured once.
double meanDistance(const std::unordered_map<std::uint32_t, std::size_t> &counts,
                    const std::vector<Pixel> &palette, std::size_t total)
{
    std::vector<Triple> labs;
    for (const Pixel &p : palette)
        labs.push_back(labOf(p));
    double sum = 0;
    for (const auto &[rgb, count] : counts) {
        const Triple lab = labOf({int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff)});
        double nearest = 1e9;
        for (const Triple &colour : labs)
            nearest = std::min(nearest, prismal::colour::deltaEOk(lab, colour));
        sum += nearest * double(count);
    }
    return sum / double(total);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fputs("usage: extract_quality K IMAGE...\n", stderr);
        return 2;
    }
    const int colours = std::atoi(argv[1]);
    double oursTotal = 0, cutTotal = 0;
    int images = 0, better = 0;
    std::printf("%-48s %11s %9s %9s %9s\n", "image", "size", "Prismal", "mediancut", "ms");
    for (int i = 2; i < argc; ++i) {
        const auto read = prismal::imagefile::readImage(QString::fromLocal8Bit(argv[i]));
        if (!read.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(read.error));
            continue;
        }
        const QImage image = read.image.convertToFormat(QImage::Format_ARGB32);
        const std::span<const std::uint32_t> all(
            reinterpret_cast<const std::uint32_t *>(image.constBits()),
            std::size_t(image.width()) * std::size_t(image.height()));
        QElapsedTimer clock;
        clock.start();
        const auto extraction = prismal::extract::extractPalette(all, colours);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        std::vector<Pixel> ours, opaque;
        for (const auto &swatch : extraction.swatches)
            ours.push_back({swatch.colour.red, swatch.colour.green, swatch.colour.blue});
        std::unordered_map<std::uint32_t, std::size_t> counts;
        for (const std::uint32_t pixel : all)
            if ((pixel >> 24) >= 128) {
                opaque.push_back(
                    {int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff)});
                ++counts[pixel & 0xffffffu];
            }
        if (opaque.empty())
            continue;
        const double mine = meanDistance(counts, ours, opaque.size());
        const auto cut = std::min(
            meanDistance(counts, medianCut(opaque, std::size_t(colours), false), opaque.size()),
            meanDistance(counts, medianCut(opaque, std::size_t(colours), true), opaque.size()));
        std::string name = argv[i];
        if (name.size() > 48)
            name = "…" + name.substr(name.size() - 47);
        std::printf("%-48s %5dx%-5d %9.4f %9.4f %9.1f\n", name.c_str(), image.width(),
                    image.height(), mine, cut, ms);
        oursTotal += mine;
        cutTotal += cut;
        ++images;
        better += mine <= cut ? 1 : 0;
    }
    if (images == 0)
        return 1;
    std::printf(
        "mean ΔE OK over %d images, K = %d: Prismal %.4f, median cut %.4f; Prismal no worse "
        "on %d of %d\n",
        images, colours, oursTotal / images, cutTotal / images, better, images);
    return 0;
}
