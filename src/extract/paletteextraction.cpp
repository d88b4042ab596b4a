// SPDX-License-Identifier: MIT
#include "paletteextraction.h"

#include "colourspaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace prismal::extract {

namespace {

using colour::Triple;

// Bits kept of each channel to gather pixels before clustering: 262144 bins hold any image in
// 8 MiB, and the clustering then runs over bins, not pixels. Each bin keeps the
// sum of its pixels, so its colour is their exact mean, not the bin's middle.
constexpr int kBinBits = 6;
constexpr std::size_t kBins = std::size_t{1} << (3 * kBinBits);
constexpr int kMostRounds = 64;

struct Bin
{
    std::uint64_t count = 0;
    std::array<std::uint64_t, 3> sums{};
};

// A weighted point of the clustering: the mean colour of a bin's pixels, in OKLab.
struct Point
{
    Triple lab;
    double weight = 0.0;
};

struct Cluster
{
    Triple centre;
    double weight = 0.0;
};

double squaredDistance(const Triple &a, const Triple &b)
{
    const double d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

Rgb rgbOf(std::uint32_t pixel)
{
    return {static_cast<std::int32_t>((pixel >> 16) & 0xff),
            static_cast<std::int32_t>((pixel >> 8) & 0xff),
            static_cast<std::int32_t>(pixel & 0xff)};
}

bool transparentPixel(std::uint32_t pixel)
{
    return (pixel >> 24) < 128;
}

std::size_t nearest(const Triple &lab, const std::vector<Cluster> &clusters)
{
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t c = 0; c < clusters.size(); ++c) {
        const double d = squaredDistance(lab, clusters[c].centre);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// The start: the heaviest point, then again and again the point that weighs most times its
// squared distance to the nearest centre so far (k-means++ with its random draw replaced by the
// largest). Ties go to the earlier bin, so the start is the image's own.
std::vector<Cluster> startingCentres(const std::vector<Point> &points, std::size_t wanted)
{
    std::vector<Cluster> centres;
    std::size_t first = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].weight > points[first].weight)
            first = i;
    centres.push_back({points[first].lab, 0.0});
    std::vector<double> distance(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        distance[i] = squaredDistance(points[i].lab, centres.back().centre);
    while (centres.size() < wanted) {
        std::size_t next = 0;
        double score = -1.0;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].weight * distance[i] > score) {
                score = points[i].weight * distance[i];
                next = i;
            }
        if (score <= 0.0)
            break; // every point is a centre already
        centres.push_back({points[next].lab, 0.0});
        for (std::size_t i = 0; i < points.size(); ++i)
            distance[i] =
                std::min(distance[i], squaredDistance(points[i].lab, centres.back().centre));
    }
    return centres;
}

// The other start: boxes of points cut in two, again and again, the box that spreads most (its
// weight times its variance along its widest axis) cut at its weighted median on that axis;
// each box's weighted mean a centre. Lloyd's rounds never make a start worse, so the better of
// the two starts' outcomes is at least as good as this cut alone.
std::vector<Cluster> cutCentres(std::vector<Point> points, std::size_t wanted)
{
    struct Box
    {
        std::size_t begin, end;
    };
    // The axis along which a box spreads most, and its weight times that variance.
    const auto spread = [&points](const Box &box, std::size_t &axis) {
        double weight = 0.0;
        Triple mean{0.0, 0.0, 0.0};
        for (std::size_t i = box.begin; i < box.end; ++i) {
            weight += points[i].weight;
            for (std::size_t k = 0; k < 3; ++k)
                mean[k] += points[i].lab[k] * points[i].weight;
        }
        Triple variance{0.0, 0.0, 0.0};
        for (std::size_t i = box.begin; i < box.end; ++i)
            for (std::size_t k = 0; k < 3; ++k) {
                const double d = points[i].lab[k] - mean[k] / weight;
                variance[k] += d * d * points[i].weight;
            }
        axis = static_cast<std::size_t>(std::max_element(variance.begin(), variance.end()) -
                                        variance.begin());
        return variance[axis];
    };
    std::vector<Box> boxes{{0, points.size()}};
    while (boxes.size() < wanted) {
        std::size_t chosen = boxes.size(), axis = 0;
        double widest = 0.0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            std::size_t along = 0;
            const double s = boxes[b].end - boxes[b].begin > 1 ? spread(boxes[b], along) : 0.0;
            if (s > widest) {
                widest = s;
                chosen = b;
                axis = along;
            }
        }
        if (chosen == boxes.size())
            break; // every box is one point
        const Box box = boxes[chosen];
        const auto first = points.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = points.begin() + static_cast<std::ptrdiff_t>(box.end);
        // Sorted with the bins' order breaking ties, so that the cut is the image's alone.
        std::stable_sort(first, last, [axis](const Point &a, const Point &b) {
            return a.lab[axis] < b.lab[axis];
        });
        double total = 0.0;
        for (auto it = first; it != last; ++it)
            total += it->weight;
        double below = 0.0;
        std::size_t middle = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            below += points[i].weight;
            middle = i + 1;
            if (below >= total / 2)
                break;
        }
        boxes[chosen] = {box.begin, middle};
        boxes.push_back({middle, box.end});
    }
    std::vector<Cluster> centres;
    for (const Box &box : boxes) {
        Cluster centre{{0.0, 0.0, 0.0}, 0.0};
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (std::size_t k = 0; k < 3; ++k)
                centre.centre[k] += points[i].lab[k] * points[i].weight;
            centre.weight += points[i].weight;
        }
        for (double &v : centre.centre)
            v /= centre.weight;
        centres.push_back({centre.centre, 0.0});
    }
    return centres;
}

// The weighted sum of squared distances from each point to its nearest centre.
double squaredError(const std::vector<Point> &points, const std::vector<Cluster> &clusters)
{
    double sum = 0.0;
    for (const Point &point : points)
        sum += point.weight *
               squaredDistance(point.lab, clusters[nearest(point.lab, clusters)].centre);
    return sum;
}

// Lloyd's rounds until no point changes cluster; a cluster left without points is dropped.
std::vector<Cluster> clustered(const std::vector<Point> &points, std::vector<Cluster> clusters)
{
    std::vector<std::size_t> owner(points.size(), std::numeric_limits<std::size_t>::max());
    for (int round = 0; round < kMostRounds; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::size_t c = nearest(points[i].lab, clusters);
            moved = moved || c != owner[i];
            owner[i] = c;
        }
        std::vector<Cluster> next(clusters.size(), Cluster{{0.0, 0.0, 0.0}, 0.0});
        for (std::size_t i = 0; i < points.size(); ++i) {
            Cluster &to = next[owner[i]];
            for (std::size_t k = 0; k < 3; ++k)
                to.centre[k] += points[i].lab[k] * points[i].weight;
            to.weight += points[i].weight;
        }
        for (Cluster &cluster : next)
            if (cluster.weight > 0.0)
                for (double &v : cluster.centre)
                    v /= cluster.weight;
        clusters = std::move(next);
        if (!moved)
            break;
    }
    std::erase_if(clusters, [](const Cluster &cluster) { return cluster.weight <= 0.0; });
    return clusters;
}

// Clusters closer than kMergeDistance become one, at their weighted mean, closest pair first.
void mergeNear(std::vector<Cluster> &clusters)
{
    const double limit = kMergeDistance * kMergeDistance;
    for (;;) {
        double closest = limit;
        std::size_t a = 0, b = 0;
        for (std::size_t i = 0; i < clusters.size(); ++i)
            for (std::size_t j = i + 1; j < clusters.size(); ++j) {
                const double d = squaredDistance(clusters[i].centre, clusters[j].centre);
                if (d < closest) {
                    closest = d;
                    a = i;
                    b = j;
                }
            }
        if (closest >= limit)
            return;
        Cluster &into = clusters[a];
        const Cluster &from = clusters[b];
        const double weight = into.weight + from.weight;
        for (std::size_t k = 0; k < 3; ++k)
            into.centre[k] = (into.centre[k] * into.weight + from.centre[k] * from.weight) / weight;
        into.weight = weight;
        clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(b));
    }
}

// The distinct colours of the image with their counts, while there are no more than `most`.
bool fewColours(std::span<const std::uint32_t> pixels, std::size_t most,
                std::vector<std::pair<std::uint32_t, std::uint64_t>> &found)
{
    std::uint32_t last = 0;
    std::size_t lastIndex = std::numeric_limits<std::size_t>::max();
    for (const std::uint32_t pixel : pixels) {
        if (transparentPixel(pixel))
            continue;
        const std::uint32_t colour = pixel & 0xffffffu;
        if (lastIndex != std::numeric_limits<std::size_t>::max() && colour == last) {
            ++found[lastIndex].second;
            continue;
        }
        auto at = std::find_if(found.begin(), found.end(),
                               [colour](const auto &entry) { return entry.first == colour; });
        if (at == found.end()) {
            if (found.size() == most)
                return false;
            found.emplace_back(colour, 0);
            at = found.end() - 1;
        }
        ++at->second;
        last = colour;
        lastIndex = static_cast<std::size_t>(at - found.begin());
    }
    return true;
}

} // namespace

std::string coloursProblem(int colours)
{
    if (colours < kFewestColours || colours > kMostColours)
        return "the number of colours must be from " + std::to_string(kFewestColours) + " to " +
               std::to_string(kMostColours);
    return {};
}

Extraction extractPalette(std::span<const std::uint32_t> pixels, int colours)
{
    Extraction result;
    const auto wanted = static_cast<std::size_t>(std::clamp(colours, kFewestColours, kMostColours));
    for (const std::uint32_t pixel : pixels)
        if (transparentPixel(pixel))
            ++result.transparent;
    result.counted = pixels.size() - result.transparent;
    if (result.counted == 0)
        return result;
    const auto total = static_cast<double>(result.counted);

    std::vector<Cluster> clusters;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> distinct;
    distinct.reserve(wanted);
    if (fewColours(pixels, wanted, distinct)) {
        // Those colours themselves, none merged: the image has no others.
        for (const auto &[colour, count] : distinct)
            result.swatches.push_back({rgbOf(colour), static_cast<double>(count) / total});
    } else {
        std::vector<Bin> bins(kBins);
        constexpr int drop = 8 - kBinBits;
        for (const std::uint32_t pixel : pixels) {
            if (transparentPixel(pixel))
                continue;
            const Rgb rgb = rgbOf(pixel);
            const auto index = (static_cast<std::size_t>(rgb.red >> drop) << (2 * kBinBits)) |
                               (static_cast<std::size_t>(rgb.green >> drop) << kBinBits) |
                               static_cast<std::size_t>(rgb.blue >> drop);
            Bin &bin = bins[index];
            ++bin.count;
            bin.sums[0] += static_cast<std::uint64_t>(rgb.red);
            bin.sums[1] += static_cast<std::uint64_t>(rgb.green);
            bin.sums[2] += static_cast<std::uint64_t>(rgb.blue);
        }
        std::vector<Point> points;
        for (const Bin &bin : bins) {
            if (bin.count == 0)
                continue;
            const auto n = static_cast<double>(bin.count);
            const Triple srgb{static_cast<double>(bin.sums[0]) / n / 255.0,
                              static_cast<double>(bin.sums[1]) / n / 255.0,
                              static_cast<double>(bin.sums[2]) / n / 255.0};
            points.push_back({colour::oklabOfSrgb(srgb), n});
        }
        // Two starts, both the image's own; the outcome that stands for the image better.
        std::vector<Cluster> spread = clustered(points, startingCentres(points, wanted));
        std::vector<Cluster> cut = clustered(points, cutCentres(points, wanted));
        clusters = squaredError(points, cut) < squaredError(points, spread) ? std::move(cut)
                                                                            : std::move(spread);
        mergeNear(clusters);
        for (const Cluster &cluster : clusters)
            result.swatches.push_back(
                {colour::bytesOfSrgb(colour::srgbOfOklab(cluster.centre)), cluster.weight / total});
    }
    // Most of the image first; equal shares by their packed value, so that the order is the
    // image's alone.
    std::stable_sort(result.swatches.begin(), result.swatches.end(),
                     [](const Swatch &a, const Swatch &b) {
                         if (a.share != b.share)
                             return a.share > b.share;
                         return PackColour(a.colour.red, a.colour.green, a.colour.blue) >
                                PackColour(b.colour.red, b.colour.green, b.colour.blue);
                     });
    return result;
}

} // namespace prismal::extract
