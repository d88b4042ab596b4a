// SPDX-License-Identifier: MIT
// Image input: any bytes as an image file, read within the bounds (16384 x 16384 pixels,
// 256 MiB decoded) by the toolkit's decoders, and the palette of whatever was read.
#include "imagepalette.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

namespace {

// The image plugins (JPEG, WebP…) are found through the application object.
void application()
{
    static int argc = 1;
    static char name[] = "fuzz_image";
    static char *argv[] = {name, nullptr};
    static const QCoreApplication app(argc, argv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    application();
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const prismal::imagefile::ImageRead read =
        prismal::imagefile::readImage(buffer, QStringLiteral("fuzz"));
    if (read.image.isNull() == read.error.isEmpty())
        __builtin_trap(); // an image, or a sentence: never both, never neither
    if (!read.image.isNull() && read.image.width() <= 1024 && read.image.height() <= 1024) {
        const auto palette =
            prismal::imagefile::paletteOfImage(read.image, 8, QStringLiteral("fuzz"));
        if (palette.palette && palette.palette->entries.size() > 8)
            __builtin_trap();
    }
    return 0;
}
