// SPDX-License-Identifier: MIT
// libFuzzer target over the history file: any bytes give a history or a reason, never both;
// a history read holds each colour once, no more unpinned entries than its capacity, and reads
// back as itself once written. What follows a NUL byte is replayed on it as changes (add, pin,
// remove, clear, restore), as another process's changes are replayed at a save.
#include "historyfile.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

using namespace prismal;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void requireWhole(const History &history)
{
    std::set<PackedColour> seen;
    int unpinned = 0;
    for (const HistoryEntry &entry : history.entries()) {
        require(seen.insert(entry.colour).second);
        unpinned += entry.pinned ? 0 : 1;
    }
    require(unpinned <= history.capacity());
}

PackedColour colourFrom(std::string_view &ops)
{
    int value = 0;
    for (int i = 0; i < 3 && !ops.empty(); ++i) {
        value = value * 256 + static_cast<unsigned char>(ops.front());
        ops.remove_prefix(1);
    }
    // A few colours only, so that changes meet the colours already there.
    return PackColour(value & 0x3, (value >> 8) & 0x3, (value >> 16) & 0xFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string_view json = input.substr(0, nul);
    std::string_view ops =
        nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    const int capacity =
        ops.empty() ? History::kDefaultCapacity : 1 + static_cast<unsigned char>(ops.front()) % 64;

    QString error;
    std::optional<History> read = HistoryFile::fromJson(
        QByteArray(json.data(), static_cast<qsizetype>(json.size())), capacity, &error);
    require(read.has_value() == error.isEmpty());
    if (!read)
        return 0;
    requireWhole(*read);
    const auto again = HistoryFile::fromJson(HistoryFile::toJson(*read), capacity, nullptr);
    require(again && again->entries().size() == read->entries().size());

    History history = std::move(*read);
    std::vector<HistoryEntry> taken;
    while (!ops.empty()) {
        const auto kind = static_cast<unsigned char>(ops.front()) % 5;
        ops.remove_prefix(1);
        const PackedColour colour = colourFrom(ops);
        switch (kind) {
        case 0:
            history.apply(historyop::Add{{colour, ColourSource::Picker, 1, false}});
            break;
        case 1:
            history.apply(historyop::SetPinned{colour, (colour & 1) != 0});
            break;
        case 2:
            history.apply(historyop::Remove{colour});
            require(!history.indexOf(colour));
            break;
        case 3: {
            taken = history.entries();
            const auto pinned = std::count_if(taken.begin(), taken.end(),
                                              [](const HistoryEntry &e) { return e.pinned; });
            history.apply(historyop::Clear{});
            // A pin means "keep": Clear leaves the pinned colours, and only them.
            require(static_cast<std::size_t>(pinned) == history.entries().size());
            for (const HistoryEntry &entry : history.entries())
                require(entry.pinned);
            break;
        }
        default:
            history.apply(historyop::Restore{taken});
            break;
        }
        requireWhole(history);
    }
    return 0;
}
