// SPDX-License-Identifier: MIT
#include "printtext.h"

#include <array>
#include <charconv>
#include <cmath>

namespace prismal::print {

namespace {

std::string fixed(double value, int decimals)
{
    std::array<char, 32> buffer{};
    if (!std::isfinite(value))
        value = 0.0;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc())
        return "0";
    std::string text(buffer.data(), end);
    // Rounded to zero, a negative value would read "-0.0".
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace

std::string deltaEText(double deltaE)
{
    return fixed(deltaE, 1);
}

std::string percentText(double percent)
{
    return fixed(percent, 1);
}

std::string cmykNumbers(const Cmyk &cmyk)
{
    return percentText(cmyk.c) + "," + percentText(cmyk.m) + "," + percentText(cmyk.y) + "," +
           percentText(cmyk.k);
}

std::string inkText(const Cmyk &cmyk)
{
    return "C " + percentText(cmyk.c) + " %  M " + percentText(cmyk.m) + " %  Y " +
           percentText(cmyk.y) + " %  K " + percentText(cmyk.k) + " %";
}

std::string cmykCss(const Cmyk &cmyk)
{
    std::string out = "cmyk(";
    for (const double v : {cmyk.c, cmyk.m, cmyk.y, cmyk.k}) {
        std::string text = percentText(v);
        if (text.ends_with(".0"))
            text.resize(text.size() - 2);
        if (out.size() > 5)
            out += ' ';
        out += text + "%";
    }
    return out + ")";
}

std::string gamutText(const PrintResult &result)
{
    const char *verdict = !result.outOfGamut       ? "in gamut"
                          : result.darkerThanPress ? "out of gamut, darker than the press can print"
                                                   : "out of gamut";
    return std::string(verdict) + ", \u0394E " + fixed(result.deltaE, 1);
}

std::string iccLine(const PrintResult &result, std::string_view profileName)
{
    return "ICC CMYK: " + cmykNumbers(result.cmyk) + " (" + std::string(profileName) + "; " +
           gamutText(result) + ")\n";
}

} // namespace prismal::print
