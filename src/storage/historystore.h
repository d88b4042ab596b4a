// SPDX-License-Identifier: MIT
#pragma once

#include "history.h"
#include "historyfile.h"

#include <QObject>
#include <QTimer>
#include <optional>
#include <vector>

namespace prismal {

// The session's history: the model, read from its file on first use (never on the start-up
// path), and saved after each change. Changes that follow one another closely are written
// once; whatever is still unsaved is written when the store goes.
class HistoryStore : public QObject
{
    Q_OBJECT
public:
    explicit HistoryStore(HistoryFile file = HistoryFile(), QObject *parent = nullptr);
    ~HistoryStore() override;

    const History &history();
    const HistoryFile &file() const { return m_file; }

    void record(PackedColour colour, ColourSource source);
    void setPinned(PackedColour colour, bool pinned);
    void remove(PackedColour colour);
    // Takes every colour but the pinned ones and returns them, which restore() puts back.
    std::vector<HistoryEntry> clear();
    void restore(const std::vector<HistoryEntry> &entries);
    void setCapacity(int capacity);

    // Writes what is unsaved now (the store does it by itself shortly after each change).
    bool flush();

    // How long after a change the store waits for more before it writes.
    void setSaveDelay(int milliseconds) { m_saveTimer.setInterval(milliseconds); }

signals:
    void changed();
    // The stored history did not parse and was moved to setAside; the history started empty.
    // Told once for each file set aside.
    void setAside(const QString &setAside, const QString &reason);
    // A save failed, or the stored history could not be read at all (its lock cannot be
    // taken, there is no home folder): the changes stay unsaved in memory and are tried again
    // with the next one.
    void saveFailed(const QString &reason);

private:
    void ensureLoaded();
    void change(HistoryOperation operation);
    void adopt(HistoryFile::Result result);

    HistoryFile m_file;
    History m_history;
    bool m_loaded = false;
    std::vector<HistoryOperation> m_unsaved;
    QTimer m_saveTimer;
    std::optional<PackedColour> m_sliderColour; // brought in by the current run of slider steps
};

} // namespace prismal
