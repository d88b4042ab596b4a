// SPDX-License-Identifier: MIT
#include "contrastlevels.h"

#include "contrast.h"

#include <algorithm>

namespace prismal::contrast {

namespace {

// In the order of Level.
constexpr std::array<LevelInfo, kLevelCount> kLevels{{
    {Level::AA, "aa", "aa", "AA normal text", "AA", "SC 1.4.3", 4.5},
    {Level::AAA, "aaa", "aaa", "AAA normal text", "AAA", "SC 1.4.6", 7.0},
    {Level::AALarge, "aa-large", "aa_large", "AA large text", "AA large", "SC 1.4.3", 3.0},
    {Level::AAALarge, "aaa-large", "aaa_large", "AAA large text", "AAA large", "SC 1.4.6", 4.5},
    {Level::UI, "ui", "ui", "UI components and graphics", "UI", "SC 1.4.11", 3.0},
}};

} // namespace

const std::array<LevelInfo, kLevelCount> &levels()
{
    return kLevels;
}

const LevelInfo &infoOf(Level level)
{
    return kLevels[static_cast<std::size_t>(level)];
}

std::optional<Level> levelNamed(std::string_view name)
{
    const auto found = std::find_if(kLevels.begin(), kLevels.end(),
                                    [name](const LevelInfo &info) { return info.name == name; });
    if (found == kLevels.end())
        return std::nullopt;
    return found->level;
}

std::string levelNames()
{
    std::string out;
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        if (i > 0)
            out += i + 1 == kLevels.size() ? " or " : ", ";
        out += kLevels[i].name;
    }
    return out;
}

bool reaches(double ratio, Level level)
{
    return ratio >= infoOf(level).threshold;
}

Judgement judge(Rgb text, Rgb background)
{
    Judgement out;
    out.ratio = contrastRatio(PackColour(text.red, text.green, text.blue),
                              PackColour(background.red, background.green, background.blue));
    for (const LevelInfo &info : kLevels)
        out.passes[static_cast<std::size_t>(info.level)] = reaches(out.ratio, info.level);
    return out;
}

std::string ratioText(double ratio)
{
    return formatRatio(ratio, 2);
}

std::string preciseRatioText(double ratio)
{
    return formatRatio(ratio, 4);
}

std::string thresholdText(double threshold)
{
    // Whole thresholds as "7:1", the halves as "4.5:1".
    return formatRatio(threshold,
                       threshold == static_cast<double>(static_cast<int>(threshold)) ? 0 : 1);
}

} // namespace prismal::contrast
