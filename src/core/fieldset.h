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
#include <utility>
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

// The designed notations a colour is written in: the value-entry dialog's modes, in the order of
// the notation options (optSelf), whose index is the enumerator's value; also the designed
// summaries the command line prints and the notation --from names. The notations added beyond
// the design (CSS, code literals) are formats::Notation.
enum class Notation : std::int8_t
{
    None = -1,
    Rgb,
    Hex,
    Cmyk,
};

// The options' index of "no notation chosen".
inline constexpr int kNoOption = static_cast<int>(Notation::None);

// The notation of an option's index; None for an index that names no notation.
constexpr Notation notationAt(int index)
{
    return index >= static_cast<int>(Notation::Rgb) && index <= static_cast<int>(Notation::Cmyk)
               ? static_cast<Notation>(index)
               : Notation::None;
}

// Where a settled colour came from: the action that started the change. Also update, with a new
// source: the history's names and captions (kSources in src/history/history.cpp) and whether
// it records it (History::records).
enum class ColourSource : std::uint8_t
{
    Typed,        // a main-window field edited by hand
    ValueEntry,   // the value-entry dialog
    ColourDialog, // the system's colour dialog
    Picker,       // the screen picker
    PickAnywhere, // the full-screen pick over the whole desktop
    Slider,       // a slider released or stepped
    Reset,        // "Reset Values"
    Pasted,       // a colour pasted or dropped in
    Loaded,       // the window's load handling
    Recalled,     // taken again from the history
    FromPalette,  // taken from a palette, which is not a use "again"
    Copied,       // copied to the clipboard (a use of the colour; a copy itself changes nothing)
    Composed,     // taken from the colours the Compose window made from another
    Program,      // any other change made by the program itself
};

// The fields of each notation, in the order of their components.
inline constexpr std::array<Field, 3> kRgbFields{Field::txtRGB1, Field::txtRGB2, Field::txtRGB3};
inline constexpr std::array<Field, 3> kHexFields{Field::txtHEX1, Field::txtHEX2, Field::txtHEX3};
inline constexpr std::array<Field, 4> kCmykFields{Field::txtC, Field::txtM, Field::txtY,
                                                  Field::txtK};
inline constexpr std::array<Field, 3> kSliderFields{Field::vscRed, Field::vscGreen, Field::vscBlue};

// The notation a field of the RGB, HEX or CMYK fields belongs to; nothing for the summaries,
// sliders, swatch, line and options.
constexpr std::optional<Notation> notationOf(Field field)
{
    switch (field) {
    case Field::txtRGB1:
    case Field::txtRGB2:
    case Field::txtRGB3:
        return Notation::Rgb;
    case Field::txtHEX1:
    case Field::txtHEX2:
    case Field::txtHEX3:
        return Notation::Hex;
    case Field::txtC:
    case Field::txtM:
    case Field::txtY:
    case Field::txtK:
        return Notation::Cmyk;
    default:
        return std::nullopt;
    }
}

// The inverse: the fields of a notation, in the order of their components; none for None.
constexpr std::span<const Field> notationFields(Notation notation)
{
    switch (notation) {
    case Notation::Rgb:
        return kRgbFields;
    case Notation::Hex:
        return kHexFields;
    case Notation::Cmyk:
        return kCmykFields;
    case Notation::None:
        break;
    }
    return {};
}

static_assert(
    [] {
        for (const Notation notation : {Notation::Rgb, Notation::Hex, Notation::Cmyk})
            for (const Field field : notationFields(notation))
                if (notationOf(field) != notation)
                    return false;
        return notationFields(Notation::Rgb).size() + notationFields(Notation::Hex).size() +
                   notationFields(Notation::Cmyk).size() ==
               10;
    }(),
    "notationOf and notationFields are each other's inverse over the ten notation fields");
static_assert(!notationOf(Field::txtRGBLast) && !notationOf(Field::vscRed) &&
              !notationOf(Field::optSelf) && notationFields(Notation::None).empty());
static_assert(notationAt(3) == Notation::None && notationAt(-2) == Notation::None &&
              notationAt(2) == Notation::Cmyk);

// The main window's field set: the only store of the current colour, and the procedures
// that convert it.
//
// Writes are synchronous: a write that changes an RGB text or a slider value runs that
// control's change handling before it returns, exactly as the window's own controls would, and
// the conversions rely on the cascades this causes. A write of the value already held runs
// nothing and tells no one. Observers hear of every change, in the order the changes happen.
//
// Whoever wants the user's colour rather than every step of a cascade listens for the settled
// colour: told once, when the outermost change has finished and something changed, with the
// swatch's final colour and the action that started the change.
class FieldSet
{
public:
    using Observer = std::function<void(Field)>;
    using SettledObserver = std::function<void(PackedColour colour, ColourSource source)>;

    // Marks the changes made while it lives as coming from one action: the outermost scope
    // names the source, and the settled colour is told as it ends. The set's own operations
    // open one each, with the source they stand for, so an action needs one only to name a
    // source the operation cannot know (the colour dialog and the picker both apply a colour).
    class Change
    {
    public:
        Change(FieldSet &fields, ColourSource source);
        ~Change();
        Change(const Change &) = delete;
        Change &operator=(const Change &) = delete;

    private:
        FieldSet &m_fields;
    };

    FieldSet();

    // Design state: RGB "000", HEX "00", CMYK "0", empty summaries, sliders at 0,
    // swatch white and line black, no notation chosen.
    const std::string &text(Field field) const;
    int value(Field slider) const;
    PackedColour colour(Field swatchOrLine) const;
    int optSelf() const { return static_cast<int>(m_optSelf); } // the option's index
    Notation notation() const { return m_optSelf; }

    void setText(Field field, std::string_view text);
    void setValue(Field slider, int value); // clamped to the sliders' 0 to 255
    void setColour(Field swatchOrLine, PackedColour colour);
    void setOptSelf(int index) { setNotation(notationAt(index)); } // the option's index
    void setNotation(Notation notation);

    // Observers are told until they are removed by the number adding them gave.
    using ObserverId = std::size_t;
    ObserverId addObserver(Observer observer);
    ObserverId addSettledObserver(SettledObserver observer);
    void removeObserver(ObserverId id);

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
    // The one way in for a whole colour from outside the main window's fields: a pick, a pick
    // anywhere, a paste, the history or a palette, the print window, the colour dialog. As the
    // colour dialog hands its colour over: the notation options cleared, then the colour
    // applied. One settled change from the given source: settled observers hear of it once,
    // with the final colour, and never of a colour on the way.
    void takeColour(PackedColour colour, ColourSource source);

    // The forward conversion with the given components in place of the RGB texts, sliders
    // moved through the coupling: the step takeColour() and the command line's colour
    // arguments build on.
    void applyColour(int red, int green, int blue, ColourSource source = ColourSource::Program);
    void applyPackedColour(PackedColour colour, ColourSource source = ColourSource::Program);

    // Whether a change is under way: per-field observers are then hearing a step of it, and
    // the settled colour follows when it ends.
    bool changing() const { return m_changeDepth > 0; }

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
    Notation m_optSelf = Notation::None;
    std::vector<std::pair<ObserverId, Observer>> m_observers;
    std::vector<std::pair<ObserverId, SettledObserver>> m_settledObservers;
    ObserverId m_nextObserverId = 1;
    // The change under way: how deep its scopes are nested, who started it, and whether it
    // has changed anything yet.
    int m_changeDepth = 0;
    ColourSource m_changeSource = ColourSource::Program;
    bool m_changed = false;
};

} // namespace prismal
