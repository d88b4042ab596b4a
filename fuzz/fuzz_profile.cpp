// SPDX-License-Identifier: MIT
// libFuzzer target over the profile reader: any bytes, opened as a printer profile from
// memory, and, when they are accepted, the converter built from them and used. Whatever the
// bytes, the answer is a profile or a sentence, and conversions stay in range.
#include "iccprofile.h"
#include "printconverter.h"
#include "printtext.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace prismal::print;
using prismal::Rgb;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isByte(int v)
{
    return v >= 0 && v <= 255;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const IccProfile::Opened opened = IccProfile::fromMemory(bytes, "fuzz.icc");
    require(!opened.profile == !opened.error.empty());
    if (!opened.profile)
        return 0;
    for (const char c : opened.profile->description())
        require(static_cast<unsigned char>(c) >= 0x20);
    // A limit the profile states is a total four inks can make; any other is the usual one.
    const double limit = opened.profile->inkLimit();
    require(opened.profile->statesInkLimit() ? limit >= 150.0 && limit <= 400.0
                                             : limit == kDefaultInkLimit);
    const PrintConverter::Created created = PrintConverter::create(opened.profile);
    require(!created.converter == !created.error.empty());
    if (!created.converter)
        return 0;
    for (const Intent intent : kIntents) {
        for (const Rgb colour : {Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{10, 200, 5}}) {
            const PrintResult result = created.converter->convert(colour, intent);
            const PrintResult onPaper =
                created.converter->convert(colour, intent, ProofView::SimulatePaper);
            require(isByte(onPaper.proof.red) && isByte(onPaper.proof.green) &&
                    isByte(onPaper.proof.blue));
            for (const double ink : {result.cmyk.c, result.cmyk.m, result.cmyk.y, result.cmyk.k})
                require(ink >= 0.0 && ink <= 100.0);
            require(isByte(result.proof.red) && isByte(result.proof.green) &&
                    isByte(result.proof.blue));
            static_cast<void>(iccLine(result, opened.profile->description()));
        }
        const Rgb printed = created.converter->printedColour({50, 150, -3, 20}, intent);
        require(isByte(printed.red) && isByte(printed.green) && isByte(printed.blue));
    }
    return 0;
}
