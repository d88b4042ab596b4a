// SPDX-License-Identifier: MIT
#include "placement.h"
#include "windowreturn.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace prismal::forms;

namespace {

struct CloseWay
{
    const char *name;
    std::function<void(QWidget *)> close;
};

// The window's own close() (a button), and the close the window system asks for (the close
// box, the system's close command), which reaches the widget through its native window.
const CloseWay kCloseWays[] = {
    {"close", [](QWidget *w) { w->close(); }},
    {"closeBox", [](QWidget *w) { w->windowHandle()->close(); }},
};

} // namespace

TEST(ReturnOnClose, ShowsTheHiddenWindowBeforeTheLastWindowCloses)
{
    for (const CloseWay &way : kCloseWays) {
        SCOPED_TRACE(way.name);
        QWidget hidden;
        QPointer<QWidget> opened = new QWidget;
        opened->setAttribute(Qt::WA_DeleteOnClose);
        returnOnClose(opened, &hidden);
        opened->show();
        QSignalSpy lastWindowClosed(qGuiApp, &QGuiApplication::lastWindowClosed);

        way.close(opened);

        EXPECT_TRUE(hidden.isVisible());
        EXPECT_EQ(lastWindowClosed.count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(opened.isNull());
    }
}

TEST(ReturnOnClose, RunsOnceAndSurvivesTheHiddenWindowGoingFirst)
{
    QWidget opened;
    int closings = 0;
    onClosing(&opened, [&closings] { ++closings; });
    auto *hidden = new QWidget;
    returnOnClose(&opened, hidden);
    delete hidden;
    for (int i = 0; i < 2; ++i) {
        opened.show();
        opened.close();
    }
    EXPECT_EQ(closings, 1);
}

TEST(CentreOnFirstShow, CentresAtTheSizeOfTheFirstShowOnly)
{
    QWidget window;
    centreOnFirstShow(&window);
    window.resize(200, 100); // sized after set-up, as a dialog laid out for its mode is
    window.show();
    const QRect area = window.screen()->availableGeometry();
    EXPECT_EQ(window.pos(), area.center() - QPoint(100, 50));
    window.hide();
    window.move(5, 7);
    window.show();
    EXPECT_EQ(window.pos(), QPoint(5, 7));
}
