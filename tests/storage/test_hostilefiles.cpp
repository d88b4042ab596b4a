// SPDX-License-Identifier: MIT
// The history's file and folder as a hostile user or a broken machine leaves them: real FIFOs,
// links, a lock that is a folder, a state "folder" that is a file, and, as root, a full tmpfs
// and a read-only bind mount. Nothing hangs, nothing is written astray, a lock that cannot be
// taken says why at once, and the colour stays in memory.
#include "historyfile.h"
#include "historystore.h"
#include "hostilefs.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace prismal {
namespace {

const QByteArray kOutsideHistory =
    R"({"format": "prismal-history", "version": 1, "entries": [{"colour": "#0000AA"}]})";

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// A place of the test's own: the state folder and a folder outside it.
struct Place
{
    QTemporaryDir dir;
    QString state = dir.filePath(QStringLiteral("state/prismal"));
    QString history = state + QStringLiteral("/history.json");
    QString outside = dir.filePath(QStringLiteral("outside"));
    Place()
    {
        QDir().mkpath(state);
        QDir().mkpath(outside);
    }
};

// What becomes of the history file's place, whatever was there: the colour is saved in a
// regular file of its own (setAside: what was there moved away, as any file that does not
// parse), and nothing outside the folder is touched.
TEST(HostileHistory, WhateverStandsInTheFilesPlaceIsSetAsideAndNothingOutsideIsTouched)
{
    struct Case
    {
        const char *label;
        std::function<void(Place &)> make;
        const char *reason; // what the set-aside message says
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](Place &p) { ASSERT_TRUE(test::makeFifo(local(p.history))); },
         "not a regular file (a FIFO)"},
        {"a link to /dev/zero",
         [](Place &p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p.history)); },
         "a link out of its folder"},
        {"a folder", [](Place &p) { ASSERT_TRUE(QDir().mkpath(p.history)); },
         "not a regular file (a folder)"},
        {"a link to a valid history outside",
         [](Place &p) {
             put(p.outside + QStringLiteral("/history.json"), kOutsideHistory);
             ASSERT_TRUE(QFile::link(p.outside + QStringLiteral("/history.json"), p.history));
         },
         "a link out of its folder"},
        {"a dangling link out of the folder",
         [](Place &p) {
             ASSERT_TRUE(QFile::link(p.outside + QStringLiteral("/planted.json"), p.history));
         },
         "a link to nothing"},
    };
    for (const Case &c : cases) {
        Place place;
        c.make(place);
        HistoryStore store{HistoryFile(place.history)};
        QSignalSpy setAside(&store, &HistoryStore::setAside);
        QSignalSpy failed(&store, &HistoryStore::saveFailed);
        store.record(0x123456, ColourSource::PickAnywhere);
        ASSERT_TRUE(store.flush()) << c.label;
        EXPECT_EQ(failed.count(), 0) << c.label;
        ASSERT_EQ(setAside.count(), 1) << c.label;
        EXPECT_TRUE(setAside.at(0).at(1).toString().contains(QLatin1String(c.reason)))
            << c.label << ": " << setAside.at(0).at(1).toString().toStdString();
        const QFileInfo now(place.history);
        EXPECT_TRUE(now.isFile() && !now.isSymLink()) << c.label;
        const auto read = HistoryFile::fromJson(contents(place.history), 50, nullptr);
        ASSERT_TRUE(read) << c.label;
        ASSERT_EQ(read->entries().size(), 1U) << c.label;
        EXPECT_EQ(read->entries().front().colour, 0x123456) << c.label;
        // Nothing written through a link: the outside folder holds what it held.
        const QStringList outside = QDir(place.outside).entryList(QDir::Files);
        if (QLatin1String(c.label) == QLatin1String("a link to a valid history outside")) {
            EXPECT_EQ(contents(place.outside + QStringLiteral("/history.json")), kOutsideHistory);
        } else {
            EXPECT_TRUE(outside.isEmpty()) << c.label;
        }
    }
}

// A link that stays in the folder is the user's own arrangement: read, merged, and replaced
// by a file of ours, never written through.
TEST(HostileHistory, ALinkInsideTheFolderIsReadButNotWrittenThrough)
{
    Place place;
    const QString real = place.state + QStringLiteral("/kept.json");
    put(real, kOutsideHistory);
    ASSERT_TRUE(QFile::link(QStringLiteral("kept.json"), place.history));
    HistoryStore store{HistoryFile(place.history)};
    store.record(0x123456, ColourSource::Copied);
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(store.history().entries().size(), 2U);
    EXPECT_EQ(contents(real), kOutsideHistory);
    EXPECT_FALSE(QFileInfo(place.history).isSymLink());
}

// The lock or the folder cannot be had: the real reason at once (the store never waits out
// the lock's timeout, which would say "is locked"), the colour kept in memory.
TEST(HostileHistory, ALockThatCannotBeTakenSaysWhyAndTheColourStaysInMemory)
{
    struct Case
    {
        const char *label;
        std::function<bool(Place &)> make; // false: cannot be made here (not root)
        const char *reason;
    };
    const std::vector<Case> cases = {
        {"the lock is a folder",
         [](Place &p) { return QDir().mkpath(p.history + QStringLiteral(".lock")); },
         "is in the way of its lock: it is not a file"},
        {"the state folder is a file",
         [](Place &p) {
             QDir(p.state).removeRecursively();
             put(p.state, "not a folder");
             return true;
         },
         "is not a folder"},
        {"a read-only file system", [](Place &p) { return test::bindReadOnly(local(p.state)); },
         "read-only file system"},
        {"a full disk", [](Place &p) { return test::mountFullTmpfs(local(p.state)); }, "is full"},
    };
    for (const Case &c : cases) {
        Place place;
        if (!c.make(place)) {
            ASSERT_FALSE(test::runsAsRoot()) << c.label << " could not be made as root";
            GTEST_SKIP() << c.label << ": mounts need root, which this run is not";
        }
        HistoryStore store{HistoryFile(place.history)};
        QSignalSpy failed(&store, &HistoryStore::saveFailed);
        store.record(0x123456, ColourSource::PickAnywhere);
        EXPECT_FALSE(store.flush()) << c.label;
        ASSERT_GE(failed.count(), 1) << c.label;
        for (const QList<QVariant> &told : failed)
            EXPECT_TRUE(told.at(0).toString().contains(QLatin1String(c.reason)))
                << c.label << ": " << told.at(0).toString().toStdString();
        ASSERT_EQ(store.history().entries().size(), 1U) << c.label;
        EXPECT_EQ(store.history().entries().front().colour, 0x123456);
        test::unmount(local(place.state));
    }
}

// A colour removed stays removed: the removal is replayed on the stored history at the next
// save as any other change is, never only taken out of this process's copy.
TEST(HistoryChanges, ARemovedColourDoesNotComeBackAtTheNextSave)
{
    Place place;
    {
        HistoryStore store{HistoryFile(place.history)};
        store.record(0x111111, ColourSource::Copied);
        store.record(0x222222, ColourSource::Copied);
        ASSERT_TRUE(store.flush());
        store.remove(0x111111);
        ASSERT_TRUE(store.flush());
        store.record(0x333333, ColourSource::Copied);
        ASSERT_TRUE(store.flush());
        ASSERT_FALSE(store.history().indexOf(0x111111));
    }
    HistoryStore again{HistoryFile(place.history)};
    EXPECT_FALSE(again.history().indexOf(0x111111));
    EXPECT_EQ(again.history().entries().size(), 2U);
}

// A FIFO where the settings file should be would block the toolkit's settings for good: the
// defaults hold, nothing is written, and nothing waits.
TEST(HostileSettings, AFifoInTheSettingsFilesPlaceGivesTheDefaults)
{
    Place place;
    const QString config = place.dir.filePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/prismal"));
    const QString file = config + QStringLiteral("/prismal/prismal.conf");
    ASSERT_TRUE(test::makeFifo(local(file)));
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    EXPECT_EQ(Settings::historyLength(), History::kDefaultCapacity);
    Settings::setValue(Setting::HistoryLength, 7);
    EXPECT_EQ(Settings::historyLength(), History::kDefaultCapacity);
    EXPECT_FALSE(QFileInfo(file).isFile());
    qputenv("XDG_CONFIG_HOME", saved);
}

// No usable home: memory only, and nothing at the root of the file system.
TEST(HostileHistory, WithoutAHomeTheHistoryStaysInMemory)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    const bool rootHadIt = QFileInfo::exists(QStringLiteral("/.local/state/prismal"));
    for (const char *value : {"", "/", "relative"}) {
        qputenv("HOME", value);
        qunsetenv("XDG_STATE_HOME");
        EXPECT_TRUE(HistoryFile::defaultPath().isEmpty()) << "HOME=" << value;
        HistoryStore store;
        QSignalSpy failed(&store, &HistoryStore::saveFailed);
        store.record(0x123456, ColourSource::Copied);
        EXPECT_FALSE(store.flush());
        ASSERT_GE(failed.count(), 1);
        EXPECT_TRUE(failed.at(0).at(0).toString().contains(QLatin1String("in memory only")));
        EXPECT_EQ(store.history().entries().size(), 1U);
    }
    qunsetenv("HOME");
    EXPECT_TRUE(HistoryFile::defaultPath().isEmpty());
    qputenv("HOME", home);
    qputenv("XDG_STATE_HOME", state);
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/.local/state/prismal")), rootHadIt);
}

} // namespace
} // namespace prismal
