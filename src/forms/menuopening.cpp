// SPDX-License-Identifier: MIT
// A context menu opened from the keyboard, spoken as it opens.
#include "screenreaderparts.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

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
        if (event->type() != QEvent::Show || !QAccessible::isActive())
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

    static void highlightFirst(QMenu *menu)
    {
        const QList<QAction *> actions = menu->actions();
        const auto first = std::find_if(actions.begin(), actions.end(), [](QAction *a) {
            return a->isVisible() && a->isEnabled() && !a->isSeparator();
        });
        if (first != actions.end())
            menu->setActiveAction(*first);
    }
};

} // namespace

QObject *newMenuOpening(QObject *parent)
{
    return new MenuOpening(parent);
}

} // namespace prismal::forms::detail
