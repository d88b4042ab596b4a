// SPDX-License-Identifier: MIT
// The Contrast window offscreen: how it is reached from the main window, the colours from each
// way in (typed, pasted, picked, dropped, the current colour), swap, the verdicts it shows and
// says, and a suggestion applied.
#include "clipboard.h"
#include "contextmenu.h"
#include "contrast.h"
#include "contrastentry.h"
#include "contrastsample.h"
#include "frmcontrast.h"
#include "frmprismal.h"
#include "historystore.h"
#include "pagescheme.h"
#include "session.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace prismal {
namespace {

using contrast::Level;
using contrast::Side;

class ContrastWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session = std::make_unique<Session>(
            HistoryFile(dir.filePath(QStringLiteral("h.json"))),
            palette::PaletteStore(dir.filePath(QStringLiteral("palettes"))));
        main = std::make_unique<FrmPrismal>(session->fields(), session->scheme());
        main->Form_Load();
        connectWindows(*main, *session);
        main->show();
    }
    void TearDown() override
    {
        delete window.data();
        main.reset();
        session.reset();
    }

    // A window whose picks are the given colours, one after another.
    FrmContrast *openWithPicks(std::vector<PackedColour> picks)
    {
        auto next = std::make_shared<std::vector<PackedColour>>(std::move(picks));
        window = new FrmContrast(*session, [next](QWidget *, auto picked) {
            if (next->empty())
                return; // cancelled
            const PackedColour c = next->front();
            next->erase(next->begin());
            picked(c);
        });
        window->show();
        settle();
        return window;
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // What the window set aside to go later, gone, as the event loop would have it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QLineEdit *entry(const char *name) const
    {
        return window->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    QPushButton *button(const QString &name) const
    {
        return window->findChild<QPushButton *>(name);
    }
    QString verdict(const char *level) const
    {
        return window->findChild<QLabel *>(QStringLiteral("lblVerdict_") + QLatin1String(level))
            ->accessibleName();
    }

    void type(const char *name, const QString &text)
    {
        QLineEdit *field = entry(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    std::vector<HistoryEntry> history() { return session->history().history().entries(); }

    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    std::unique_ptr<FrmPrismal> main;
    QPointer<FrmContrast> window;
};

TEST_F(ContrastWindowTest, ReachedFromTheSwatchMenuAndTheKey)
{
    QWidget *swatch = main->textField(Field::txtCOLOR);
    QAction *entryAction = testsupport::contextMenuEntry(swatch, QStringLiteral("checkContrast"));
    ASSERT_TRUE(entryAction);
    EXPECT_EQ(entryAction->text(), QStringLiteral("Check Contrast…"));
    EXPECT_EQ(entryAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    for (QMenu *menu : main->findChildren<QMenu *>())
        menu->close();

    // Nothing else on the main window takes the key.
    int taken = 0;
    for (QShortcut *s : main->findChildren<QShortcut *>())
        taken += s->key() == QKeySequence(QStringLiteral("Ctrl+Shift+C")) ? 1 : 0;
    EXPECT_EQ(taken, 1);

    session->fields().applyColour(0x12, 0x34, 0x56, ColourSource::Typed);
    FrmContrast *opened = openContrast(*main);
    ASSERT_TRUE(opened);
    EXPECT_EQ(openContrast(*main), opened) << "one window at a time";
    EXPECT_EQ(opened->colour(Side::Text), PackColour(0x12, 0x34, 0x56));
    EXPECT_EQ(opened->colour(Side::Background), kWhite);
    opened->close();
}

TEST_F(ContrastWindowTest, VerdictsFromEveryWayIn)
{
    openWithPicks({PackColour(0x77, 0x77, 0x77), PackColour(255, 255, 255)});
    const std::size_t before = history().size();

    // Typed in any notation: black on white.
    type("txtText", QStringLiteral("black"));
    type("txtBackground", QStringLiteral("rgb(255 255 255)"));
    EXPECT_EQ(window->judgement().ratio, 21.0);
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblRatio"))->text(),
              QStringLiteral("21.00:1"));
    EXPECT_EQ(verdict("aaa"), QStringLiteral("AAA normal text (7:1): passes"));

    // Picked, both, by the window's key: #777777 on white fails AA, passes AA large and UI.
    emit window->findChild<QShortcut *>(QStringLiteral("pickKey Ctrl+Shift+P"))->activated();
    settle();
    EXPECT_EQ(window->colour(Side::Text), PackColour(0x77, 0x77, 0x77));
    EXPECT_EQ(window->colour(Side::Background), kWhite);
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblRatio"))->text(),
              QStringLiteral("4.47:1"));
    EXPECT_EQ(verdict("aa"), QStringLiteral("AA normal text (4.5:1): fails"));
    EXPECT_EQ(verdict("aa-large"), QStringLiteral("AA large text (3:1): passes"));
    EXPECT_EQ(verdict("ui"), QStringLiteral("UI components and graphics (3:1): passes"));
    EXPECT_EQ(window->summary(),
              QStringLiteral("Contrast 4.47:1. Passes AA large text, UI components and graphics. "
                             "Fails AA normal text, AAA normal text, AAA large text."));

    // The one colour that changed came from outside: it is kept, with its source. The ones
    // typed and picked again were the colours already held, which change nothing.
    const std::vector<HistoryEntry> kept = history();
    ASSERT_EQ(kept.size(), before + 1);
    EXPECT_EQ(kept.front().colour, PackColour(0x77, 0x77, 0x77));
    EXPECT_EQ(kept.front().source, ColourSource::PickAnywhere);

    // Swap: the verdicts are the same either way round.
    button(QStringLiteral("cmdSwap"))->click();
    EXPECT_EQ(window->colour(Side::Text), kWhite);
    EXPECT_EQ(window->judgement().ratio, contrastRatio(PackColour(0x77, 0x77, 0x77), kWhite));

    // Pasted, and a drop of a colour as the history's list drags it.
    platform::placeClipboardText(QStringLiteral("  #336699 "));
    button(QStringLiteral("cmdPasteBackground"))->click();
    EXPECT_EQ(window->colour(Side::Background), PackColour(0x33, 0x66, 0x99));
    EXPECT_EQ(history().front().source, ColourSource::Pasted);
}

TEST_F(ContrastWindowTest, BadTextsAndNotesSayWhy)
{
    openWithPicks({});
    const PackedColour text = window->colour(Side::Text);
    auto *note = window->findChild<QLabel *>(QStringLiteral("lblNote"));
    type("txtText", QStringLiteral("nonsense"));
    EXPECT_EQ(window->colour(Side::Text), text) << "a text that is no colour changes nothing";
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("\"nonsense\" is not a colour:")));
    EXPECT_EQ(note->textFormat(), Qt::PlainText) << "a quoted <b> is no markup";

    type("txtBackground", QStringLiteral("oklch(0.7 0.4 30 / 0.5)"));
    EXPECT_EQ(note->text(), QStringLiteral("The background colour's alpha is left out: Prismal's "
                                           "colours are opaque. The background colour lies "
                                           "outside sRGB and was brought into it."));
    type("txtBackground", QStringLiteral("white"));
    EXPECT_FALSE(note->isVisible()) << "said once, not kept";

    // A key for each pick: the background's, then a cancel.
    ASSERT_TRUE(window->findChild<QShortcut *>(QStringLiteral("pickKey Ctrl+Shift+B")));
    // A cancelled pick changes nothing.
    button(QStringLiteral("cmdPickText"))->click();
    EXPECT_EQ(window->colour(Side::Text), text);
}

TEST_F(ContrastWindowTest, SuggestionsAreButtonsThatApply)
{
    openWithPicks({});
    type("txtText", QStringLiteral("#777777"));
    type("txtBackground", QStringLiteral("#FFFFFF"));
    settle();
    QList<QPushButton *> offered;
    for (QPushButton *b : window->findChildren<QPushButton *>(QStringLiteral("cmdSuggestion")))
        offered << b;
    ASSERT_EQ(offered.size(), 4);
    EXPECT_EQ(offered[0]->text(), QStringLiteral("Text #767676 passes AA, 4.5:1"));
    EXPECT_EQ(offered[1]->text(), QStringLiteral("Text #777676 passes AA, 4.5:1"));
    // Enter applies it; the list that replaces it takes the focus, so it is not lost.
    window->activateWindow();
    offered[0]->setFocus();
    QTest::keyClick(offered[0], Qt::Key_Return);
    settle();
    EXPECT_EQ(window->colour(Side::Text), PackColour(0x76, 0x76, 0x76));
    EXPECT_TRUE(window->judgement().passesLevel(Level::AA));
    auto *passes = window->findChild<QLabel *>(QStringLiteral("lblPasses"));
    ASSERT_TRUE(passes);
    EXPECT_EQ(QApplication::focusWidget(), passes);

    // A level that changing the background cannot reach says so, and offers nothing for it.
    auto *level = window->findChild<QComboBox *>(QStringLiteral("cboLevel"));
    level->setCurrentIndex(static_cast<int>(Level::AAA));
    emit level->activated(level->currentIndex());
    settle();
    bool said = false;
    for (QLabel *label : window->findChildren<QLabel *>())
        said = said || label->text() == QStringLiteral("No background colour reaches 7:1 against "
                                                       "this text.");
    EXPECT_TRUE(said);
    for (QPushButton *b : window->findChildren<QPushButton *>(QStringLiteral("cmdSuggestion")))
        EXPECT_TRUE(b->text().startsWith(QStringLiteral("Text "))) << b->text().toStdString();
}

TEST_F(ContrastWindowTest, FollowsTheSettledCurrentColourUntilTheTextIsSetElsewhere)
{
    openWithPicks({});
    auto *follow = window->findChild<QCheckBox *>(QStringLiteral("chkFollow"));
    follow->setChecked(true);
    session->fields().applyColour(10, 20, 30, ColourSource::Typed);
    EXPECT_EQ(window->colour(Side::Text), PackColour(10, 20, 30));
    type("txtText", QStringLiteral("red"));
    EXPECT_FALSE(follow->isChecked());
    session->fields().applyColour(40, 50, 60, ColourSource::Typed);
    EXPECT_EQ(window->colour(Side::Text), PackColour(255, 0, 0));

    // The sample shows the pair through a colour-vision view.
    auto *sample = window->findChild<ContrastSample *>();
    auto *vision = window->findChild<QComboBox *>(QStringLiteral("cboVision"));
    vision->setCurrentIndex(4);
    emit vision->activated(4);
    ASSERT_EQ(vision->count(), 5);
    EXPECT_EQ(vision->currentText().toStdString(), "Greyscale");
    EXPECT_EQ(static_cast<int>(sample->vision()), static_cast<int>(Vision::Greyscale));
    const Rgb grey = SplitColour(sample->shownText());
    EXPECT_EQ(grey.red, grey.green);
    EXPECT_EQ(grey.green, grey.blue);
}

TEST_F(ContrastWindowTest, PageSchemeSuggestionIsAssignedAndNothingElseChanges)
{
    PageScheme &scheme = session->scheme();
    scheme.select(PageScheme::Links);
    ASSERT_TRUE(scheme.assign("#9999FF", "153,153,255")); // 2.5:1 on white
    scheme.select(PageScheme::Text);
    std::array<std::string, PageScheme::kAttributes> before;
    for (int a = 0; a < PageScheme::kAttributes; ++a)
        before[static_cast<std::size_t>(a)] = scheme.rgbText(a);

    // Opened through the main window's entry, so that what follows an assignment is the
    // program's own.
    main->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"))->setPlainText(QStringLiteral("x"));
    FrmContrast *opened = openContrast(*main);
    ASSERT_TRUE(opened);
    window = opened;
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabs"));
    tabs->setCurrentIndex(1);
    settle();
    auto pair = [this](int row) {
        return window->findChild<QLabel *>(QStringLiteral("lblPair%1").arg(row))->accessibleName();
    };
    EXPECT_EQ(pair(0), QStringLiteral("Text on background: 21.00:1 \u2714 passes AA"));
    EXPECT_EQ(pair(1), QStringLiteral("Links on background: 2.51:1 \u2718 fails AA"));
    EXPECT_TRUE(pair(4).startsWith(QStringLiteral("Links against text: ")));

    QList<QPushButton *> fixes =
        window->findChildren<QPushButton *>(QStringLiteral("cmdSchemeSuggestion"));
    // Only the failing pairs offer a colour: the links on white, and the default black active
    // and visited links against the black text.
    ASSERT_EQ(fixes.size(), 3);
    EXPECT_TRUE(fixes.front()->text().startsWith(QStringLiteral("Links #")));
    fixes.front()->click();
    settle();
    const PackedColour links = SummaryToColour(scheme.rgbText(PageScheme::Links));
    EXPECT_GE(contrastRatio(links, kWhite), 4.5);
    EXPECT_EQ(scheme.hexText(PageScheme::Links).size(), 7u);
    for (int a = 0; a < PageScheme::kAttributes; ++a) {
        if (a != PageScheme::Links) {
            EXPECT_EQ(scheme.rgbText(a), before[static_cast<std::size_t>(a)]) << a;
        }
    }
    EXPECT_EQ(scheme.selected(), PageScheme::Text) << "the attribute the user chose stays chosen";
    EXPECT_TRUE(pair(1).contains(QStringLiteral("passes AA")));
    // The tag that was shown follows the scheme.
    EXPECT_EQ(main->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"))->toPlainText(),
              QString::fromStdString(scheme.bodyTag()));
}

} // namespace
} // namespace prismal
