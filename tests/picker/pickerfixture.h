// SPDX-License-Identifier: MIT
// The main window with a picker factory, a dummy capture backend and a short capture wait.
#pragma once

#include "capture.h"
#include "capturewait.h"
#include "clipboard.h"
#include "dummycapture.h"
#include "frmprismal.h"
#include "frmscreen.h"
#include "picturebox.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QColor &colour, std::ostream *os)
{
    *os << colour.name().toStdString();
}

// The viewer's background and the swatches' first colour as designed: light grey 192.
inline const QColor kViewerGrey(192, 192, 192);

class PickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prismal::platform::setCaptureWaitForTesting(std::chrono::milliseconds(20));
        auto dummy = std::make_unique<prismal::platform::DummyCapture>();
        capture = dummy.get();
        prismal::platform::setWindowCaptureForTesting(std::move(dummy));
        prismal::platform::clearClipboard();

        main = std::make_unique<prismal::FrmPrismal>();
        main->Form_Load();
        main->setPickerFactory(
            [this] { return new prismal::FrmScreen(main->fields(), main.get()); });
        main->show();
    }

    void TearDown() override
    {
        main.reset();
        flushDeletes();
        prismal::platform::setWindowCaptureForTesting(nullptr);
        prismal::platform::setCaptureWaitForTesting(std::chrono::milliseconds(5000));
    }

    // "From Screen" on the main window.
    prismal::FrmScreen *openPicker()
    {
        main->cmdFrScr_Click();
        return qobject_cast<prismal::FrmScreen *>(main->pickerWindow());
    }

    // "Grab Active Window" with the given image as the active window's.
    void grab(prismal::FrmScreen *picker, const QImage &image)
    {
        capture->setImage(image);
        picker->cmdActWin_Click();
    }

    // A picker opened from the main window and shown again with the image captured in its
    // viewer.
    prismal::FrmScreen *pickerWith(const QImage &image)
    {
        prismal::FrmScreen *picker = openPicker();
        grab(picker, image);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(picker));
        return picker;
    }

    // Runs the action from the program's main event loop, the only place where Qt ends the
    // program as its last visible window closes; tells whether Qt took the action for that.
    static bool endsTheProgram(const std::function<void()> &action)
    {
        QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer run, stop;
        run.setSingleShot(true);
        stop.setSingleShot(true);
        QObject::connect(&run, &QTimer::timeout, action);
        // exit(), not quit(): quit() would first close every window itself.
        QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(0); });
        run.start(0);
        stop.start(100);
        QApplication::exec();
        return lastWindowClosed.count() > 0;
    }

    // Windows closed with WA_DeleteOnClose are gone once their deferred delete has run.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QImage filled(int width, int height, const QColor &colour)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    // Every pixel different from its neighbours: red from x, green from y.
    static QImage gradient(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelColor(x, y, QColor(x % 256, y % 256, 77));
        return image;
    }

    std::unique_ptr<prismal::FrmPrismal> main;
    prismal::platform::DummyCapture *capture = nullptr;
};
