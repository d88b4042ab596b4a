// SPDX-License-Identifier: MIT
#include "fieldmenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <vector>

namespace prismal::forms {

namespace {

// Lives as the field's child, so that the entries go with the field.
class FieldMenu : public QObject
{
public:
    explicit FieldMenu(QWidget *field) : QObject(field), m_field(field)
    {
        setObjectName(QStringLiteral("fieldMenu"));
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this, &FieldMenu::show);
    }

    std::vector<MenuEntries> entries;

private:
    // Our keys are shown (and so read out) beside their entries: the desktop's theme may hide
    // shortcuts in context menus, which leaves a keyboard user no way to learn them.
    static void showShortcuts(QMenu &menu)
    {
        for (QAction *action : menu.actions()) {
            if (!action->shortcut().isEmpty())
                action->setShortcutVisibleInContextMenu(true);
            if (QMenu *sub = action->menu())
                showShortcuts(*sub);
        }
    }

    void show(const QPoint &position)
    {
        QMenu *menu = nullptr;
        QPoint global;
        if (auto *line = qobject_cast<QLineEdit *>(m_field)) {
            menu = line->createStandardContextMenu();
            global = line->mapToGlobal(position);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(m_field)) {
            menu = text->createStandardContextMenu();
            // A scroll area reports the position in its viewport.
            global = text->viewport()->mapToGlobal(position);
        } else {
            menu = new QMenu(m_field);
            global = m_field->mapToGlobal(position);
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const MenuEntries &add : entries) {
            if (!menu->isEmpty())
                menu->addSeparator();
            add(*menu);
        }
        showShortcuts(*menu);
        menu->popup(global);
    }

    QWidget *m_field;
};

} // namespace

void addMenuEntries(QWidget *field, MenuEntries entries)
{
    auto *menu =
        field->findChild<FieldMenu *>(QStringLiteral("fieldMenu"), Qt::FindDirectChildrenOnly);
    if (!menu)
        menu = new FieldMenu(field);
    menu->entries.push_back(std::move(entries));
}

} // namespace prismal::forms
