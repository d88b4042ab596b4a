// SPDX-License-Identifier: MIT
#pragma once

#include "printconverter.h"

#include <string>
#include <string_view>

// The texts of print colour: for the clipboard and the command line. Locale-free.
namespace prismal::print {

// One decimal: "72.1", "0.0".
std::string percentText(double percent);
// A colour difference to one decimal.
std::string deltaEText(double deltaE);
// "72.1,0.0,98.3,0.0"
std::string cmykNumbers(const Cmyk &cmyk);
// "C 72.1 %  M 0.0 %  Y 98.3 %  K 0.0 %": each ink named, for reading.
std::string inkText(const Cmyk &cmyk);
// "cmyk(72.1% 0% 98.3% 0%)": CSS's device-cmyk notation, whole numbers without ".0".
std::string cmykCss(const Cmyk &cmyk);
// "in gamut, ΔE 0.4", "out of gamut, ΔE 3.2" or "out of gamut, darker than the press can
// print, ΔE 9.5": the verdict, then the difference of the print, which is a figure of its own.
std::string gamutText(const PrintResult &result);
// "ICC CMYK: 72.1,0.0,98.3,0.0 (Profile name; in gamut, ΔE 0.4)" and a line break.
std::string iccLine(const PrintResult &result, std::string_view profileName);

} // namespace prismal::print
