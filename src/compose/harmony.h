// SPDX-License-Identifier: MIT
#pragma once

#include "composed.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Colours that go with a colour, by turning its hue in OKLCH at constant lightness and chroma
// (or stepping its lightness at the same hue), each brought into sRGB by CSS gamut mapping.
namespace prismal::compose {

enum class Rule
{
    Complementary,
    Analogous,
    SplitComplementary,
    Triadic,
    Tetradic,
    Compound,
    Monochromatic,
    Shades,
};
inline constexpr std::size_t kRuleCount = 8;
inline constexpr std::size_t kHarmonySize = 5;

struct RuleInfo
{
    Rule rule;
    std::string_view name;    // on the command line: "split-complementary"
    std::string_view caption; // in the window: "Split complementary"
};

const std::array<RuleInfo, kRuleCount> &rules();
const RuleInfo &infoOf(Rule rule);
std::optional<Rule> ruleNamed(std::string_view name);
// "complementary, analogous, ... or shades", for messages.
std::string ruleNames();

struct Harmony
{
    Rule rule = Rule::Complementary;
    std::vector<Swatch> swatches; // kHarmonySize of them, the base first and exactly itself
    bool grey = false;            // the base has no hue: its turns are greys of its lightness
};

Harmony harmony(Rule rule, Rgb base);

} // namespace prismal::compose
