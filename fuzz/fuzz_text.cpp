// SPDX-License-Identifier: MIT
// libFuzzer target over everything that reads a text the user typed: the number-text rules,
// Validate on arbitrary field texts, the three entry conversions, the RGB-field editing and a
// colour given on the command line.
// Besides crashes and sanitizer reports it checks what must hold afterwards, and that the
// fast paths for the usual field texts give exactly what the general paths give.
#include "colourargument.h"
#include "conversion.h"
#include "fieldset.h"
#include "numbertext.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace prismal;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<std::string_view> pieces(std::string_view data, std::size_t count)
{
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        const auto cut = data.find('\n');
        if (cut == std::string_view::npos)
            break;
        out.push_back(data.substr(0, cut));
        data.remove_prefix(cut + 1);
    }
    out.push_back(data);
    while (out.size() < count)
        out.emplace_back();
    return out;
}

bool inByteRange(const std::optional<double> &v)
{
    return v && *v >= 0.0 && *v <= 255.0;
}

// The patterns the windows write with, and a few more of the same form.
constexpr const char *kPatterns[] = {"000", "00", "000.00", "0", "0.0", "0000"};

// TextToNumber against the general parse, bit for bit (a sign of zero included); FormatDigits
// of the number against the general formatting.
void checkFastPaths(std::string_view text)
{
    const auto fast = TextToNumber(text);
    const auto general = detail::textToNumberGeneral(text);
    require(fast.has_value() == general.has_value());
    if (!fast)
        return;
    require(std::bit_cast<std::uint64_t>(*fast) == std::bit_cast<std::uint64_t>(*general));
    for (const char *pattern : kPatterns)
        require(FormatDigits(*fast, pattern) == detail::formatDigitsGeneral(*fast, pattern));
}

// A HEX pair read without building "&H" + pair reads as the built text does.
void checkHexShortcut(std::string_view digits)
{
    const auto shortcut = hexTextToNumber(digits);
    const auto built = TextToNumber("&H" + std::string(digits));
    require(shortcut.has_value() == built.has_value());
    if (shortcut)
        require(std::bit_cast<std::uint64_t>(*shortcut) == std::bit_cast<std::uint64_t>(*built));
}

// FormatDigits of any double, whole numbers of every size among them, against the general
// formatting.
void checkFormatOfBits(std::string_view bytes)
{
    if (bytes.size() < sizeof(double))
        return;
    double value = 0.0;
    std::memcpy(&value, bytes.data(), sizeof value);
    for (const double v : {value, std::nearbyint(value), std::fmod(value, 1000.0)})
        for (const char *pattern : kPatterns)
            require(FormatDigits(v, pattern) == detail::formatDigitsGeneral(v, pattern));
}

void checkNormalised(const FieldSet &s)
{
    for (int c = 0; c < 3; ++c) {
        require(inByteRange(TextToNumber(s.text(FieldSet::rgbField(c)))));
        require(inByteRange(pairValue(s.text(FieldSet::hexField(c)))));
        const int v = s.value(FieldSet::sliderField(c));
        require(v >= 0 && v <= 255);
    }
    for (const Field f : {Field::txtC, Field::txtM, Field::txtY, Field::txtK}) {
        const auto n = TextToNumber(s.text(f));
        require(n && *n >= 0.0);
    }
}

void checkConverted(const FieldSet &s)
{
    for (int c = 0; c < 3; ++c) {
        const std::string &t = s.text(FieldSet::rgbField(c));
        require(t.size() == 3);
        require(RoundToInteger(t) == s.value(FieldSet::sliderField(c)));
    }
    require(s.colour(Field::txtCOLOR) >= 0 && s.colour(Field::txtCOLOR) <= kWhite);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);
    FieldSet s;
    s.load();
    switch (data[0] % 7) {
    case 0: {
        checkFastPaths(input);
        checkHexShortcut(input);
        checkFormatOfBits(input);
        const auto n = TextToNumber(input);
        (void)RoundToInteger(input);
        for (const char *pattern : {"000", "00", "000.00"}) {
            const auto text = FormatDigits(input, pattern);
            require(text.has_value() == n.has_value());
        }
        (void)entryRuleRgb(input);
        (void)entryRuleHex(input);
        (void)entryRuleCmyk(input);
        break;
    }
    case 1: {
        const auto texts = pieces(input, kTextFieldCount);
        for (int i = 0; i < kTextFieldCount; ++i)
            s.setText(static_cast<Field>(i), texts[static_cast<std::size_t>(i)]);
        s.Validate();
        checkNormalised(s);
        break;
    }
    case 2: {
        const auto e = pieces(input, 3);
        s.ConvertRgbEntry(e[0], e[1], e[2]);
        checkConverted(s);
        break;
    }
    case 3: {
        const auto e = pieces(input, 3);
        s.ConvertHex(e[0], e[1], e[2]);
        checkConverted(s);
        break;
    }
    case 4: {
        const auto e = pieces(input, 4);
        s.ConvertCmyk(e[0], e[1], e[2], e[3]);
        checkConverted(s);
        break;
    }
    case 5: {
        // Typing into the RGB fields keystroke by keystroke, then leaving each field.
        const auto e = pieces(input, 3);
        for (int c = 0; c < 3; ++c) {
            const auto typed = e[static_cast<std::size_t>(c)];
            for (std::size_t n = 0; n <= typed.size() && n < 64; ++n)
                s.setText(FieldSet::rgbField(c), typed.substr(0, n));
            s.setText(FieldSet::rgbField(c), typed);
            s.normaliseRgbField(c);
        }
        s.Validate();
        checkNormalised(s);
        break;
    }
    case 6: {
        // The first byte picks the notation, the rest is the colour as given.
        if (input.empty())
            break;
        const auto form =
            static_cast<Notation>(static_cast<int>(static_cast<unsigned char>(input[0]) % 4) - 1);
        const ColourArgumentResult result = ConvertColourArgument(input.substr(1), form);
        require(result.summaries.has_value() == result.error.empty());
        if (!result.summaries)
            break;
        const ColourSummaries &c = *result.summaries;
        require(c.rgb.size() == 11 && c.hex.size() == 7 && c.hex[0] == '#');
        for (const int v : {c.red, c.green, c.blue})
            require(v >= 0 && v <= 255);
        for (const char ch : SummariesAsJson(c))
            require(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20);
        break;
    }
    default:
        break;
    }
    return 0;
}
