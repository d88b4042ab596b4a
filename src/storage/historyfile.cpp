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
#include <boundedfile.h>
#include <cerrno>
#include <cstring>
#include <homefolder.h>
#include <sys/statvfs.h>
#include <unistd.h>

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

// Why nothing can be written in the folder, in the user's words; empty when nothing tells.
QString whyUnwritable(const QString &folder)
{
    struct statvfs disk
    {
    };
    if (statvfs(QFile::encodeName(folder).constData(), &disk) == 0) {
        if ((disk.f_flag & ST_RDONLY) != 0)
            return QStringLiteral("%1 is on a read-only file system").arg(folder);
        if (disk.f_bavail == 0)
            return QStringLiteral("the disk of %1 is full").arg(folder);
    }
    if (access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("%1 is not writable (%2)")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

// The folder of the history made when missing; why it cannot be, otherwise.
QString makeFolder(const QString &folder)
{
    if (QDir().mkpath(folder))
        return {};
    // The nearest part of the path that is there tells why.
    QFileInfo part(folder);
    while (!part.exists() && !part.isSymLink() && part.absoluteFilePath() != QDir::rootPath())
        part.setFile(part.absolutePath());
    if (!part.isDir())
        return QStringLiteral("%1 is not a folder").arg(part.absoluteFilePath());
    const QString why = whyUnwritable(part.absoluteFilePath());
    return why.isEmpty() ? QStringLiteral("the folder %1 cannot be made").arg(folder) : why;
}

// Takes the history's lock; the reason when it cannot be had. Only another process holding it
// is waited for (it holds it for one read-merge-write, milliseconds); a lock that can never be
// taken (a read-only or full disk, a folder in its place) is told at once.
QString lockHistory(QLockFile &lock, const QString &lockPath)
{
    const QFileInfo existing(lockPath);
    if ((existing.exists() || existing.isSymLink()) && !existing.isFile())
        return QStringLiteral("%1 is in the way of its lock: it is not a file").arg(lockPath);
    lock.setStaleLockTime(kStaleLockMs);
    const QDeadlineTimer deadline(kLockTimeoutMs);
    while (!lock.tryLock(250)) {
        if (lock.error() != QLockFile::LockFailedError) {
            const QString why = whyUnwritable(QFileInfo(lockPath).absolutePath());
            return why.isEmpty() ? QStringLiteral("its lock %1 cannot be made").arg(lockPath) : why;
        }
        if (deadline.hasExpired()) {
            qint64 pid = 0;
            QString host;
            QString application;
            if (lock.getLockInfo(&pid, &host, &application))
                return QStringLiteral("%1 is locked by process %2").arg(lockPath).arg(pid);
            return QStringLiteral("%1 is locked").arg(lockPath);
        }
        // The toolkit takes a stale lock away under a short-lived lock of its own beside it
        // (".rmlock"); one left by a process killed in that instant, before it wrote its name
        // in, would hold off everybody for the toolkit's 30 s. None is ever held for seconds.
        const QFileInfo remover(lockPath + QStringLiteral(".rmlock"));
        if (remover.exists() &&
            remover.lastModified().msecsTo(QDateTime::currentDateTime()) > kStaleLockMs)
            QFile::remove(remover.filePath());
    }
    return {};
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
    const std::optional<std::string> state = files::stateHome();
    if (!state)
        return {};
    return QFile::decodeName(QByteArray::fromStdString(*state)) +
           QStringLiteral("/prismal/history.json");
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
    // Only a regular file of our own folder is read: a FIFO would block for ever, a link to a
    // device never end, a link out of the folder pass another file off as ours.
    const files::ReadResult file =
        files::readBounded(QFile::encodeName(m_path).toStdString(), std::size_t(kMaxFileSize),
                           QFile::encodeName(QFileInfo(m_path).absolutePath()).toStdString());
    const bool dangling = file.status == files::ReadStatus::Missing &&
                          files::isLink(QFile::encodeName(m_path).toStdString());
    if (file.status == files::ReadStatus::Missing && !dangling)
        return result;
    QString why = QString::fromStdString(file.error);
    std::optional<History> read;
    if (file.status == files::ReadStatus::Ok)
        read = fromJson(QByteArray::fromStdString(file.bytes), capacity, &why);
    if (read) {
        result.history = std::move(*read);
        return result;
    }
    // Kept for the user under a name of its own; the history starts again beside it. A link
    // moves as a link: what it points to is never touched.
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

QString HistoryFile::takeLock(QLockFile &lock) const
{
    if (m_path.isEmpty())
        return noHome();
    if (const QString why = makeFolder(QFileInfo(m_path).absolutePath()); !why.isEmpty())
        return why;
    return lockHistory(lock, m_path + QStringLiteral(".lock"));
}

HistoryFile::Result HistoryFile::load(int capacity) const
{
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (const QString why = takeLock(lock); !why.isEmpty())
        return Result{History(capacity), false, why, {}};
    return readLocked(capacity);
}

HistoryFile::Result HistoryFile::save(const std::vector<HistoryOperation> &changes,
                                      int capacity) const
{
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (const QString why = takeLock(lock); !why.isEmpty())
        return Result{History(capacity), false, why, {}};
    Result result = readLocked(capacity);
    if (!result.ok)
        return result;
    for (const HistoryOperation &change : changes)
        result.history.apply(change);
    // The toolkit's atomic save writes through a link to wherever it points: a link read from
    // inside the folder gives way to a file of our own (what it pointed to stays as it was).
    if (files::isLink(QFile::encodeName(m_path).toStdString()) && !QFile::remove(m_path)) {
        result.ok = false;
        result.error = QStringLiteral("%1 is a link that cannot be replaced").arg(m_path);
        return result;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson(result.history)) < 0 ||
        !file.commit()) {
        result.ok = false;
        const QString why = whyUnwritable(QFileInfo(m_path).absolutePath());
        result.error = QStringLiteral("%1 could not be written: %2")
                           .arg(m_path, why.isEmpty() ? file.errorString() : why);
    }
    return result;
}

QString HistoryFile::noHome()
{
    return QStringLiteral("there is no home folder to keep it in (%1), so it is kept in "
                          "memory only")
        .arg(QString::fromStdString(files::noHomeReason()));
}

} // namespace prismal
