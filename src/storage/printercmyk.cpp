// SPDX-License-Identifier: MIT
#include "printercmyk.h"

#include "codeliteral.h"
#include "conversion.h"
#include "printconverter.h"
#include "profilecatalogue.h"

#include <memory>

namespace prismal::palette {

namespace {

// Null when this desktop has no printer profile that can be used.
const print::PrintConverter *defaultConverter()
{
    static const std::unique_ptr<print::PrintConverter> converter = [] {
        const print::ProfileCatalogue catalogue =
            print::ProfileCatalogue::scan(print::ProfileCatalogue::standardFolders());
        const auto profile = catalogue.defaultProfile();
        return profile ? print::PrintConverter::create(profile).converter : nullptr;
    }();
    return converter.get();
}

} // namespace

ColourReaders importReaders()
{
    return {printerProfileCmyk(), [](std::string_view text) {
                const formats::CssParse parsed = formats::parseColourText(text);
                if (!parsed.colour)
                    return CssColourRead{std::nullopt, false, parsed.reason()};
                return CssColourRead{parsed.colour->rgb, parsed.colour->mapped, {}};
            }};
}

CmykSeparation separationThrough(const print::PrintConverter &converter, print::Intent intent)
{
    return [&converter, intent](Rgb colour) {
        const print::Cmyk ink = converter.separate(colour, intent);
        return std::array{ink.c / 100.0, ink.m / 100.0, ink.y / 100.0, ink.k / 100.0};
    };
}

CmykConversion printerProfileCmyk()
{
    return [](double cyan, double magenta, double yellow, double black) {
        if (const print::PrintConverter *converter = defaultConverter())
            return converter->printedColour(
                {cyan * 100.0, magenta * 100.0, yellow * 100.0, black * 100.0},
                print::Intent::Relative);
        return designedCmykToSrgb(cyan * 100.0, magenta * 100.0, yellow * 100.0, black * 100.0);
    };
}

} // namespace prismal::palette
