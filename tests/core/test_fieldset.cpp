// SPDX-License-Identifier: MIT
#include "conversion.h"
#include "entryrows.h"
#include "fieldset.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace prismal;

namespace {

using F = Field;

std::vector<std::string> rgbTexts(const FieldSet &s)
{
    return {s.text(F::txtRGB1), s.text(F::txtRGB2), s.text(F::txtRGB3)};
}
std::vector<std::string> hexTexts(const FieldSet &s)
{
    return {s.text(F::txtHEX1), s.text(F::txtHEX2), s.text(F::txtHEX3)};
}
std::vector<std::string> cmykTexts(const FieldSet &s)
{
    return {s.text(F::txtC), s.text(F::txtM), s.text(F::txtY), s.text(F::txtK)};
}
std::vector<int> sliders(const FieldSet &s)
{
    return {s.value(F::vscRed), s.value(F::vscGreen), s.value(F::vscBlue)};
}

FieldSet loaded()
{
    FieldSet s;
    s.load();
    return s;
}

// Every field of the set, so that a cascade that should change nothing can be checked whole.
struct Snapshot
{
    std::vector<std::string> texts;
    std::vector<int> sliderValues;
    PackedColour swatch, line;
    int option;
    explicit Snapshot(const FieldSet &s)
        : sliderValues(sliders(s)), swatch(s.colour(F::txtCOLOR)), line(s.colour(F::Line2)),
          option(s.optSelf())
    {
        for (int i = 0; i < kTextFieldCount; ++i)
            texts.push_back(s.text(static_cast<Field>(i)));
    }
    bool operator==(const Snapshot &) const = default;
};

struct ForwardRow
{
    int r, g, b;
    std::vector<std::string> rgb, hex, cmyk;
    std::string rgbLast, hexLast, pant;
};

const std::vector<ForwardRow> &forwardRows()
{
    static const std::vector<ForwardRow> rows = {
        {0,
         0,
         0,
         {"000", "000", "000"},
         {"00", "00", "00"},
         {"000", "000", "000", "100"},
         "000,000,000",
         "#000000",
         "000,000,000,100"},
        {255,
         255,
         255,
         {"255", "255", "255"},
         {"FF", "FF", "FF"},
         {"000", "000", "000", "000"},
         "255,255,255",
         "#FFFFFF",
         "000,000,000,000"},
        {255,
         0,
         0,
         {"255", "000", "000"},
         {"FF", "00", "00"},
         {"000", "100", "100", "000"},
         "255,000,000",
         "#FF0000",
         "000,100,100,000"},
        {128,
         64,
         32,
         {"128", "064", "032"},
         {"80", "40", "20"},
         {"0", "024", "037", "050"},
         "128,064,032",
         "#804020",
         "0,024,037,050"},
        {10,
         200,
         5,
         {"010", "200", "005"},
         {"0A", "C8", "05"},
         {"074", "0", "076", "022"},
         "010,200,005",
         "#0AC805",
         "074,0,076,022"},
        {10,
         5,
         200,
         {"010", "005", "200"},
         {"0A", "05", "C8"},
         {"074", "076", "0", "022"},
         "010,005,200",
         "#0A05C8",
         "074,076,0,022"},
        {128,
         128,
         128,
         {"128", "128", "128"},
         {"80", "80", "80"},
         {"0", "0", "0", "050"},
         "128,128,128",
         "#808080",
         "0,0,0,050"},
        {51,
         102,
         153,
         {"051", "102", "153"},
         {"33", "66", "99"},
         {"040", "020", "000", "040"},
         "051,102,153",
         "#336699",
         "040,020,000,040"},
        // Two percentages below zero before normalisation: magenta and yellow are -1 each.
        {7,
         195,
         194,
         {"007", "195", "194"},
         {"07", "C3", "C2"},
         {"073", "0", "0", "024"},
         "007,195,194",
         "#07C3C2",
         "073,0,0,024"},
    };
    return rows;
}

void expectForward(const FieldSet &s, const ForwardRow &row)
{
    EXPECT_EQ(rgbTexts(s), row.rgb);
    EXPECT_EQ(hexTexts(s), row.hex);
    EXPECT_EQ(cmykTexts(s), row.cmyk);
    EXPECT_EQ(s.text(F::txtRGBLast), row.rgbLast);
    EXPECT_EQ(s.text(F::txtHEXLast), row.hexLast);
    EXPECT_EQ(s.text(F::txtPANT), row.pant);
    EXPECT_EQ(sliders(s), (std::vector<int>{row.r, row.g, row.b}));
    EXPECT_EQ(s.colour(F::txtCOLOR), PackColour(row.r, row.g, row.b));
    EXPECT_EQ(s.colour(F::Line2), PackColour(row.r, row.g, row.b));
}

TEST(FieldSet, DesignStateAndLoad)
{
    FieldSet s;
    EXPECT_EQ(s.colour(F::txtCOLOR), kWhite);
    s.load();
    EXPECT_EQ(rgbTexts(s), (std::vector<std::string>{"000", "000", "000"}));
    EXPECT_EQ(hexTexts(s), (std::vector<std::string>{"00", "00", "00"}));
    EXPECT_EQ(cmykTexts(s), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(s.text(F::txtRGBLast), "000,000,000");
    EXPECT_EQ(s.text(F::txtHEXLast), "#000000");
    EXPECT_EQ(s.text(F::txtPANT), "");
    EXPECT_EQ(s.colour(F::txtCOLOR), kBlack);
    EXPECT_EQ(s.colour(F::Line2), kBlack);
    EXPECT_EQ(sliders(s), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(s.optSelf(), kNoOption);
}

TEST(FieldSet, ForwardRowsThroughTheSliders)
{
    for (const auto &row : forwardRows()) {
        SCOPED_TRACE(row.hexLast);
        FieldSet s = loaded();
        s.setOptSelf(1);
        s.setValue(F::vscRed, row.r);
        s.setValue(F::vscGreen, row.g);
        s.setValue(F::vscBlue, row.b);
        if (row.r + row.g + row.b == 0)
            s.ConvertRgb(); // black: no slider moves from the start state
        expectForward(s, row);
        EXPECT_EQ(s.optSelf(), row.r + row.g + row.b == 0 ? 1 : kNoOption);
    }
}

TEST(FieldSet, ForwardRowsAsAWholeColour)
{
    for (const auto &row : forwardRows()) {
        SCOPED_TRACE(row.hexLast);
        FieldSet s = loaded();
        s.setValue(F::vscBlue, 99); // from some other colour
        s.applyPackedColour(PackColour(row.r, row.g, row.b));
        expectForward(s, row);
    }
}

TEST(FieldSet, SliderMoveWritesPlainTextThenConverts)
{
    FieldSet s = loaded();
    std::vector<std::string> red;
    s.addObserver([&](Field f) {
        if (f == F::txtRGB1)
            red.push_back(s.text(F::txtRGB1));
    });
    s.setOptSelf(2);
    s.setValue(F::vscRed, 7);
    EXPECT_EQ(red, (std::vector<std::string>{"7", "007"}));
    EXPECT_EQ(s.text(F::txtHEX1), "07");
    EXPECT_EQ(s.optSelf(), kNoOption);
}

TEST(FieldSet, TypingInAnRgbField)
{
    FieldSet s = loaded();
    s.setText(F::txtRGB2, "5");
    EXPECT_EQ(s.value(F::vscGreen), 5);
    EXPECT_EQ(s.text(F::txtRGB2), "005");
    EXPECT_EQ(s.text(F::txtHEXLast), "#000500");

    // A leading zero leaves the value, so nothing converts.
    s.setValue(F::vscRed, 7);
    const Snapshot before(s);
    s.setText(F::txtRGB1, "0007");
    Snapshot after(s);
    EXPECT_EQ(s.text(F::txtRGB1), "0007");
    after.texts[0] = "007";
    EXPECT_EQ(after, before);

    // Halves go to even on the slider.
    s.setText(F::txtRGB3, "12.5");
    EXPECT_EQ(s.value(F::vscBlue), 12);
    EXPECT_EQ(s.text(F::txtRGB3), "012");
}

TEST(FieldSet, TextsTheSliderCannotTakeConvertNothingUntilNormalised)
{
    const std::pair<const char *, const char *> cases[] = {{"", "000"},      {"abc", "000"},
                                                           {"-5", "000"},    {"300", "255"},
                                                           {"255.6", "255"}, {"&H", "000"}};
    for (const auto &[typed, normalised] : cases) {
        SCOPED_TRACE(typed);
        FieldSet s = loaded();
        s.setValue(F::vscRed, 100);
        Snapshot before(s);
        s.setText(F::txtRGB1, typed);
        Snapshot during(s);
        during.texts[0] = before.texts[0];
        EXPECT_EQ(during, before);
        s.normaliseRgbField(0);
        EXPECT_EQ(s.text(F::txtRGB1), std::string(normalised) == "255" ? "255" : "000");
        EXPECT_EQ(s.value(F::vscRed), std::string(normalised) == "255" ? 255 : 0);
        EXPECT_EQ(s.text(F::txtRGBLast), std::string(normalised) + ",000,000");
    }
}

TEST(FieldSet, AHalfTypedFieldIsConvertedAsNormalisedWhenAnotherSliderMoves)
{
    FieldSet s = loaded();
    s.setValue(F::vscGreen, 40);
    s.setText(F::txtRGB2, "4x");
    s.setValue(F::vscRed, 10);
    EXPECT_EQ(rgbTexts(s), (std::vector<std::string>{"010", "000", "000"}));
    EXPECT_EQ(sliders(s), (std::vector<int>{10, 0, 0}));
    EXPECT_EQ(s.text(F::txtRGBLast), "010,000,000");
}

TEST(FieldSet, Reset)
{
    FieldSet s = loaded();
    s.applyColour(10, 200, 5);
    s.setOptSelf(0);
    s.reset();
    EXPECT_EQ(rgbTexts(s), (std::vector<std::string>{"000", "000", "000"}));
    EXPECT_EQ(hexTexts(s), (std::vector<std::string>{"00", "00", "00"}));
    EXPECT_EQ(cmykTexts(s), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(s.text(F::txtRGBLast), "000,000,000");
    EXPECT_EQ(s.text(F::txtHEXLast), "#000000");
    EXPECT_EQ(s.text(F::txtPANT), "000,000,000,000");
    EXPECT_EQ(sliders(s), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(s.colour(F::txtCOLOR), kBlack);
    EXPECT_EQ(s.colour(F::Line2), kBlack);
    EXPECT_EQ(s.optSelf(), kNoOption);
}

TEST(FieldSet, ValidateCorrectsEveryFieldSilently)
{
    FieldSet s = loaded();
    s.setText(F::txtHEX1, "1FF");
    s.setText(F::txtHEX2, "");
    s.setText(F::txtHEX3, "zz");
    s.setText(F::txtC, "");
    s.setText(F::txtM, "-3");
    s.setText(F::txtY, "150");
    s.setText(F::txtK, "abc");
    s.Validate();
    EXPECT_EQ(hexTexts(s), (std::vector<std::string>{"FF", "00", "00"}));
    EXPECT_EQ(cmykTexts(s), (std::vector<std::string>{"0", "0", "150", "0"}));

    // Texts in their forms are left alone: no padding, no re-casing.
    FieldSet t = loaded();
    t.setText(F::txtRGB1, "7");
    t.setText(F::txtHEX2, "ff");
    t.setText(F::txtHEX3, "a");
    const Snapshot before(t);
    t.Validate();
    EXPECT_EQ(Snapshot(t), before);
}

TEST(FieldSet, ValidateBringsRgbTextsIntoRangeAndConverts)
{
    // Texts outside the sliders' range wait for Validate, which brings them in and converts.
    FieldSet s = loaded();
    s.setText(F::txtRGB1, "256");
    s.setText(F::txtRGB2, "-5");
    s.setText(F::txtRGB3, "");
    s.Validate();
    EXPECT_EQ(rgbTexts(s), (std::vector<std::string>{"255", "000", "000"}));
    EXPECT_EQ(sliders(s), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(s.text(F::txtHEXLast), "#FF0000");
    EXPECT_EQ(s.colour(F::txtCOLOR), 255);
}

TEST(FieldSet, ConvertHexRows)
{
    for (const auto &row : test::kHexRows) {
        SCOPED_TRACE(row.hexLast);
        FieldSet s = loaded();
        s.setOptSelf(1);
        s.ConvertHex(row.typed[0], row.typed[1], row.typed[2]);
        EXPECT_EQ(rgbTexts(s), row.rgb);
        EXPECT_EQ(hexTexts(s), row.hex);
        EXPECT_EQ(cmykTexts(s), row.cmyk);
        EXPECT_EQ(s.text(F::txtRGBLast), row.rgbLast);
        EXPECT_EQ(s.text(F::txtHEXLast), row.hexLast);
        EXPECT_EQ(s.text(F::txtPANT), row.pant);
        EXPECT_EQ(s.colour(F::txtCOLOR),
                  PackColour(row.swatch.red, row.swatch.green, row.swatch.blue));
        EXPECT_EQ(s.colour(F::Line2), s.colour(F::txtCOLOR));
        EXPECT_EQ(s.optSelf(), kNoOption);
    }
}

TEST(FieldSet, ConvertingTheColourShownMovesNoSlider)
{
    FieldSet s = loaded();
    s.applyColour(255, 128, 0);
    s.setOptSelf(1);
    s.setColour(F::Line2, 12345); // a repaint would overwrite it
    s.ConvertHex("ff", "80", "00");
    EXPECT_EQ(hexTexts(s), (std::vector<std::string>{"ff", "80", "00"}));
    EXPECT_EQ(s.text(F::txtHEXLast), "#ff8000");
    EXPECT_EQ(s.colour(F::Line2), 12345);
    EXPECT_EQ(s.optSelf(), 1);
    EXPECT_EQ(cmykTexts(s), (std::vector<std::string>{"000", "049", "100", "000"}));
}

TEST(FieldSet, ConvertRgbEntry)
{
    FieldSet s = loaded();
    s.ConvertRgbEntry("300", "-5", "128");
    EXPECT_EQ(rgbTexts(s), (std::vector<std::string>{"255", "000", "128"}));
    EXPECT_EQ(hexTexts(s), (std::vector<std::string>{"FF", "00", "80"}));
    EXPECT_EQ(cmykTexts(s), (std::vector<std::string>{"000", "100", "049", "000"}));
    EXPECT_EQ(s.text(F::txtPANT), "000,100,049,000");
    EXPECT_EQ(s.text(F::txtHEXLast), "#FF0080");
    EXPECT_EQ(s.colour(F::txtCOLOR), PackColour(255, 0, 128));

    FieldSet h = loaded();
    h.ConvertRgbEntry("12.5", "0", "0");
    EXPECT_EQ(h.text(F::txtRGB1), "013");
    EXPECT_EQ(h.value(F::vscRed), 13);
    EXPECT_EQ(h.colour(F::txtCOLOR), PackColour(12, 0, 0));
    EXPECT_EQ(cmykTexts(h), (std::vector<std::string>{"000", "005", "005", "095"}));

    // Empty and non-numeric entries count as 0: black.
    FieldSet e = loaded();
    e.setValue(F::vscRed, 50);
    e.ConvertRgbEntry("", "abc", "20%");
    EXPECT_EQ(e.text(F::txtRGBLast), "000,000,000");
    EXPECT_EQ(e.text(F::txtPANT), "000,000,000,100");
}

TEST(FieldSet, ConvertCmykRows)
{
    for (const auto &row : test::kCmykRows) {
        SCOPED_TRACE(row.pant);
        FieldSet s = loaded();
        s.setValue(F::vscGreen, 1); // so that black, too, moves a slider
        s.ConvertCmyk(row.typed[0], row.typed[1], row.typed[2], row.typed[3]);
        EXPECT_EQ(rgbTexts(s), row.rgb);
        EXPECT_EQ(hexTexts(s), row.hex);
        EXPECT_EQ(cmykTexts(s), row.cmyk);
        EXPECT_EQ(s.text(F::txtPANT), row.pant);
        EXPECT_EQ(s.text(F::txtRGBLast), row.rgb[0] + "," + row.rgb[1] + "," + row.rgb[2]);
        EXPECT_EQ(s.text(F::txtHEXLast), "#" + row.hex[0] + row.hex[1] + row.hex[2]);
        EXPECT_EQ(s.colour(F::txtCOLOR),
                  PackColour(row.swatch.red, row.swatch.green, row.swatch.blue));
    }
}

TEST(FieldSet, EntryConversionsWriteInTheFixedOrder)
{
    // Step 1 writes the pairs of the swatch's values (B2, 7F, 4C); the moved sliders' own
    // conversions replace them with the pairs of the RGB texts.
    FieldSet s = loaded();
    std::vector<std::string> hexWrites;
    s.addObserver([&](Field f) {
        if (f == F::txtHEX1)
            hexWrites.push_back(s.text(F::txtHEX1));
    });
    s.ConvertCmyk("20", "40", "60", "10");
    ASSERT_FALSE(hexWrites.empty());
    EXPECT_EQ(hexWrites.front(), "B2");
    EXPECT_EQ(hexWrites.back(), "B3");
}

TEST(EntryRules, CorrectOnlyWhatTheyMust)
{
    const std::pair<const char *, const char *> rgb[] = {
        {"", "0"}, {"300", "255"}, {"-5", "0"}, {"12.5", "12.5"}, {"abc", "0"}, {"255", "255"}};
    for (const auto &[in, out] : rgb)
        EXPECT_EQ(entryRuleRgb(in), out) << in;
    const std::pair<const char *, const char *> hex[] = {
        {"FFF", "FF"}, {"ff", "ff"},   {"c", "c"}, {"", "0"},
        {"zz", "0"},   {"0FF", "0FF"}, {" f", "0"}};
    for (const auto &[in, out] : hex)
        EXPECT_EQ(entryRuleHex(in), out) << in;
    const std::pair<const char *, const char *> cmyk[] = {
        {"", "0"}, {"-1", "0"}, {"150", "150"}, {"7.5", "7.5"}, {"x", "0"}};
    for (const auto &[in, out] : cmyk)
        EXPECT_EQ(entryRuleCmyk(in), out) << in;
}

TEST(FieldSet, WritesOfTheSameValueTellNoOne)
{
    FieldSet s = loaded();
    int changes = 0;
    s.addObserver([&](Field) { ++changes; });
    s.setText(F::txtRGB1, "000");
    s.setValue(F::vscRed, 0);
    s.setOptSelf(kNoOption);
    s.setColour(F::txtCOLOR, kBlack);
    EXPECT_EQ(changes, 0);
    s.setValue(F::vscRed, 300); // a scroll bar holds no more than its maximum
    EXPECT_EQ(s.value(F::vscRed), 255);
}

} // namespace
