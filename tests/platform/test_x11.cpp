// SPDX-License-Identifier: MIT
// The X11 side of the platform layer against a real X server, checked from outside with the
// tools other programs would use (xclip, xprop). x11_capture.sh runs each suite in the state
// of the desktop it needs.
#include "capture.h"
#include "clipboard.h"
#include "windowflags.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace prismal::platform;

constexpr QRgb kXtermBackground = 0x0ac805;

// Lets the event loop run for a moment: our clipboard answers other programs from it.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &condition, int ms = 5000)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        spin(20);
    }
    return true;
}

struct ToolResult
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
};

// Runs a tool while our event loop keeps going, so that it can read a clipboard we own.
ToolResult runTool(const QString &program, const QStringList &arguments,
                   const QByteArray &input = {})
{
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    ToolResult result;
    result.finished =
        process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    if (!result.finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    return result;
}

ToolResult readClipboard(const QString &target)
{
    return runTool(QStringLiteral("xclip"),
                   {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                    QStringLiteral("-t"), target});
}

QRgb centreColour(const QImage &image)
{
    return image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
}

QString xprop(QWidget &window, const QString &property)
{
    return QString::fromUtf8(
        runTool(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), property})
            .out);
}

bool skipsTaskbar(QWidget &window)
{
    return xprop(window, QStringLiteral("_NET_WM_STATE"))
        .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
}

// The window manager has taken the window on once it has set its WM_STATE to Normal.
bool isManaged(QWidget &window)
{
    return xprop(window, QStringLiteral("WM_STATE")).contains(QStringLiteral("Normal"));
}

TEST(NoActiveWindow, CaptureLeavesTheClipboardAlone)
{
    placeClipboardText(QStringLiteral("before"));
    EXPECT_FALSE(windowCapture().captureActiveWindow());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(clipboardImage().isNull());
}

TEST(ActiveWindow, CaptureReplacesTheClipboardWithTheWindowImage)
{
    placeClipboardText(QStringLiteral("before"));
    ASSERT_TRUE(windowCapture().captureActiveWindow());

    const QImage image = clipboardImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 50);
    EXPECT_GT(image.height(), 50);
    EXPECT_EQ(centreColour(image), kXtermBackground)
        << "centre is #" << QString::number(centreColour(image), 16).toStdString();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    // Another program gets the same picture from the clipboard.
    const ToolResult png = readClipboard(QStringLiteral("image/png"));
    ASSERT_TRUE(png.finished);
    ASSERT_EQ(png.exitCode, 0);
    const QImage seen = QImage::fromData(png.out, "PNG");
    ASSERT_FALSE(seen.isNull());
    EXPECT_EQ(seen.size(), image.size());
    EXPECT_EQ(centreColour(seen), kXtermBackground);
}

TEST(Clipboard, ClearEmptiesAClipboardAnotherProgramOwns)
{
    const ToolResult put =
        runTool(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
                QByteArrayLiteral("foreign"));
    ASSERT_TRUE(put.finished);
    ASSERT_TRUE(waitFor([] {
        return QGuiApplication::clipboard()->text() == QStringLiteral("foreign");
    })) << "xclip's text never reached the clipboard";

    clearClipboard();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_TRUE(clipboardImage().isNull());
    const ToolResult after = readClipboard(QStringLiteral("UTF8_STRING"));
    ASSERT_TRUE(after.finished);
    EXPECT_NE(after.out, QByteArrayLiteral("foreign"));
}

TEST(Clipboard, OthersReadTheTextExactlyAndNoImage)
{
    placeClipboardImage(QImage(8, 8, QImage::Format_RGB32));
    clearClipboard();
    placeClipboardText(QStringLiteral("0,050,050,050"));

    const ToolResult text = readClipboard(QStringLiteral("UTF8_STRING"));
    ASSERT_TRUE(text.finished);
    EXPECT_EQ(text.out, QByteArrayLiteral("0,050,050,050"));

    const ToolResult targets = readClipboard(QStringLiteral("TARGETS"));
    ASSERT_TRUE(targets.finished);
    EXPECT_FALSE(targets.out.contains("image/")) << targets.out.toStdString();
}

class SkipTaskbar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.setWindowTitle(QStringLiteral("skip-taskbar probe"));
        m_window.resize(200, 120);
    }

    void showManaged()
    {
        m_window.show();
        ASSERT_TRUE(waitFor([this] { return isManaged(m_window); }))
            << "the window manager never took the window on";
    }

    QWidget m_window;
};

TEST_F(SkipTaskbar, SetBeforeTheFirstShow)
{
    setSkipTaskbar(&m_window);
    showManaged();
    EXPECT_TRUE(waitFor([this] { return skipsTaskbar(m_window); }))
        << xprop(m_window, QStringLiteral("_NET_WM_STATE")).toStdString();
}

TEST_F(SkipTaskbar, SetOnAWindowAlreadyShown)
{
    showManaged();
    ASSERT_FALSE(skipsTaskbar(m_window));
    setSkipTaskbar(&m_window);
    EXPECT_TRUE(waitFor([this] { return skipsTaskbar(m_window); }))
        << xprop(m_window, QStringLiteral("_NET_WM_STATE")).toStdString();
}

TEST_F(SkipTaskbar, KeptWhenTheWindowIsShownAgain)
{
    setSkipTaskbar(&m_window);
    showManaged();
    ASSERT_TRUE(waitFor([this] { return skipsTaskbar(m_window); }));
    m_window.hide();
    ASSERT_TRUE(waitFor([this] { return !isManaged(m_window); }));
    showManaged();
    EXPECT_TRUE(waitFor([this] { return skipsTaskbar(m_window); }))
        << xprop(m_window, QStringLiteral("_NET_WM_STATE")).toStdString();
}

} // namespace
