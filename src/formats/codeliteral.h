// SPDX-License-Identifier: MIT
#pragma once

#include "csscolour.h"

#include <optional>
#include <string_view>

namespace prismal::formats {

// Reads back the code literals Prismal prints: QColor(0xRRGGBB), Color(0xAARRGGBB),
// UIColor(red: 0.039, green: 0.784, blue: 0.020, alpha: 1) and Color(red: …, green: …,
// blue: …), white space anywhere between their parts; nothing for any other text.
std::optional<CssColour> parseCodeLiteral(std::string_view text);

// A colour text of any kind Prismal prints: CSS first, then the code literals. A text that is
// neither is explained in CSS's terms.
CssParse parseColourText(std::string_view text);

} // namespace prismal::formats
