// SPDX-License-Identifier: MIT
#include "fieldmenu.h"
#include "keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// Shift+F10 asks the control with the focus for its context menu as the Menu key does: once, by
// the keyboard, at the text cursor or the current item.
TEST(ShiftF10, OpensTheFocusedControlsContextMenuOnce)
{
    static bool installed = false;
    if (!installed)
        prismal::forms::shiftF10OpensContextMenus(QCoreApplication::instance());
    installed = true;

    QWidget window;
    auto *list = new QListWidget(&window);
    list->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *field = new QLineEdit(&window);
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    field->move(0, 200);
    window.resize(300, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    list->setFocus();
    list->setCurrentRow(2);
    QSignalSpy listMenu(list, &QWidget::customContextMenuRequested);
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(listMenu.count(), 1);
    const QRect item = list->visualItemRect(list->item(2));
    EXPECT_TRUE(item.contains(listMenu.front().front().toPoint() - list->viewport()->pos()))
        << "at the current item";

    field->setFocus();
    QSignalSpy fieldMenu(field, &QWidget::customContextMenuRequested);
    QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(fieldMenu.count(), 1);
    // F10 alone and Ctrl+Shift+F10 are other keys.
    QTest::keyClick(field, Qt::Key_F10);
    QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(fieldMenu.count(), 1);
    EXPECT_EQ(listMenu.count(), 1);
}

// A field's context menu shows the keys of its entries, whatever the theme says of shortcuts in
// context menus.
TEST(FieldMenu, ShowsTheEntriesKeys)
{
    QLineEdit field;
    prismal::forms::addMenuEntries(&field, [](QMenu &menu) {
        menu.addAction(QStringLiteral("Ours"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
        QMenu *sub = menu.addMenu(QStringLiteral("More"));
        sub->addAction(QStringLiteral("Deeper"))
            ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    });
    field.show();
    emit field.customContextMenuRequested(QPoint(2, 2));
    QMenu *menu = field.findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    int shown = 0;
    for (QMenu *m : field.findChildren<QMenu *>())
        for (QAction *action : m->actions())
            if (!action->shortcut().isEmpty()) {
                EXPECT_TRUE(action->isShortcutVisibleInContextMenu())
                    << action->text().toStdString();
                ++shown;
            }
    EXPECT_GE(shown, 2);
    menu->close();
}
