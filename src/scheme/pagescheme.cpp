// SPDX-License-Identifier: MIT
#include "pagescheme.h"

#include "numbertext.h"

#include <algorithm>

namespace prismal {

namespace {

int sliceValue(std::string_view text, std::size_t from)
{
    if (from >= text.size())
        return 0;
    const auto number = TextToNumber(text.substr(from, 3));
    if (!number)
        return 0;
    return RoundToInteger(std::clamp(*number, 0.0, 255.0)).value_or(0);
}

std::size_t at(int attribute)
{
    return static_cast<std::size_t>(std::clamp(attribute, 0, 4));
}

} // namespace

PackedColour SummaryToColour(std::string_view rgbText)
{
    return PackColour(sliceValue(rgbText, 0), sliceValue(rgbText, 4), sliceValue(rgbText, 8));
}

void PageScheme::load()
{
    m_hex = {"#FFFFFF", "#000000", "#000000", "#000000", "#000000"};
    m_rgb = {"255,255,255", "000,000,000", "000,000,000", "000,000,000", "000,000,000"};
    m_selected = kNone;
    paintPreview(false);
}

void PageScheme::select(int attribute)
{
    m_selected = attribute >= 0 && attribute < kAttributes ? attribute : kNone;
}

bool PageScheme::assign(std::string_view hexSummary, std::string_view rgbSummary)
{
    if (m_selected == kNone)
        return false;
    m_hex[at(m_selected)] = std::string(hexSummary);
    m_rgb[at(m_selected)] = std::string(rgbSummary);
    m_selected = kNone;
    paintPreview(true);
    return true;
}

void PageScheme::paintPreview(bool fromAssignment)
{
    const PackedColour background = SummaryToColour(m_rgb[Background]);
    // At load the option faces are white whatever the background; an assignment paints them
    // in the background colour.
    m_preview.optionFace.fill(fromAssignment ? background : kWhite);
    m_preview.optionCaption[Background] = kBlack;
    for (int i = Text; i < kAttributes; ++i)
        m_preview.optionCaption[at(i)] = SummaryToColour(m_rgb[at(i)]);
    m_preview.frameFace = background;
    if (!fromAssignment)
        return; // the frame caption keeps the system colour until the first assignment

    // Only an exactly black background turns every caption white; any other, however dark,
    // leaves them black or in their own colours.
    if (m_rgb[Background] != "000,000,000") {
        m_preview.frameCaption = kBlack;
    } else {
        m_preview.frameCaption = kWhite;
        m_preview.optionCaption.fill(kWhite);
    }
}

const std::string &PageScheme::hexText(int attribute) const
{
    return m_hex[at(attribute)];
}

const std::string &PageScheme::rgbText(int attribute) const
{
    return m_rgb[at(attribute)];
}

std::string escapedAttribute(std::string_view value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string PageScheme::bodyTag() const
{
    // The HEX texts come from summaries the user can edit; escaped, no edit can end its
    // attribute or the tag early. A well-formed colour ("#" and six digits) needs no escaping.
    std::string tag = "<BODY BGCOLOR=\"";
    tag += escapedAttribute(m_hex[Background]);
    tag += "\" TEXT=\"";
    tag += escapedAttribute(m_hex[Text]);
    tag += "\" LINK=\"";
    tag += escapedAttribute(m_hex[Links]);
    tag += "\" ALINK=\"";
    tag += escapedAttribute(m_hex[ActiveLink]);
    tag += "\" VLINK=\"";
    tag += escapedAttribute(m_hex[VisitedLink]);
    tag += "\">";
    return tag;
}

} // namespace prismal
