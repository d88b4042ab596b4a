// SPDX-License-Identifier: MIT
// The history's file: atomic under SIGKILL, merged between processes, a broken file set aside.
#include "historyfile.h"
#include "historystore.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Exercises saving and loading of the history on real files in temporary directories. The process
// tests use startWriter to run the program HISTORY_WRITER names, waitFor to collect it and
// readBack to parse what it left on disk, so only the file links writer and checker. The later
// tests stay in this process: they feed documents straight to HistoryFile, or drive a HistoryStore
// and look at the file, its signal or its entries. The last one checks how stored settings are
// bounded. The environment declared here is handed on to the spawned writers.
extern char **environ;

namespace prismal {
namespace {

// Starts the writer without waiting for it and gives its process id, or -1 if it could not be
// started. The caller has to pass the id to waitFor, or the ended child stays behind as a zombie.
pid_t startWriter(const QString &path, int base, int first, int last, int capacity)
{
    std::vector<std::string> args = {HISTORY_WRITER,       path.toStdString(),
                                     std::to_string(base), std::to_string(first),
                                     std::to_string(last), std::to_string(capacity)};
    // These pointers point into the strings of args, so args must not be changed or go out of
    // scope before the spawn. The list has to end in a null pointer, hence the one extra place
    // reserved.
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (auto &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, HISTORY_WRITER, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// Blocks until the child ends and reaps it. The result is the raw wait status, not an exit code:
// it is 0 only for a normal exit with code 0, so comparing with 0 also catches death by a signal.
int waitFor(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Gives nothing both when the file can't be opened and when its content is refused; error is
// passed on only in the second case. Reading with the largest capacity keeps the reader from
// trimming what the writer stored.
std::optional<History> readBack(const QString &path, QString *error = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return HistoryFile::fromJson(file.readAll(), History::kMaxCapacity, error);
}

// After k saves of the colours 1 … k the history holds k, k-1, … newest first, at most
// the capacity of them: a whole state, never a torn or mixed one.
bool isSomeWholeState(const History &history, int capacity)
{
    const auto &entries = history.entries();
    if (entries.empty() || entries.size() > std::size_t(capacity))
        return false;
    const int newest = entries.front().colour;
    // With a capacity of 20, a newest colour of 5 calls for the 5 entries 5 … 1, and a newest of
    // 50 for the 20 entries 50 … 31.
    if (entries.size() != std::size_t(std::min(newest, capacity)))
        return false;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].colour != newest - int(i))
            return false;
    return true;
}

TEST(HistoryFile, KilledAtAnyPointLeavesTheOldOrTheNewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    constexpr int kCapacity = 20;
    int unsavedRuns = 0;
    for (int run = 0; run < 200; ++run) {
        // Ten files take turns, so run 13 carries on with the file of run 3 and most kills can hit
        // a writer that is replacing an existing history.
        const QString path = dir.filePath(QStringLiteral("run%1/history.json").arg(run % 10));
        const std::optional<History> before = readBack(path);
        // Going on from the newest stored colour keeps the numbers without gaps, which
        // isSomeWholeState relies on. After a newest of 37 the writer starts at 38.
        const int startAt = before ? before->entries().front().colour + 1 : 1;
        const pid_t pid = startWriter(path, 0, startAt, 1000000, kCapacity);
        // This has to stop the test before the kill below: a pid of -1 there would signal every
        // process the user may signal.
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(pid, SIGKILL);
        // SIGKILL is only requested by kill; once the wait returns, the writer is gone and can't
        // change the file while it is read.
        waitFor(pid);
        QString error;
        const std::optional<History> after = readBack(path, &error);
        if (!after) {
            // Killed before its first save: there may be no file yet, but never a broken one.
            ASSERT_FALSE(QFile::exists(path)) << "run " << run << ": " << error.toStdString();
            ++unsavedRuns;
            continue;
        }
        ASSERT_TRUE(isSomeWholeState(*after, kCapacity)) << "run " << run;
        if (before) {
            // Equal is allowed, as the writer may die before its first save; a smaller colour
            // would mean that a finished save was lost.
            ASSERT_GE(after->entries().front().colour, before->entries().front().colour);
        }
    }
    // The next process takes over the lock the killed one left behind (even one killed before
    // it wrote its name into the lock) and saves.
    const QString path = dir.filePath(QStringLiteral("run0/history.json"));
    const int newest = readBack(path)->entries().front().colour;
    const pid_t pid = startWriter(path, 0, newest + 1, newest + 1, kCapacity);
    EXPECT_EQ(waitFor(pid), 0);
    EXPECT_EQ(readBack(path)->entries().front().colour, newest + 1);
    EXPECT_LT(unsavedRuns, 200) << "no run got as far as a save: the kill test tested nothing";
}

TEST(HistoryFile, TwoProcessesAddingAtOnceLoseNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.json"));
    // The two bases give ranges that don't overlap, and the 300 colours fit into the capacity of
    // 1000. Neither merging of equal colours nor trimming can therefore explain a missing entry.
    constexpr int kEach = 150;
    const pid_t a = startWriter(path, 0x010000, 1, kEach, 1000);
    const pid_t b = startWriter(path, 0x020000, 1, kEach, 1000);
    ASSERT_EQ(waitFor(a), 0);
    ASSERT_EQ(waitFor(b), 0);
    const auto history = readBack(path);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->entries().size(), std::size_t(2 * kEach));
    for (const int base : {0x010000, 0x020000})
        for (int i = 1; i <= kEach; ++i)
            ASSERT_TRUE(history->indexOf(base + i)) << std::hex << base + i;
    // Each process's own colours keep their order.
    EXPECT_LT(*history->indexOf(0x010000 + kEach), *history->indexOf(0x010001));
}

TEST(HistoryFile, ABrokenFileIsSetAsideOnceAndTheHistoryStartsEmpty)
{
    struct Case
    {
        const char *label;
        QByteArray content;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"format\": \"prismal-history\", \"entr"},
        {"another program's", R"({"format": "other", "version": 1, "entries": []})"},
        {"a later version", R"({"format": "prismal-history", "version": 2, "entries": []})"},
        {"a bad colour",
         R"({"format": "prismal-history", "version": 1, "entries": [{"colour": "#12345"}]})"},
        {"binary", QByteArray("\x00\xff\xfe", 3)},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.json"));
        {
            // The inner scope closes the file, so its buffered content is on disk before the store
            // reads it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        HistoryStore store{HistoryFile(path)};
        // The spy counts only signals sent after it is connected, so it must come before the first
        // call of history(), during which the file is expected to be set aside.
        QSignalSpy setAside(&store, &HistoryStore::setAside);
        EXPECT_TRUE(store.history().entries().empty()) << c.label;
        ASSERT_EQ(setAside.count(), 1) << c.label;
        const QString aside = setAside.at(0).at(0).toString();
        EXPECT_TRUE(aside.startsWith(path + QStringLiteral(".broken-"))) << c.label;
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.label;
        EXPECT_EQ(kept.readAll(), c.content) << c.label << ": the broken file is kept as it was";

        store.record(0x123456, ColourSource::Copied);
        ASSERT_TRUE(store.flush());
        // A second store reads the path afresh: it must find just the recorded colour and have
        // nothing to set aside.
        HistoryStore again{HistoryFile(path)};
        QSignalSpy quiet(&again, &HistoryStore::setAside);
        ASSERT_EQ(again.history().entries().size(), 1U) << c.label;
        EXPECT_EQ(again.history().entries().front().source, ColourSource::Copied);
        EXPECT_EQ(quiet.count(), 0) << c.label;
    }
}

// The most a file may hold, with every colour pinned but the oldest: read, trimmed and kept
// whole without a pass over the history per entry.
TEST(HistoryFile, ALongStoredHistoryIsReadAndTrimmedInOnePass)
{
    QByteArray json = R"({"format": "prismal-history", "version": 1, "entries": [)";
    constexpr int kEntries = 100000;
    for (int i = 0; i < kEntries; ++i) {
        // Colours are six hex digits padded with zeros, so entry 255 is #0000ff and no two entries
        // share a colour. The first 50000 are pinned.
        json += QStringLiteral(R"(%1{"colour": "#%2", "pinned": %3})")
                    .arg(i == 0 ? QString() : QStringLiteral(","))
                    .arg(i % 16777216, 6, 16, QLatin1Char('0'))
                    .arg(i < kEntries / 2 ? QStringLiteral("true") : QStringLiteral("false"))
                    .toUtf8();
    }
    json += "]}";
    const auto history = HistoryFile::fromJson(json, 50, nullptr);
    ASSERT_TRUE(history);
    // The capacity of 50 removes all unpinned entries but no pinned one, so the result may be far
    // longer than the capacity.
    EXPECT_EQ(history->entries().size(), std::size_t(kEntries / 2)) << "the pinned half stays";
    EXPECT_EQ(
        HistoryFile::fromJson(json.replace("}]}", "},{\"colour\": \"#000001\"}]}"), 50, nullptr)
            .has_value(),
        false)
        << "one entry more than a history may have";
}

TEST(HistoryFile, DocumentKeepsEverythingOfAnEntry)
{
    History history;
    history.add(PackColour(0x33, 0x66, 0x99), ColourSource::PickAnywhere, 1766595600123);
    // The two entries differ in source, time and pinning, so a field dropped or mixed up on the
    // way through the document shows in the comparison.
    history.add(PackColour(255, 0, 0), ColourSource::Copied, 1766595700000);
    history.setPinned(PackColour(0x33, 0x66, 0x99), true);
    const QByteArray json = HistoryFile::toJson(history);
    EXPECT_NE(json.indexOf("\"#336699\""), -1) << json.toStdString();
    EXPECT_NE(json.indexOf("\"2025-12-24T17:00:00.123Z\""), -1) << json.toStdString();
    const auto back = HistoryFile::fromJson(json, 50, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries(), history.entries());
}

TEST(HistoryStore, ChangesInARowAreWrittenOnceAndTheRestOnClose)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state/prismal/history.json"));
    {
        HistoryStore store{HistoryFile(path)};
        // A minute is far longer than the test takes, so the delayed save can't be what writes the
        // file; the end of this scope must do it.
        store.setSaveDelay(60000);
        store.record(1, ColourSource::Picker);
        store.record(2, ColourSource::Copied);
        EXPECT_FALSE(QFile::exists(path)) << "waits for more changes";
        const auto taken = store.clear();
        store.restore(taken);
    }
    const auto history = readBack(path);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->entries().size(), 2U);
}

TEST(HistoryStore, SliderStepsInARowKeepWhereTheSliderStopped)
{
    QTemporaryDir dir;
    HistoryStore store{HistoryFile(dir.filePath(QStringLiteral("h.json")))};
    store.record(100, ColourSource::Picker);
    store.record(7, ColourSource::Copied);
    // Each slider step replaces the one before: 1 gives way to 2, and 2 goes when the slider
    // reaches 7. Step 3 is where it stops, and the copied 4 ends the row, so 5 is added as a new
    // entry instead of replacing 3.
    for (const PackedColour step : {1, 2, 7, 3})
        store.record(step, ColourSource::Slider);
    store.record(4, ColourSource::Copied);
    store.record(5, ColourSource::Slider);
    std::vector<PackedColour> colours;
    for (const HistoryEntry &entry : store.history().entries())
        colours.push_back(entry.colour);
    // 7 was there before the slider passed over it: it stays.
    EXPECT_EQ(colours, (std::vector<PackedColour>{5, 4, 3, 7, 100}));
}

TEST(Settings, OutOfBoundsAndWrongTypesReadAsTheNearestGoodValue)
{
    // Settings of its own: the history tests running beside it read the history's length.
    static QTemporaryDir config;
    // Set before the first use of Settings in this test. The directory is static because the
    // variable goes on naming it after the test has ended.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    Settings::setValue(Setting::HistoryLength, 5000);
    EXPECT_EQ(Settings::historyLength(), 1000);
    Settings::setValue(Setting::HistoryLength, 0);
    EXPECT_EQ(Settings::historyLength(), 1);
    Settings::setValue(Setting::HistoryLength, QStringLiteral("many"));
    EXPECT_EQ(Settings::historyLength(), History::kDefaultCapacity);
    Settings::setValue(Setting::HistoryLength, 7);
    EXPECT_EQ(Settings::historyLength(), 7);
    Settings::setValue(Setting::LastPalette, QStringLiteral("Web safe"));
    EXPECT_EQ(Settings::lastPalette(), QStringLiteral("Web safe"));
}

} // namespace
} // namespace prismal
