// SPDX-License-Identifier: MIT
#include "artwork.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace prismal::startup;

TEST(Artwork, LogoIs150By99In24BitColour)
{
    const QImage logo = logoPixmap().toImage();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(150, 99));
    EXPECT_FALSE(logo.hasAlphaChannel());
    EXPECT_EQ(QImage(QStringLiteral(":/prismal/logo.png")).format(), QImage::Format_RGB32);
}

// The same drawing at twice the size: 150 x 99 logical pixels, sharp on a screen of two device
// pixels to a logical one, and the same picture as the logo when brought back to its size.
TEST(Artwork, LogoHasARenderingForHiDpiScreens)
{
    const QPixmap fine = logoPixmap(2);
    ASSERT_FALSE(fine.isNull());
    EXPECT_EQ(fine.size(), QSize(300, 198));
    EXPECT_DOUBLE_EQ(fine.devicePixelRatio(), 2);
    EXPECT_EQ(fine.deviceIndependentSize(), QSizeF(150, 99));
    EXPECT_FALSE(fine.hasAlphaChannel());

    const QImage halved =
        fine.toImage().scaled(150, 99, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage logo = logoPixmap(1).toImage();
    ASSERT_EQ(logo.size(), QSize(150, 99));
    double difference = 0;
    for (int y = 0; y < 99; ++y)
        for (int x = 0; x < 150; ++x) {
            const QColor a = logo.pixelColor(x, y), b = halved.pixelColor(x, y);
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                          std::abs(a.blue() - b.blue());
        }
    EXPECT_LT(difference / (150 * 99 * 3), 8) << "mean difference per channel";
}

// The icon declares each size it holds; the picture behind each must really be that size, or
// the window manager is handed a blurred rescale.
TEST(Artwork, IconHoldsEveryRenderedSize)
{
    const QIcon icon = appIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
        const QImage picture(
            QStringLiteral(":/prismal/icons/%1x%1/apps/example.larkwell.Prismal.png").arg(size));
        EXPECT_EQ(picture.size(), QSize(size, size));
    }
}

} // namespace
