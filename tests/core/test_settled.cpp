// SPDX-License-Identifier: MIT
// The settled colour: one notice per action, however many field writes its cascade makes.
#include "fieldset.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace prismal {
namespace {

struct Settled
{
    PackedColour colour;
    ColourSource source;
    bool operator==(const Settled &) const = default;
};

void PrintTo(const Settled &s, std::ostream *os)
{
    *os << "{0x" << std::hex << s.colour << std::dec << ", source " << static_cast<int>(s.source)
        << "}";
}

struct Recorder
{
    std::vector<Settled> heard;
    int swatchWrites = 0;
    explicit Recorder(FieldSet &fields)
    {
        fields.addSettledObserver([this](PackedColour colour, ColourSource source) {
            heard.push_back({colour, source});
        });
        fields.addObserver([this](Field f) { swatchWrites += f == Field::txtCOLOR ? 1 : 0; });
    }
};

struct SettleCase
{
    const char *label;
    std::function<void(FieldSet &)> action;
    std::vector<Settled> expected;
};

TEST(Settled, OnceForEachActionWithItsFinalColourAndSource)
{
    const std::vector<SettleCase> cases = {
        {"applied colour",
         [](FieldSet &s) { s.applyColour(10, 200, 5); },
         {{PackColour(10, 200, 5), ColourSource::Program}}},
        {"colour dialog",
         [](FieldSet &s) { s.applyColour(1, 2, 3, ColourSource::ColourDialog); },
         {{PackColour(1, 2, 3), ColourSource::ColourDialog}}},
        {"packed, pick anywhere",
         [](FieldSet &s) { s.applyPackedColour(PackColour(9, 8, 7), ColourSource::PickAnywhere); },
         {{PackColour(9, 8, 7), ColourSource::PickAnywhere}}},
        // The slider writes its RGB text, which converts, which writes the slider again.
        {"slider cascade",
         [](FieldSet &s) { s.setValue(Field::vscGreen, 128); },
         {{PackColour(0, 128, 0), ColourSource::Slider}}},
        {"typed RGB text",
         [](FieldSet &s) { s.setText(Field::txtRGB1, "77"); },
         {{PackColour(77, 0, 0), ColourSource::Typed}}},
        {"HEX entry",
         [](FieldSet &s) { s.ConvertHex("FF", "8", ""); },
         {{PackColour(255, 8, 0), ColourSource::ValueEntry}}},
        {"CMYK entry",
         [](FieldSet &s) { s.ConvertCmyk("0", "100", "100", "0"); },
         {{PackColour(255, 0, 0), ColourSource::ValueEntry}}},
        // Nothing changes: the colour and every text are already what is written.
        {"same colour again",
         [](FieldSet &s) {
             s.applyColour(255, 0, 0);
             s.applyColour(255, 0, 0);
         },
         {{PackColour(255, 0, 0), ColourSource::Program}}},
        {"same slider value", [](FieldSet &s) { s.setValue(Field::vscRed, 0); }, {}},
        {"same text", [](FieldSet &s) { s.setText(Field::txtHEX1, "00"); }, {}},
        // A typed text the slider cannot take changes the text only: settled, same colour.
        {"half-typed text",
         [](FieldSet &s) { s.setText(Field::txtRGB2, "-"); },
         {{PackColour(0, 0, 0), ColourSource::Typed}}},
        {"two actions",
         [](FieldSet &s) {
             s.applyColour(10, 0, 0);
             s.applyColour(20, 0, 0);
         },
         {{PackColour(10, 0, 0), ColourSource::Program},
          {PackColour(20, 0, 0), ColourSource::Program}}},
        // The outermost scope names the action; what runs inside it is part of it.
        {"scope names the source",
         [](FieldSet &s) {
             const FieldSet::Change change(s, ColourSource::Picker);
             s.setNotation(Notation::Hex);
             s.applyColour(4, 5, 6);
         },
         {{PackColour(4, 5, 6), ColourSource::Picker}}},
    };
    for (const auto &c : cases) {
        FieldSet fields;
        fields.load();
        Recorder recorder(fields);
        c.action(fields);
        EXPECT_EQ(recorder.heard, c.expected) << c.label;
    }
}

TEST(Settled, PerFieldNoticesStayAsTheyAre)
{
    FieldSet fields;
    fields.load();
    Recorder recorder(fields);
    fields.applyColour(10, 200, 5);
    // Each slider the conversion moves converts again and repaints the swatch on its way.
    EXPECT_EQ(recorder.swatchWrites, 3);
    EXPECT_EQ(recorder.heard.size(), 1U);
}

TEST(Settled, ResetAndLoadNameThemselves)
{
    FieldSet fields;
    Recorder recorder(fields);
    fields.load();
    fields.applyColour(1, 1, 1);
    fields.reset();
    ASSERT_EQ(recorder.heard.size(), 3U);
    EXPECT_EQ(recorder.heard[0].source, ColourSource::Loaded);
    EXPECT_EQ(recorder.heard[2], (Settled{PackColour(0, 0, 0), ColourSource::Reset}));
}

TEST(Settled, AnObserverThatChangesTheColourStartsAChangeOfItsOwn)
{
    FieldSet fields;
    fields.load();
    std::vector<Settled> heard;
    fields.addSettledObserver([&](PackedColour colour, ColourSource source) {
        heard.push_back({colour, source});
        if (source == ColourSource::Slider)
            fields.applyColour(50, 60, 70, ColourSource::Pasted);
    });
    fields.setValue(Field::vscBlue, 9);
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[0], (Settled{PackColour(0, 0, 9), ColourSource::Slider}));
    EXPECT_EQ(heard[1], (Settled{PackColour(50, 60, 70), ColourSource::Pasted}));
}

TEST(Notation, OptionIndexMapsOnce)
{
    FieldSet fields;
    fields.setOptSelf(2);
    EXPECT_EQ(fields.notation(), Notation::Cmyk);
    for (const int outside : {3, 7, -2}) {
        fields.setOptSelf(outside);
        EXPECT_EQ(fields.notation(), Notation::None) << outside;
        EXPECT_EQ(fields.optSelf(), kNoOption);
    }
}

} // namespace
} // namespace prismal
