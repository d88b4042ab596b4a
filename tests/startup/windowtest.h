// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace prismal::test {

// Carries out the deletions that closing a WA_DeleteOnClose window posts, as the event loop
// would on its next pass.
inline void releaseClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The named control of a window; fails the test when there is none.
template <class T> T *control(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

// One window of a kind that deletes itself when closed and says so with a signal: shown for
// each test, and watched for that signal.
template <class Window, void (Window::*closedSignal)()> class OneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = new Window;
        closed = std::make_unique<QSignalSpy>(window.data(), closedSignal);
        window->show();
    }

    void TearDown() override
    {
        delete window.data();
        releaseClosed();
    }

    void expectClosedAndReleased()
    {
        EXPECT_EQ(closed->count(), 1);
        releaseClosed();
        EXPECT_TRUE(window.isNull()) << "the window was not released";
    }

    void expectStillUp()
    {
        EXPECT_EQ(closed->count(), 0);
        releaseClosed();
        const Window *shown = window.data();
        ASSERT_NE(shown, nullptr) << "the window was released";
        EXPECT_TRUE(shown->isVisible());
    }

    // A window that the receiver of the signal shows comes up before this one is gone, so
    // the application never sees its last window close on the way.
    template <class Close> void expectNoLastWindowClosed(Close closeIt)
    {
        QWidget next;
        QObject::connect(window, closedSignal, &next, &QWidget::show);
        QSignalSpy lastWindowClosed(qGuiApp, &QGuiApplication::lastWindowClosed);
        closeIt();
        expectClosedAndReleased();
        EXPECT_TRUE(next.isVisible());
        EXPECT_EQ(lastWindowClosed.count(), 0);
    }

    QPointer<Window> window;
    std::unique_ptr<QSignalSpy> closed;
};

} // namespace prismal::test
