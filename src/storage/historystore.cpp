// SPDX-License-Identifier: MIT
#include "historystore.h"

#include "settings.h"

#include <QDateTime>

namespace prismal {

HistoryStore::HistoryStore(HistoryFile file, QObject *parent)
    : QObject(parent), m_file(std::move(file))
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(300);
    connect(&m_saveTimer, &QTimer::timeout, this, &HistoryStore::flush);
}

HistoryStore::~HistoryStore()
{
    flush();
}

void HistoryStore::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_history.setCapacity(Settings::historyLength());
    HistoryFile::Result loaded = m_file.load(m_history.capacity());
    if (!loaded.ok) {
        // The history goes on in memory, and each change is tried again on the file.
        emit saveFailed(loaded.error);
        return;
    }
    adopt(std::move(loaded));
}

void HistoryStore::adopt(HistoryFile::Result result)
{
    // What another process saved meanwhile comes in with it.
    m_history = std::move(result.history);
    if (!result.setAside.isEmpty())
        emit setAside(result.setAside, result.error);
    emit changed();
}

const History &HistoryStore::history()
{
    ensureLoaded();
    return m_history;
}

void HistoryStore::change(HistoryOperation operation)
{
    ensureLoaded();
    if (!m_history.apply(operation))
        return;
    m_unsaved.push_back(std::move(operation));
    m_saveTimer.start();
    emit changed();
}

void HistoryStore::record(PackedColour colour, ColourSource source)
{
    ensureLoaded();
    // Steps of a slider one after another (its arrow keys) keep only where it stopped: the
    // colour this run of steps brought in makes way, as long as it is still the newest, unpinned
    // and was new. Only this store's own colour is taken out, so that another process's
    // colours, merged in meanwhile, all stay.
    const auto &entries = m_history.entries();
    if (source == ColourSource::Slider && m_sliderColour && !entries.empty() &&
        entries.front().colour == *m_sliderColour && !entries.front().pinned &&
        entries.front().colour != colour)
        change(historyop::Remove{*m_sliderColour});
    const bool isNew = !m_history.indexOf(colour);
    change(historyop::Add{{colour, source, QDateTime::currentMSecsSinceEpoch(), false}});
    m_sliderColour = source == ColourSource::Slider && isNew ? std::optional(colour) : std::nullopt;
}

void HistoryStore::setPinned(PackedColour colour, bool pinned)
{
    change(historyop::SetPinned{colour, pinned});
}

void HistoryStore::remove(PackedColour colour)
{
    change(historyop::Remove{colour});
}

std::vector<HistoryEntry> HistoryStore::clear()
{
    m_sliderColour.reset();
    std::vector<HistoryEntry> taken;
    for (const HistoryEntry &entry : history().entries())
        if (!entry.pinned)
            taken.push_back(entry);
    change(historyop::Clear{});
    return taken;
}

void HistoryStore::restore(const std::vector<HistoryEntry> &entries)
{
    change(historyop::Restore{entries});
}

void HistoryStore::setCapacity(int capacity)
{
    ensureLoaded();
    m_history.setCapacity(capacity);
    Settings::setValue(Setting::HistoryLength, m_history.capacity());
    emit changed();
}

bool HistoryStore::flush()
{
    m_saveTimer.stop();
    if (m_unsaved.empty())
        return true;
    HistoryFile::Result result = m_file.save(m_unsaved, m_history.capacity());
    if (!result.ok) {
        emit saveFailed(result.error);
        return false;
    }
    m_unsaved.clear();
    adopt(std::move(result));
    return true;
}

} // namespace prismal
