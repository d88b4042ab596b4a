// SPDX-License-Identifier: MIT
#include "harmony.h"

#include <algorithm>

namespace prismal::compose {

namespace {

constexpr std::array<RuleInfo, kRuleCount> kRules{{
    {Rule::Complementary, "complementary", "Complementary"},
    {Rule::Analogous, "analogous", "Analogous"},
    {Rule::SplitComplementary, "split-complementary", "Split complementary"},
    {Rule::Triadic, "triadic", "Triadic"},
    {Rule::Tetradic, "tetradic", "Tetradic (square)"},
    {Rule::Compound, "compound", "Compound"},
    {Rule::Monochromatic, "monochromatic", "Monochromatic"},
    {Rule::Shades, "shades", "Shades"},
}};

// One swatch as a turn of the base's hue and a step of its lightness.
struct Turn
{
    double hue;       // degrees added to the base's hue
    double lightness; // OKLCH lightness added to the base's (before the ends are kept)
};

// The lightness step between the lighter and darker partners of a rule with fewer than five
// hues: far enough apart to tell at a glance, near enough to keep the family.
constexpr double kPartnerStep = 0.15;
// Monochromatic steps: five of these span 0.48 of lightness, which fits anywhere in 0 to 1.
constexpr double kMonoStep = 0.12;

// The rules' turns after the base, which is always first and untouched.
std::array<Turn, kHarmonySize - 1> turnsOf(Rule rule, double lightness)
{
    // Rules of two or three hues fill their five swatches with a lighter and a darker base;
    // near an end of the lightness range both go the way there is room.
    const double lighter = lightness + kPartnerStep <= 1.0 ? kPartnerStep : -2 * kPartnerStep;
    const double darker = lightness - kPartnerStep >= 0.0 ? -kPartnerStep : 2 * kPartnerStep;
    switch (rule) {
    case Rule::Complementary:
        return {{{180, 0}, {0, lighter}, {0, darker}, {180, lighter}}};
    case Rule::Analogous:
        return {{{-60, 0}, {-30, 0}, {30, 0}, {60, 0}}};
    case Rule::SplitComplementary:
        return {{{150, 0}, {-150, 0}, {0, lighter}, {0, darker}}};
    case Rule::Triadic:
        return {{{120, 0}, {240, 0}, {0, lighter}, {0, darker}}};
    case Rule::Tetradic:
        return {{{90, 0}, {180, 0}, {270, 0}, {0, lighter}}};
    case Rule::Compound:
        // The base and a neighbour against the complement and its two split neighbours.
        return {{{30, 0}, {150, 0}, {180, 0}, {210, 0}}};
    case Rule::Monochromatic:
    case Rule::Shades:
        break;
    }
    return {};
}

} // namespace

const std::array<RuleInfo, kRuleCount> &rules()
{
    return kRules;
}

const RuleInfo &infoOf(Rule rule)
{
    return kRules[static_cast<std::size_t>(rule)];
}

std::optional<Rule> ruleNamed(std::string_view name)
{
    return rowNamed(kRules, name, &RuleInfo::rule);
}

std::string ruleNames()
{
    return namesOf(kRules);
}

Harmony harmony(Rule rule, Rgb base)
{
    const Triple lch = oklchOf(base);
    Harmony result;
    result.rule = rule;
    result.grey = lch[1] < kGreyChroma;
    result.swatches.push_back({base, lch, false, true});

    const auto add = [&](double lightness, double chroma, double hue) {
        result.swatches.push_back(
            swatchOfOklch({std::clamp(lightness, 0.0, 1.0), chroma, colour::normalisedHue(hue)}));
    };
    if (rule == Rule::Monochromatic) {
        // Five evenly spaced lightnesses with the base among them, as near the middle as the
        // range allows; the others in the order they lie, lightest first.
        std::size_t index = 2;
        const auto above = [&](std::size_t i) { return static_cast<double>(i) * kMonoStep; };
        while (index > 0 && lch[0] + above(index) > 1.0) {
            --index;
        }
        while (index < kHarmonySize - 1 && lch[0] - above(kHarmonySize - 1 - index) < 0.0) {
            ++index;
        }
        for (std::size_t i = 0; i < kHarmonySize; ++i) {
            if (i != index) {
                add(lch[0] + (static_cast<double>(index) - static_cast<double>(i)) * kMonoStep,
                    lch[1], lch[2]);
            }
        }
    } else if (rule == Rule::Shades) {
        // The base mixed towards black in OKLab: lightness and chroma shrink together.
        for (std::size_t k = 1; k < kHarmonySize; ++k) {
            const double keep = 1.0 - static_cast<double>(k) / kHarmonySize;
            add(lch[0] * keep, lch[1] * keep, lch[2]);
        }
    } else {
        for (const Turn &turn : turnsOf(rule, lch[0])) {
            add(lch[0] + turn.lightness, lch[1], lch[2] + turn.hue);
        }
    }
    return result;
}

} // namespace prismal::compose
