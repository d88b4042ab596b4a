// SPDX-License-Identifier: MIT
// For every one of the 16,777,216 colours and every notation but the nearest name: the printed
// text reads back as the same 8-bit colour, unmapped and opaque. Split across the machine's cores.
#include "codeliteral.h"
#include "notation.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace prismal;
using namespace prismal::formats;

namespace {

constexpr Notation kReadBack[] = {
    Notation::CssRgb,    Notation::CssHex, Notation::CssHexLower, Notation::Hsl,
    Notation::Hsv,       Notation::Hwb,    Notation::Lab,         Notation::Lch,
    Notation::Oklab,     Notation::Oklch,  Notation::ColorSrgb,   Notation::ColorSrgbLinear,
    Notation::DisplayP3, Notation::A98Rgb, Notation::ProphotoRgb, Notation::Rec2020,
    Notation::XyzD50,    Notation::XyzD65, Notation::Qt,          Notation::Android,
    Notation::Swift,     Notation::SwiftUi};

struct Tally
{
    long failures = 0;
    std::string first;
};

void checkBlues(int blueBegin, int blueEnd, int stride, std::vector<Tally> &tallies)
{
    int step = 0;
    for (int b = blueBegin; b < blueEnd; ++b)
        for (int g = 0; g < 256; ++g)
            for (int r = 0; r < 256; ++r) {
                if (stride > 1 && (step++ % stride) != 0)
                    continue;
                const Rgb colour{r, g, b};
                for (std::size_t n = 0; n < std::size(kReadBack); ++n) {
                    const std::string text = formatAs(kReadBack[n], colour);
                    const CssParse back = parseColourText(text);
                    if (back.colour && back.colour->rgb == colour && !back.colour->mapped &&
                        back.colour->alpha == 1.0)
                        continue;
                    Tally &t = tallies[n];
                    if (t.failures++ == 0) {
                        t.first = std::to_string(r) + "," + std::to_string(g) + "," +
                                  std::to_string(b) + " -> " + text;
                        if (back.colour)
                            t.first += " -> " + formatAs(Notation::CssRgb, back.colour->rgb);
                    }
                }
            }
}

} // namespace

TEST(RoundTrip, EveryColourReadsBackInEveryNotation)
{
    // The sanitizer build samples every 13th colour (PRISMAL_EXHAUSTIVE_STRIDE); the normal
    // build checks them all.
    int stride = 1;
    if (const char *s = std::getenv("PRISMAL_EXHAUSTIVE_STRIDE"))
        stride = std::max(1, std::atoi(s));
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    std::vector<std::vector<Tally>> tallies(static_cast<std::size_t>(threads),
                                            std::vector<Tally>(std::size(kReadBack)));
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&tallies, t, threads, stride] {
            checkBlues(256 * t / threads, 256 * (t + 1) / threads, stride,
                       tallies[static_cast<std::size_t>(t)]);
        });
    for (std::thread &w : workers)
        w.join();
    for (std::size_t n = 0; n < std::size(kReadBack); ++n) {
        long failures = 0;
        std::string first;
        for (const auto &perThread : tallies) {
            failures += perThread[n].failures;
            if (first.empty())
                first = perThread[n].first;
        }
        EXPECT_EQ(failures, 0) << infoOf(kReadBack[n]).name << ": first " << first;
    }
}
