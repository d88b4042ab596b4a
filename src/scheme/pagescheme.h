// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace prismal {

// The colour named by an RGB summary text: characters 1-3, 5-7 and 9-11 read as red, green
// and blue. A slice that is not a number from 0 to 255 reads as the nearer of 0 and 255 (not a
// number at all: 0), so a hand-typed summary never fails.
PackedColour SummaryToColour(std::string_view rgbText);

// The page's five colours (background, text, links, active link, visited link), each kept as
// the HEX and RGB summaries it was assigned from, and the colours of the frame that previews
// them. Toolkit-free; the main window paints what it says.
class PageScheme
{
public:
    static constexpr int kAttributes = 5;
    enum Attribute
    {
        Background = 0,
        Text = 1,
        Links = 2,
        ActiveLink = 3,
        VisitedLink = 4
    };

    struct Preview
    {
        std::array<PackedColour, kAttributes> optionFace{};
        std::array<PackedColour, kAttributes> optionCaption{};
        PackedColour frameFace = 0;
        std::optional<PackedColour> frameCaption; // none: the system's default text colour
    };

    // The defaults and their preview: white face, black captions, nothing selected.
    void load();

    // Which attribute "Assign Current Color" will set; kNone when none is chosen.
    static constexpr int kNone = -1;
    int selected() const { return m_selected; }
    void select(int attribute);

    // Copies the two summaries verbatim into the selected attribute, clears the selection and
    // repaints the whole preview. False, with nothing changed, when nothing is selected.
    bool assign(std::string_view hexSummary, std::string_view rgbSummary);

    const std::string &hexText(int attribute) const;
    const std::string &rgbText(int attribute) const;
    const Preview &preview() const { return m_preview; }

    // The HTML BODY start tag of the five HEX texts, as they stand.
    std::string bodyTag() const;

private:
    void paintPreview(bool fromAssignment);

    std::array<std::string, kAttributes> m_hex;
    std::array<std::string, kAttributes> m_rgb;
    Preview m_preview;
    int m_selected = kNone;
};

// The value as the text of a double-quoted HTML attribute: "&", '"', "<" and ">" as character
// references, everything else as it is.
std::string escapedAttribute(std::string_view value);

} // namespace prismal
