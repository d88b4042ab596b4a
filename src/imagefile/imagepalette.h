// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"
#include "paletteextraction.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QIODevice;

namespace prismal::imagefile {

// What an image may be before it is refused: a side, the bytes it takes decoded, the bytes of
// its file.
inline constexpr int kLargestSide = 16384;
inline constexpr qint64 kLargestDecodedBytes = qint64{256} * 1024 * 1024;
inline constexpr qint64 kLargestFileBytes = qint64{256} * 1024 * 1024;
// How long a reading may take off the UI thread before it is given up.
inline constexpr std::chrono::seconds kReadingBound{30};

// An image read whole, or the sentence that says why not (naming the file); never both.
struct ImageRead
{
    QImage image;
    QString error;
};

// Reads an image file in any format the toolkit's image plugins know (PNG, JPEG, WebP…),
// refusing what is not a regular file, larger than the bounds, cut short, or not an image.
// Safe on any thread.
ImageRead readImage(const QString &path);
// The same from bytes already open; shown names the file in the sentences.
ImageRead readImage(QIODevice &device, const QString &shown);

// The palette of an image and how it was made.
struct ImagePalette
{
    std::optional<palette::Palette> palette;
    std::vector<extract::Swatch> swatches; // the palette's colours with their shares
    QString error;
    std::size_t counted = 0;
    std::size_t transparent = 0;
};

// The colours of an image as a palette of that name: each entry its colour, named by its HEX
// value and the share of the image it stands for ("#3060A0 34.5 %").
// The share as a percentage for people: one decimal, two below one per cent ("0.04 %").
QString shareText(double share);
palette::Palette paletteOf(const extract::Extraction &extraction, const QString &name);
ImagePalette paletteOfImage(const QImage &image, int colours, const QString &name);
// Read and extracted, named after the file.
ImagePalette paletteOfImageFile(const QString &path, int colours);

// paletteOfImageFile on a thread of its own; done is called on context's thread with the
// result, or with a sentence once bound has passed without one, and never after context has
// gone.
void paletteOfImageFileInBackground(QObject *context, const QString &path, int colours,
                                    std::function<void(const ImagePalette &)> done,
                                    std::chrono::milliseconds bound = kReadingBound);
// The same for an image already in memory (a part of the screen).
void paletteOfImageInBackground(QObject *context, const QImage &image, int colours,
                                const QString &name,
                                std::function<void(const ImagePalette &)> done);

// The colours as the command line prints them: one a line, "#3060A0  34.5 %"; with json a
// list of {"hex": "#3060A0", "share": 0.345}.
std::string extractionText(const std::vector<extract::Swatch> &swatches, bool json);

// Whether a file's name says it is an image of a format the image plugins read ("photo.JPG").
bool isImageFileName(const QString &path);
// Those names as file-dialog patterns: "*.png *.jpg …".
QString imageFilePatterns();

// "a pixel", "12 pixels": the transparent ones left out, for a note.
QString transparentNote(std::size_t transparent);

} // namespace prismal::imagefile
