// SPDX-License-Identifier: MIT
#include "pagescheme.h"

#include <gtest/gtest.h>

using namespace prismal;

namespace {

// Exercises the colour scheme through its cycle of load, select and assign, and reads the result
// back as stored texts, preview colours and a BODY tag. An assignment applies to the selected
// attribute and then clears the selection, so the helpers here load a fresh scheme and pair each
// assign with its select. The decimal text drives the preview, while the HEX text goes into the
// tag, escaped but otherwise as typed.
PageScheme loaded()
{
    PageScheme s;
    s.load();
    return s;
}

// The ASSERT leaves this helper but not the calling test, which runs on with the scheme as it was.
void assign(PageScheme &s, int attribute, const char *hex, const char *rgb)
{
    s.select(attribute);
    ASSERT_TRUE(s.assign(hex, rgb));
}

TEST(SummaryToColour, ReadsTheThreeSlices)
{
    // Red is the low byte: 51 + 102 * 256 + 153 * 65536 = 10053171. The slices are three
    // characters wide at columns 0, 4 and 8, so a missing slice counts as 0 and text after the
    // third is ignored.
    const std::pair<const char *, PackedColour> cases[] = {
        {"255,255,255", kWhite},
        {"000,000,000", kBlack},
        {"051,102,153", 10053171},
        {"001,000,000", 1},
        // Hand-typed summaries: out of range goes to the nearer limit, junk to 0.
        {"300,-20,abc", PackColour(255, 0, 0)},
        {"12", PackColour(12, 0, 0)},
        {"", kBlack},
        {"1.5,2.5,3.5", PackColour(2, 2, 4)}, // halves to even
        {"255,255,255,extra", kWhite},
    };
    for (const auto &[text, colour] : cases)
        EXPECT_EQ(SummaryToColour(text), colour) << text;
}

TEST(PageScheme, DefaultsAndTheirPreview)
{
    const PageScheme s = loaded();
    EXPECT_EQ(s.hexText(PageScheme::Background), "#FFFFFF");
    EXPECT_EQ(s.rgbText(PageScheme::Background), "255,255,255");
    for (int i = 1; i < PageScheme::kAttributes; ++i) {
        EXPECT_EQ(s.hexText(i), "#000000");
        EXPECT_EQ(s.rgbText(i), "000,000,000");
    }
    const auto &p = s.preview();
    for (int i = 0; i < PageScheme::kAttributes; ++i) {
        EXPECT_EQ(p.optionFace[static_cast<std::size_t>(i)], kWhite);
        EXPECT_EQ(p.optionCaption[static_cast<std::size_t>(i)], kBlack);
    }
    EXPECT_EQ(p.frameFace, kWhite);
    EXPECT_FALSE(p.frameCaption.has_value()) << "the system colour until the first assignment";
    EXPECT_EQ(s.selected(), PageScheme::kNone);
    EXPECT_EQ(
        s.bodyTag(),
        R"(<BODY BGCOLOR="#FFFFFF" TEXT="#000000" LINK="#000000" ALINK="#000000" VLINK="#000000">)");
}

// Covers both ways of having no selection: a scheme just loaded, and one that has just taken an
// assignment. A refused assign returns false and leaves the stored texts alone.
TEST(PageScheme, NothingSelectedChangesNothing)
{
    PageScheme s = loaded();
    EXPECT_FALSE(s.assign("#FF0000", "255,000,000"));
    EXPECT_EQ(s.hexText(0), "#FFFFFF");
    assign(s, PageScheme::Text, "#FF0000", "255,000,000");
    EXPECT_EQ(s.selected(), PageScheme::kNone);
    EXPECT_FALSE(s.assign("#00FF00", "000,255,000")) << "an assignment clears the selection";
    EXPECT_EQ(s.hexText(PageScheme::Text), "#FF0000");
}

TEST(PageScheme, AssignmentsPaintThePreview)
{
    PageScheme s = loaded();
    assign(s, PageScheme::Text, "#FFFFFF", "255,255,255");
    assign(s, PageScheme::Links, "#C80000", "200,000,000");
    auto p = s.preview();
    EXPECT_EQ(p.optionCaption[PageScheme::Text], kWhite) << "white text on the white preview";
    EXPECT_EQ(p.optionCaption[PageScheme::Links], PackColour(200, 0, 0));
    EXPECT_EQ(p.optionCaption[PageScheme::Background], kBlack);
    // The frame's caption now has a colour, but it does not follow the Text attribute, which is
    // white at this point.
    EXPECT_EQ(p.frameCaption, kBlack);
    EXPECT_EQ(p.frameFace, kWhite);

    // Pure black background: every caption and the frame caption white.
    assign(s, PageScheme::Background, "#000000", "000,000,000");
    // p is a copy, so it has to be fetched again after each assignment.
    p = s.preview();
    EXPECT_EQ(p.frameFace, kBlack);
    EXPECT_EQ(p.frameCaption, kWhite);
    for (int i = 0; i < PageScheme::kAttributes; ++i) {
        EXPECT_EQ(p.optionFace[static_cast<std::size_t>(i)], kBlack);
        EXPECT_EQ(p.optionCaption[static_cast<std::size_t>(i)], kWhite);
    }

    // Nearly black is not black; captions go back to their own colours.
    assign(s, PageScheme::Background, "#010000", "001,000,000");
    p = s.preview();
    EXPECT_EQ(p.frameFace, 1);
    EXPECT_EQ(p.frameCaption, kBlack);
    EXPECT_EQ(p.optionCaption[PageScheme::Background], kBlack);
    // The link colour set before the black background comes back, so the white captions were an
    // override and did not replace it.
    EXPECT_EQ(p.optionCaption[PageScheme::Links], PackColour(200, 0, 0));
    EXPECT_EQ(p.optionFace[PageScheme::VisitedLink], 1);

    EXPECT_EQ(
        s.bodyTag(),
        R"(<BODY BGCOLOR="#010000" TEXT="#FFFFFF" LINK="#C80000" ALINK="#000000" VLINK="#000000">)");
}

TEST(PageScheme, EditedSummariesCannotLeaveTheirAttribute)
{
    struct Case
    {
        const char *hex;
        const char *attribute;
    };
    // The attribute value stands in double quotes, so an apostrophe may stay as it is. An
    // ampersand is escaped even where it already begins an entity, so the typed text &quot; shows
    // as typed. The quote in the second row becomes &quot; and not &amp;quot;, which means that
    // each character is escaped once.
    const Case cases[] = {
        {"#0AC805", "#0AC805"},
        {"\"><script>x</script>", "&quot;&gt;&lt;script&gt;x&lt;/script&gt;"},
        {"#A&B", "#A&amp;B"},
        {"&quot;", "&amp;quot;"},
        {"red' onload='x", "red' onload='x"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        PageScheme s = loaded();
        assign(s, PageScheme::Text, c.hex, "000,000,000");
        EXPECT_EQ(s.hexText(PageScheme::Text), c.hex) << "the scheme keeps the text as typed";
        EXPECT_EQ(s.bodyTag(), std::string(R"(<BODY BGCOLOR="#FFFFFF" TEXT=")") + c.attribute +
                                   R"(" LINK="#000000" ALINK="#000000" VLINK="#000000">)");
    }
}

TEST(PageScheme, HandTypedSummariesAreCopiedVerbatim)
{
    PageScheme s = loaded();
    assign(s, PageScheme::VisitedLink, "#zz\"<", "9,9");
    EXPECT_EQ(s.hexText(PageScheme::VisitedLink), "#zz\"<");
    EXPECT_EQ(s.rgbText(PageScheme::VisitedLink), "9,9");
    // Cut by columns, the first slice is the whole of "9,9", which reads as 0. Splitting at the
    // comma would have given red 9 and green 9.
    EXPECT_EQ(s.preview().optionCaption[PageScheme::VisitedLink], kBlack) << "\"9,9\" is no number";
}

} // namespace
