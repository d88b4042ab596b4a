// SPDX-License-Identifier: MIT
#pragma once

#include "history.h"

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;

namespace prismal {

class ColourList;
class FieldSet;
class HistoryStore;
class PalettePanel;
class Session;

// The Colours window: the history as swatches with HEX and where each came from, beside one
// palette at a time. Enter or a double-click makes a colour the current colour, Delete
// removes it; history entries can be pinned, and the whole history cleared, with an undo until
// the window closes; colours are dragged between the two and out to other programs. It
// remembers its size and place, and deletes itself when closed.
class ColoursWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ColoursWindow(Session &session, QWidget *parent = nullptr);
    ~ColoursWindow() override;

    ColourList *historyList() const { return m_history; }
    PalettePanel *palettePanel() const { return m_palette; }

    // Makes the colour the current colour as the colour dialog hands its colour over.
    void useColour(PackedColour colour);
    void useSelected();
    void deleteSelected();
    void togglePinSelected();
    void clearAll();
    void undoClear();

private:
    void refresh();
    void updateButtons();
    // The history's entry of the selected row, if any.
    const HistoryEntry *selectedEntry();

    HistoryStore &m_store;
    FieldSet &m_fields;
    ColourList *m_history = nullptr;
    PalettePanel *m_palette = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_use = nullptr, *m_pin = nullptr, *m_delete = nullptr;
    QPushButton *m_clear = nullptr, *m_undo = nullptr;
    QSpinBox *m_kept = nullptr;
    std::vector<HistoryEntry> m_cleared; // what Clear All took, for its undo
};

} // namespace prismal
