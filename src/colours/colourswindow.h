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

// The Colours window: the history as swatches with HEX and where each came from. Enter or a
// double-click makes a colour the current colour, Delete removes it; entries can be pinned,
// and the whole history cleared, with an undo until the window closes. It remembers its size
// and place, and deletes itself when closed.
class ColoursWindow : public QWidget
{
    Q_OBJECT
public:
    ColoursWindow(HistoryStore &history, FieldSet &fields, QWidget *parent = nullptr);

    ColourList *historyList() const { return m_history; }

    void useSelected();
    void deleteSelected();
    void togglePinSelected();
    void clearAll();
    void undoClear();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refresh();
    void updateButtons();
    // The history's entry of the selected row, if any.
    const HistoryEntry *selectedEntry();

    HistoryStore &m_store;
    FieldSet &m_fields;
    ColourList *m_history = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_use = nullptr, *m_pin = nullptr, *m_delete = nullptr;
    QPushButton *m_clear = nullptr, *m_undo = nullptr;
    QSpinBox *m_kept = nullptr;
    std::vector<HistoryEntry> m_cleared; // what Clear All took, for its undo
};

} // namespace prismal
