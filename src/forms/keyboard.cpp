// SPDX-License-Identifier: MIT
#include "keyboard.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace prismal::forms {

namespace {

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Key presses only, and not the repeats of a held key: a held Enter presses a button once, as a
// held space bar does.
const QKeyEvent *freshKeyPress(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return nullptr;
    const auto *key = static_cast<QKeyEvent *>(event);
    return key->isAutoRepeat() ? nullptr : key;
}

class EnterPresses : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QKeyEvent *key = freshKeyPress(event);
        // A button that is its window's default or auto-default already takes Enter itself.
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!key || !isEnter(key) || key->modifiers() & ~Qt::KeypadModifier || !button ||
            button->autoDefault() || button->isDefault() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

// Sees the Escape that no control of the window took: a key press goes to the focused control
// first and is passed up to the window when that control ignores it.
class EscapePresses : public QObject
{
public:
    EscapePresses(QWidget *window, QAbstractButton *button) : QObject(window), m_button(button)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QKeyEvent *key = freshKeyPress(event);
        if (!key || key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier ||
            watched != parent())
            return false;
        if (m_button) {
            if (m_button->isEnabled() && m_button->isVisible())
                m_button->click();
        } else {
            static_cast<QWidget *>(parent())->close();
        }
        return true;
    }

private:
    QPointer<QAbstractButton> m_button;
};

class ArrowsSelect : public QObject
{
public:
    ArrowsSelect(QButtonGroup *group) : QObject(group), m_group(group)
    {
        const QList<QAbstractButton *> buttons = group->buttons();
        for (QAbstractButton *button : buttons)
            button->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return false;
        }
        QAbstractButton *next = neighbour(static_cast<QAbstractButton *>(watched), step);
        if (!next)
            return true;
        next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        next->click();
        return true;
    }

private:
    // The option the step moves to among those the user can reach, in reading order.
    QAbstractButton *neighbour(QAbstractButton *from, int step) const
    {
        QList<QAbstractButton *> reachable;
        const QList<QAbstractButton *> buttons = m_group->buttons();
        for (QAbstractButton *button : buttons)
            if (button == from || (button->isEnabled() && button->isVisibleTo(button->window())))
                reachable.append(button);
        std::stable_sort(reachable.begin(), reachable.end(),
                         [](const QAbstractButton *a, const QAbstractButton *b) {
                             const QPoint pa = a->mapTo(a->window(), QPoint());
                             const QPoint pb = b->mapTo(b->window(), QPoint());
                             return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
                         });
        const auto at = reachable.indexOf(from);
        if (at < 0 || reachable.size() < 2)
            return nullptr;
        const auto count = reachable.size();
        return reachable[(at + step + count) % count];
    }

    QButtonGroup *m_group;
};

} // namespace

void enterPressesButtons(QWidget *window)
{
    auto *filter = new EnterPresses(window);
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->installEventFilter(filter);
}

void escapePresses(QWidget *window, QAbstractButton *button)
{
    new EscapePresses(window, button);
}

void arrowsSelect(QButtonGroup *group)
{
    new ArrowsSelect(group);
}

namespace {

class ArrowKeys : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *bar = static_cast<QAbstractSlider *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (bar->orientation() != Qt::Horizontal || key->modifiers() != Qt::NoModifier)
            return false;
        const bool rightRaises = !bar->isRightToLeft();
        if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left) {
            const bool raise = (key->key() == Qt::Key_Right) == rightRaises;
            bar->triggerAction(raise ? QAbstractSlider::SliderSingleStepAdd
                                     : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
        return false;
    }
};

} // namespace

void arrowKeysFollowTheThumb(QAbstractSlider *bar)
{
    bar->installEventFilter(new ArrowKeys(bar));
}

namespace {

class ShiftF10 : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QKeyEvent *key = freshKeyPress(event);
        if (!key || key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        QWidget *focus = QApplication::focusWidget();
        // Once, for the control itself (the press also reaches its window on the way), and
        // never inside a menu that is already open.
        if (watched != focus || !focus || qobject_cast<QMenu *>(focus->window()))
            return false;
        // Where Qt puts a Menu key's menu: at the text cursor or current item, else the middle.
        const QRect cursor = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint at = cursor.isValid() ? cursor.center() : focus->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at),
                               Qt::NoModifier);
        QApplication::sendEvent(focus, &menu);
        return true;
    }
};

} // namespace

void shiftF10OpensContextMenus(QCoreApplication *application)
{
    application->installEventFilter(new ShiftF10(application));
}

} // namespace prismal::forms
