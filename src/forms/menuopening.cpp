// SPDX-License-Identifier: MIT
// A context menu opened from the keyboard, spoken as it opens.
#include "screenreader.h"
#include "screenreaderparts.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace prismal::forms::detail {

namespace {

// A context menu opened from the keyboard says nothing until an item is chosen with an arrow
// key: with a screen reader listening, the first item is highlighted as the menu opens, which
// screen readers speak.
class MenuOpening : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !screenReaderListens())
            return false;
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || menu->activeAction())
            return false;
        // Once the menu has the focus: the window's activation that Qt reports as the menu
        // opens would otherwise be spoken after the item, and the item not at all.
        const QPointer<QMenu> guard(menu);
        auto *once = new QObject(menu);
        const auto highlight = [guard, once] {
            once->disconnect();
            once->deleteLater();
            if (guard && guard->isVisible() && !guard->activeAction())
                highlightFirst(guard.data());
        };
        connect(qApp, &QGuiApplication::focusWindowChanged, once, highlight, Qt::QueuedConnection);
        QTimer::singleShot(kMenuFocusWaitMs, once, highlight);
        return false;
    }

private:
    static constexpr int kMenuFocusWaitMs = 300;

    // As the Down key highlights it: the first entry that can be chosen. A submenu's entry is
    // highlighted and left closed (setActiveAction would open it, and the menu would open with
    // its submenu already open).
    static void highlightFirst(QMenu *menu)
    {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &down);
    }
};

} // namespace

QObject *newMenuOpening(QObject *parent)
{
    return new MenuOpening(parent);
}

} // namespace prismal::forms::detail
