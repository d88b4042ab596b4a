// SPDX-License-Identifier: MIT
#include "capture.h"
#include "clipboard.h"
#include "dummycapture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using namespace prismal::platform;

QImage swatch(QRgb colour)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// The capture backend is shared by the whole program, so every test hands back nullptr when it
// ends. Otherwise a dummy installed by one test would still answer windowCapture() in the next.
class Capture : public ::testing::Test
{
protected:
    void TearDown() override { setWindowCaptureForTesting(nullptr); }
};

TEST_F(Capture, DummyReplacesTheClipboardWithItsImage)
{
    DummyCapture capture(swatch(0xff0ac805));
    placeClipboardText(QStringLiteral("the user's text"));

    EXPECT_TRUE(capture.captureActiveWindow());
    EXPECT_EQ(capture.captures(), 1);
    const QImage image = clipboardImage();
    ASSERT_FALSE(image.isNull());
    // RGB32 carries no meaningful alpha, so the mask drops the top byte and compares the colour
    // alone: 0xff0ac805 becomes 0x0ac805.
    EXPECT_EQ(image.pixel(3, 2) & 0xffffff, 0x0ac805u);
    // The capture must replace the text, not put an image beside it.
    EXPECT_TRUE(clipboardText().isEmpty());

    capture.setImage(swatch(0xff123456));
    EXPECT_TRUE(capture.captureActiveWindow());
    EXPECT_EQ(clipboardImage().pixel(0, 0) & 0xffffff, 0x123456u);
}

TEST_F(Capture, DummyWithoutImageCapturesNothing)
{
    DummyCapture capture;
    placeClipboardText(QStringLiteral("kept"));
    EXPECT_FALSE(capture.captureActiveWindow());
    // The counter goes up for a failed attempt too: it counts calls, not images delivered.
    EXPECT_EQ(capture.captures(), 1);
    EXPECT_EQ(clipboardText(), QStringLiteral("kept"));

    // An earlier image stays too: a failed capture must not bring back or remove anything.
    placeClipboardImage(swatch(0xff0000ff));
    // A null image puts the dummy back into its failing state, as if it had been constructed
    // without one.
    capture.setImage(QImage());
    EXPECT_FALSE(capture.captureActiveWindow());
    EXPECT_EQ(clipboardImage().pixel(0, 0) & 0xffffff, 0x0000ffu);
}

TEST_F(Capture, OffscreenBackendCapturesNothing)
{
    // On another platform plugin a real backend could answer, so the test stops here instead of
    // going on.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    placeClipboardText(QStringLiteral("kept"));
    EXPECT_FALSE(windowCapture().captureActiveWindow());
    EXPECT_FALSE(windowCapture().captureActiveWindow());
    EXPECT_EQ(clipboardText(), QStringLiteral("kept"));
    EXPECT_TRUE(clipboardImage().isNull());
}

TEST_F(Capture, TestBackendStandsInUntilReset)
{
    auto owned = std::make_unique<DummyCapture>(swatch(0xff0ac805));
    // Taken before the move, which leaves owned empty. The pointer is used only until the reset
    // below, because ownership has passed on by then.
    DummyCapture *dummy = owned.get();
    setWindowCaptureForTesting(std::move(owned));
    EXPECT_EQ(&windowCapture(), dummy);
    clearClipboard();
    EXPECT_TRUE(windowCapture().captureActiveWindow());
    EXPECT_EQ(dummy->captures(), 1);
    EXPECT_FALSE(clipboardImage().isNull());

    setWindowCaptureForTesting(nullptr);
    // Without this clear, the dummy's image would still be on the clipboard and the null check
    // below would fail.
    clearClipboard();
    EXPECT_FALSE(windowCapture().captureActiveWindow());
    EXPECT_TRUE(clipboardImage().isNull());
}

} // namespace
