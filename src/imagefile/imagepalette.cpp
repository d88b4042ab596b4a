// SPDX-License-Identifier: MIT
#include "imagepalette.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace prismal::imagefile {

namespace {

QString shownName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Opens without waiting for a writer (a FIFO would block open() itself) and keeps the file only
// when it is a regular one of a size that may hold an image we take.
std::unique_ptr<QFile> openImageFile(const QString &path, QString &error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("%1: %2").arg(shownName(path),
                                             QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = QStringLiteral("%1: not a file that holds an image").arg(shownName(path));
        return nullptr;
    }
    if (status.st_size > kLargestFileBytes) {
        ::close(fd);
        error = QStringLiteral("%1: larger than 256 MiB, more than any image Prismal reads")
                    .arg(shownName(path));
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = QStringLiteral("%1: %2").arg(shownName(path), file->errorString());
        return nullptr;
    }
    return file;
}

QString tooLarge(const QString &shown)
{
    return QStringLiteral("%1: larger than 16384 × 16384 pixels or 256 MiB decoded, more than "
                          "Prismal reads")
        .arg(shown);
}

} // namespace

ImageRead readImage(QIODevice &device, const QString &shown)
{
    QImageReader reader(&device);
    // The decoder allocates no more than this, whatever the file's header claims.
    reader.setAllocationLimit(static_cast<int>(kLargestDecodedBytes / (1024 * 1024)));
    if (!reader.canRead())
        return {{},
                QStringLiteral("%1: not an image Prismal can read (PNG, JPEG, WebP and the "
                               "other formats of the installed image plugins)")
                    .arg(shown)};
    const QSize announced = reader.size();
    if (announced.width() > kLargestSide || announced.height() > kLargestSide ||
        qint64{announced.width()} * announced.height() * 4 > kLargestDecodedBytes)
        return {{}, tooLarge(shown)};
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        const bool limit = reader.error() == QImageReader::InvalidDataError &&
                           reader.errorString().contains(QLatin1String("limit"));
        return {{},
                limit ? tooLarge(shown)
                      : QStringLiteral("%1: the image could not be read whole (%2)")
                            .arg(shown, reader.errorString())};
    }
    if (image.width() > kLargestSide || image.height() > kLargestSide)
        return {{}, tooLarge(shown)};
    return {image, {}};
}

ImageRead readImage(const QString &path)
{
    QString error;
    const std::unique_ptr<QFile> file = openImageFile(path, error);
    if (!file)
        return {{}, error};
    return readImage(*file, shownName(path));
}

palette::Palette paletteOf(const extract::Extraction &extraction, const QString &name)
{
    palette::Palette made;
    made.name = name.toStdString();
    for (const extract::Swatch &swatch : extraction.swatches) {
        palette::PaletteEntry entry{static_cast<std::uint8_t>(swatch.colour.red),
                                    static_cast<std::uint8_t>(swatch.colour.green),
                                    static_cast<std::uint8_t>(swatch.colour.blue),
                                    {},
                                    false};
        entry.name = palette::hexText(entry) + ' ' + shareText(swatch.share).toStdString();
        made.entries.push_back(std::move(entry));
    }
    return made;
}

QString shareText(double share)
{
    const double percent = share * 100.0;
    return QString::number(percent, 'f', percent < 1.0 ? 2 : 1) + QStringLiteral(" %");
}

ImagePalette paletteOfImage(const QImage &image, int colours, const QString &name)
{
    // Read where the image holds its pixels: 32-bit rows have no padding, and RGB32 is ARGB32
    // with every pixel opaque. Another format is converted once.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage pixels = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
    const std::span<const std::uint32_t> all(
        reinterpret_cast<const std::uint32_t *>(pixels.constBits()),
        static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height()));
    const extract::Extraction extraction = extract::extractPalette(all, colours);
    ImagePalette result;
    result.counted = extraction.counted;
    result.transparent = extraction.transparent;
    if (extraction.swatches.empty()) {
        result.error =
            QStringLiteral("%1: every pixel is transparent; there are no colours to take")
                .arg(name);
        return result;
    }
    result.palette = paletteOf(extraction, name);
    result.swatches = extraction.swatches;
    return result;
}

ImagePalette paletteOfImageFile(const QString &path, int colours)
{
    const ImageRead read = readImage(path);
    if (!read.error.isEmpty()) {
        ImagePalette failed;
        failed.error = read.error;
        return failed;
    }
    const QString name =
        QString::fromStdString(palette::nameFromFileName(QFileInfo(path).fileName().toStdString()));
    return paletteOfImage(read.image, colours, name);
}

namespace {

// The job on a thread of its own; whichever comes first answers on context's thread: the job,
// or the bound. The thread touches nothing of the toolkit's objects: it leaves its answer in a
// place both share, and a timer of context's looks there. A job that overruns goes on to its
// end on its thread, and its answer is dropped; one whose context has gone answers no one.
void inBackground(QObject *context, std::function<ImagePalette()> job,
                  std::function<void(const ImagePalette &)> done, std::chrono::milliseconds bound,
                  const QString &late)
{
    struct Shared
    {
        std::mutex mutex;
        std::optional<ImagePalette> answer;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, job = std::move(job)] {
        ImagePalette result = job();
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->answer = std::move(result);
    }).detach();

    constexpr std::chrono::milliseconds kLook{10};
    auto *look = new QTimer(context);
    look->setInterval(kLook);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(look, &QTimer::timeout, context,
                     [look, shared, since, bound, late, done = std::move(done)] {
                         std::optional<ImagePalette> answer;
                         {
                             const std::lock_guard<std::mutex> lock(shared->mutex);
                             answer = std::move(shared->answer);
                         }
                         if (!answer && since->elapsed() < bound.count())
                             return;
                         look->stop();
                         look->deleteLater();
                         if (!answer) {
                             answer.emplace();
                             answer->error = late;
                         }
                         done(*answer);
                     });
    look->start();
}

} // namespace

void paletteOfImageFileInBackground(QObject *context, const QString &path, int colours,
                                    std::function<void(const ImagePalette &)> done,
                                    std::chrono::milliseconds bound)
{
    inBackground(
        context, [path, colours] { return paletteOfImageFile(path, colours); }, std::move(done),
        bound,
        QStringLiteral("%1: the image took too long to read; it was given up")
            .arg(shownName(path)));
}

void paletteOfImageInBackground(QObject *context, const QImage &image, int colours,
                                const QString &name, std::function<void(const ImagePalette &)> done)
{
    inBackground(
        context, [image, colours, name] { return paletteOfImage(image, colours, name); },
        std::move(done), kReadingBound,
        QStringLiteral("%1: the colours took too long to find; they were given up").arg(name));
}

std::string extractionText(const std::vector<extract::Swatch> &swatches, bool json)
{
    std::string out = json ? "[" : "";
    bool first = true;
    for (const extract::Swatch &swatch : swatches) {
        palette::PaletteEntry entry{static_cast<std::uint8_t>(swatch.colour.red),
                                    static_cast<std::uint8_t>(swatch.colour.green),
                                    static_cast<std::uint8_t>(swatch.colour.blue),
                                    {},
                                    false};
        const std::string hex = palette::hexText(entry);
        if (json)
            out += std::string(first ? "" : ",\n ") + "{\"hex\": \"" + hex +
                   "\", \"share\": " + QString::number(swatch.share, 'f', 6).toStdString() + "}";
        else
            out += hex + "  " + shareText(swatch.share).toStdString() + "\n";
        first = false;
    }
    return json ? out + "]\n" : out;
}

bool isImageFileName(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

QString imageFilePatterns()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return patterns.join(QLatin1Char(' '));
}

QString transparentNote(std::size_t transparent)
{
    return transparent == 1
               ? QStringLiteral("1 transparent pixel was left out")
               : QStringLiteral("%1 transparent pixels were left out").arg(transparent);
}

} // namespace prismal::imagefile
