// SPDX-License-Identifier: MIT
#include "schemefill.h"

#include "contrast.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace prismal::compose {

namespace {

PackedColour packed(Rgb c)
{
    return PackColour(c);
}

} // namespace

SchemeFill fillPageScheme(const std::array<Rgb, kSchemeColours> &colours)
{
    std::array<std::size_t, kSchemeColours> order{};
    std::iota(order.begin(), order.end(), std::size_t{0});
    SchemeFill best;
    double bestSum = -1.0;
    bool first = true;
    do {
        const PackedColour background = packed(colours[order[0]]);
        double least = 21.0;
        double sum = 0.0;
        bool everyAA = true;
        for (std::size_t i = 1; i < kSchemeColours; ++i) {
            const double ratio = contrastRatio(packed(colours[order[i]]), background);
            least = std::min(least, ratio);
            sum += ratio;
            everyAA = everyAA && contrastVerdict(ratio) >= ContrastVerdict::AA;
        }
        if (first || std::tuple(everyAA, least, sum) >
                         std::tuple(best.everyPairAA, best.leastRatio, bestSum)) {
            first = false;
            for (std::size_t i = 0; i < kSchemeColours; ++i)
                best.colours[i] = colours[order[i]];
            best.leastRatio = least;
            best.everyPairAA = everyAA;
            bestSum = sum;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

} // namespace prismal::compose
