// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"
#include "palette.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace prismal::imagefile {

// The colours of a pick as a palette of that name, in the order taken, each named by its HEX
// value.
palette::Palette pickedPalette(const QString &name, const std::vector<PackedColour> &colours);

// The name a palette taken from the screen gets unless the user gives one:
// "Screen 2027-01-03 09:52".
QString screenPaletteName(const QDateTime &when = QDateTime::currentDateTime());

} // namespace prismal::imagefile
