// SPDX-License-Identifier: MIT
// The portal backend's part that needs no desktop: which backend a platform gets, and the
// reading of the file the portal answers with. The calls themselves run against the real
// portal in tests/wayland.
#include "capture.h"
#include "portalcapture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace prismal::platform;
using Kind = CaptureResult::Kind;

TEST(CaptureBackend, IsChosenByThePlatformAndTheSession)
{
    struct Case
    {
        const char *platform;
        bool waylandSession;
        const char *backend;
    };
    const Case cases[] =
        {
            {"wayland", true, "portal"},
            {"wayland", false, "portal"}, // WAYLAND_DISPLAY given on the command line alone
            {"wayland-egl", true, "portal"},
            {"xcb", true, "portal"}, // Xwayland: an X11 grab there comes back black
            {"xcb", false, "x11"},
            {"offscreen", false, "none"},
            {"offscreen", true, "none"},
            {"minimal", false, "none"},
            {"", false, "none"},
        };
    for (const Case &c : cases)
        EXPECT_EQ(captureBackendFor(QString::fromLatin1(c.platform), c.waylandSession),
                  QString::fromLatin1(c.backend))
            << c.platform << (c.waylandSession ? " in a Wayland session" : "");
}

class PortalFile : public ::testing::Test
{
protected:
    QString uriOf(const char *name) const
    {
        return QUrl::fromLocalFile(m_dir.filePath(QString::fromLatin1(name))).toString();
    }
    QString write(const char *name, const QByteArray &bytes) const
    {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return uriOf(name);
    }
    QString writeImage(const char *name, const QImage &image) const
    {
        EXPECT_TRUE(image.save(m_dir.filePath(QString::fromLatin1(name)), "PNG"));
        return uriOf(name);
    }

    QTemporaryDir m_dir;
};

TEST_F(PortalFile, AScreenshotIsReadWhole)
{
    QImage screen(64, 48, QImage::Format_RGB32);
    screen.fill(QColor(10, 200, 5));
    screen.setPixelColor(63, 47, QColor(1, 2, 3));
    const CaptureResult result = PortalCapture::readScreenshot(writeImage("out.png", screen));
    ASSERT_EQ(result.kind, Kind::Captured);
    EXPECT_EQ(result.image.size(), QSize(64, 48));
    EXPECT_EQ(result.image.pixelColor(0, 0), QColor(10, 200, 5));
    EXPECT_EQ(result.image.pixelColor(63, 47), QColor(1, 2, 3));
    EXPECT_TRUE(result.message.isEmpty());
}

TEST_F(PortalFile, WhatIsNoUsableScreenshotIsRefusedWithAReason)
{
    QByteArray truncated;
    {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(m_dir.filePath(QStringLiteral("whole.png")), "PNG");
        QFile whole(m_dir.filePath(QStringLiteral("whole.png")));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        truncated = whole.readAll().left(40);
    }
    // Far wider than any screen, and cheap to write: refused by the size its header announces.
    QImage huge(20000, 2, QImage::Format_Grayscale8);
    huge.fill(0);

    struct Case
    {
        const char *what;
        QString uri;
    };
    const Case cases[] = {
        {"missing", uriOf("nothing-here.png")},
        {"empty", write("empty.png", {})},
        {"not an image", write("text.png", "this is no picture\n")},
        {"cut short", write("short.png", truncated)},
        {"too large", writeImage("huge.png", huge)},
        {"not a file", QStringLiteral("https://example.org/out.png")},
        {"no uri", QString()},
    };
    for (const Case &c : cases) {
        const CaptureResult result = PortalCapture::readScreenshot(c.uri);
        EXPECT_EQ(result.kind, Kind::Failed) << c.what;
        EXPECT_TRUE(result.image.isNull()) << c.what;
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("Nothing was captured: "))) << c.what;
        EXPECT_TRUE(result.message.endsWith(QLatin1Char('.'))) << c.what;
        EXPECT_EQ(result.message.contains(QStringLiteral("larger than")),
                  std::string(c.what) == "too large")
            << c.what;
    }
}

TEST_F(PortalFile, TheLargestScreenIsAccepted)
{
    // 16384 x 16 is within the bound on both sides; 16385 x 16 is not.
    QImage wide(PortalCapture::kLargestSide, 16, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    EXPECT_EQ(PortalCapture::readScreenshot(writeImage("wide.png", wide)).kind, Kind::Captured);
    QImage wider(PortalCapture::kLargestSide + 1, 16, QImage::Format_RGB32);
    wider.fill(Qt::blue);
    EXPECT_EQ(PortalCapture::readScreenshot(writeImage("wider.png", wider)).kind, Kind::Failed);
}

} // namespace

namespace {
// A picture larger than the monitors it claims to show is refused before it is decoded: the
// bound follows the screens, not only the largest screen there is.
TEST_F(PortalFile, APictureLargerThanTheMonitorsIsRefused)
{
    QImage screen(200, 100, QImage::Format_RGB32);
    screen.fill(Qt::green);
    const QString uri = writeImage("screen.png", screen);
    EXPECT_EQ(PortalCapture::readScreenshot(uri, {200, 100}).kind, Kind::Captured);
    const CaptureResult smaller = PortalCapture::readScreenshot(uri, {199, 100});
    EXPECT_EQ(smaller.kind, Kind::Failed);
    EXPECT_TRUE(smaller.message.contains(QStringLiteral("larger than the screens")));

    // The screens of this run (one offscreen screen) bound the picture well below the largest
    // side; the bound always holds the layout itself at its scale.
    const QSize largest = PortalCapture::largestScreenshot();
    const QRect layout = QGuiApplication::primaryScreen()->geometry();
    EXPECT_GE(largest.width(), layout.width());
    EXPECT_GE(largest.height(), layout.height());
    EXPECT_LT(largest.width(), PortalCapture::kLargestSide);
    QImage huge(PortalCapture::kLargestSide, 16, QImage::Format_Grayscale8);
    huge.fill(0);
    EXPECT_EQ(PortalCapture::readScreenshot(writeImage("huge.png", huge), largest).kind,
              Kind::Failed);
}
} // namespace
