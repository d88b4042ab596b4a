// SPDX-License-Identifier: MIT
// The picker's help window: its text, and the way back to the picker as it was.
#include "frmhelp.h"
#include "pickerfixture.h"
#include "twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace prismal;

namespace {

using FrmHelpTest = PickerTest;

TEST_F(FrmHelpTest, TheHelpTextExactly)
{
    const QString expected = QStringLiteral(
        "How to use Screen Capture\r\n\r\n"
        "Screen Capture will capture an image of the currently active window to the viewer box "
        "on the screen.  If no windows are open or active, then either no image or a previous "
        "image will show on the screen.  If you wish to match a color from a web browser or a "
        "program screen, open the application from which you wish to convert a color.  It is "
        "recommended that the window NOT be maximized as there is only so much desktop in "
        "which to show the captured image.  Once you have the preferred image, the color over "
        "which the mouse moves is highlighted as the CURRENT COLOR.  To select a color to copy, "
        "double-click the mouse when you have the desired color showing in CURRENT COLOR.  The "
        "color will then be visible in the CURRENT SELECTED COLOR box.  This is the color which "
        "will be transferred to the main Prismal program and will have the associated RGB, HEX "
        "and CMYK values assigned to it.");
    EXPECT_EQ(FrmHelp::helpText(), expected);

    // In the window: the title, an empty line, then the paragraph, wrapped at the field's width.
    FrmHelp help;
    const QTextDocument *doc = help.text()->document();
    ASSERT_EQ(doc->blockCount(), 3);
    EXPECT_EQ(doc->findBlockByNumber(0).text(), QStringLiteral("How to use Screen Capture"));
    EXPECT_EQ(doc->findBlockByNumber(1).text(), QString());
    EXPECT_TRUE(doc->findBlockByNumber(2).text().endsWith(QStringLiteral("assigned to it.")));
    EXPECT_EQ(help.text()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(FrmHelpTest, HelpReplacesThePickerAndOkBringsItBackAsItWas)
{
    FrmScreen *picker = openPicker();
    grab(picker, filled(30, 20, QColor(10, 200, 5)));
    picker->Picture2_MouseMove(QPointF(2, 2));
    picker->Picture2_DblClick();
    picker->heightBar()->setValue(picker->heightBar()->minimum() + 300);
    const QSize size = picker->size();

    for (const char *how : {"OK", "the close box"}) {
        SCOPED_TRACE(how);
        picker->findChild<QPushButton *>(QStringLiteral("cmdHelp"))->click();
        const QPointer<FrmHelp> help(picker->helpWindow());
        ASSERT_FALSE(help.isNull());
        EXPECT_FALSE(picker->isVisible());
        EXPECT_FALSE(main->isVisible());
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle(), QStringLiteral("How to use Screen Capture"));
        EXPECT_EQ(help->size(), forms::twipsSize(6345, 3105));
        EXPECT_EQ(help->focusWidget(), help->text());

        // Every other window of the program is hidden: closing this one must not end it.
        EXPECT_FALSE(endsTheProgram([&] {
            if (how[0] == 'O')
                help->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            else
                help->close();
        }));
        EXPECT_TRUE(help.isNull());
        EXPECT_TRUE(picker->isVisible());
        EXPECT_FALSE(main->isVisible());
        // Load did not run again: image, swatches, label, size and scroll bars as they were.
        EXPECT_EQ(picker->viewer()->picture().size(), QSize(30, 20));
        EXPECT_EQ(picker->selectedSwatch()->backColor(), QColor(10, 200, 5));
        EXPECT_EQ(picker->hexLabel()->text(), QStringLiteral("HEX Value: 0AC805"));
        EXPECT_EQ(picker->size(), size);
        EXPECT_EQ(picker->heightBar()->value(), picker->heightBar()->minimum() + 300);
    }
}

TEST_F(FrmHelpTest, ReopenedHelpShowsTheFullTextAgain)
{
    FrmScreen *picker = openPicker();
    picker->cmdHelp_Click();
    QPlainTextEdit *text = picker->helpWindow()->text();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("scribbled over"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("scribbled over"));
    picker->helpWindow()->cmdOK_Click();
    flushDeletes();

    picker->cmdHelp_Click();
    EXPECT_EQ(picker->helpWindow()->text()->toPlainText(),
              FrmHelp::helpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(FrmHelpTest, ThePickerTakesAnOpenHelpWindowWithIt)
{
    FrmScreen *picker = openPicker();
    picker->cmdHelp_Click();
    const QPointer<FrmHelp> help(picker->helpWindow());
    main.reset(); // the main window takes its picker along, and the picker its help
    EXPECT_TRUE(help.isNull());
}

} // namespace
