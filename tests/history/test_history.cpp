// SPDX-License-Identifier: MIT
#include "history.h"

#include <gtest/gtest.h>
#include <vector>

namespace prismal {
namespace {

// Checks the colour history through its public calls: a list kept newest first that holds each
// colour once and trims its oldest unpinned entries to a capacity. Most tests add small numbers as
// colours and read the order back as a plain list, so an expectation such as {6, 5, 1} shows both
// what survived and where it stands. Pins, removal, clearing with undo, loading stored entries and
// replaying recorded operations are each checked against that order.
std::vector<PackedColour> coloursOf(const History &history)
{
    std::vector<PackedColour> out;
    for (const HistoryEntry &entry : history.entries())
        out.push_back(entry.colour);
    return out;
}

constexpr ColourSource kPicked = ColourSource::Picker;

// Colour 1 comes in at time 10 and again at time 40. The second use moves its entry to the front
// instead of adding another, so three entries remain.
TEST(History, NewestFirstAndAColourUsedAgainMovesToTheTop)
{
    History history;
    history.add(1, kPicked, 10);
    history.add(2, ColourSource::Copied, 20);
    history.add(3, ColourSource::ValueEntry, 30);
    history.add(1, ColourSource::ColourDialog, 40);
    EXPECT_EQ(coloursOf(history), (std::vector<PackedColour>{1, 3, 2}));
    // The whole entry is compared because the later use must also replace the source and the time,
    // not only the position.
    EXPECT_EQ(history.entries().front(), (HistoryEntry{1, ColourSource::ColourDialog, 40, false}));
}

TEST(History, TheOldestUnpinnedFallOffPinnedNever)
{
    struct Case
    {
        const char *label;
        int capacity;
        std::vector<PackedColour> pinned; // pinned after all ten were added
        std::vector<PackedColour> expected;
    };
    // Ten colours are added to each history, 10 being the newest, so capacity 3 leaves 10, 9 and
    // 8. A capacity of -5 behaves as 1, so the colour just used is still kept.
    const std::vector<Case> cases = {
        {"default fifty holds ten", 50, {}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"three", 3, {}, {10, 9, 8}},
        {"one", 1, {}, {10}},
        {"below one is one", -5, {}, {10}},
    };
    for (const auto &c : cases) {
        History history(c.capacity);
        for (PackedColour colour = 1; colour <= 10; ++colour)
            history.add(colour, kPicked, colour);
        EXPECT_EQ(coloursOf(history), c.expected) << c.label;
    }

    History history(3);
    history.add(1, kPicked, 0);
    history.setPinned(1, true);
    // The pinned 1 takes one of the three places, which leaves two for the newest unpinned
    // colours: 6 and 5 stay, while 2, 3 and 4 fall off.
    for (PackedColour colour = 2; colour <= 6; ++colour)
        history.add(colour, kPicked, 0);
    EXPECT_EQ(coloursOf(history), (std::vector<PackedColour>{6, 5, 1}));
    // Pinned entries may fill it beyond its size, and the colour just used still comes in;
    // unpinning lets the oldest go again.
    history.setPinned(5, true);
    history.setPinned(6, true);
    history.add(7, kPicked, 0);
    EXPECT_EQ(coloursOf(history), (std::vector<PackedColour>{7, 6, 5, 1}));
    // Unpinning trims at once, without waiting for the next add. Four entries exceed the capacity
    // of 3, and of the unpinned 7 and 1 the older one goes.
    history.setPinned(1, false);
    EXPECT_EQ(coloursOf(history), (std::vector<PackedColour>{7, 6, 5}));
    // The pins on 6 and 5 already exceed a capacity of 1. Colour 7 has no pin, but it stays as the
    // newest entry.
    history.setCapacity(1);
    EXPECT_EQ(coloursOf(history), (std::vector<PackedColour>{7, 6, 5})) << "pinned stay";
    // Used again, a pinned colour stays pinned.
    history.add(5, kPicked, 0);
    EXPECT_TRUE(history.entries().front().pinned);
}

TEST(History, RemoveClearAndUndo)
{
    History history;
    for (PackedColour colour = 1; colour <= 4; ++colour)
        history.add(colour, kPicked, 0);
    EXPECT_TRUE(history.remove(2));
    // The result tells whether the colour was there, so removing it a second time gives false.
    EXPECT_FALSE(history.remove(2));
    history.setPinned(3, true);
    const auto taken = history.clear();
    // A pin means "keep": the pinned colour stays.
    EXPECT_EQ(coloursOf(history), (std::vector<PackedColour>{3}));
    // Of the colours 1 to 4, 2 was removed and 3 is pinned, so the clear hands back only 4 and 1.
    EXPECT_EQ(taken.size(), 2U);
    // What came after the clear stays newest; the restored follow in their order, pin and all.
    history.add(9, kPicked, 0);
    // Colour 4 is used again before the undo, so it is both in the list and among the taken
    // entries. Restoring must not double it: the live one keeps its place at the front and only 1
    // comes back.
    history.add(4, kPicked, 0);
    EXPECT_TRUE(history.restore(taken));
    EXPECT_EQ(coloursOf(history), (std::vector<PackedColour>{4, 9, 3, 1}));
    EXPECT_TRUE(history.entries()[2].pinned);
}

TEST(History, AStoredHistoryIsTakenAsItIsEachColourOnce)
{
    const std::vector<HistoryEntry> stored = {{5, ColourSource::Slider, 50, false},
                                              {4, ColourSource::Slider, 40, true},
                                              {5, ColourSource::Copied, 30, false},
                                              {3, ColourSource::Slider, 20, false},
                                              {2, kPicked, 10, false}};
    // The second 5 is dropped, which leaves 5, 4, 3 and 2; the capacity of 3 then drops the
    // oldest, 2.
    const History history = History::fromEntries(stored, 3);
    EXPECT_EQ(coloursOf(history), (std::vector<PackedColour>{5, 4, 3}));
    // Time 50 shows that the first of the two stored 5s was kept, not the one from time 30.
    EXPECT_EQ(history.entries()[0].time, 50);
    EXPECT_TRUE(history.entries()[1].pinned);
}

TEST(History, WhatIsRecorded)
{
    for (const ColourSource source :
         {ColourSource::ValueEntry, ColourSource::ColourDialog, ColourSource::Picker,
          ColourSource::PickAnywhere, ColourSource::Slider, ColourSource::Pasted,
          ColourSource::Recalled, ColourSource::Copied, ColourSource::Composed})
        EXPECT_TRUE(History::records(source)) << sourceName(source);
    for (const ColourSource source :
         {ColourSource::Typed, ColourSource::Reset, ColourSource::Loaded, ColourSource::Program})
        EXPECT_FALSE(History::records(source)) << sourceName(source);
    EXPECT_EQ(sourceNamed("pick-anywhere"), ColourSource::PickAnywhere);
    EXPECT_EQ(sourceNamed("nonsense"), std::nullopt);
}

// Changes replayed on another history (a second process's) keep both sides' colours.
TEST(History, OperationsReplayOnAnotherHistory)
{
    History mine;
    std::vector<HistoryOperation> changes = {historyop::Add{{7, kPicked, 70, false}},
                                             historyop::Add{{8, kPicked, 80, false}},
                                             historyop::SetPinned{7, true}, historyop::Remove{1}};
    for (const auto &change : changes)
        mine.apply(change);
    // Pinning 7 does not move it, so 8 stays ahead. Remove{1} finds nothing here and changes
    // nothing.
    EXPECT_EQ(coloursOf(mine), (std::vector<PackedColour>{8, 7}));
    EXPECT_TRUE(mine.entries()[1].pinned);

    History theirs;
    theirs.add(1, kPicked, 10);
    theirs.add(2, kPicked, 20);
    for (const auto &change : changes)
        theirs.apply(change);
    // Here Remove{1} does take effect, while 2, which the changes never mention, stays behind the
    // colours they add.
    EXPECT_EQ(coloursOf(theirs), (std::vector<PackedColour>{8, 7, 2}));
    EXPECT_TRUE(theirs.entries()[1].pinned);
}

} // namespace
} // namespace prismal
