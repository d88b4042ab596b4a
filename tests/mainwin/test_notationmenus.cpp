// SPDX-License-Identifier: MIT
// The main window's notation entries on real widgets and the real clipboard: Copy As from the
// swatch and the summaries, Paste Colour (menu and Ctrl+Shift+V) against the colour dialog's
// path, its messages, and the swatch's nearest-name tool tip.
#include "fieldset.h"
#include "frmprismal.h"
#include "notationmenus.h"
#include "sessionwindow.h"
#include "spoken.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace prismal;

namespace {

class NotationMenusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window->Form_Load();
        installNotationMenus(own->parts());
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override
    {
        for (QMessageBox *box : window->findChildren<QMessageBox *>())
            delete box;
    }

    // The field's context menu as a right click opens it.
    QMenu *contextMenu(Field field) const
    {
        QLineEdit *edit = window->textField(field);
        // Emitting the signal runs the connected menu code at once, without a real mouse event.
        // The menu must open without blocking for this function to return.
        emit edit->customContextMenuRequested(QPoint(2, 2));
        // Direct children are enough: the Copy As menu sits below the context menu and must not be
        // mistaken for it. Menus from earlier calls may still be children of the field, so the
        // last one is the newest.
        const auto menus = edit->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
        return menus.isEmpty() ? nullptr : menus.last();
    }

    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    // The only message the window shows, its text; "" when there is none.
    QString message() const
    {
        const auto boxes = window->findChildren<QMessageBox *>();
        if (boxes.size() != 1)
            return boxes.isEmpty() ? QString() : QStringLiteral("several messages");
        EXPECT_EQ(boxes.first()->windowTitle(), QStringLiteral("Prismal"));
        return boxes.first()->text();
    }

    std::unique_ptr<test::SessionWindow> own = std::make_unique<test::SessionWindow>();
    FrmPrismal *window = &own->window;
};

} // namespace

TEST_F(NotationMenusTest, CopyAsFromTheSwatchAndEverySummary)
{
    window->fields().applyColour(10, 200, 5);
    for (const Field field :
         {Field::txtCOLOR, Field::txtRGBLast, Field::txtHEXLast, Field::txtPANT}) {
        SCOPED_TRACE(static_cast<int>(field));
        QMenu *menu = contextMenu(field);
        ASSERT_NE(menu, nullptr);
        auto *copyAs = menu->findChild<QMenu *>(QStringLiteral("copyAs"));
        ASSERT_NE(copyAs, nullptr);
        EXPECT_EQ(copyAs->title(), QStringLiteral("Copy As"));
        EXPECT_EQ(copyAs->actions().size(),
                  23); // every notation, color() in eight spaces among them
        copyAs->findChild<QAction *>(QStringLiteral("copyAs-oklch"))->trigger();
        EXPECT_EQ(clipboard(), QStringLiteral("oklch(72.22% 0.24407 142.44)"));
        copyAs->findChild<QAction *>(QStringLiteral("copyAs-swift"))->trigger();
        EXPECT_EQ(clipboard(),
                  QStringLiteral("UIColor(red: 0.039, green: 0.784, blue: 0.020, alpha: 1)"));
        EXPECT_NE(menu->findChild<QAction *>(QStringLiteral("pasteColour")), nullptr);
        menu->close();
    }
    // The name's entry says when the name is the colour itself, not only the nearest.
    window->fields().applyColour(102, 51, 153);
    QMenu *menu = contextMenu(Field::txtCOLOR);
    EXPECT_EQ(menu->findChild<QAction *>(QStringLiteral("copyAs-name"))->text(),
              QStringLiteral("Nearest CSS colour name (exact)\trebeccapurple"));
    menu->close();
}

TEST_F(NotationMenusTest, PasteGoesTheColourDialogsWay)
{
    // What the colour dialog's choice of the same colour leaves in the fields.
    FieldSet dialogWay;
    dialogWay.load();
    // Choosing a notation and then clearing it repeats what opening the colour dialog does, so the
    // reference fields go through the same steps as the window's.
    dialogWay.setOptSelf(1);
    dialogWay.setOptSelf(kNoOption);
    dialogWay.applyPackedColour(PackColour(0, 128, 0));

    // The history learns of a paste from the settled colour's source.
    std::vector<std::pair<PackedColour, ColourSource>> settled;
    window->fields().addSettledObserver([&settled](PackedColour colour, ColourSource source) {
        settled.emplace_back(colour, source);
    });
    window->fields().setOptSelf(1);
    // The surrounding blanks and the line break have to be skipped. A lightness of 25 % at full
    // saturation gives a green of half of 255, rounded to 128.
    QGuiApplication::clipboard()->setText(QStringLiteral("  hsl(120deg 100% 25%)\n"));
    // The key goes to a text field on purpose: the shortcut must convert the colour there and not
    // insert the clipboard text into the field.
    QTest::keyClick(window->textField(Field::txtRGBLast), Qt::Key_V,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(message(), QString());
    // All text fields are compared by index, so a field that the two ways fill differently is
    // named by its number.
    for (int i = 0; i < kTextFieldCount; ++i)
        EXPECT_EQ(window->fields().text(static_cast<Field>(i)),
                  dialogWay.text(static_cast<Field>(i)))
            << i;
    EXPECT_EQ(window->fields().colour(Field::txtCOLOR), PackColour(0, 128, 0));
    EXPECT_EQ(window->fields().optSelf(), kNoOption);
    EXPECT_EQ(window->textField(Field::txtHEXLast)->text(), QStringLiteral("#008000"));
    // back() is undefined on an empty vector, so the test stops here if nothing has settled.
    ASSERT_FALSE(settled.empty());
    EXPECT_EQ(settled.back(), std::make_pair(PackColour(0, 128, 0), ColourSource::Pasted));

    // The menu entry does the same.
    QGuiApplication::clipboard()->setText(QStringLiteral("RebeccaPurple"));
    // The mixed-case name also shows that letter case does not matter in colour names.
    contextMenu(Field::txtCOLOR)->findChild<QAction *>(QStringLiteral("pasteColour"))->trigger();
    EXPECT_EQ(window->textField(Field::txtHEXLast)->text(), QStringLiteral("#663399"));
}

TEST_F(NotationMenusTest, PasteExplainsWhatItCouldNotUseOrLeftOut)
{
    const std::string before = window->fields().text(Field::txtHEXLast);
    QGuiApplication::clipboard()->setText(QStringLiteral("rgb(1 2"));
    pasteColour(*window, window->fields());
    EXPECT_EQ(message(), QStringLiteral("\"rgb(1 2\" is not a colour: at character 8, expected a "
                                        "number or a percentage or none for blue."));
    EXPECT_EQ(window->fields().text(Field::txtHEXLast), before);
    TearDown();

    QGuiApplication::clipboard()->clear();
    pasteColour(*window, window->fields());
    EXPECT_EQ(message(), QStringLiteral("The clipboard holds no text to read a colour from."));
    TearDown();

    QGuiApplication::clipboard()->setText(QStringLiteral("#0AC80580"));
    pasteColour(*window, window->fields());
    EXPECT_EQ(window->textField(Field::txtHEXLast)->text(), QStringLiteral("#0AC805"));
    EXPECT_EQ(message(), QStringLiteral("The colour was pasted. Its alpha (0.502) is left out: "
                                        "Prismal's colours are opaque."));
    TearDown();

    QGuiApplication::clipboard()->setText(QStringLiteral("color(display-p3 0 1 0)"));
    pasteColour(*window, window->fields());
    EXPECT_TRUE(message().contains(QStringLiteral("outside sRGB"))) << message().toStdString();
}

TEST_F(NotationMenusTest, SwatchToolTipNamesTheNearestColour)
{
    QLineEdit *swatch = window->textField(Field::txtCOLOR);
    window->fields().applyColour(102, 51, 153);
    EXPECT_EQ(swatch->toolTip(), QStringLiteral("Nearest colour name: rebeccapurple (exact)"));
    // Salmon is 250, 128, 114, so a blue of 115 is one step off: the name is still the nearest,
    // but "(exact)" must be missing.
    window->fields().applyColour(250, 128, 115);
    EXPECT_EQ(swatch->toolTip(), QStringLiteral("Nearest colour name: salmon"));
    // The designed accessible description stays the HEX summary.
    EXPECT_EQ(swatch->accessibleDescription(), QStringLiteral("#FA8073"));
}

// Nothing on the window shows a copy or a paste: each is said where the focus is, in the
// window the menu was opened from.
TEST_F(NotationMenusTest, ACopyAndAPasteAreSaidWhereTheFocusIs)
{
    testsupport::SpokenFocus spoken;
    window->fields().applyColour(10, 200, 5);
    QLineEdit *swatch = window->textField(Field::txtCOLOR);
    swatch->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), swatch);
    QMenu copyAs(swatch); // as the swatch's menu holds it, not shown
    fillCopyAsMenu(copyAs, window->fields().colour(Field::txtCOLOR));
    copyAs.actions().first()->trigger(); // CSS rgb()
    EXPECT_TRUE(testsupport::SpokenFocus::waitFor(QStringLiteral("Copied rgb(10 200 5)")))
        << spoken.said().join(u'|').toStdString();

    QGuiApplication::clipboard()->setText(QStringLiteral("rebeccapurple"));
    pasteColour(*window, window->fields());
    EXPECT_TRUE(testsupport::SpokenFocus::waitFor(QStringLiteral("Pasted #663399")))
        << spoken.said().join(u'|').toStdString();
    // One with a message says it there, and is not said twice.
    spoken.said().clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("#66339980"));
    pasteColour(*window, window->fields());
    QTest::qWait(700);
    EXPECT_TRUE(spoken.said().isEmpty()) << spoken.said().join(u'|').toStdString();
    EXPECT_FALSE(message().isEmpty());
}
