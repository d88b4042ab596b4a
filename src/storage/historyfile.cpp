// SPDX-License-Identifier: MIT
#include "historyfile.h"

#include "hextext.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QtGlobal>

namespace prismal {

namespace {

constexpr int kVersion = 1;
const QString kFormat = QStringLiteral("prismal-history");
// Far beyond what 1,000 entries take: a bigger file is not ours.
constexpr qint64 kMaxFileSize = qint64{16} * 1024 * 1024;
// Another process holds the lock for one read-merge-write: milliseconds, never seconds. A
// lock older than a few seconds was left by a process that died holding it (killed before it
// could even write its name into the lock, which the toolkit would otherwise trust for 30 s).
constexpr int kStaleLockMs = 4000;
constexpr int kLockTimeoutMs = 10000;

bool lockHistory(QLockFile &lock, const QString &lockPath)
{
    lock.setStaleLockTime(kStaleLockMs);
    const QDeadlineTimer deadline(kLockTimeoutMs);
    while (!lock.tryLock(250)) {
        if (deadline.hasExpired())
            return false;
        // The toolkit takes a stale lock away under a short-lived lock of its own beside it
        // (".rmlock"); one left by a process killed in that instant, before it wrote its name
        // in, would hold off everybody for the toolkit's 30 s. None is ever held for seconds.
        const QFileInfo remover(lockPath + QStringLiteral(".rmlock"));
        if (remover.exists() &&
            remover.lastModified().msecsTo(QDateTime::currentDateTime()) > kStaleLockMs)
            QFile::remove(remover.filePath());
    }
    return true;
}

QString hexOf(PackedColour colour)
{
    return QString::fromLatin1(colour::hexText(SplitColour(colour)));
}

std::optional<PackedColour> colourOf(const QString &hex)
{
    const auto rgb = colour::rgbOfHexText(hex.toStdString());
    if (!rgb)
        return std::nullopt;
    return PackColour(*rgb);
}

QString brokenName(const QString &path)
{
    const QString stem =
        path + QStringLiteral(".broken-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral("-%1").arg(n);
    return name;
}

} // namespace

QString HistoryFile::defaultPath()
{
    // Relative values are to be ignored, as the base directory rules say.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/prismal/history.json");
}

HistoryFile::HistoryFile(QString path) : m_path(std::move(path)) {}

QByteArray HistoryFile::toJson(const History &history)
{
    QJsonArray entries;
    for (const HistoryEntry &entry : history.entries()) {
        entries.append(QJsonObject{
            {QStringLiteral("colour"), hexOf(entry.colour)},
            {QStringLiteral("source"),
             QString::fromUtf8(sourceName(entry.source).data(),
                               qsizetype(sourceName(entry.source).size()))},
            {QStringLiteral("time"),
             QDateTime::fromMSecsSinceEpoch(entry.time, Qt::UTC).toString(Qt::ISODateWithMs)},
            {QStringLiteral("pinned"), entry.pinned},
        });
    }
    const QJsonObject document{{QStringLiteral("format"), kFormat},
                               {QStringLiteral("version"), kVersion},
                               {QStringLiteral("entries"), entries}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

std::optional<History> HistoryFile::fromJson(const QByteArray &json, int capacity, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(
            QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != kFormat)
        return fail(QStringLiteral("not a Prismal history"));
    if (root.value(QStringLiteral("version")).toInt(-1) != kVersion)
        return fail(QStringLiteral("a history of version %1, this Prismal reads version %2")
                        .arg(root.value(QStringLiteral("version")).toVariant().toString())
                        .arg(kVersion));
    const QJsonValue entriesValue = root.value(QStringLiteral("entries"));
    if (!entriesValue.isArray())
        return fail(QStringLiteral("no entries"));
    const QJsonArray entries = entriesValue.toArray();
    if (entries.size() > 100000)
        return fail(QStringLiteral("more than 100000 entries"));
    std::vector<HistoryEntry> read;
    read.reserve(static_cast<std::size_t>(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject object = entries.at(i).toObject();
        const auto colour = colourOf(object.value(QStringLiteral("colour")).toString());
        if (!colour)
            return fail(QStringLiteral("entry %1 has no colour #RRGGBB").arg(i + 1));
        const auto source =
            sourceNamed(object.value(QStringLiteral("source")).toString().toStdString());
        const QDateTime time = QDateTime::fromString(
            object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
        read.push_back({*colour, source.value_or(ColourSource::Program),
                        time.isValid() ? time.toMSecsSinceEpoch() : 0,
                        object.value(QStringLiteral("pinned")).toBool()});
    }
    History history = History::fromEntries(read, capacity);
    return history;
}

HistoryFile::Result HistoryFile::readLocked(int capacity) const
{
    Result result{History(capacity), true, {}, {}};
    QFile file(m_path);
    if (!file.exists())
        return result;
    QString why;
    std::optional<History> read;
    if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else if (file.size() > kMaxFileSize)
        why = QStringLiteral("larger than 16 MiB");
    else
        read = fromJson(file.readAll(), capacity, &why);
    file.close();
    if (read) {
        result.history = std::move(*read);
        return result;
    }
    // Kept for the user under a name of its own; the history starts again beside it.
    const QString aside = brokenName(m_path);
    if (QFile::rename(m_path, aside)) {
        result.setAside = aside;
        result.error = why;
    } else {
        result.ok = false;
        result.error =
            QStringLiteral("%1 does not parse (%2) and cannot be moved aside").arg(m_path, why);
    }
    return result;
}

HistoryFile::Result HistoryFile::load(int capacity) const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lockHistory(lock, m_path + QStringLiteral(".lock")))
        return Result{History(capacity), false, QStringLiteral("%1 is locked").arg(m_path), {}};
    return readLocked(capacity);
}

HistoryFile::Result HistoryFile::save(const std::vector<HistoryOperation> &changes,
                                      int capacity) const
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return Result{History(capacity),
                      false,
                      QStringLiteral("cannot make the folder of %1").arg(m_path),
                      {}};
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lockHistory(lock, m_path + QStringLiteral(".lock")))
        return Result{History(capacity), false, QStringLiteral("%1 is locked").arg(m_path), {}};
    Result result = readLocked(capacity);
    if (!result.ok)
        return result;
    for (const HistoryOperation &change : changes)
        result.history.apply(change);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson(result.history)) < 0 ||
        !file.commit()) {
        result.ok = false;
        result.error =
            QStringLiteral("%1 could not be written: %2").arg(m_path, file.errorString());
    }
    return result;
}

} // namespace prismal
