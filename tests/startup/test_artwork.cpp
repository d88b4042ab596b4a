// SPDX-License-Identifier: MIT
#include "artwork.h"

#include <QImage>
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
