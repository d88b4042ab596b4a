// SPDX-License-Identifier: MIT
#include "colourspaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace prismal::colour {

namespace {

using Matrix = std::array<Triple, 3>;

Triple times(const Matrix &m, const Triple &v)
{
    Triple out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

// The matrices as CSS Color 4 gives them: the sRGB and P3 ones as exact fractions of their
// chromaticities, the OKLab ones recomputed for the same D65 white.
constexpr Matrix kLinearSrgbToXyz{{
    {506752.0 / 1228815.0, 87881.0 / 245763.0, 12673.0 / 70218.0},
    {87098.0 / 409605.0, 175762.0 / 245763.0, 12673.0 / 175545.0},
    {7918.0 / 409605.0, 87881.0 / 737289.0, 1001167.0 / 1053270.0},
}};
constexpr Matrix kXyzToLinearSrgb{{
    {12831.0 / 3959.0, -329.0 / 214.0, -1974.0 / 3959.0},
    {-851781.0 / 878810.0, 1648619.0 / 878810.0, 36519.0 / 878810.0},
    {705.0 / 12673.0, -2585.0 / 12673.0, 705.0 / 667.0},
}};
constexpr Matrix kLinearP3ToXyz{{
    {608311.0 / 1250200.0, 189793.0 / 714400.0, 198249.0 / 1000160.0},
    {35783.0 / 156275.0, 247089.0 / 357200.0, 198249.0 / 2500400.0},
    {0.0, 32229.0 / 714400.0, 5220557.0 / 5000800.0},
}};
constexpr Matrix kD65ToD50{{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
constexpr Matrix kD50ToD65{{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
constexpr Matrix kXyzToLms{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix kLmsToOklab{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix kOklabToLms{{
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
}};
constexpr Matrix kLmsToXyz{{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};

// The D50 white of CIE Lab, from its chromaticity as CSS writes it.
constexpr Triple kD50White{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
constexpr double kLabEpsilon = 216.0 / 24389.0;
constexpr double kLabKappa = 24389.0 / 27.0;

double linearOf(double v)
{
    const double a = std::abs(v);
    const double l = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return std::copysign(l, v);
}

double encodedOf(double v)
{
    const double a = std::abs(v);
    const double e = a > 0.0031308 ? 1.055 * std::pow(a, 1.0 / 2.4) - 0.055 : 12.92 * a;
    return std::copysign(e, v);
}

// The hue of a gamma-encoded colour in degrees and its maximum and minimum component; the
// hue of a grey is 0.
double hueOf(const Triple &rgb, double &max, double &min)
{
    const auto [r, g, b] = rgb;
    max = std::max({r, g, b});
    min = std::min({r, g, b});
    const double d = max - min;
    if (d == 0.0)
        return 0.0;
    double hue = 0.0;
    if (max == r)
        hue = (g - b) / d + (g < b ? 6.0 : 0.0);
    else if (max == g)
        hue = (b - r) / d + 2.0;
    else
        hue = (r - g) / d + 4.0;
    return normalisedHue(hue * 60.0);
}

} // namespace

Triple srgbOfBytes(Rgb bytes)
{
    return {bytes.red / 255.0, bytes.green / 255.0, bytes.blue / 255.0};
}

Rgb bytesOfSrgb(const Triple &srgb)
{
    const auto byte = [](double v) {
        // NaN compares false everywhere; it becomes 0 rather than undefined behaviour.
        const double clipped = v > 0.0 ? std::min(v, 1.0) : 0.0;
        return static_cast<std::int32_t>(std::floor(clipped * 255.0 + 0.5));
    };
    return {byte(srgb[0]), byte(srgb[1]), byte(srgb[2])};
}

Triple linearOfSrgb(const Triple &srgb)
{
    return {linearOf(srgb[0]), linearOf(srgb[1]), linearOf(srgb[2])};
}

Triple srgbOfLinear(const Triple &linear)
{
    return {encodedOf(linear[0]), encodedOf(linear[1]), encodedOf(linear[2])};
}

Triple xyzD65OfLinearSrgb(const Triple &linear)
{
    return times(kLinearSrgbToXyz, linear);
}

Triple linearSrgbOfXyzD65(const Triple &xyz)
{
    return times(kXyzToLinearSrgb, xyz);
}

Triple xyzD65OfLinearP3(const Triple &linear)
{
    return times(kLinearP3ToXyz, linear);
}

Triple xyzD50OfXyzD65(const Triple &xyz)
{
    return times(kD65ToD50, xyz);
}

Triple xyzD65OfXyzD50(const Triple &xyz)
{
    return times(kD50ToD65, xyz);
}

Triple labOfXyzD50(const Triple &xyz)
{
    Triple f{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = xyz[i] / kD50White[i];
        f[i] = v > kLabEpsilon ? std::cbrt(v) : (kLabKappa * v + 16.0) / 116.0;
    }
    return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

Triple xyzD50OfLab(const Triple &lab)
{
    const double f1 = (lab[0] + 16.0) / 116.0;
    const double f0 = lab[1] / 500.0 + f1;
    const double f2 = f1 - lab[2] / 200.0;
    const auto cubeOr = [](double f) {
        const double cube = f * f * f;
        return cube > kLabEpsilon ? cube : (116.0 * f - 16.0) / kLabKappa;
    };
    const double y = lab[0] > kLabKappa * kLabEpsilon ? f1 * f1 * f1 : lab[0] / kLabKappa;
    return {cubeOr(f0) * kD50White[0], y * kD50White[1], cubeOr(f2) * kD50White[2]};
}

Triple oklabOfXyzD65(const Triple &xyz)
{
    Triple lms = times(kXyzToLms, xyz);
    for (double &v : lms)
        v = std::cbrt(v);
    return times(kLmsToOklab, lms);
}

Triple xyzD65OfOklab(const Triple &oklab)
{
    Triple lms = times(kOklabToLms, oklab);
    for (double &v : lms)
        v = v * v * v;
    return times(kLmsToXyz, lms);
}

Triple polarOfRectangular(const Triple &lab)
{
    const double chroma = std::hypot(lab[1], lab[2]);
    const double hue =
        chroma == 0.0 ? 0.0 : normalisedHue(std::atan2(lab[2], lab[1]) * 180.0 / std::numbers::pi);
    return {lab[0], chroma, hue};
}

Triple rectangularOfPolar(const Triple &lch)
{
    const double radians = lch[2] * std::numbers::pi / 180.0;
    return {lch[0], lch[1] * std::cos(radians), lch[1] * std::sin(radians)};
}

Triple srgbOfHsl(const Triple &hsl)
{
    const double hue = normalisedHue(hsl[0]);
    const double sat = hsl[1] / 100.0;
    const double light = hsl[2] / 100.0;
    const double a = sat * std::min(light, 1.0 - light);
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        return light - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    return {f(0.0), f(8.0), f(4.0)};
}

Triple hslOfSrgb(const Triple &srgb)
{
    double max = 0.0, min = 0.0;
    const double hue = hueOf(srgb, max, min);
    const double light = (max + min) / 2.0;
    double sat = 0.0;
    if (max != min && light > 0.0 && light < 1.0)
        sat = (max - light) / std::min(light, 1.0 - light);
    return {hue, sat * 100.0, light * 100.0};
}

Triple srgbOfHwb(const Triple &hwb)
{
    const double white = hwb[1] / 100.0;
    const double black = hwb[2] / 100.0;
    if (white + black >= 1.0) {
        const double grey = white / (white + black);
        return {grey, grey, grey};
    }
    Triple rgb = srgbOfHsl({hwb[0], 100.0, 50.0});
    for (double &v : rgb)
        v = v * (1.0 - white - black) + white;
    return rgb;
}

Triple hwbOfSrgb(const Triple &srgb)
{
    double max = 0.0, min = 0.0;
    const double hue = hueOf(srgb, max, min);
    return {hue, min * 100.0, (1.0 - max) * 100.0};
}

Triple srgbOfHsv(const Triple &hsv)
{
    const double hue = normalisedHue(hsv[0]);
    const double sat = hsv[1] / 100.0;
    const double value = hsv[2] / 100.0;
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 60.0, 6.0);
        return value - value * sat * std::max(0.0, std::min({k, 4.0 - k, 1.0}));
    };
    return {f(5.0), f(3.0), f(1.0)};
}

Triple hsvOfSrgb(const Triple &srgb)
{
    double max = 0.0, min = 0.0;
    const double hue = hueOf(srgb, max, min);
    const double sat = max > 0.0 ? (max - min) / max : 0.0;
    return {hue, sat * 100.0, max * 100.0};
}

Triple linearOfBytes(Rgb bytes)
{
    // The transfer curve's pow() is the dearest step of every conversion from 8-bit colour.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = linearOf(static_cast<double>(i) / 255.0);
        return out;
    }();
    const auto at = [](std::int32_t v) { return table[static_cast<std::size_t>(v & 0xFF)]; };
    return {at(bytes.red), at(bytes.green), at(bytes.blue)};
}

Triple oklabOfBytes(Rgb bytes)
{
    return oklabOfXyzD65(xyzD65OfLinearSrgb(linearOfBytes(bytes)));
}

Triple labOfBytes(Rgb bytes)
{
    return labOfXyzD50(xyzD50OfXyzD65(xyzD65OfLinearSrgb(linearOfBytes(bytes))));
}

Triple oklabOfSrgb(const Triple &srgb)
{
    return oklabOfXyzD65(xyzD65OfLinearSrgb(linearOfSrgb(srgb)));
}

Triple srgbOfOklab(const Triple &oklab)
{
    return srgbOfLinear(linearSrgbOfXyzD65(xyzD65OfOklab(oklab)));
}

Triple labOfSrgb(const Triple &srgb)
{
    return labOfXyzD50(xyzD50OfXyzD65(xyzD65OfLinearSrgb(linearOfSrgb(srgb))));
}

Triple srgbOfLab(const Triple &lab)
{
    return srgbOfLinear(linearSrgbOfXyzD65(xyzD65OfXyzD50(xyzD50OfLab(lab))));
}

double normalisedHue(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    double h = std::fmod(degrees, 360.0);
    if (h < 0.0)
        h += 360.0;
    return h >= 360.0 ? 0.0 : h;
}

double deltaEOk(const Triple &oklab1, const Triple &oklab2)
{
    const double dl = oklab1[0] - oklab2[0];
    const double da = oklab1[1] - oklab2[1];
    const double db = oklab1[2] - oklab2[2];
    return std::sqrt(dl * dl + da * da + db * db);
}

namespace {

constexpr Matrix kXyzToLinearP3{{
    {446124.0 / 178915.0, -333277.0 / 357830.0, -72051.0 / 178915.0},
    {-14852.0 / 17905.0, 63121.0 / 35810.0, 423.0 / 17905.0},
    {11844.0 / 330415.0, -50337.0 / 660830.0, 316169.0 / 330415.0},
}};
constexpr Matrix kLinearA98ToXyz{{
    {573536.0 / 994567.0, 263643.0 / 1420810.0, 187206.0 / 994567.0},
    {591459.0 / 1989134.0, 6239551.0 / 9945670.0, 374412.0 / 4972835.0},
    {53769.0 / 1989134.0, 351524.0 / 4972835.0, 4929758.0 / 4972835.0},
}};
constexpr Matrix kXyzToLinearA98{{
    {1829569.0 / 896150.0, -506331.0 / 896150.0, -308931.0 / 896150.0},
    {-851781.0 / 878810.0, 1648619.0 / 878810.0, 36519.0 / 878810.0},
    {16779.0 / 1248040.0, -147721.0 / 1248040.0, 1266979.0 / 1248040.0},
}};
constexpr Matrix kLinearProphotoToXyzD50{{
    {0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
    {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
    {0.0, 0.0, 0.82510460251046020},
}};
constexpr Matrix kXyzD50ToLinearProphoto{{
    {1.34578688164715830, -0.25557208737979464, -0.05110186497554526},
    {-0.54463070512490190, 1.50824774284514680, 0.02052744743642139},
    {0.0, 0.0, 1.21196754563894520},
}};
constexpr Matrix kLinearRec2020ToXyz{{
    {63426534.0 / 99577255.0, 20160776.0 / 139408157.0, 47086771.0 / 278816314.0},
    {26158966.0 / 99577255.0, 472592308.0 / 697040785.0, 8267143.0 / 139408157.0},
    {0.0, 19567812.0 / 697040785.0, 295819943.0 / 278816314.0},
}};
constexpr Matrix kXyzToLinearRec2020{{
    {30757411.0 / 17917100.0, -6372589.0 / 17917100.0, -4539589.0 / 17917100.0},
    {-19765991.0 / 29648200.0, 47925759.0 / 29648200.0, 467509.0 / 29648200.0},
    {792561.0 / 44930125.0, -1921689.0 / 44930125.0, 42328811.0 / 44930125.0},
}};

constexpr double kRec2020Alpha = 1.09929682680944;
constexpr double kRec2020Beta = 0.018053968510807;

template <typename Curve> Triple each(const Triple &v, Curve curve)
{
    return {std::copysign(curve(std::abs(v[0])), v[0]), std::copysign(curve(std::abs(v[1])), v[1]),
            std::copysign(curve(std::abs(v[2])), v[2])};
}

} // namespace

Triple linearP3OfXyzD65(const Triple &xyz)
{
    return times(kXyzToLinearP3, xyz);
}

Triple linearOfA98(const Triple &encoded)
{
    return each(encoded, [](double a) { return std::pow(a, 563.0 / 256.0); });
}

Triple a98OfLinear(const Triple &linear)
{
    return each(linear, [](double a) { return std::pow(a, 256.0 / 563.0); });
}

Triple xyzD65OfLinearA98(const Triple &linear)
{
    return times(kLinearA98ToXyz, linear);
}

Triple linearA98OfXyzD65(const Triple &xyz)
{
    return times(kXyzToLinearA98, xyz);
}

Triple linearOfProphoto(const Triple &encoded)
{
    return each(encoded, [](double a) { return a <= 16.0 / 512.0 ? a / 16.0 : std::pow(a, 1.8); });
}

Triple prophotoOfLinear(const Triple &linear)
{
    return each(linear,
                [](double a) { return a >= 1.0 / 512.0 ? std::pow(a, 1.0 / 1.8) : 16.0 * a; });
}

Triple xyzD50OfLinearProphoto(const Triple &linear)
{
    return times(kLinearProphotoToXyzD50, linear);
}

Triple linearProphotoOfXyzD50(const Triple &xyz)
{
    return times(kXyzD50ToLinearProphoto, xyz);
}

Triple linearOfRec2020(const Triple &encoded)
{
    return each(encoded, [](double a) {
        return a < kRec2020Beta * 4.5
                   ? a / 4.5
                   : std::pow((a + kRec2020Alpha - 1.0) / kRec2020Alpha, 1.0 / 0.45);
    });
}

Triple rec2020OfLinear(const Triple &linear)
{
    return each(linear, [](double a) {
        return a > kRec2020Beta ? kRec2020Alpha * std::pow(a, 0.45) - (kRec2020Alpha - 1.0)
                                : 4.5 * a;
    });
}

Triple xyzD65OfLinearRec2020(const Triple &linear)
{
    return times(kLinearRec2020ToXyz, linear);
}

Triple linearRec2020OfXyzD65(const Triple &xyz)
{
    return times(kXyzToLinearRec2020, xyz);
}

Rgb bytesOfSrgbHalfUp(const Triple &srgb)
{
    const auto byte = [](double v) {
        const double clipped = v > 0.0 ? std::min(v, 1.0) : 0.0;
        return static_cast<std::int32_t>(std::floor(clipped * 255.0 + 0.5 + kHalfTolerance));
    };
    return {byte(srgb[0]), byte(srgb[1]), byte(srgb[2])};
}

Triple lmsOfXyzD65(const Triple &xyz)
{
    return times(kXyzToLms, xyz);
}

Triple oklabOfLmsRoots(const Triple &roots)
{
    return times(kLmsToOklab, roots);
}

} // namespace prismal::colour
