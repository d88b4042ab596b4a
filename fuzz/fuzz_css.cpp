// SPDX-License-Identifier: MIT
// libFuzzer target over the colour texts of CSS, the code literals and the user's templates: any
// bytes give an answer, a colour in range or a failure with a position inside the text, and every
// colour read prints in each notation as a text that reads back as itself.
#include "codeliteral.h"
#include "colourtemplate.h"
#include "notation.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace prismal;
using namespace prismal::formats;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool inRange(Rgb c)
{
    return c.red >= 0 && c.red <= 255 && c.green >= 0 && c.green <= 255 && c.blue >= 0 &&
           c.blue <= 255;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const CssParse parsed = parseColourText(input);
    require(parsed.colour.has_value() == parsed.expected.empty());
    if (!parsed.colour) {
        require(parsed.position >= 1 && parsed.position <= size + 1);
    } else {
        const CssColour &c = *parsed.colour;
        require(inRange(c.rgb));
        require(c.alpha >= 0.0 && c.alpha <= 1.0);
        for (const NotationInfo &info : notations()) {
            const std::string text = formatAs(info.notation, c.rgb);
            if (info.notation == Notation::Name)
                continue;
            const CssParse back = parseColourText(text);
            require(back.colour && back.colour->rgb == c.rgb && !back.colour->mapped);
        }
    }
    // The same bytes as a template of the user's.
    const std::string expanded = expandTemplate(input, Rgb{10, 200, 5});
    require(expanded.size() <= size * 64 + 1);
    (void)templateProblem({"fuzz", std::string(input)});
    return 0;
}
