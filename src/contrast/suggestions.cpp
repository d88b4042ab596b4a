// SPDX-License-Identifier: MIT
#include "suggestions.h"

#include "colourspaces.h"
#include "contrast.h"
#include "gamutmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

namespace prismal::contrast {

namespace {

using colour::Triple;

PackedColour packed(Rgb c)
{
    return PackColour(c.red, c.green, c.blue);
}

// What bounds carry in their favour: far above the rounding of the few operations between
// a bound and the exact figure, far below any distance between two 8-bit colours.
constexpr double kMargin = 1e-9;

struct Tables
{
    // Each channel's share of relativeLuminance(), from that function itself: its sum of the
    // three shares is the same sum, operation for operation.
    std::array<std::array<double, 256>, 3> luminance{};
    // Each channel's share of the cone responses (a linear map of linear light).
    std::array<std::array<Triple, 256>, 3> lms{};
    // The linear map from cone-response roots to OKLab, by columns read off the map itself.
    std::array<Triple, 3> oklabOfRoots{};
};

const Tables &tables()
{
    static const Tables t = [] {
        Tables out;
        for (std::int32_t v = 0; v < 256; ++v) {
            const auto i = static_cast<std::size_t>(v);
            const std::array<Rgb, 3> alone{Rgb{v, 0, 0}, Rgb{0, v, 0}, Rgb{0, 0, v}};
            for (std::size_t c = 0; c < 3; ++c) {
                const Rgb &colour = alone[c];
                out.luminance[c][i] =
                    relativeLuminance(PackColour(colour.red, colour.green, colour.blue));
                out.lms[c][i] =
                    colour::lmsOfXyzD65(colour::xyzD65OfLinearSrgb(colour::linearOfBytes(colour)));
            }
        }
        for (std::size_t column = 0; column < 3; ++column) {
            Triple unit{0.0, 0.0, 0.0};
            unit[column] = 1.0;
            const Triple image = colour::oklabOfLmsRoots(unit);
            for (std::size_t row = 0; row < 3; ++row)
                out.oklabOfRoots[row][column] = image[row];
        }
        return out;
    }();
    return t;
}

using Byte3 = std::array<std::uint8_t, 3>;

double luminanceOf(const Tables &t, const Byte3 &c)
{
    return t.luminance[0][c[0]] + t.luminance[1][c[1]] + t.luminance[2][c[2]];
}

// contrastRatio() on two luminances.
double ratioOfLuminances(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb rgbOf(const Byte3 &c)
{
    return Rgb{c[0], c[1], c[2]};
}

Triple rootsOf(const Tables &t, const Byte3 &c)
{
    Triple roots{};
    for (std::size_t k = 0; k < 3; ++k)
        roots[k] = std::cbrt(t.lms[0][c[0]][k] + t.lms[1][c[1]][k] + t.lms[2][c[2]][k]);
    return roots;
}

// A box of 8-bit colours, both corners included.
struct Box
{
    Byte3 lo{};
    Byte3 hi{};
};

// The distance from `target` to the nearest point whose roots lie between `lo` and `hi`:
// OKLab is linear in the roots, so each component lies within the interval that the map's
// signs give.
double distanceToRoots(const Tables &t, const Triple &lo, const Triple &hi, const Triple &target)
{
    double sum = 0.0;
    for (std::size_t row = 0; row < 3; ++row) {
        double min = 0.0;
        double max = 0.0;
        for (std::size_t j = 0; j < 3; ++j) {
            const double m = t.oklabOfRoots[row][j];
            min += m * (m >= 0.0 ? lo[j] : hi[j]);
            max += m * (m >= 0.0 ? hi[j] : lo[j]);
        }
        const double gap = target[row] < min   ? min - target[row]
                           : target[row] > max ? target[row] - max
                                               : 0.0;
        sum += gap * gap;
    }
    return std::sqrt(sum);
}

// What a search asks of the colours it keeps: a luminance of at least `lighter` or at most
// `darker` (the two ways of reaching the ratio against the fixed colour).
struct Wanted
{
    double lighter;
    double darker;
};

// The least (or, with `most`, the greatest) of each cone response over the colours of the box
// whose luminance is at least (at most) `luminance`. Both are linear in the channels' shares
// of the luminance, so it is a knapsack: the cheapest share is spent first.
Triple responsesBeyond(const Tables &t, const Box &box, double luminance, bool most)
{
    Triple out{};
    for (std::size_t k = 0; k < 3; ++k) {
        std::array<std::size_t, 3> order{0, 1, 2};
        // Responses per unit of luminance, channel by channel.
        std::array<double, 3> price{};
        for (std::size_t c = 0; c < 3; ++c)
            price[c] = t.lms[c][255][k] / t.luminance[c][255];
        std::sort(order.begin(), order.end(),
                  [&](std::size_t x, std::size_t y) { return price[x] < price[y]; });
        std::array<double, 3> share{};
        double total = 0.0;
        for (std::size_t c = 0; c < 3; ++c) {
            share[c] = t.luminance[c][most ? box.hi[c] : box.lo[c]];
            total += share[c];
        }
        // Raise the cheapest shares until the luminance is reached, or (for the greatest)
        // lower the cheapest until it is no more than allowed.
        double left = most ? total - luminance : luminance - total;
        double response = 0.0;
        for (const std::size_t c : order) {
            const double span = t.luminance[c][box.hi[c]] - t.luminance[c][box.lo[c]];
            const double step = std::clamp(left, 0.0, span);
            share[c] += most ? -step : step;
            left -= step;
        }
        for (std::size_t c = 0; c < 3; ++c)
            response += price[c] * share[c];
        out[k] = std::cbrt(std::max(response, 0.0));
    }
    return out;
}

// No colour of the box that passes is nearer `target` than this. The cone responses rise
// with every channel, so the box's roots lie between those of its two corners, and between
// those of the least and greatest responses its passing colours can have.
double lowerBound(const Tables &t, const Box &box, const Triple &target, const Wanted &wanted)
{
    const double low = luminanceOf(t, box.lo);
    const double high = luminanceOf(t, box.hi);
    double bound = std::numeric_limits<double>::infinity();
    if (high >= wanted.lighter) {
        const Triple lo = low >= wanted.lighter ? rootsOf(t, box.lo)
                                                : responsesBeyond(t, box, wanted.lighter, false);
        bound = std::min(bound, distanceToRoots(t, lo, rootsOf(t, box.hi), target));
    }
    if (low <= wanted.darker) {
        const Triple hi = high <= wanted.darker ? rootsOf(t, box.hi)
                                                : responsesBeyond(t, box, wanted.darker, true);
        bound = std::min(bound, distanceToRoots(t, rootsOf(t, box.lo), hi, target));
    }
    return bound - kMargin;
}

struct Entry
{
    double key;
    Box box;
    bool exact; // key is the colour's own distance, not a bound

    bool operator>(const Entry &other) const { return key > other.key; }
};

bool reachable(Rgb fixed, double threshold)
{
    return contrastRatio(kBlack, packed(fixed)) >= threshold ||
           contrastRatio(kWhite, packed(fixed)) >= threshold;
}

// The nearest colour that reaches `threshold`, when one nearer than `within` does.
std::optional<Found> nearestWithin(Rgb moving, Rgb fixed, double threshold, double within)
{
    const Tables &t = tables();
    const PackedColour fixedColour = packed(fixed);
    const double fixedLuminance = relativeLuminance(fixedColour);
    const Triple target = colour::oklabOfBytes(moving);
    // The luminances that reach the threshold, a little generous: they only bound the search,
    // and the colours themselves are judged by contrastRatio().
    const Wanted wanted{threshold * (fixedLuminance + 0.05) - 0.05 - kMargin,
                        (fixedLuminance + 0.05) / threshold - 0.05 + kMargin};

    // Best first: boxes in the order of their bounds, single colours by their own distance,
    // so the first exact entry to come out is nearer than anything still waiting. A box goes
    // when every colour in it fails: the ratio falls towards the fixed colour's luminance and
    // rises away from it, and luminance rises with every channel, so the box's corners hold
    // its highest ratio.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    queue.push({0.0, Box{{0, 0, 0}, {255, 255, 255}}, false});
    while (!queue.empty()) {
        const Entry entry = queue.top();
        queue.pop();
        const Box &box = entry.box;
        if (entry.exact)
            return Found{rgbOf(box.lo), entry.key};
        if (box.lo == box.hi) {
            const Rgb colour = rgbOf(box.lo);
            if (contrastRatio(packed(colour), fixedColour) >= threshold)
                queue.push({colour::deltaEOk(colour::oklabOfBytes(colour), target), box, true});
            continue;
        }
        // Halve every channel that still spans more than one value.
        std::array<std::array<Box, 2>, 3> halves{};
        std::array<int, 3> parts{};
        for (std::size_t c = 0; c < 3; ++c) {
            const auto lo = box.lo[c];
            const auto hi = box.hi[c];
            const auto mid = static_cast<std::uint8_t>((lo + hi) / 2);
            parts[c] = lo == hi ? 1 : 2;
            halves[c][0].lo[c] = lo;
            halves[c][0].hi[c] = lo == hi ? hi : mid;
            halves[c][1].lo[c] = static_cast<std::uint8_t>(mid + 1);
            halves[c][1].hi[c] = hi;
        }
        for (int r = 0; r < parts[0]; ++r) {
            for (int g = 0; g < parts[1]; ++g) {
                for (int b = 0; b < parts[2]; ++b) {
                    const std::array<int, 3> pick{r, g, b};
                    Box child;
                    for (std::size_t c = 0; c < 3; ++c) {
                        const Box &half = halves[c][static_cast<std::size_t>(pick[c])];
                        child.lo[c] = half.lo[c];
                        child.hi[c] = half.hi[c];
                    }
                    const double highest =
                        std::max(ratioOfLuminances(luminanceOf(t, child.lo), fixedLuminance),
                                 ratioOfLuminances(luminanceOf(t, child.hi), fixedLuminance));
                    if (highest < threshold - kMargin)
                        continue;
                    const double bound = lowerBound(t, child, target, wanted);
                    if (bound < within)
                        queue.push({bound, child, false});
                }
            }
        }
    }
    return std::nullopt;
}

// nearestPassing() for several thresholds, lowest first. The answer for a higher one also
// passes every lower one: its distance bounds their searches.
std::vector<std::optional<Found>> nearestPassingEach(Rgb moving, Rgb fixed,
                                                     const std::vector<double> &thresholds)
{
    std::vector<std::optional<Found>> found(thresholds.size());
    double within = std::numeric_limits<double>::infinity();
    for (std::size_t i = thresholds.size(); i-- > 0;) {
        if (!reachable(fixed, thresholds[i]))
            continue;
        found[i] = nearestWithin(moving, fixed, thresholds[i], within + kMargin);
        if (found[i])
            within = found[i]->distance;
    }
    return found;
}

} // namespace

std::optional<Found> nearestPassing(Rgb moving, Rgb fixed, double threshold)
{
    if (!reachable(fixed, threshold))
        return std::nullopt;
    return nearestWithin(moving, fixed, threshold, std::numeric_limits<double>::infinity());
}

namespace {

// The lightness ray through a colour: hue and chroma kept, lightness free.
class LightnessRay
{
public:
    explicit LightnessRay(Rgb colour)
        : m_lch(colour::polarOfRectangular(colour::oklabOfBytes(colour)))
    {}

    double lightness() const { return m_lch[0]; }

    Rgb at(double lightness) const
    {
        const Triple lch{lightness, m_lch[1], m_lch[2]};
        return colour::bytesOfSrgb(
            colour::mapIntoSrgb(colour::srgbOfOklab(colour::rectangularOfPolar(lch))).srgb);
    }

private:
    Triple m_lch;
};

// Steps the ray is first sampled at, between which the crossing is then bisected. The
// luminance rises with lightness along the ray, so the first sample that passes brackets the
// nearest crossing; the samples guard against the small dips that gamut mapping and rounding
// can make.
constexpr int kSamples = 64;
constexpr int kBisections = 40;

std::optional<Found> alongRay(const LightnessRay &ray, PackedColour fixed, double threshold,
                              int direction)
{
    const double start = ray.lightness();
    const auto passes = [&](double lightness) {
        return contrastRatio(packed(ray.at(lightness)), fixed) >= threshold;
    };
    double failing = start;
    for (int i = 0; i <= kSamples; ++i) {
        const double sample = direction > 0 ? static_cast<double>(i) / kSamples
                                            : static_cast<double>(kSamples - i) / kSamples;
        if (direction > 0 ? sample <= start : sample >= start)
            continue;
        if (!passes(sample)) {
            failing = sample;
            continue;
        }
        double passing = sample;
        for (int b = 0; b < kBisections; ++b) {
            const double mid = (failing + passing) / 2.0;
            (passes(mid) ? passing : failing) = mid;
        }
        return Found{ray.at(passing), std::abs(passing - start)};
    }
    return std::nullopt;
}

} // namespace

std::optional<Found> lightnessPassing(Rgb moving, Rgb fixed, double threshold)
{
    if (contrastRatio(packed(moving), packed(fixed)) >= threshold)
        return Found{moving, 0.0};
    const LightnessRay ray(moving);
    const std::optional<Found> lighter = alongRay(ray, packed(fixed), threshold, +1);
    const std::optional<Found> darker = alongRay(ray, packed(fixed), threshold, -1);
    if (lighter && (!darker || lighter->distance <= darker->distance))
        return lighter;
    return darker;
}

std::vector<Suggestion> suggest(Rgb text, Rgb background, std::optional<Level> only)
{
    const Judgement judgement = judge(text, background);
    std::vector<const LevelInfo *> failing;
    std::vector<double> thresholds;
    for (const LevelInfo &info : levels()) {
        if ((only && *only != info.level) || judgement.passesLevel(info.level))
            continue;
        failing.push_back(&info);
        thresholds.push_back(info.threshold);
    }
    std::sort(thresholds.begin(), thresholds.end());
    thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());

    struct Searched
    {
        std::vector<std::optional<Found>> nearest;
        std::vector<std::optional<Found>> lightness;
    };
    std::array<Searched, 2> sides;
    for (const Side side : {Side::Text, Side::Background}) {
        const Rgb moving = side == Side::Text ? text : background;
        const Rgb fixed = side == Side::Text ? background : text;
        Searched &searched = sides[static_cast<std::size_t>(side)];
        searched.nearest = nearestPassingEach(moving, fixed, thresholds);
        for (const double threshold : thresholds)
            searched.lightness.push_back(lightnessPassing(moving, fixed, threshold));
    }

    std::vector<Suggestion> out;
    for (const LevelInfo *info : failing) {
        const auto index = static_cast<std::size_t>(
            std::find(thresholds.begin(), thresholds.end(), info->threshold) - thresholds.begin());
        for (const Side side : {Side::Text, Side::Background}) {
            const Searched &searched = sides[static_cast<std::size_t>(side)];
            const Rgb fixed = side == Side::Text ? background : text;
            for (const Method method : {Method::Lightness, Method::Nearest}) {
                const std::optional<Found> &f = method == Method::Lightness
                                                    ? searched.lightness[index]
                                                    : searched.nearest[index];
                Suggestion s{info->level, side, method, std::nullopt, 0.0};
                if (f) {
                    s.colour = f->colour;
                    s.ratio = contrastRatio(packed(f->colour), packed(fixed));
                }
                out.push_back(s);
            }
        }
    }
    return out;
}

} // namespace prismal::contrast
