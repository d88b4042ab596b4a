// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whether a text colour reads on its background, judged by the success criteria of the Web
// Content Accessibility Guidelines 2.2 that set a contrast ratio. Toolkit-free.
namespace prismal::contrast {

// Also update kLevels in contrastlevels.cpp, which the command line, the JSON and the window
// read.
enum class Level
{
    AA,       // normal text, SC 1.4.3
    AAA,      // normal text, SC 1.4.6
    AALarge,  // large text, SC 1.4.3
    AAALarge, // large text, SC 1.4.6
    UI        // user-interface components and graphical objects, SC 1.4.11
};
inline constexpr std::size_t kLevelCount = 5;

struct LevelInfo
{
    Level level;
    std::string_view name;      // on the command line: "aa", "aa-large"
    std::string_view key;       // in JSON: "aa", "aa_large"
    std::string_view caption;   // "AA normal text"
    std::string_view brief;     // "AA", "AA large": what a suggestion's button says it passes
    std::string_view criterion; // "SC 1.4.3"
    double threshold;           // the least ratio that passes
};

const std::array<LevelInfo, kLevelCount> &levels();
const LevelInfo &infoOf(Level level);
std::optional<Level> levelNamed(std::string_view name);

// "aa, aaa, aa-large, aaa-large or ui", for messages.
std::string levelNames();

struct Judgement
{
    double ratio = 1.0; // unrounded
    std::array<bool, kLevelCount> passes{};

    bool passesLevel(Level level) const { return passes[static_cast<std::size_t>(level)]; }
};

// By the unrounded ratio: 4.4999 fails AA however it is shown.
bool reaches(double ratio, Level level);
Judgement judge(Rgb text, Rgb background);

// The ratio as the badges show it: cut, never rounded up, to two decimals ("4.49:1"); the
// long form gives four.
std::string ratioText(double ratio);
std::string preciseRatioText(double ratio);

// "7:1", "4.5:1": a threshold as the guidelines write it.
std::string thresholdText(double threshold);

} // namespace prismal::contrast
