// SPDX-License-Identifier: MIT
#include "windowreturn.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace prismal::forms {

namespace {

// Lives as a child of the window it watches. An event filter sees the close event before the
// window's own closeEvent() and before the window is hidden.
class ClosingWatcher : public QObject
{
public:
    ClosingWatcher(QWidget *window, std::function<void()> action)
        : QObject(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && watched == parent() && m_action)
            std::exchange(m_action, nullptr)();
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void onClosing(QWidget *window, std::function<void()> action)
{
    if (window)
        new ClosingWatcher(window, std::move(action));
}

void returnOnClose(QWidget *window, QWidget *hidden)
{
    onClosing(window, [hidden = QPointer<QWidget>(hidden)] {
        if (!hidden)
            return;
        hidden->show();
        hidden->activateWindow();
    });
}

} // namespace prismal::forms
