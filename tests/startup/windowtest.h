// SPDX-License-Identifier: MIT
#pragma once

#include "windowreturn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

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

// Centred on the screen's free area, as far as a window can be before the window manager has
// framed it: off by no more than half a frame.
inline void expectCentred(const QWidget *window)
{
    const QPoint off =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    EXPECT_LE(std::abs(off.x()), 8) << "frame " << window->frameGeometry().x();
    EXPECT_LE(std::abs(off.y()), 16) << "frame " << window->frameGeometry().y();
}

// One window of a kind that deletes itself when closed: shown for each test, and watched for
// its closing.
template <class Window> class OneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = new Window;
        forms::onClosing(window, [this] { ++closings; });
        window->show();
    }

    void TearDown() override
    {
        delete window.data();
        releaseClosed();
    }

    void expectClosedAndReleased()
    {
        EXPECT_EQ(closings, 1);
        releaseClosed();
        EXPECT_TRUE(window.isNull()) << "the window was not released";
    }

    void expectStillUp()
    {
        EXPECT_EQ(closings, 0);
        releaseClosed();
        const Window *shown = window.data();
        ASSERT_NE(shown, nullptr) << "the window was released";
        EXPECT_TRUE(shown->isVisible());
    }

    // A window shown as this one closes comes up before this one is gone, so the application
    // never sees its last window close on the way.
    template <class Close> void expectNoLastWindowClosed(Close closeIt)
    {
        QWidget next;
        forms::returnOnClose(window, &next);
        QSignalSpy lastWindowClosed(qGuiApp, &QGuiApplication::lastWindowClosed);
        closeIt();
        expectClosedAndReleased();
        EXPECT_TRUE(next.isVisible());
        EXPECT_EQ(lastWindowClosed.count(), 0);
    }

    QPointer<Window> window;
    int closings = 0;
};

} // namespace prismal::test
