// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"
#include "packedcolour.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace prismal {

// One colour of the history: where it last came from and when.
struct HistoryEntry
{
    PackedColour colour = kBlack;
    ColourSource source = ColourSource::Program;
    std::int64_t time = 0; // milliseconds since 1970 (UTC)
    bool pinned = false;
    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};

// What can be done to a history. Each change is one of these, so that a change made in one
// process can be replayed on the history another process has saved meanwhile.
namespace historyop {
struct Add
{
    HistoryEntry entry;
};
struct SetPinned
{
    PackedColour colour;
    bool pinned;
};
struct Remove
{
    PackedColour colour;
};
struct Clear
{
};
// Puts entries taken away back (the undo of a clear), after what came since.
struct Restore
{
    std::vector<HistoryEntry> entries;
};
} // namespace historyop
using HistoryOperation = std::variant<historyop::Add, historyop::SetPinned, historyop::Remove,
                                      historyop::Clear, historyop::Restore>;

// The colours that came in from outside and the colours used, newest first, each colour once.
// A colour used again moves to the top. Beyond the capacity the oldest unpinned entries fall
// off; pinned entries never do.
class History
{
public:
    static constexpr int kDefaultCapacity = 50;
    static constexpr int kMinCapacity = 1;
    static constexpr int kMaxCapacity = 1000;

    explicit History(int capacity = kDefaultCapacity);
    // The entries as they are, newest first (a stored history): a colour there twice is kept
    // where it is newest.
    static History fromEntries(const std::vector<HistoryEntry> &entries, int capacity);

    const std::vector<HistoryEntry> &entries() const { return m_entries; }
    int capacity() const { return m_capacity; }
    void setCapacity(int capacity); // clamped to 1 to 1000
    std::optional<std::size_t> indexOf(PackedColour colour) const;

    // Each returns false when it changed nothing.
    bool apply(const HistoryOperation &operation);
    bool add(PackedColour colour, ColourSource source, std::int64_t time);
    bool setPinned(PackedColour colour, bool pinned);
    bool remove(PackedColour colour);
    // Takes every entry away and returns them, for an undo.
    std::vector<HistoryEntry> clear(); // the unpinned colours; the pinned ones stay
    bool restore(const std::vector<HistoryEntry> &entries);

    // Whether a settled colour from this source goes into the history: the colours from outside
    // and the colours used. Colours typed into the main window's fields, reset and loaded do not.
    static bool records(ColourSource source);

private:
    bool trim();

    std::vector<HistoryEntry> m_entries;
    int m_capacity;
};

// The stable names of the sources in the stored history.
std::string_view sourceName(ColourSource source);
std::optional<ColourSource> sourceNamed(std::string_view name);
// What the history window calls an entry's source ("Picked", "Copied").
std::string_view sourceCaption(ColourSource source);

} // namespace prismal
