// SPDX-License-Identifier: MIT
#include "palettestore.h"

#include "gimppalette.h"
#include "printercmyk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <boundedfile.h>
#include <homefolder.h>

namespace prismal::palette {

namespace {

const QString kExtension = QStringLiteral(".gpl");
constexpr qsizetype kMaxFileNameBytes = 200;
// How far add() numbers a taken name before it gives up.
constexpr int kMaxNumbered = 10'000;

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// Writes the bytes to the file whole or not at all; the message when it could not.
QString replaceWhole(const QString &path, const std::string &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
            static_cast<qint64>(bytes.size()) &&
        file.commit())
        return {};
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
}

std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString nameOf(const PaletteStore::Stored &stored)
{
    return stored.palette ? fromUtf8(stored.palette->name) : QFileInfo(stored.path).baseName();
}

} // namespace

QString PaletteStore::defaultFolder()
{
    const std::optional<std::string> base = files::dataHome();
    if (!base)
        return {};
    return QFile::decodeName(QByteArray::fromStdString(*base)) +
           QStringLiteral("/prismal/palettes");
}

QString PaletteStore::noHome()
{
    return QStringLiteral("there is no home folder to keep palettes in (%1)")
        .arg(QString::fromStdString(files::noHomeReason()));
}

PaletteStore::Stored PaletteStore::read(const QString &path, bool anyFormat,
                                        const QString &insideFolder)
{
    Stored stored{path, std::nullopt, {}};
    const QString shown = QDir::toNativeSeparators(path);
    // A FIFO is refused rather than waited on, a device rather than read for ever; a file of
    // our folder that is a link out of it is not ours. One byte more than a palette may have
    // is enough to refuse a longer file, however long: the reader names the limit.
    const files::ReadResult file =
        files::readBounded(localPath(path), kMaxFileBytes + 1,
                           insideFolder.isEmpty() ? std::string() : localPath(insideFolder));
    if (file.status == files::ReadStatus::TooLarge) {
        stored.error =
            fromUtf8(detail::refuseOversized(shown.toStdString(), kMaxFileBytes + 1)->error);
        return stored;
    }
    if (file.status != files::ReadStatus::Ok) {
        stored.error = QStringLiteral("%1: %2").arg(shown, QString::fromStdString(file.error));
        return stored;
    }
    const std::string_view view(file.bytes);
    ReadResult r = anyFormat ? readPalette(view, shown.toStdString(), importReaders())
                             : readGimpPalette(view, shown.toStdString());
    stored.palette = std::move(r.palette);
    stored.error = fromUtf8(r.error);
    stored.skipped = r.skipped;
    stored.convertedFrom = std::move(r.convertedFrom);
    return stored;
}

PaletteStore::Stored PaletteStore::readFile(const QString &path)
{
    return read(path, true, {});
}

QString PaletteStore::writeFile(const Palette &palette, PaletteFormat format, const QString &path,
                                const palette::CmykSeparation &cmyk)
{
    return replaceWhole(path, writePalette(palette, format, cmyk));
}

PaletteStore::PaletteStore(QString folder)
    : m_folder(std::move(folder)),
      m_memory(m_folder.isEmpty() ? std::make_shared<std::vector<Palette>>() : nullptr)
{}

Palette *PaletteStore::inMemory(const QString &name) const
{
    for (Palette &palette : *m_memory)
        if (fromUtf8(palette.name) == name)
            return &palette;
    return nullptr;
}

std::vector<PaletteStore::Stored> PaletteStore::list() const
{
    std::vector<Stored> all;
    if (m_memory)
        for (const Palette &palette : *m_memory)
            all.push_back(Stored{{}, palette, {}});
    const QDir dir(m_folder);
    const QStringList files = m_memory ? QStringList()
                                       : dir.entryList({QStringLiteral("*.gpl")},
                                                       QDir::Files | QDir::Readable | QDir::Hidden);
    for (const QString &file : files)
        all.push_back(read(dir.filePath(file), false, m_folder));
    // Without regard to case but not to the locale: the same order in every language, and no
    // collator for a command that only lists.
    std::stable_sort(all.begin(), all.end(), [](const Stored &a, const Stored &b) {
        const QString x = nameOf(a);
        const QString y = nameOf(b);
        const int folded = QString::compare(x, y, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : x < y;
    });
    return all;
}

PaletteStore::Stored PaletteStore::find(const QString &name) const
{
    // The file the name would have is the likely one; any other file may hold it too, when
    // it was renamed inside or stored by hand.
    const QString likely = QDir(m_folder).filePath(fileNameFor(name) + kExtension);
    if (!m_memory && files::existsOrLink(localPath(likely))) {
        Stored stored = read(likely, false, m_folder);
        if (!stored.palette || fromUtf8(stored.palette->name) == name)
            return stored;
    }
    for (Stored &stored : list())
        if (stored.palette && fromUtf8(stored.palette->name) == name)
            return std::move(stored);
    return Stored{{}, std::nullopt, QStringLiteral("there is no palette named '%1'").arg(name)};
}

PaletteStore::Saved PaletteStore::add(Palette palette)
{
    QStringList taken;
    for (const Stored &stored : list())
        taken << nameOf(stored);
    const QString wanted = fromUtf8(palette.name).trimmed().isEmpty()
                               ? QStringLiteral("Palette")
                               : fromUtf8(palette.name).trimmed();
    const QDir dir(m_folder);
    const QString base = fileNameFor(wanted);
    // The number goes on the file name too, after the part of it that fits: a long name cut
    // to the same file name each time would never find a free one.
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
        const QString name = wanted + suffix;
        QString file = base;
        while (!file.isEmpty() && (file + suffix).toUtf8().size() > kMaxFileNameBytes)
            file.chop(file.size() >= 2 && file[file.size() - 1].isLowSurrogate() ? 2 : 1);
        const QString path = m_memory ? QString() : dir.filePath(file + suffix + kExtension);
        if (taken.contains(name) || (!m_memory && files::existsOrLink(localPath(path))))
            continue;
        palette.name = name.toStdString();
        return write(palette, path);
    }
    return Saved{
        false,
        wanted,
        {},
        QStringLiteral("there are %1 palettes named '%2' already").arg(kMaxNumbered).arg(wanted)};
}

PaletteStore::Saved PaletteStore::save(const Palette &palette)
{
    const QString name = fromUtf8(palette.name);
    const Stored existing = find(name);
    QString path = existing.path;
    if (m_memory)
        return write(palette, {});
    if (path.isEmpty())
        path = QDir(m_folder).filePath(fileNameFor(name) + kExtension);
    else if (!existing.palette)
        return Saved{false, name, path,
                     QStringLiteral("%1; it is left as it is").arg(existing.error)};
    return write(palette, path);
}

PaletteStore::Saved PaletteStore::rename(const QString &from, const QString &to)
{
    const Stored existing = find(from);
    if (!existing.palette)
        return Saved{false, from, existing.path, existing.error};
    const QString wanted = to.trimmed();
    if (wanted.isEmpty())
        return Saved{false, from, existing.path, QStringLiteral("a palette needs a name")};
    if (wanted == from)
        return Saved{true, from, existing.path, {}};
    if (m_memory) {
        if (inMemory(wanted))
            return Saved{false,
                         from,
                         {},
                         QStringLiteral("there is a palette named '%1' already").arg(wanted)};
        inMemory(from)->name = wanted.toStdString();
        return Saved{true, wanted, {}, {}};
    }
    const QString path = QDir(m_folder).filePath(fileNameFor(wanted) + kExtension);
    // The same file when only a character that file names cannot hold differs.
    const bool sameFile = QFileInfo(path) == QFileInfo(existing.path);
    if (find(wanted).palette || (!sameFile && files::existsOrLink(localPath(path))))
        return Saved{false, from, existing.path,
                     QStringLiteral("there is a palette named '%1' already").arg(wanted)};
    Palette renamed = *existing.palette;
    renamed.name = wanted.toStdString();
    Saved saved = write(renamed, path);
    if (saved.ok && !sameFile && !QFile::remove(existing.path)) {
        // Both files now hold the palette, the old one under its old name: nothing is lost.
        saved.error =
            QStringLiteral("%1: could not be removed").arg(QDir::toNativeSeparators(existing.path));
    }
    return saved;
}

bool PaletteStore::remove(const QString &name, QString *error)
{
    const Stored existing = find(name);
    if (!existing.palette) {
        if (error)
            *error = existing.error;
        return false;
    }
    if (m_memory) {
        std::erase_if(*m_memory,
                      [&name](const Palette &palette) { return fromUtf8(palette.name) == name; });
        return true;
    }
    QFile file(existing.path);
    if (file.remove())
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(existing.path),
                                              file.errorString());
    return false;
}

PaletteStore::Saved PaletteStore::write(const Palette &palette, const QString &path) const
{
    Saved saved{false, fromUtf8(palette.name), path, {}};
    if (m_memory) {
        if (Palette *kept = inMemory(saved.name))
            *kept = palette;
        else
            m_memory->push_back(palette);
        saved.ok = true;
        return saved;
    }
    // The atomic save would write wherever a link points, out of the folder too.
    if (files::isLink(localPath(path))) {
        saved.error = QStringLiteral("%1: a link, which Prismal does not write through")
                          .arg(QDir::toNativeSeparators(path));
        return saved;
    }
    if (!QDir().mkpath(m_folder)) {
        saved.error =
            QStringLiteral("%1: the folder cannot be made").arg(QDir::toNativeSeparators(m_folder));
        return saved;
    }
    saved.error = replaceWhole(path, writeGimpPalette(palette));
    saved.ok = saved.error.isEmpty();
    return saved;
}

QString PaletteStore::fileNameFor(const QString &name)
{
    QString safe;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        safe +=
            u < 0x20 || u == 0x7f || u == '/' || u == '\\' || c.category() == QChar::Other_Control
                ? QChar(u'_')
                : c;
    }
    while (safe.contains(QStringLiteral("..")))
        safe.replace(QStringLiteral(".."), QStringLiteral("."));
    qsizetype start = 0;
    while (start < safe.size() && (safe[start] == u'.' || safe[start].isSpace()))
        ++start;
    safe = safe.mid(start).trimmed();
    // Whole characters only: a cut inside a surrogate pair would leave half of one.
    while (safe.toUtf8().size() > kMaxFileNameBytes) {
        safe.chop(1);
        if (!safe.isEmpty() && safe.back().isHighSurrogate())
            safe.chop(1);
    }
    return safe.isEmpty() ? QStringLiteral("palette") : safe;
}

} // namespace prismal::palette
