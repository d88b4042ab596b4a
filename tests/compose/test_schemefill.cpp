// SPDX-License-Identifier: MIT
// Five colours as a page scheme, against a search of every assignment written out here: the
// fill passes AA on every pair whenever some assignment does, and none has a stronger
// weakest pair.
#include "harmony.h"
#include "luminance.h"
#include "scale.h"
#include "schemefill.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace prismal;
using namespace prismal::compose;

namespace {

struct Best
{
    bool anyAA = false;
    double leastOfPassing = 0.0; // the strongest weakest pair among those that pass
    double leastOfAll = 0.0;
};

Best search(std::array<Rgb, 5> colours)
{
    Best best;
    std::array<std::size_t, 5> idx{0, 1, 2, 3, 4};
    do {
        double least = 100.0;
        for (std::size_t i = 1; i < 5; ++i)
            least = std::min(least, colour::contrastRatio(colours[idx[i]], colours[idx[0]]));
        best.leastOfAll = std::max(best.leastOfAll, least);
        if (least >= 4.5) {
            best.anyAA = true;
            best.leastOfPassing = std::max(best.leastOfPassing, least);
        }
    } while (std::next_permutation(idx.begin(), idx.end()));
    return best;
}

std::array<Rgb, 5> fiveOf(const std::vector<Swatch> &swatches)
{
    std::array<Rgb, 5> out{};
    for (std::size_t i = 0; i < 5; ++i)
        out[i] = swatches[i].colour;
    return out;
}

} // namespace

TEST(SchemeFill, TheBestAssignmentOfEveryHarmonyAndAFewHandPicked)
{
    std::vector<std::array<Rgb, 5>> cases{
        {{{255, 255, 255}, {0, 0, 238}, {0, 0, 0}, {85, 26, 139}, {238, 0, 0}}}, // the web's
        {{{128, 128, 128}, {120, 120, 120}, {130, 130, 130}, {140, 140, 140}, {110, 110, 110}}},
        {{{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {255, 255, 255}}},
    };
    for (const Rgb base : {Rgb{51, 102, 204}, Rgb{250, 200, 20}, Rgb{20, 60, 30}})
        for (const RuleInfo &rule : rules())
            cases.push_back(fiveOf(harmony(rule.rule, base).swatches));
    for (const auto &colours : cases) {
        const SchemeFill fill = fillPageScheme(colours);
        const Best best = search(colours);
        // The fill is the colours, rearranged.
        auto given = colours;
        auto used = fill.colours;
        const auto byValue = [](Rgb a, Rgb b) {
            return std::tie(a.red, a.green, a.blue) < std::tie(b.red, b.green, b.blue);
        };
        std::sort(given.begin(), given.end(), byValue);
        std::sort(used.begin(), used.end(), byValue);
        EXPECT_EQ(given, used);
        double least = 100.0;
        for (std::size_t i = 1; i < 5; ++i)
            least = std::min(least, colour::contrastRatio(fill.colours[i], fill.colours[0]));
        EXPECT_DOUBLE_EQ(fill.leastRatio, least);
        EXPECT_EQ(fill.everyPairAA, best.anyAA);
        EXPECT_DOUBLE_EQ(least, best.anyAA ? best.leastOfPassing : best.leastOfAll);
    }
    // The web's own colours: white behind, every other colour on it.
    const SchemeFill web = fillPageScheme(cases[0]);
    EXPECT_EQ(web.colours[0], (Rgb{255, 255, 255}));
    EXPECT_TRUE(web.everyPairAA);
    EXPECT_FALSE(fillPageScheme(cases[1]).everyPairAA);
}
