// SPDX-License-Identifier: MIT
// The session's history as the windows feed it, and the Colours window over it.
#include "colourlist.h"
#include "colourswindow.h"
#include "frmprismal.h"
#include "session.h"
#include "startup.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace prismal {
namespace {

class ColoursTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session = std::make_unique<Session>(HistoryFile(dir.filePath(QStringLiteral("h.json"))));
        main = std::make_unique<FrmPrismal>(session->fields(), session->scheme());
        main->Form_Load();
        connectWindows(*main, *session);
        main->show();
    }
    void TearDown() override
    {
        delete colours.data();
        main.reset();
        session.reset();
    }

    std::vector<QString> shown() const
    {
        std::vector<QString> rows;
        for (int i = 0; i < colours->historyList()->count(); ++i)
            rows.push_back(colours->historyList()->item(i)->text());
        return rows;
    }
    ColoursWindow *open()
    {
        QApplication::setActiveWindow(main.get());
        QTest::keyClick(main.get(), Qt::Key_H, Qt::ControlModifier);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<ColoursWindow *>(w))
                colours = window;
        return colours;
    }
    QPushButton *button(const char *name) const
    {
        return colours->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    std::unique_ptr<FrmPrismal> main;
    QPointer<ColoursWindow> colours;
};

TEST_F(ColoursTest, TheColoursFromOutsideAndCopiedGoInNewestFirstTypedOnesDoNot)
{
    session->fields().applyColour(10, 200, 5, ColourSource::Picker);
    session->fields().setText(Field::txtRGB1, "77"); // typed into the main window: not kept
    session->fields().ConvertHex("33", "66", "99");
    main->cmdCopyRGB_Click(); // used again: to the top, as copied
    session->fields().applyColour(1, 2, 3, ColourSource::ColourDialog);
    main->cmdClear_Click();
    ASSERT_TRUE(open());
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("#010203  Chosen"),
                                             QStringLiteral("#336699  Copied"),
                                             QStringLiteral("#0AC805  Picked")}));
    EXPECT_EQ(colours->windowTitle(), QStringLiteral("Colours"));
}

TEST_F(ColoursTest, EnterMakesAColourCurrentAsTheColourDialogDoes)
{
    session->fields().applyColour(255, 0, 0, ColourSource::Picker);
    session->fields().applyColour(0, 0, 255, ColourSource::Picker);
    session->fields().setOptSelf(1);
    ASSERT_TRUE(open());
    colours->historyList()->setCurrentRow(1);
    QTest::keyClick(colours->historyList(), Qt::Key_Return);
    EXPECT_EQ(session->fields().text(Field::txtHEXLast), "#FF0000");
    EXPECT_EQ(session->fields().text(Field::txtPANT), "000,100,100,000");
    EXPECT_EQ(session->fields().optSelf(), kNoOption) << "the options are cleared";
    EXPECT_EQ(shown().front(), QStringLiteral("#FF0000  Used again"));
    EXPECT_EQ(colours->historyList()->currentRow(), 0) << "the selection follows the colour";
}

TEST_F(ColoursTest, DeletePinClearAndUndo)
{
    for (int blue = 1; blue <= 3; ++blue)
        session->fields().applyColour(0, 0, blue, ColourSource::Picker);
    ASSERT_TRUE(open());
    colours->historyList()->setCurrentRow(1);
    QTest::keyClick(colours->historyList(), Qt::Key_Delete);
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("#000003  Picked"),
                                             QStringLiteral("#000001  Picked")}));
    colours->historyList()->setCurrentRow(1);
    button("pin")->click();
    EXPECT_EQ(shown()[1], QStringLiteral("#000001  Picked (pinned)"));

    EXPECT_FALSE(button("undoClear")->isEnabled());
    button("clearAll")->click();
    EXPECT_TRUE(shown().empty());
    session->fields().applyColour(9, 9, 9, ColourSource::Pasted);
    button("undoClear")->click();
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("#090909  Pasted"),
                                             QStringLiteral("#000003  Picked"),
                                             QStringLiteral("#000001  Picked (pinned)")}));
    EXPECT_FALSE(button("undoClear")->isEnabled());
    // Saved as it changed: a new session reads the same history.
    ASSERT_TRUE(session->history().flush());
    Session next(session->history().file());
    EXPECT_EQ(next.history().history().entries().size(), 3U);
    EXPECT_TRUE(next.history().history().entries()[2].pinned);
}

TEST_F(ColoursTest, AColourDraggedOutIsHexTextAndAnXColor)
{
    session->fields().applyColour(0x33, 0x66, 0x99, ColourSource::Picker);
    ASSERT_TRUE(open());
    ColourList *list = colours->historyList();
    const std::unique_ptr<QMimeData> mime(ColourList::dragData(list->colourAt(0)));
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->text(), QStringLiteral("#336699"));
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("application/x-color")));
    EXPECT_EQ(qvariant_cast<QColor>(mime->colorData()), QColor(0x33, 0x66, 0x99));
}

TEST_F(ColoursTest, TheSwatchMenuOpensTheWindowAndItRemembersWhereItWas)
{
    QLineEdit *swatch = main->textField(Field::txtCOLOR);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            swatch->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(swatch, &event);
    QAction *entry = nullptr;
    for (QMenu *menu : main->findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("History and Palettes\u2026"))
                entry = action;
    ASSERT_TRUE(entry);
    entry->trigger();
    ASSERT_TRUE(open()) << "the menu entry opened it, Ctrl+H finds the same one";
    EXPECT_EQ(QApplication::topLevelWidgets().count(QPointer<QWidget>(colours).data()), 1);
    colours->resize(500, 600);
    colours->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(colours);
    ASSERT_TRUE(open());
    EXPECT_EQ(colours->size(), QSize(500, 600));
}

} // namespace
} // namespace prismal
