// SPDX-License-Identifier: MIT
#include "fieldset.h"

#include "conversion.h"
#include "numbertext.h"

#include <algorithm>
#include <charconv>

namespace prismal {

namespace {

constexpr std::size_t textIndex(Field field)
{
    return static_cast<std::size_t>(field);
}

bool isTextField(Field field)
{
    return textIndex(field) < kTextFieldCount;
}

bool isSlider(Field field)
{
    return field == Field::vscRed || field == Field::vscGreen || field == Field::vscBlue;
}

std::size_t sliderIndex(Field field)
{
    return static_cast<std::size_t>(std::find(kSliderFields.begin(), kSliderFields.end(), field) -
                                    kSliderFields.begin());
}

int rounded(double value)
{
    return RoundToInteger(value).value_or(0);
}

std::string plainInteger(int value)
{
    std::array<char, 12> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), res.ptr);
}

} // namespace

FieldSet::FieldSet()
{
    for (int channel = 0; channel < 3; ++channel) {
        m_texts[textIndex(rgbField(channel))] = "000";
        m_texts[textIndex(hexField(channel))] = "00";
    }
    for (const Field f : kCmykFields)
        m_texts[textIndex(f)] = "0";
}

Field FieldSet::rgbField(int channel)
{
    return kRgbFields.at(static_cast<std::size_t>(channel));
}

Field FieldSet::hexField(int channel)
{
    return kHexFields.at(static_cast<std::size_t>(channel));
}

Field FieldSet::sliderField(int channel)
{
    return kSliderFields.at(static_cast<std::size_t>(channel));
}

const std::string &FieldSet::text(Field field) const
{
    static const std::string none;
    return isTextField(field) ? m_texts[textIndex(field)] : none;
}

int FieldSet::value(Field slider) const
{
    return isSlider(slider) ? m_sliders[sliderIndex(slider)] : 0;
}

PackedColour FieldSet::colour(Field swatchOrLine) const
{
    return swatchOrLine == Field::Line2 ? m_line : m_swatch;
}

std::optional<double> FieldSet::numberIn(Field field) const
{
    CachedNumber &cached = m_numbers[textIndex(field)];
    if (!cached.known) {
        cached.number = TextToNumber(m_texts[textIndex(field)]);
        cached.known = true;
    }
    return cached.number;
}

std::optional<double> FieldSet::pairValueIn(Field hex) const
{
    CachedNumber &cached = m_numbers[textIndex(hex)];
    if (!cached.pairKnown) {
        cached.pair = pairValue(m_texts[textIndex(hex)]);
        cached.pairKnown = true;
    }
    return cached.pair;
}

FieldSet::Change::Change(FieldSet &fields, ColourSource source) : m_fields(fields)
{
    if (m_fields.m_changeDepth++ == 0) {
        m_fields.m_changeSource = source;
        m_fields.m_changed = false;
    }
}

FieldSet::Change::~Change()
{
    if (--m_fields.m_changeDepth != 0 || !m_fields.m_changed)
        return;
    m_fields.m_changed = false;
    // Copied: an observer may start a change of its own, which must not see this one's state.
    const PackedColour colour = m_fields.m_swatch;
    const ColourSource source = m_fields.m_changeSource;
    // By index: an observer may add another as it is told.
    auto &observers = m_fields.m_settledObservers;
    for (std::size_t i = 0; i < observers.size(); ++i)
        observers[i].second(colour, source);
}

FieldSet::ObserverId FieldSet::addObserver(Observer observer)
{
    m_observers.emplace_back(m_nextObserverId, std::move(observer));
    return m_nextObserverId++;
}

FieldSet::ObserverId FieldSet::addSettledObserver(SettledObserver observer)
{
    m_settledObservers.emplace_back(m_nextObserverId, std::move(observer));
    return m_nextObserverId++;
}

void FieldSet::removeObserver(ObserverId id)
{
    const auto matches = [id](const auto &entry) { return entry.first == id; };
    std::erase_if(m_observers, matches);
    std::erase_if(m_settledObservers, matches);
}

void FieldSet::notify(Field field)
{
    m_changed = true;
    for (std::size_t i = 0; i < m_observers.size(); ++i)
        m_observers[i].second(field);
}

void FieldSet::setText(Field field, std::string_view text)
{
    const Change change(*this, ColourSource::Typed);
    writeText(field, text, nullptr);
}

void FieldSet::setText(Field field, std::string_view text, double knownNumber)
{
    writeText(field, text, &knownNumber);
}

void FieldSet::writeText(Field field, std::string_view text, const double *knownNumber)
{
    if (!isTextField(field))
        return;
    std::string &current = m_texts[textIndex(field)];
    if (current == text)
        return;
    current.assign(text);
    CachedNumber &cached = m_numbers[textIndex(field)];
    cached = CachedNumber{};
    if (knownNumber) {
        cached.number = *knownNumber;
        cached.known = true;
    }
    notify(field);
    switch (field) {
    case Field::txtRGB1:
        txtRGB1_Change();
        break;
    case Field::txtRGB2:
        txtRGB2_Change();
        break;
    case Field::txtRGB3:
        txtRGB3_Change();
        break;
    default:
        break;
    }
}

void FieldSet::setValue(Field slider, int value)
{
    const Change change(*this, ColourSource::Slider);
    if (!isSlider(slider))
        return;
    value = std::clamp(value, 0, 255);
    const auto index = sliderIndex(slider);
    if (m_sliders[index] == value)
        return;
    m_sliders[index] = value;
    notify(slider);
    switch (slider) {
    case Field::vscRed:
        vscRed_Change();
        break;
    case Field::vscGreen:
        vscGreen_Change();
        break;
    case Field::vscBlue:
        vscBlue_Change();
        break;
    default:
        break;
    }
}

void FieldSet::setColour(Field swatchOrLine, PackedColour colour)
{
    PackedColour &current = swatchOrLine == Field::Line2 ? m_line : m_swatch;
    if (swatchOrLine != Field::Line2 && swatchOrLine != Field::txtCOLOR)
        return;
    if (current == colour)
        return;
    const Change change(*this, ColourSource::Program);
    current = colour;
    notify(swatchOrLine);
}

void FieldSet::setNotation(Notation notation)
{
    if (m_optSelf == notation)
        return;
    const Change change(*this, ColourSource::Program);
    m_optSelf = notation;
    notify(Field::optSelf);
}

void FieldSet::sliderChanged(int channel)
{
    const int position = m_sliders[static_cast<std::size_t>(channel)];
    setText(rgbField(channel), plainInteger(position));
    setOptSelf(kNoOption);
    ConvertRgb();
}

void FieldSet::rgbFieldChanged(int channel)
{
    // A text the slider cannot take (empty, not a number, outside 0 to 255) waits for the
    // normalisation when the user leaves the field.
    const auto number = numberIn(rgbField(channel));
    if (!number || *number < 0.0 || *number > 255.0)
        return;
    if (*number != static_cast<double>(m_sliders[static_cast<std::size_t>(channel)]))
        setValue(sliderField(channel), rounded(*number));
}

double FieldSet::rgbValueForConversion(int channel) const
{
    // Normally a number from 0 to 255. Another field can still hold a half-typed text when a
    // slider moves; it is converted as the normalisation would leave it.
    const auto number = numberIn(rgbField(channel));
    if (!number || *number < 0.0)
        return 0.0;
    return std::min(*number, 255.0);
}

PackedColour FieldSet::packedFromRgbTexts() const
{
    std::array<int, 3> c{};
    for (int channel = 0; channel < 3; ++channel)
        c[static_cast<std::size_t>(channel)] =
            std::clamp<int>(rounded(numberIn(rgbField(channel)).value_or(0.0)), 0, 255);
    return PackColour(c[0], c[1], c[2]);
}

void FieldSet::writeSummaries()
{
    const auto joined = [this](std::initializer_list<Field> fields, std::string_view separator,
                               std::string_view prefix) {
        std::string out(prefix);
        bool first = true;
        for (const Field f : fields) {
            if (!first)
                out += separator;
            out += m_texts[textIndex(f)];
            first = false;
        }
        return out;
    };
    setText(Field::txtRGBLast, joined({Field::txtRGB1, Field::txtRGB2, Field::txtRGB3}, ",", ""));
    setText(Field::txtHEXLast, joined({Field::txtHEX1, Field::txtHEX2, Field::txtHEX3}, "", "#"));
    setText(Field::txtPANT, joined({Field::txtC, Field::txtM, Field::txtY, Field::txtK}, ",", ""));
}

void FieldSet::ConvertRgb()
{
    const Change change(*this, ColourSource::Program);
    convertValues(rgbValueForConversion(0), rgbValueForConversion(1), rgbValueForConversion(2));
}

void FieldSet::convertValues(double red, double green, double blue)
{
    const std::array<double, 3> v{red, green, blue};
    for (int channel = 0; channel < 3; ++channel)
        setText(hexField(channel), hexPair(rounded(v[static_cast<std::size_t>(channel)])));
    // Each of these writes may move a slider and run a nested conversion.
    for (int channel = 0; channel < 3; ++channel) {
        const double value = v[static_cast<std::size_t>(channel)];
        const std::string text = FormatDigits(value, "000");
        // A whole component is its own three-digit text's number.
        if (value == roundDown(value))
            setText(rgbField(channel), text, value);
        else
            setText(rgbField(channel), text);
    }

    const CmykTexts cmyk = computeCmyk(red, green, blue);
    setText(Field::txtC, cmyk.cyan, cmyk.cyanValue);
    setText(Field::txtM, cmyk.magenta, cmyk.magentaValue);
    setText(Field::txtY, cmyk.yellow, cmyk.yellowValue);
    setText(Field::txtK, cmyk.black, cmyk.blackValue);

    Validate();
    writeSummaries();

    const PackedColour packed = PackColour(rounded(red), rounded(green), rounded(blue));
    setColour(Field::txtCOLOR, packed);
    setColour(Field::Line2, packed);
}

void FieldSet::Validate()
{
    const Change change(*this, ColourSource::Program);
    for (int channel = 0; channel < 3; ++channel) {
        const Field f = rgbField(channel);
        const auto tooHigh = numberIn(f);
        if (!text(f).empty() && tooHigh && *tooHigh > 255.0)
            setText(f, "255");
        const auto again = numberIn(f);
        if (text(f).empty() || !again || *again < 0.0)
            setText(f, "000");
    }

    for (int channel = 0; channel < 3; ++channel) {
        const auto number = numberIn(rgbField(channel));
        if (number && *number != static_cast<double>(m_sliders[static_cast<std::size_t>(channel)]))
            setValue(sliderField(channel), rounded(*number));
    }

    const PackedColour packed = packedFromRgbTexts();
    setColour(Field::txtCOLOR, packed);
    setColour(Field::Line2, packed);

    for (int channel = 0; channel < 3; ++channel)
        if (text(hexField(channel)).empty())
            setText(hexField(channel), "00");

    std::array<std::optional<double>, 3> pairs;
    for (int channel = 0; channel < 3; ++channel) {
        auto v = pairValueIn(hexField(channel));
        pairs[static_cast<std::size_t>(channel)] =
            v ? std::optional<double>(roundDown(*v)) : std::nullopt;
    }
    for (int channel = 0; channel < 3; ++channel) {
        const auto &v = pairs[static_cast<std::size_t>(channel)];
        if (v && *v > 255.0)
            setText(hexField(channel), HexDigits(255));
    }
    for (int channel = 0; channel < 3; ++channel) {
        const auto &v = pairs[static_cast<std::size_t>(channel)];
        if (!v || *v < 0.0)
            setText(hexField(channel), "00");
    }

    for (const Field f : kCmykFields)
        if (text(f).empty())
            setText(f, "0");
    for (const Field f : kCmykFields) {
        const auto number = numberIn(f);
        if (!number || *number < 0.0)
            setText(f, "0");
    }
}

void FieldSet::load()
{
    const Change change(*this, ColourSource::Loaded);
    Validate();
    setText(Field::txtHEXLast, "#000000");
    setText(Field::txtRGBLast, "000,000,000");
    for (const Field f : kCmykFields)
        setText(f, "0");
}

void FieldSet::reset()
{
    const Change change(*this, ColourSource::Reset);
    setOptSelf(kNoOption);
    for (int channel = 0; channel < 3; ++channel)
        setText(hexField(channel), "00");
    for (int channel = 0; channel < 3; ++channel)
        setText(rgbField(channel), "000");
    for (const Field f : kCmykFields)
        setText(f, "0");
    setText(Field::txtRGBLast, "000,000,000");
    setText(Field::txtHEXLast, "#000000");
    setText(Field::txtPANT, "000,000,000,000");
    for (int channel = 0; channel < 3; ++channel)
        setValue(sliderField(channel), 0);
}

void FieldSet::applyColour(int red, int green, int blue, ColourSource source)
{
    const Change change(*this, source);
    convertValues(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

void FieldSet::applyPackedColour(PackedColour colour, ColourSource source)
{
    const Rgb rgb = SplitColour(colour);
    applyColour(rgb.red, rgb.green, rgb.blue, source);
}

void FieldSet::takeColour(PackedColour colour, ColourSource source)
{
    const Change change(*this, source);
    setNotation(Notation::None);
    applyPackedColour(colour, source);
}

void FieldSet::normaliseRgbField(int channel)
{
    if (channel < 0 || channel > 2)
        return;
    const Change change(*this, ColourSource::Typed);
    const Field f = rgbField(channel);
    const auto number = numberIn(f);
    if (!number || *number < 0.0)
        setText(f, "000");
    else if (*number > 255.0)
        setText(f, "255");
}

void FieldSet::writeEntryResult(const std::array<std::string, 3> &pairs,
                                const std::array<double, 3> &channels,
                                const std::array<std::string, 4> &cmyk)
{
    for (int channel = 0; channel < 3; ++channel)
        setText(hexField(channel), pairs[static_cast<std::size_t>(channel)]);
    // The only step that can run further code: each slider that moves converts at once.
    for (int channel = 0; channel < 3; ++channel)
        setText(rgbField(channel),
                FormatDigits(channels[static_cast<std::size_t>(channel)], "000"));
    for (std::size_t i = 0; i < kCmykFields.size(); ++i)
        setText(kCmykFields[i], cmyk[i]);
    writeSummaries();
    setColour(Field::txtCOLOR,
              PackColour(rounded(channels[0]), rounded(channels[1]), rounded(channels[2])));
}

namespace {

std::array<std::string, 3> pairsOf(const std::array<double, 3> &channels)
{
    return {hexPair(rounded(channels[0])), hexPair(rounded(channels[1])),
            hexPair(rounded(channels[2]))};
}

std::array<std::string, 4> cmykArray(CmykTexts t)
{
    return {std::move(t.cyan), std::move(t.magenta), std::move(t.yellow), std::move(t.black)};
}

} // namespace

void FieldSet::ConvertRgbEntry(std::string_view red, std::string_view green, std::string_view blue)
{
    const Change change(*this, ColourSource::ValueEntry);
    std::array<double, 3> channels{};
    const std::array<std::string_view, 3> entries{red, green, blue};
    for (std::size_t i = 0; i < 3; ++i)
        channels[i] = TextToNumber(entryRuleRgb(entries[i])).value_or(0.0);
    writeEntryResult(pairsOf(channels), channels,
                     cmykArray(computeCmykNonNegative(channels[0], channels[1], channels[2])));
}

void FieldSet::ConvertHex(std::string_view red, std::string_view green, std::string_view blue)
{
    const Change change(*this, ColourSource::ValueEntry);
    std::array<double, 3> channels{};
    std::array<std::string, 3> pairs;
    const std::array<std::string_view, 3> entries{red, green, blue};
    for (std::size_t i = 0; i < 3; ++i) {
        pairs[i] = entryRuleHex(entries[i]);
        channels[i] = pairValue(pairs[i]).value_or(0.0);
        if (pairs[i].size() == 1)
            pairs[i].insert(pairs[i].begin(), '0');
    }
    writeEntryResult(pairs, channels,
                     cmykArray(computeCmykNonNegative(channels[0], channels[1], channels[2])));
}

void FieldSet::ConvertCmyk(std::string_view cyan, std::string_view magenta, std::string_view yellow,
                           std::string_view black)
{
    const Change change(*this, ColourSource::ValueEntry);
    const std::array<std::string, 4> entries{entryRuleCmyk(cyan), entryRuleCmyk(magenta),
                                             entryRuleCmyk(yellow), entryRuleCmyk(black)};
    std::array<double, 4> n{};
    for (std::size_t i = 0; i < 4; ++i)
        n[i] = TextToNumber(entries[i]).value_or(0.0);
    const std::array<double, 3> channels = designedCmykChannels(n[0], n[1], n[2], n[3]);
    writeEntryResult(pairsOf(channels), channels,
                     {entries[0], entries[1], entries[2], FormatDigits(roundDown(n[3]), "000")});
}

} // namespace prismal
