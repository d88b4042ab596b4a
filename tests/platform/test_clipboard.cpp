// SPDX-License-Identifier: MIT
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

using namespace prismal::platform;

// Gives an empty list both when the clipboard has no data object and when that object offers no
// formats, so callers need not tell the two apart.
QStringList formats()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? data->formats() : QStringList();
}

QImage swatch(QRgb colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Text and image are each placed and cleared in turn, since they are offered under different
// formats. On failure the message lists the formats left behind.
TEST(Clipboard, ClearRemovesEveryFormat)
{
    placeClipboardText(QStringLiteral("128,000,000"));
    clearClipboard();
    EXPECT_TRUE(formats().isEmpty()) << formats().join(u' ').toStdString();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    placeClipboardImage(swatch(0xff0ac805));
    clearClipboard();
    EXPECT_TRUE(formats().isEmpty()) << formats().join(u' ').toStdString();
    EXPECT_TRUE(clipboardImage().isNull());
}

TEST(Clipboard, ImageIsNullOnAnEmptyClipboardAndBesideText)
{
    clearClipboard();
    EXPECT_TRUE(clipboardImage().isNull());
    clearClipboard();
    EXPECT_TRUE(clipboardImage().isNull()) << "a second clear must not fail either";

    placeClipboardText(QStringLiteral("#800000"));
    // Text that spells a colour is still only text: no image may be made from it.
    EXPECT_TRUE(clipboardImage().isNull());
}

TEST(Clipboard, ImageComesBackAsPlaced)
{
    clearClipboard();
    placeClipboardImage(swatch(0xff0ac805));
    const QImage image = clipboardImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(image.pixel(2, 1) & 0xffffff, 0x0ac805u);
}

TEST(Clipboard, NullImageLeavesTheClipboardAlone)
{
    placeClipboardText(QStringLiteral("kept"));
    // Placing a null image does nothing at all; it does not act as a clear, so the text before it
    // survives.
    placeClipboardImage(QImage());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// Each parameter is a zero-terminated UTF-16 string, which fromUtf16 reads up to its terminator.
class ClipboardText : public ::testing::TestWithParam<const char16_t *>
{
};

TEST_P(ClipboardText, IsPlacedExactlyAndAlone)
{
    const QString text = QString::fromUtf16(GetParam());
    placeClipboardImage(swatch(0xff000000)); // something else to be replaced
    clearClipboard();
    placeClipboardText(text);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // Comparing the whole list proves the text stands alone: an extra format such as text/html
    // would fail here, even with the right text.
    EXPECT_EQ(formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_TRUE(clipboardImage().isNull());
}

// The values would show up trimming (the trailing space), changed line breaks, markup taken for
// rich text, and lost non-ASCII letters.
INSTANTIATE_TEST_SUITE_P(Texts, ClipboardText,
                         ::testing::Values(u"128,000,000", u"#0AC805", u"0,050,050,050",
                                           u"<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">",
                                           u"two\nlines", u"trailing space ", u"Grün", u""));

TEST(Clipboard, TextReplacesAnImageWithoutAClear)
{
    placeClipboardImage(swatch(0xff0ac805));
    // No clear comes between the two calls, unlike in the parameterised test, so placing the text
    // must itself remove the image.
    placeClipboardText(QStringLiteral("#0AC805"));
    EXPECT_TRUE(clipboardImage().isNull());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#0AC805"));
}

} // namespace
