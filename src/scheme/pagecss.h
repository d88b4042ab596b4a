// SPDX-License-Identifier: MIT
#pragma once

#include "pagescheme.h"

#include <string>

namespace prismal {

// The scheme's five colours as a CSS rule set, one rule a line and no line break after the
// last:
//   body { background-color: #FFFFFF; color: #000000; }
//   a:link { color: #000000; }
//   a:visited { color: #000000; }
//   a:active { color: #000000; }
// Each colour is its HEX text as it stands when that is a "#" and six hexadecimal digits. A
// hand-edited summary can leave anything in a HEX text; that never reaches a style sheet,
// where it could end the rule and add others: the colour the preview shows stands in for it.
std::string pageCss(const PageScheme &scheme);

} // namespace prismal
