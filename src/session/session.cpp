// SPDX-License-Identifier: MIT
#include "session.h"

namespace prismal {

Session::Session(HistoryFile historyFile, palette::PaletteStore palettes)
    : m_history(std::move(historyFile)), m_palettes(std::move(palettes))
{
    // Each colour that came in from outside, once it has settled; the history is read from
    // its file only then, so start-up never waits for it.
    m_fields.addSettledObserver([this](PackedColour colour, ColourSource source) {
        if (History::records(source))
            m_history.record(colour, source);
    });
}

Session::~Session() = default;

} // namespace prismal
