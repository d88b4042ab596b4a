// SPDX-License-Identifier: MIT
// Properties that must hold for every one of the 16,777,216 colours, checked on the field set
// itself (cascades included), split across the machine's cores.
#include "fieldset.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace prismal;

namespace {

// Puts each colour through one field set and checks that the texts, sliders and swatch it yields
// are well formed and agree. The test cuts the blue values into one slice per thread; checkBlues
// walks a slice with all greens and reds and returns at its first failure, naming the colour. The
// threads share only the list of results, which is read after all have been joined.
bool isThreeDigits(const std::string &t)
{
    return t.size() == 3 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Returns the first failure found for the blue values in [blueBegin, blueEnd), or "".
std::string checkBlues(int blueBegin, int blueEnd, int stride)
{
    // Each slice has its own field set, so no locking is needed; it is reused from colour to
    // colour, so a value left over from the last one would show.
    FieldSet s;
    s.load();
    const Field cmyk[] = {Field::txtC, Field::txtM, Field::txtY, Field::txtK};
    int step = 0;
    for (int b = blueBegin; b < blueEnd; ++b)
        for (int g = 0; g < 256; ++g)
            for (int r = 0; r < 256; ++r) {
                // Counts from 0 in each slice: a stride of 13 checks its colours 0, 13, 26 and so
                // on.
                if (stride > 1 && (step++ % stride) != 0)
                    continue;
                const PackedColour packed = PackColour(r, g, b);
                if (SplitColour(packed) != Rgb{r, g, b})
                    return "split " + std::to_string(packed);
                s.applyPackedColour(packed);
                const std::string where =
                    std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
                for (const Field f : cmyk)
                    if (s.text(f).empty() || s.text(f).front() == '-')
                        return where + ": CMYK text " + s.text(f);
                if (s.text(Field::txtPANT).find('-') != std::string::npos)
                    return where + ": CMYK summary " + s.text(Field::txtPANT);
                const std::string &hex = s.text(Field::txtHEXLast);
                if (hex.size() != 7 || hex[0] != '#' ||
                    !std::all_of(hex.begin() + 1, hex.end(), isUpperHex))
                    return where + ": HEX summary " + hex;
                for (int c = 0; c < 3; ++c)
                    if (!isThreeDigits(s.text(FieldSet::rgbField(c))))
                        return where + ": RGB text " + s.text(FieldSet::rgbField(c));
                if (s.value(Field::vscRed) != r || s.value(Field::vscGreen) != g ||
                    s.value(Field::vscBlue) != b || s.colour(Field::txtCOLOR) != packed ||
                    s.colour(Field::Line2) != packed)
                    return where + ": sliders or swatch out of step";
            }
    return {};
}

TEST(Exhaustive, EveryColourConvertsToWellFormedTexts)
{
    // The sanitizer build samples every 13th colour (PRISMAL_EXHAUSTIVE_STRIDE); the normal
    // build checks them all.
    int stride = 1;
    // Text that is no number gives 0, which is raised to 1 and so checks everything.
    if (const char *s = std::getenv("PRISMAL_EXHAUSTIVE_STRIDE"))
        stride = std::max(1, std::atoi(s));
    // The core count may be reported as 0 when unknown; at least one thread must run.
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    std::vector<std::string> failures(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // Slices meet without gap or overlap: three threads get 0 to 85, 85 to 170 and 170 to 256,
        // each end excluded.
        const int begin = 256 * t / threads;
        const int end = 256 * (t + 1) / threads;
        workers.emplace_back([&failures, t, begin, end, stride] {
            failures[static_cast<std::size_t>(t)] = checkBlues(begin, end, stride);
        });
    }
    for (auto &w : workers)
        w.join();
    for (const auto &f : failures)
        EXPECT_EQ(f, "");
}

} // namespace
