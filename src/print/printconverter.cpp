// SPDX-License-Identifier: MIT
#include "printconverter.h"

#include "luminance.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <lcms2.h>

namespace prismal::print {

namespace {

constexpr std::array<std::string_view, kIntents.size()> kIntentNames{"relative", "perceptual",
                                                                     "saturation", "absolute"};

cmsUInt32Number lcmsIntent(Intent intent)
{
    switch (intent) {
    case Intent::Perceptual:
        return INTENT_PERCEPTUAL;
    case Intent::Saturation:
        return INTENT_SATURATION;
    case Intent::Absolute:
        return INTENT_ABSOLUTE_COLORIMETRIC;
    case Intent::Relative:
        break;
    }
    return INTENT_RELATIVE_COLORIMETRIC;
}

struct ProfileHandle
{
    cmsHPROFILE handle;
    ~ProfileHandle() { cmsCloseProfile(handle); }
};

int toByte(double unit)
{
    if (!std::isfinite(unit))
        return 0;
    return static_cast<int>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

double toPercent(double value)
{
    // A table may reach a hair beyond its ends; and no "-0.0" for the texts.
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, 0.0, 100.0) + 0.0;
}

// The gamut check writes this Lab in place of an out-of-gamut colour. In 16-bit Lab it is
// L* 0 with a* and b* at -128: no sRGB colour converts to it.
constexpr cmsUInt16Number kGamutAlarm[cmsMAXCHANNELS] = {};

} // namespace

double totalInk(const Cmyk &cmyk)
{
    return cmyk.c + cmyk.m + cmyk.y + cmyk.k;
}

std::optional<Intent> intentNamed(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t i = 0; i < kIntents.size(); ++i)
        if (lower == kIntentNames[i])
            return kIntents[i];
    return std::nullopt;
}

std::string_view intentName(Intent intent)
{
    return kIntentNames[static_cast<std::size_t>(intent)];
}

PrintConverter::PrintConverter(std::shared_ptr<const IccProfile> profile)
    : m_profile(std::move(profile))
{}

PrintConverter::~PrintConverter()
{
    for (void *transform : m_toCmyk)
        if (transform)
            cmsDeleteTransform(transform);
    for (void *transform : m_toSrgb)
        if (transform)
            cmsDeleteTransform(transform);
    for (void *transform : m_toLab)
        if (transform)
            cmsDeleteTransform(transform);
    for (void *transform : m_gamutCheck)
        if (transform)
            cmsDeleteTransform(transform);
    if (m_srgbToLab)
        cmsDeleteTransform(m_srgbToLab);
    if (m_context)
        cmsDeleteContext(static_cast<cmsContext>(m_context));
}

PrintConverter::Created PrintConverter::create(const std::shared_ptr<const IccProfile> &profile)
{
    std::unique_ptr<PrintConverter> converter(new PrintConverter(profile));
    const ProfileHandle srgb{cmsCreate_sRGBProfile()};
    const ProfileHandle lab{cmsCreateLab4Profile(nullptr)};
    cmsHPROFILE press = profile->handle();

    // A profile's tables are read only now: whatever is wrong in them shows here, as a
    // transform that cannot be built.
    bool built = srgb.handle && lab.handle;
    for (std::size_t i = 0; built && i < kIntents.size(); ++i) {
        const cmsUInt32Number flags =
            kIntents[i] == Intent::Relative ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0;
        converter->m_toCmyk[i] = cmsCreateTransform(srgb.handle, TYPE_RGB_DBL, press, TYPE_CMYK_DBL,
                                                    lcmsIntent(kIntents[i]), flags);
        built = converter->m_toCmyk[i] != nullptr;
    }
    for (std::size_t i = 0; built && i < 2; ++i) {
        const cmsUInt32Number intent =
            i == 0 ? INTENT_RELATIVE_COLORIMETRIC : INTENT_ABSOLUTE_COLORIMETRIC;
        converter->m_toSrgb[i] =
            cmsCreateTransform(press, TYPE_CMYK_DBL, srgb.handle, TYPE_RGB_DBL, intent, 0);
        converter->m_toLab[i] =
            cmsCreateTransform(press, TYPE_CMYK_DBL, lab.handle, TYPE_Lab_DBL, intent, 0);
        built = converter->m_toSrgb[i] && converter->m_toLab[i];
    }
    if (built) {
        converter->m_context = cmsCreateContext(nullptr, nullptr);
        built = converter->m_context != nullptr;
    }
    if (built)
        cmsSetAlarmCodesTHR(static_cast<cmsContext>(converter->m_context), kGamutAlarm);
    for (std::size_t i = 0; built && i < kIntents.size(); ++i) {
        // The press's profile checks the colour against its own gamut table, as proofing
        // programs do, for the intent the colour is sent with.
        const bool relative = kIntents[i] == Intent::Relative;
        const cmsUInt32Number flags = cmsFLAGS_GAMUTCHECK | cmsFLAGS_SOFTPROOFING |
                                      (relative ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0);
        converter->m_gamutCheck[i] = cmsCreateProofingTransformTHR(
            static_cast<cmsContext>(converter->m_context), srgb.handle, TYPE_RGB_16, lab.handle,
            TYPE_Lab_16, press, lcmsIntent(kIntents[i]),
            kIntents[i] == Intent::Absolute ? INTENT_ABSOLUTE_COLORIMETRIC
                                            : INTENT_RELATIVE_COLORIMETRIC,
            flags);
        built = converter->m_gamutCheck[i] != nullptr;
    }
    if (built) {
        converter->m_srgbToLab = cmsCreateTransform(srgb.handle, TYPE_RGB_DBL, lab.handle,
                                                    TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        built = converter->m_srgbToLab != nullptr;
    }
    for (std::size_t i = 0; built && i < kIntents.size(); ++i) {
        // The darkest the press prints, as the way back shows it for this intent.
        converter->m_blackLightness[i] = converter->ink(Rgb{0, 0, 0}, kIntents[i]).printed[0];
    }
    if (!built)
        return {nullptr, "\u201c" + profile->description() +
                             "\u201d is damaged: its colour tables cannot be used."};
    return {std::move(converter), {}};
}

Cmyk PrintConverter::separate(Rgb colour, Intent intent) const
{
    const double rgb[3] = {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0};
    double ink[4] = {};
    cmsDoTransform(m_toCmyk[static_cast<std::size_t>(intent)], rgb, ink, 1);
    return {toPercent(ink[0]), toPercent(ink[1]), toPercent(ink[2]), toPercent(ink[3])};
}

PrintConverter::Inked PrintConverter::ink(Rgb colour, Intent intent) const
{
    const double rgb[3] = {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0};
    Inked inked;
    inked.cmyk = separate(colour, intent);
    // What is printed is printed from the inks as they are sent (clamped to their range).
    const double sent[4] = {inked.cmyk.c, inked.cmyk.m, inked.cmyk.y, inked.cmyk.k};
    cmsCIELab wanted{};
    cmsCIELab printed{};
    cmsDoTransform(m_srgbToLab, rgb, &wanted, 1);
    cmsDoTransform(m_toLab[backIndex(intent)], sent, &printed, 1);
    inked.wanted = {wanted.L, wanted.a, wanted.b};
    inked.printed = {printed.L, printed.a, printed.b};
    return inked;
}

bool PrintConverter::inGamut(Rgb colour, Intent intent) const
{
    const cmsUInt16Number rgb[3] = {static_cast<cmsUInt16Number>(colour.red * 257),
                                    static_cast<cmsUInt16Number>(colour.green * 257),
                                    static_cast<cmsUInt16Number>(colour.blue * 257)};
    cmsUInt16Number lab[3] = {1, 1, 1};
    cmsDoTransform(m_gamutCheck[static_cast<std::size_t>(intent)], rgb, lab, 1);
    return !(lab[0] == kGamutAlarm[0] && lab[1] == kGamutAlarm[1] && lab[2] == kGamutAlarm[2]);
}

PrintResult PrintConverter::convert(Rgb colour, Intent intent, ProofView view) const
{
    const Inked inked = ink(colour, intent);
    PrintResult result;
    result.cmyk = inked.cmyk;
    const double sent[4] = {result.cmyk.c, result.cmyk.m, result.cmyk.y, result.cmyk.k};
    double proof[3] = {};
    cmsDoTransform(m_toSrgb[backIndex(intent, view)], sent, proof, 1);
    result.proof = {toByte(proof[0]), toByte(proof[1]), toByte(proof[2])};
    result.deltaE = colour::deltaE2000(inked.wanted, inked.printed);
    result.outOfGamut = !inGamut(colour, intent);
    // Below the press's own black, no ink makes the colour: a press's darkest is lighter than
    // a screen's. A hair of tolerance keeps the press's black itself out of it.
    result.darkerThanPress =
        result.outOfGamut &&
        inked.wanted[0] < m_blackLightness[static_cast<std::size_t>(intent)] - 0.5;
    return result;
}

Rgb PrintConverter::printedColour(Cmyk cmyk, Intent intent, ProofView view) const
{
    const double ink[4] = {toPercent(cmyk.c), toPercent(cmyk.m), toPercent(cmyk.y),
                           toPercent(cmyk.k)};
    double rgb[3] = {};
    cmsDoTransform(m_toSrgb[backIndex(intent, view)], ink, rgb, 1);
    return {toByte(rgb[0]), toByte(rgb[1]), toByte(rgb[2])};
}

} // namespace prismal::print
