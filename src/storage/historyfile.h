// SPDX-License-Identifier: MIT
#pragma once

#include "history.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <optional>
#include <vector>

namespace prismal {

// The history as a file: a versioned JSON document, written whole and atomically, read and
// merged under a lock so that two processes' changes both survive.
//
//   {"format": "prismal-history", "version": 1,
//    "entries": [{"colour": "#RRGGBB", "source": "picker", "time": "…Z", "pinned": false}]}
class HistoryFile
{
public:
    // $XDG_STATE_HOME/prismal/history.json, ~/.local/state/prismal/history.json by default;
    // empty when there is no usable home folder, and then the history stays in memory (every
    // load and save says so, and writes nothing anywhere).
    static QString defaultPath();
    // What load and save say when the path is empty.
    static QString noHome();

    explicit HistoryFile(QString path = defaultPath());
    const QString &path() const { return m_path; }

    struct Result
    {
        History history;
        bool ok = true; // false: the file could not be written (error says why)
        QString error;
        QString setAside; // a file that did not parse was moved here
    };

    // The history as stored (empty when there is none yet). A file that does not parse is
    // moved aside and the history starts empty.
    Result load(int capacity) const;
    // Replays the changes made here on the history as stored now, and writes the result.
    Result save(const std::vector<HistoryOperation> &changes, int capacity) const;

    static QByteArray toJson(const History &history);
    // Nothing, with the reason in error, for a document that is not a history of this version.
    static std::optional<History> fromJson(const QByteArray &json, int capacity, QString *error);

private:
    Result readLocked(int capacity) const;
    // Makes the folder and takes the lock; the reason when either cannot be had.
    QString takeLock(QLockFile &lock) const;

    QString m_path;
};

} // namespace prismal
