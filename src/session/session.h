// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"
#include "historyfile.h"
#include "historystore.h"
#include "pagescheme.h"
#include "palettestore.h"
#include "printcoloursession.h"

namespace prismal {

// The models of one run of the program, made at start-up and handed to the windows by
// reference: the current colour's field set, the page scheme, the history, the palettes and
// the press the run prints for. The windows show them; none of them owns one.
class Session
{
public:
    explicit Session(HistoryFile historyFile = HistoryFile(),
                     palette::PaletteStore palettes = palette::PaletteStore());
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    FieldSet &fields() { return m_fields; }
    PageScheme &scheme() { return m_scheme; }
    HistoryStore &history() { return m_history; }
    palette::PaletteStore &palettes() { return m_palettes; }
    PrintColourSession &print() { return m_print; }

private:
    FieldSet m_fields;
    PageScheme m_scheme;
    HistoryStore m_history;
    palette::PaletteStore m_palettes;
    PrintColourSession m_print;
};

} // namespace prismal
