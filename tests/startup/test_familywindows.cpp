// SPDX-License-Identifier: MIT
// The newer windows and the menus wear the designed windows' face of type once the family look
// is installed, as the program installs it: none of them sets a font of its own that differs.
#include "colourswindow.h"
#include "contrastentry.h"
#include "extensions.h"
#include "familylook.h"
#include "frmcontrast.h"
#include "frmprintcolour.h"
#include "frmprismal.h"
#include "pickkeydialog.h"
#include "scratchsettings.h"
#include "sessionwindow.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace prismal {
namespace {

template <class Window> Window *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// Every label and button of the window in the designed face and size: the window's own font,
// and none of its controls' (a bold or larger figure is still of the family).
void expectFamilyFace(const QWidget *window)
{
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(window->windowTitle().toStdString());
    EXPECT_EQ(QFontInfo(window->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(window->font().pointSizeF(), 8.0);
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (!qobject_cast<const QLabel *>(control) && !qobject_cast<const QPushButton *>(control))
            continue;
        EXPECT_EQ(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"))
            << control->objectName().toStdString();
    }
}

TEST(FamilyWindows, TheNewerWindowsAndMenusTakeTheDesignedFace)
{
    forms::installFamilyLook(*qApp);
    testsupport::ScratchSettings settings;
    test::SessionWindow own;
    FrmPrismal *main = &own.window;
    main->Form_Load();
    installExtensions(*main, own.session);
    main->show();
    QApplication::setActiveWindow(main);

    QTest::keyClick(main, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    expectFamilyFace(topLevel<FrmPrintColour>());
    QApplication::setActiveWindow(main);
    QTest::keyClick(main, Qt::Key_H, Qt::ControlModifier);
    expectFamilyFace(topLevel<ColoursWindow>());
    expectFamilyFace(openContrast(*main));
    PickKeyDialog pickKey(main);
    expectFamilyFace(&pickKey);
    QMenu menu;
    EXPECT_EQ(QFontInfo(menu.font()).family(), QStringLiteral("Liberation Sans"));

    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != main && !w->parentWidget() && w->isVisible())
            w->close();
}

} // namespace
} // namespace prismal
