// SPDX-License-Identifier: MIT
#include "pickedpalette.h"

namespace prismal::imagefile {

palette::Palette pickedPalette(const QString &name, const std::vector<PackedColour> &colours)
{
    palette::Palette made;
    made.name = name.toStdString();
    for (const PackedColour colour : colours) {
        palette::PaletteEntry entry = palette::PaletteEntry::of(SplitColour(colour));
        entry.name = palette::hexText(entry);
        made.entries.push_back(std::move(entry));
    }
    return made;
}

QString screenPaletteName(const QDateTime &when)
{
    return QStringLiteral("Screen ") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace prismal::imagefile
