// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

namespace prismal {

// The options Prismal keeps between runs. Each has one row in settings.cpp: its key, type,
// default and bounds; a stored value of the wrong type or outside the bounds reads as the
// default (or the nearest bound), so no window ever sees a value it cannot take.
enum class Setting
{
    HistoryLength,       // int, 1 to 1000
    LastPalette,         // string: the palette the Colours window showed last
    ColoursGeometry,     // bytes: the Colours window's saved geometry
    PickKey,             // string: the pick key on X11, e.g. "Super+Shift+P" (empty: the default)
    PickSampleSide,      // int, 1 to 31: the side of the square a pick averages, in device pixels
    PickMean,            // string: "linear" (light) or "srgb" (values), how a pick averages
    ViewerSampleSide,    // int, 1 to 31: the same for the screen picker's viewer
    PrintColourGeometry, // bytes: the Print Colour window's saved geometry
    // bool: Print Colour shows the press's paper white and black ink
    PrintSimulatePaper,
};

// Read and written through QSettings under the application's name
// ($XDG_CONFIG_HOME/prismal/prismal.conf).
class Settings
{
public:
    static QVariant value(Setting setting);
    static void setValue(Setting setting, const QVariant &value);

    static int historyLength() { return value(Setting::HistoryLength).toInt(); }
    static QString lastPalette() { return value(Setting::LastPalette).toString(); }
};

} // namespace prismal
