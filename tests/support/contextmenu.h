// SPDX-License-Identifier: MIT
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

namespace prismal::testsupport {

// Opens the field's context menu as a right click would and gives its entry of that object
// name, or null. Several extensions add to one field's menu, with submenus of their own: the
// entry is looked for in the newest menu that holds it itself.
inline QAction *contextMenuEntry(QWidget *field, const QString &entryName)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &event);
    QAction *found = nullptr;
    for (QMenu *menu : field->window()->findChildren<QMenu *>()) {
        if (menu->isVisible()) {
            if (auto *entry = menu->findChild<QAction *>(entryName, Qt::FindDirectChildrenOnly))
                found = entry;
        }
    }
    return found;
}

} // namespace prismal::testsupport
