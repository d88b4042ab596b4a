// SPDX-License-Identifier: MIT
#pragma once

#include "colourspaces.h"
#include "iccprofile.h"
#include "packedcolour.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace prismal::print {

// How colours the press cannot print are brought into its gamut. Relative colorimetric is the
// default, with black-point compensation, as print programs offer it.
enum class Intent
{
    Relative,
    Perceptual,
    Saturation,
    Absolute,
};
inline constexpr std::array kIntents{Intent::Relative, Intent::Perceptual, Intent::Saturation,
                                     Intent::Absolute};

// "relative", "perceptual", "saturation", "absolute" (any case); nothing for another name.
std::optional<Intent> intentNamed(std::string_view name);
std::string_view intentName(Intent intent);

// How the "As printed" colour is shown. Colorimetric on the screen's own terms (the paper as
// the screen's white) unless the press's paper white and black are simulated: then absolutely,
// as soft-proofing tools show them, the paper's tint and the ink's greyish black included. The
// absolute intent is always shown that way.
enum class ProofView
{
    PaperAsWhite,
    SimulatePaper,
};

// Ink percentages, 0 to 100.
struct Cmyk
{
    double c = 0.0, m = 0.0, y = 0.0, k = 0.0;
};

// The four inks together, 0 to 400 %: the "total area coverage".
double totalInk(const Cmyk &cmyk);

struct PrintResult
{
    Cmyk cmyk;           // what the press is sent
    Rgb proof;           // how that prints, shown on the screen (the soft proof)
    double deltaE = 0.0; // CIEDE2000 between the colour and its proof: the difference of the print
    // LittleCMS's own gamut check for the profile and intent. It is not the difference above:
    // black-point compensation changes the proof's tones on purpose, in gamut or not.
    bool outOfGamut = false;
    // Out of gamut because it is darker than the press's darkest ink.
    bool darkerThanPress = false;
};

// sRGB to one profile's CMYK and back. Every transform is built once, when the converter is
// made, so that converting a colour afterwards costs microseconds.
class PrintConverter
{
public:
    struct Created;
    static Created create(const std::shared_ptr<const IccProfile> &profile);

    ~PrintConverter();
    PrintConverter(const PrintConverter &) = delete;
    PrintConverter &operator=(const PrintConverter &) = delete;

    const IccProfile &profile() const { return *m_profile; }

    // The proof is shown as `view` says; the CMYK, the gamut and the difference of the print
    // do not depend on it.
    PrintResult convert(Rgb colour, Intent intent, ProofView view = ProofView::PaperAsWhite) const;
    // Only the inks the press is sent, as convert() gives them.
    Cmyk separate(Rgb colour, Intent intent) const;
    // What CMYK values typed for this press print as, as an sRGB colour.
    Rgb printedColour(Cmyk cmyk, Intent intent, ProofView view = ProofView::PaperAsWhite) const;

private:
    explicit PrintConverter(std::shared_ptr<const IccProfile> profile);

    // The way back from CMYK is colorimetric: relative (paper white shown as white), or
    // absolute for the absolute intent, which shows the paper's own white.
    struct Inked
    {
        Cmyk cmyk;
        colour::Triple wanted, printed; // Lab
    };
    Inked ink(Rgb colour, Intent intent) const;
    bool inGamut(Rgb colour, Intent intent) const;

    static std::size_t backIndex(Intent intent, ProofView view = ProofView::PaperAsWhite)
    {
        return intent == Intent::Absolute || view == ProofView::SimulatePaper ? 1 : 0;
    }

    std::shared_ptr<const IccProfile> m_profile;
    std::array<void *, kIntents.size()> m_toCmyk{};
    std::array<void *, 2> m_toSrgb{};
    std::array<void *, 2> m_toLab{};
    std::array<void *, kIntents.size()> m_gamutCheck{};
    std::array<double, kIntents.size()> m_blackLightness{};
    void *m_srgbToLab = nullptr;
    // The gamut check's alarm colour is set per LittleCMS context: ours alone, so that
    // nothing else in the process can change what "out of gamut" reads as.
    void *m_context = nullptr;
};

struct PrintConverter::Created
{
    std::unique_ptr<PrintConverter> converter;
    std::string error; // a sentence, when there is no converter
};

} // namespace prismal::print
