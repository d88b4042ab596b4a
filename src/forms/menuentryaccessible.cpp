// SPDX-License-Identifier: MIT
// The entries of a popup menu as a screen reader reads them: with their keys, and a submenu said
// to be one.
#include "screenreaderparts.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace prismal::forms::detail {

namespace {

// Qt's own entry reports its key only as an action's key binding, in a form that screen readers
// take for a path to the entry and do not say, and it gives a submenu's entry the role of any
// other entry, so that nothing tells the user that Right opens more. Ours is named as Qt names
// the entries of a text field's own menu ("Cut\tCtrl+X"), and a submenu's entry says "menu",
// as the desktop's own menus do.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuEntryAccessible(QMenu *owner, QAction *action) : m_owner(owner), m_action(action) {}

    bool isValid() const override { return m_owner && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        return m_owner ? m_owner->window()->windowHandle() : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        return m_owner ? QAccessible::queryAccessibleInterface(m_owner.data()) : nullptr;
    }
    QAccessibleInterface *child(int index) const override
    {
        QMenu *sub = submenu();
        return index == 0 && sub ? QAccessible::queryAccessibleInterface(sub) : nullptr;
    }
    int childCount() const override { return submenu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && submenu() && child->object() == submenu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            QString name = withoutMnemonic(m_action->text());
            if (submenu())
                return name + QStringLiteral(" menu");
            if (!m_action->shortcut().isEmpty() && !name.contains(u'\t'))
                name += u'\t' + m_action->shortcut().toString(QKeySequence::NativeText);
            return name;
        }
        case QAccessible::Accelerator:
            return m_action->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_owner->actionGeometry(m_action);
        return QRect(m_owner->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !m_owner->isVisible() || !m_action->isVisible();
        s.focusable = !m_action->isSeparator();
        s.focused = m_owner->activeAction() == m_action;
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = submenu() != nullptr;
        return s;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || m_action->isSeparator())
            return {};
        return {submenu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (!isValid() || !m_action->isEnabled())
            return;
        if (name == pressAction())
            m_action->trigger();
        else if (name == showMenuAction() && m_owner->actionGeometry(m_action).isValid())
            m_owner->setActiveAction(m_action);
    }
    QStringList keyBindingsForAction(const QString &) const override
    {
        if (!isValid() || m_action->shortcut().isEmpty())
            return {};
        return {m_action->shortcut().toString()};
    }

private:
    QMenu *submenu() const { return m_action ? m_action->menu<QMenu *>() : nullptr; }

    QPointer<QMenu> m_owner;
    QPointer<QAction> m_action;
};

} // namespace

QAccessibleInterface *menuEntryAccessible(QAction *action)
{
    // The popup menu the entry is shown in (a submenu's own entry is also its menu's); the one
    // open now where an entry is in several.
    QMenu *owner = nullptr;
    for (QObject *shown : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(shown); menu && menu != action->menu<QMenu *>())
            if (!owner || (menu->isVisible() && !owner->isVisible()))
                owner = menu;
    return owner ? new MenuEntryAccessible(owner, action) : nullptr;
}

} // namespace prismal::forms::detail
