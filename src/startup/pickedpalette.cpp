// SPDX-License-Identifier: MIT
#include "pickedpalette.h"

#include <cstdint>

namespace prismal::startup {

palette::Palette pickedPalette(const QString &name, const std::vector<PackedColour> &colours)
{
    palette::Palette made;
    made.name = name.toStdString();
    for (const PackedColour colour : colours) {
        const Rgb rgb = SplitColour(colour);
        palette::PaletteEntry entry{static_cast<std::uint8_t>(rgb.red),
                                    static_cast<std::uint8_t>(rgb.green),
                                    static_cast<std::uint8_t>(rgb.blue),
                                    {},
                                    false};
        entry.name = palette::hexText(entry);
        made.entries.push_back(std::move(entry));
    }
    return made;
}

QString screenPaletteName(const QDateTime &when)
{
    return QStringLiteral("Screen ") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace prismal::startup
