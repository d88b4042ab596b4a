// SPDX-License-Identifier: MIT
// The window the desktop gave the focus is the active one, whatever a popup did meanwhile.
#include "screenreaderparts.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace prismal::forms::detail {

namespace {

// Qt ignores the desktop's focus moving to a window while one of its popups is open, and does
// not look again when the popup closes. A file dialog's completion list is one: when Enter
// takes the typed file with the list still open (it is, whenever the path names a file) and
// the keys reach the program late, as they do while a screen reader listens to them, the
// dialog closes, the desktop focuses the window below, and no window of the program is active:
// no key reaches a control and the screen reader hears nothing, until the user switches
// windows twice (or, where a popup of another window was open, the keys go on to that one).
// Whenever a popup has gone or the focus window changed, the window with the desktop's focus is
// made the active one if it is not.
void activateFocusWindow()
{
    QWindow *focus = QGuiApplication::focusWindow();
    if (QApplication::activePopupWidget() || !focus)
        return;
    if (const QWidget *active = QApplication::activeWindow();
        active && active->windowHandle() == focus)
        return;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->windowHandle() == focus && top->isVisible() &&
            !top->windowFlags().testFlag(Qt::Popup)) {
            QApplication::setActiveWindow(top);
            return;
        }
}

class FocusFollower : public QObject
{
public:
    explicit FocusFollower(QObject *parent) : QObject(parent)
    {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &FocusFollower::later);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->windowFlags().testFlag(Qt::Popup))
            later();
        return false;
    }

private:
    // Once Qt is done with the change it is in the middle of.
    void later() { QTimer::singleShot(0, this, &activateFocusWindow); }
};

} // namespace

QObject *newFocusFollower(QObject *parent)
{
    return new FocusFollower(parent);
}

} // namespace prismal::forms::detail
