// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace prismal {

// The fields of the main window that hold the current colour.
enum class Field : std::uint8_t
{
    txtRGB1,
    txtRGB2,
    txtRGB3,
    txtHEX1,
    txtHEX2,
    txtHEX3,
    txtC,
    txtM,
    txtY,
    txtK,
    txtRGBLast,
    txtHEXLast,
    txtPANT,
    vscRed,
    vscGreen,
    vscBlue,
    txtCOLOR, // the swatch's background colour
    Line2,    // the line's colour
    optSelf,  // which notation the value-entry dialog takes
};

// The text fields lead the set, so that a field's position in it indexes the texts.
inline constexpr int kTextFieldCount = static_cast<int>(Field::txtPANT) + 1;
inline constexpr int kNoOption = -1;

// The fields of each notation, in the order of their components.
inline constexpr std::array<Field, 3> kRgbFields{Field::txtRGB1, Field::txtRGB2, Field::txtRGB3};
inline constexpr std::array<Field, 3> kHexFields{Field::txtHEX1, Field::txtHEX2, Field::txtHEX3};
inline constexpr std::array<Field, 4> kCmykFields{Field::txtC, Field::txtM, Field::txtY,
                                                  Field::txtK};
inline constexpr std::array<Field, 3> kSliderFields{Field::vscRed, Field::vscGreen, Field::vscBlue};

// The notation a field of the RGB, HEX or CMYK fields belongs to, as the index of its notation
// option (0 RGB, 1 HEX, 2 CMYK); nothing for the summaries, sliders, swatch, line and options.
constexpr std::optional<int> notationOf(Field field)
{
    switch (field) {
    case Field::txtRGB1:
    case Field::txtRGB2:
    case Field::txtRGB3:
        return 0;
    case Field::txtHEX1:
    case Field::txtHEX2:
    case Field::txtHEX3:
        return 1;
    case Field::txtC:
    case Field::txtM:
    case Field::txtY:
    case Field::txtK:
        return 2;
    default:
        return std::nullopt;
    }
}

// The inverse: the fields of a notation option, in the order of their components; none for an
// index that names no notation.
constexpr std::span<const Field> notationFields(int notation)
{
    switch (notation) {
    case 0:
        return kRgbFields;
    case 1:
        return kHexFields;
    case 2:
        return kCmykFields;
    default:
        return {};
    }
}

static_assert(
    [] {
        for (int notation = 0; notation < 3; ++notation)
            for (const Field field : notationFields(notation))
                if (notationOf(field) != notation)
                    return false;
        return notationFields(0).size() + notationFields(1).size() + notationFields(2).size() == 10;
    }(),
    "notationOf and notationFields are each other's inverse over the ten notation fields");
static_assert(!notationOf(Field::txtRGBLast) && !notationOf(Field::vscRed) &&
              !notationOf(Field::optSelf) && notationFields(kNoOption).empty());

// The main window's field set: the only store of the current colour, and the procedures
// that convert it.
//
// Writes are synchronous: a write that changes an RGB text or a slider value runs that
// control's change handling before it returns, exactly as the window's own controls would, and
// the conversions rely on the cascades this causes. A write of the value already held runs
// nothing and tells no one. Observers hear of every change, in the order the changes happen.
class FieldSet
{
public:
    using Observer = std::function<void(Field)>;

    FieldSet();

    // Design state: RGB "000", HEX "00", CMYK "0", empty summaries, sliders at 0,
    // swatch white and line black, no notation chosen.
    const std::string &text(Field field) const;
    int value(Field slider) const;
    PackedColour colour(Field swatchOrLine) const;
    int optSelf() const { return m_optSelf; }

    void setText(Field field, std::string_view text);
    void setValue(Field slider, int value); // clamped to the sliders' 0 to 255
    void setColour(Field swatchOrLine, PackedColour colour);
    void setOptSelf(int index); // 0 RGB, 1 HEX, 2 CMYK, kNoOption for none

    void addObserver(Observer observer);

    // Change handling of the coupled controls, run by the writes above.
    void vscRed_Change() { sliderChanged(0); }
    void vscGreen_Change() { sliderChanged(1); }
    void vscBlue_Change() { sliderChanged(2); }
    void txtRGB1_Change() { rgbFieldChanged(0); }
    void txtRGB2_Change() { rgbFieldChanged(1); }
    void txtRGB3_Change() { rgbFieldChanged(2); }

    // The forward conversion over the three RGB texts.
    void ConvertRgb();
    // The main window's normalisation of the RGB, HEX and CMYK texts.
    void Validate();
    // The main window's own load defaults (the page scheme has its own).
    void load();
    // "Reset Values".
    void reset();
    // A whole colour from outside (colour dialog, picker): the forward conversion with the
    // given components in place of the RGB texts, sliders moved through the coupling.
    void applyColour(int red, int green, int blue);
    void applyPackedColour(PackedColour colour);

    // The value-entry dialog's conversions. The entry rules are applied first.
    void ConvertRgbEntry(std::string_view red, std::string_view green, std::string_view blue);
    void ConvertHex(std::string_view red, std::string_view green, std::string_view blue);
    void ConvertCmyk(std::string_view cyan, std::string_view magenta, std::string_view yellow,
                     std::string_view black);

    // What an RGB field holds when the user leaves it or presses Enter: a text that is empty,
    // not a number or outside 0 to 255 is brought into range by the normalisation rules
    // ("300" becomes "255"; "", "-5", "abc" become "000").
    void normaliseRgbField(int channel);

    static Field rgbField(int channel);
    static Field hexField(int channel);
    static Field sliderField(int channel);

private:
    // A write whose text the writer knows the number of, which is then not read back.
    void setText(Field field, std::string_view text, double knownNumber);
    void writeText(Field field, std::string_view text, const double *knownNumber);
    void sliderChanged(int channel);
    void rgbFieldChanged(int channel);
    void notify(Field field);
    double rgbValueForConversion(int channel) const;
    void convertValues(double red, double green, double blue);
    void writeEntryResult(const std::array<std::string, 3> &pairs,
                          const std::array<double, 3> &channels,
                          const std::array<std::string, 4> &cmyk);
    void writeSummaries();
    PackedColour packedFromRgbTexts() const;

    // The texts are read as numbers far more often than they are written, so each field keeps
    // its reading until its next write.
    struct CachedNumber
    {
        bool known = false;
        bool pairKnown = false;
        std::optional<double> number;
        std::optional<double> pair; // the text read as "&H" + text (used for HEX fields)
    };
    std::optional<double> numberIn(Field field) const;
    std::optional<double> pairValueIn(Field hex) const;

    std::array<std::string, kTextFieldCount> m_texts;
    mutable std::array<CachedNumber, kTextFieldCount> m_numbers;
    std::array<int, 3> m_sliders{};
    PackedColour m_swatch = kWhite;
    PackedColour m_line = kBlack;
    int m_optSelf = kNoOption;
    std::vector<Observer> m_observers;
};

} // namespace prismal
