// SPDX-License-Identifier: MIT
#include "history.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

namespace prismal {

namespace {

struct SourceNames
{
    ColourSource source;
    std::string_view name;
    std::string_view caption;
};

constexpr std::array<SourceNames, 14> kSources{{
    {ColourSource::Typed, "typed", "Typed"},
    {ColourSource::ValueEntry, "value-entry", "Entered"},
    {ColourSource::ColourDialog, "colour-dialog", "Chosen"},
    {ColourSource::Picker, "picker", "Picked"},
    {ColourSource::PickAnywhere, "pick-anywhere", "Picked"},
    {ColourSource::Slider, "slider", "Slider"},
    {ColourSource::Reset, "reset", "Reset"},
    {ColourSource::Pasted, "pasted", "Pasted"},
    {ColourSource::Loaded, "loaded", "Loaded"},
    {ColourSource::Recalled, "recalled", "Used again"},
    {ColourSource::FromPalette, "palette", "From palette"},
    {ColourSource::Copied, "copied", "Copied"},
    {ColourSource::Composed, "composed", "Composed"},
    {ColourSource::Program, "program", "Set"},
}};

const SourceNames &namesOf(ColourSource source)
{
    for (const auto &names : kSources)
        if (names.source == source)
            return names;
    return kSources.back();
}

} // namespace

std::string_view sourceName(ColourSource source)
{
    return namesOf(source).name;
}

std::string_view sourceCaption(ColourSource source)
{
    return namesOf(source).caption;
}

std::optional<ColourSource> sourceNamed(std::string_view name)
{
    for (const auto &names : kSources)
        if (names.name == name)
            return names.source;
    return std::nullopt;
}

History::History(int capacity) : m_capacity(std::clamp(capacity, kMinCapacity, kMaxCapacity)) {}

bool History::records(ColourSource source)
{
    switch (source) {
    case ColourSource::ValueEntry:
    case ColourSource::ColourDialog:
    case ColourSource::Picker:
    case ColourSource::PickAnywhere:
    case ColourSource::Slider:
    case ColourSource::Pasted:
    case ColourSource::Recalled:
    case ColourSource::FromPalette:
    case ColourSource::Copied:
    case ColourSource::Composed:
        return true;
    case ColourSource::Typed:
    case ColourSource::Reset:
    case ColourSource::Loaded:
    case ColourSource::Program:
        break;
    }
    return false;
}

void History::setCapacity(int capacity)
{
    m_capacity = std::clamp(capacity, kMinCapacity, kMaxCapacity);
    trim();
}

std::optional<std::size_t> History::indexOf(PackedColour colour) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [colour](const HistoryEntry &e) { return e.colour == colour; });
    if (found == m_entries.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - m_entries.begin());
}

bool History::trim()
{
    const auto capacity = static_cast<std::size_t>(m_capacity);
    if (m_entries.size() <= capacity)
        return false;
    // From the oldest up: the unpinned ones go until the history fits. The newest stays
    // whatever else is pinned: the colour just used never vanishes as it comes in. One pass,
    // for a stored history far longer than it may be.
    std::size_t excess = m_entries.size() - capacity;
    std::vector<bool> drop(m_entries.size(), false);
    for (std::size_t i = m_entries.size(); i-- > 1 && excess > 0;)
        if (!m_entries[i].pinned) {
            drop[i] = true;
            --excess;
        }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!drop[i])
            m_entries[kept++] = m_entries[i];
    const bool changed = kept != m_entries.size();
    m_entries.resize(kept);
    return changed;
}

bool History::add(PackedColour colour, ColourSource source, std::int64_t time)
{
    HistoryEntry entry{colour, source, time, false};
    if (const auto at = indexOf(colour)) {
        entry.pinned = m_entries[*at].pinned;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    m_entries.insert(m_entries.begin(), entry);
    trim();
    return true;
}

History History::fromEntries(const std::vector<HistoryEntry> &entries, int capacity)
{
    History history(capacity);
    // A set, not indexOf: a stored file may hold up to 100,000 entries.
    std::unordered_set<PackedColour> seen;
    for (const HistoryEntry &entry : entries)
        if (seen.insert(entry.colour).second)
            history.m_entries.push_back(entry);
    history.trim();
    return history;
}

bool History::setPinned(PackedColour colour, bool pinned)
{
    const auto at = indexOf(colour);
    if (!at || m_entries[*at].pinned == pinned)
        return false;
    m_entries[*at].pinned = pinned;
    if (!pinned)
        trim();
    return true;
}

bool History::remove(PackedColour colour)
{
    const auto at = indexOf(colour);
    if (!at)
        return false;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*at));
    return true;
}

std::vector<HistoryEntry> History::clear()
{
    // A pin means "keep": pinned colours stay, the rest is handed back for an undo.
    std::vector<HistoryEntry> taken;
    std::erase_if(m_entries, [&taken](const HistoryEntry &entry) {
        if (entry.pinned)
            return false;
        taken.push_back(entry);
        return true;
    });
    return taken;
}

bool History::restore(const std::vector<HistoryEntry> &entries)
{
    bool changed = false;
    for (const HistoryEntry &entry : entries)
        if (!indexOf(entry.colour)) {
            m_entries.push_back(entry);
            changed = true;
        }
    trim();
    return changed;
}

bool History::apply(const HistoryOperation &operation)
{
    struct Visitor
    {
        History &history;
        bool operator()(const historyop::Add &op)
        {
            const bool added = history.add(op.entry.colour, op.entry.source, op.entry.time);
            if (op.entry.pinned)
                history.setPinned(op.entry.colour, true);
            return added;
        }
        bool operator()(const historyop::SetPinned &op)
        {
            return history.setPinned(op.colour, op.pinned);
        }
        bool operator()(const historyop::Remove &op) { return history.remove(op.colour); }
        bool operator()(const historyop::Clear &) { return !history.clear().empty(); }
        bool operator()(const historyop::Restore &op) { return history.restore(op.entries); }
    };
    return std::visit(Visitor{*this}, operation);
}

} // namespace prismal
