// SPDX-License-Identifier: MIT
// The main window's context menus as a screen reader reads them: each entry with its key, a
// submenu said to be one, and a menu opened from the keyboard with its first entry highlighted
// and its submenu left closed (the Orca test in tests/orca hears the same).
#include "sessionwindow.h"
#include "spoken.h"
#include "startup.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace prismal;

namespace {

class MenuSpeechTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        own->window.Form_Load();
        connectWindows(own->window, own->session);
        own->window.show();
        QApplication::setActiveWindow(&own->window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&own->window));
    }

    // The field's context menu as the Menu key opens it.
    QMenu *menuOf(Field field)
    {
        QLineEdit *edit = own->window.textField(field);
        edit->setFocus();
        emit edit->customContextMenuRequested(QPoint(2, 2));
        const auto menus = edit->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
        return menus.isEmpty() ? nullptr : menus.last();
    }

    // What a screen reader reads for the menu's entry of that object name.
    static QAccessibleInterface *entry(QMenu *menu, const char *name)
    {
        auto *action = menu->findChild<QAction *>(QString::fromLatin1(name));
        if (!action)
            for (QAction *each : menu->actions())
                if (each->menu() && each->menu()->objectName() == QLatin1String(name))
                    action = each;
        const auto index = menu->actions().indexOf(action);
        return action ? QAccessible::queryAccessibleInterface(menu)->child(int(index)) : nullptr;
    }

    std::unique_ptr<test::SessionWindow> own = std::make_unique<test::SessionWindow>();
};

} // namespace

TEST_F(MenuSpeechTest, EachEntryIsReadWithItsKeyAndASubmenuSaysItIsOne)
{
    struct Case
    {
        Field field;
        const char *entry;
        const char *read;
    };
    const Case cases[] = {
        {Field::txtCOLOR, "pasteColour", "Paste Colour\tCtrl+Shift+V"},
        {Field::txtCOLOR, "pickFromScreen", "Pick from Screen\tCtrl+Shift+P"},
        {Field::txtCOLOR, "copyAs", "Copy As menu"},
        {Field::txtPANT, "openPrintColour", "Print Colour...\tCtrl+Shift+K"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        QMenu *menu = menuOf(c.field);
        ASSERT_NE(menu, nullptr);
        QAccessibleInterface *face = entry(menu, c.entry);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(c.read));
        EXPECT_EQ(face->role(), QAccessible::MenuItem);
        EXPECT_EQ(face->parent()->object(), menu);
        menu->close();
    }
    // Colours' entry, whatever object name its unit gives it: by its caption.
    QMenu *menu = menuOf(Field::txtCOLOR);
    bool colours = false;
    for (int i = 0; i < QAccessible::queryAccessibleInterface(menu)->childCount(); ++i)
        colours = colours || QAccessible::queryAccessibleInterface(menu)
                                 ->child(i)
                                 ->text(QAccessible::Name)
                                 .endsWith(QStringLiteral("\tCtrl+H"));
    EXPECT_TRUE(colours) << "the Colours window's entry says Ctrl+H";

    // The submenu is the entry's child, shown by its action, and the entry says it has one.
    QAccessibleInterface *copyAs = entry(menu, "copyAs");
    EXPECT_TRUE(copyAs->state().hasPopup);
    ASSERT_EQ(copyAs->childCount(), 1);
    EXPECT_EQ(copyAs->child(0)->object(), menu->findChild<QMenu *>(QStringLiteral("copyAs")));
    EXPECT_EQ(copyAs->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::showMenuAction()});
    menu->close();
}

TEST_F(MenuSpeechTest, AMenuOpensOnItsFirstEntryWithItsSubmenuClosed)
{
    testsupport::SpokenFocus listening;
    // The swatch's first entry that can be chosen is the Copy As submenu's.
    QMenu *menu = menuOf(Field::txtCOLOR);
    ASSERT_NE(menu, nullptr);
    auto *copyAs = menu->findChild<QMenu *>(QStringLiteral("copyAs"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activeAction() != nullptr; }, 2000));
    EXPECT_EQ(menu->activeAction(), copyAs->menuAction());
    QTest::qWait(100);
    EXPECT_FALSE(copyAs->isVisible()) << "Right opens it, as in every other menu";
    QTest::keyClick(menu, Qt::Key_Right);
    EXPECT_TRUE(copyAs->isVisible());
    menu->close();
}
