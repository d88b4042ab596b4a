// SPDX-License-Identifier: MIT
#include "testprofile.h"

#include <algorithm>
#include <lcms2.h>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace prismal::print::fixtures {

namespace {

// The press: each ink takes away its share of the light, the paper's white is 1, and no ink
// gets below 3 % of the light.
constexpr double kFloor = 0.03;

struct Transforms
{
    cmsHTRANSFORM srgbToLab;
    cmsHTRANSFORM labToSrgb;
};

// CMYK (0 to 1 each) to Lab, as LittleCMS's floating-point tables hold it for the PCS
// (L / 100, (a + 128) / 255, (b + 128) / 255).
cmsInt32Number inkToLab(const cmsFloat32Number in[], cmsFloat32Number out[], void *cargo)
{
    const auto *t = static_cast<const Transforms *>(cargo);
    double rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = kFloor + (1.0 - kFloor) * (1.0 - double(in[i])) * (1.0 - double(in[3]));
    cmsCIELab lab;
    cmsDoTransform(t->srgbToLab, rgb, &lab, 1);
    out[0] = static_cast<cmsFloat32Number>(std::clamp(lab.L / 100.0, 0.0, 1.0));
    out[1] = static_cast<cmsFloat32Number>(std::clamp((lab.a + 128.0) / 255.0, 0.0, 1.0));
    out[2] = static_cast<cmsFloat32Number>(std::clamp((lab.b + 128.0) / 255.0, 0.0, 1.0));
    return 1;
}

// The way back, black first as the lighter of the grey component.
cmsInt32Number labToInk(const cmsFloat32Number in[], cmsFloat32Number out[], void *cargo)
{
    const auto *t = static_cast<const Transforms *>(cargo);
    const cmsCIELab lab{double(in[0]) * 100.0, double(in[1]) * 255.0 - 128.0,
                        double(in[2]) * 255.0 - 128.0};
    double rgb[3];
    cmsDoTransform(t->labToSrgb, &lab, rgb, 1);
    double light[3];
    for (int i = 0; i < 3; ++i)
        light[i] = std::clamp((rgb[i] - kFloor) / (1.0 - kFloor), 0.0, 1.0);
    const double k = 1.0 - std::max({light[0], light[1], light[2]});
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<cmsFloat32Number>(k >= 1.0 ? 0.0 : (1.0 - light[i] - k) / (1.0 - k));
    out[3] = static_cast<cmsFloat32Number>(k);
    return 1;
}

// The saturation intent's way back: the same press, with every colour's chroma raised by a
// quarter before it is printed, so that this intent never gives what the perceptual one gives.
cmsInt32Number labToInkSaturated(const cmsFloat32Number in[], cmsFloat32Number out[], void *cargo)
{
    constexpr double kBoost = 1.25;
    const auto boosted = [](cmsFloat32Number v) {
        const double ab = double(v) * 255.0 - 128.0;
        return static_cast<cmsFloat32Number>(std::clamp((ab * kBoost + 128.0) / 255.0, 0.0, 1.0));
    };
    const cmsFloat32Number raised[3] = {in[0], boosted(in[1]), boosted(in[2])};
    return labToInk(raised, out, cargo);
}

cmsPipeline *table(int inputs, int outputs, int grid, cmsSAMPLERFLOAT sampler, Transforms &t)
{
    cmsPipeline *pipeline = cmsPipelineAlloc(nullptr, static_cast<cmsUInt32Number>(inputs),
                                             static_cast<cmsUInt32Number>(outputs));
    cmsStage *clut = cmsStageAllocCLutFloat(nullptr, static_cast<cmsUInt32Number>(grid),
                                            static_cast<cmsUInt32Number>(inputs),
                                            static_cast<cmsUInt32Number>(outputs), nullptr);
    cmsStageSampleCLutFloat(clut, sampler, &t, 0);
    cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
    return pipeline;
}

// A text tag, in a text of its own: LittleCMS keeps the first text given for a language.
void writeText(cmsHPROFILE profile, cmsTagSignature tag, const std::string &text)
{
    cmsMLU *mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text.c_str());
    cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
}

// The profile's bytes, the profile closed; nothing when it could not be saved.
std::optional<std::string> savedAndClosed(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::string bytes(size, '\0');
    const bool saved = cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    if (!saved)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

} // namespace

std::string makeCmykProfile(const std::string &description, bool withBackTable,
                            const std::string &characterisation)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    Transforms t{
        cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0),
        cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0)};

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);

    writeText(profile, cmsSigProfileDescriptionTag, description);
    writeText(profile, cmsSigCopyrightTag, "No copyright, use freely");
    if (!characterisation.empty())
        writeText(profile, cmsSigCharTargetTag, characterisation);
    // The paper, a little darker and warmer than the PCS's white, for the absolute intent.
    const cmsCIEXYZ paper{0.92 * cmsD50_XYZ()->X, 0.93 * cmsD50_XYZ()->Y, 0.85 * cmsD50_XYZ()->Z};
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, &paper);

    cmsPipeline *forward = table(4, 3, 9, inkToLab, t);
    cmsWriteTag(profile, cmsSigAToB0Tag, forward);
    cmsPipelineFree(forward);
    if (withBackTable) {
        cmsPipeline *back = table(3, 4, 17, labToInk, t);
        cmsWriteTag(profile, cmsSigBToA0Tag, back);
        cmsPipelineFree(back);
        cmsPipeline *saturated = table(3, 4, 17, labToInkSaturated, t);
        cmsWriteTag(profile, cmsSigBToA2Tag, saturated);
        cmsPipelineFree(saturated);
    }

    std::optional<std::string> bytes = savedAndClosed(profile);
    cmsDeleteTransform(t.srgbToLab);
    cmsDeleteTransform(t.labToSrgb);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
    if (!bytes)
        throw std::runtime_error("the test profile could not be made");
    return std::move(*bytes);
}

std::string relabelled(const std::string &bytes, const std::string &description)
{
    cmsHPROFILE profile =
        cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
    if (!profile)
        throw std::runtime_error("the profile to relabel does not open");
    writeText(profile, cmsSigProfileDescriptionTag, description);
    std::optional<std::string> out = savedAndClosed(profile);
    if (!out)
        throw std::runtime_error("the relabelled profile could not be saved");
    return std::move(*out);
}

TempDir::TempDir()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "prismal-print-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace prismal::print::fixtures
