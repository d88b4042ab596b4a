// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"

#include <string_view>

namespace prismal::palette {

// A design-token file (the W3C community group's format, .tokens.json) as a palette: its colour
// tokens in document order, each named by its path of groups ("brand / blue / 500"), names that
// collide numbered as the palette store numbers them ("blue (2)"). A document of one group is
// named after it, and its $description is the comment; otherwise the palette is named after
// the file. Tokens of other types are skipped and counted in `skipped`. A file over
// kMaxFileBytes, not valid UTF-8, not JSON, nested deeper than 32 levels or with a colour
// $value of another shape is refused whole, the message naming the offset.
ReadResult readDesignTokens(std::string_view bytes, std::string_view fileName);

} // namespace prismal::palette
