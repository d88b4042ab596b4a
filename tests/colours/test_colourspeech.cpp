// SPDX-License-Identifier: MIT
// The Colours window as a screen reader hears it and a keyboard user moves through it: what
// each change says, and where the focus goes.
#include "colourstest.h"
#include "palettepanel.h"
#include "palettestore.h"
#include "screenreader.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <cstdlib>
#include <functional>
#include <string>

namespace prismal {
namespace {

// The accessibility events as they leave the program: which object, which of its children,
// and the text the event names.
struct Heard
{
    QAccessible::Event type;
    QObject *object;
    int child;
    QString name;
};

std::vector<Heard> &heard()
{
    static std::vector<Heard> all;
    return all;
}

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *face = event->accessibleInterface();
    heard().push_back({event->type(), event->object(), event->child(),
                       face ? face->text(QAccessible::Name) : QString()});
}

class ColoursSpeechTest : public ColoursTest
{
protected:
    void SetUp() override
    {
        ColoursTest::SetUp();
        QAccessible::setActive(true);
        previous = QAccessible::installUpdateHandler(record);
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
        heard().clear();
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(previous);
        ColoursTest::TearDown();
    }
    // What a screen reader was told since the last look: the names of the focus events (what
    // it speaks as the focus), and whether any named an entry of a list.
    struct Told
    {
        std::vector<std::string> focus;
        bool listEntry = false;
    };
    Told told()
    {
        // What follows a focus move waits until a screen reader has taken the move.
        QTest::qWait(forms::kSpeechIntervalMs + 50);
        Told t;
        for (const Heard &event : heard()) {
            if (event.type == QAccessible::Focus)
                t.focus.push_back(event.name.toStdString());
            if (qobject_cast<ColourList *>(event.object) && event.child >= 0)
                t.listEntry = true;
        }
        heard().clear();
        return t;
    }
    // The control takes the focus, and what that says is set aside; announcements made just
    // before do not hold back the next one.
    void focus(QWidget *control)
    {
        QApplication::setActiveWindow(colours);
        control->setFocus();
        QTest::qWait(2 * forms::kSpeechIntervalMs);
        told();
    }
    void fill(int count)
    {
        for (int blue = 1; blue <= count; ++blue)
            session->fields().applyColour(0, 0, blue, ColourSource::Picker);
    }
    QAccessible::UpdateHandler previous = nullptr;
};

// A change made with a button is said once, for the button, which keeps the focus: neither
// list reports an entry as focused meanwhile (a screen reader would then take the focus to be
// there, and the next Shift+Tab would not start from the button).
TEST_F(ColoursSpeechTest, AButtonsChangeIsSaidOnceAndNoListEntryTakesTheFocus)
{
    fill(3);
    ASSERT_TRUE(open());
    ASSERT_TRUE(colours->palettePanel()->addColour(PackColour(1, 2, 3)));
    colours->historyList()->setCurrentRow(1);
    struct Case
    {
        const char *button;
        QString said;
    };
    const Case cases[] = {
        {"pin", QStringLiteral("Pinned #000002")},
        {"pin", QStringLiteral("Unpinned #000002")},
        {"use", QStringLiteral("Current colour #000002")},
        {"delete", QStringLiteral("Deleted #000002")},
        {"saveScheme", QStringLiteral("Saved the scheme as \"Page scheme\".")},
    };
    for (const Case &c : cases) {
        QPushButton *b = colours->findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_TRUE(b) << c.button;
        focus(b);
        b->click();
        const Told t = told();
        EXPECT_EQ(t.focus, std::vector<std::string>{c.said.toStdString()}) << c.button;
        EXPECT_FALSE(t.listEntry) << c.button;
        EXPECT_EQ(QApplication::focusWidget(), b) << c.button;
    }
}

// Clear All and Undo Clear disable themselves: the keyboard goes from the one to the other,
// not on past it, and each says what it did.
TEST_F(ColoursSpeechTest, ClearAllHandsTheFocusToUndoClearAndBack)
{
    fill(3);
    ASSERT_TRUE(open());
    colours->togglePinSelected();
    QPushButton *clear = button("clearAll");
    QPushButton *undo = button("undoClear");
    focus(clear);
    QTest::keyClick(clear, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), undo);
    Told t = told();
    EXPECT_EQ(t.focus,
              (std::vector<std::string>{"Undo Clear", "Cleared 2 colours, pinned ones kept"}));
    EXPECT_FALSE(t.listEntry);
    QTest::qWait(forms::kSpeechIntervalMs);
    QTest::keyClick(undo, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), clear);
    t = told();
    EXPECT_EQ(t.focus, (std::vector<std::string>{"Clear All", "Brought back 2 colours"}));
    EXPECT_EQ(colours->historyList()->count(), 3);
}

// Deleting the last colour with the button leaves the focus in the list, which says it is empty.
TEST_F(ColoursSpeechTest, DeletingTheLastColourLeavesTheFocusInTheEmptyList)
{
    fill(1);
    ASSERT_TRUE(open());
    focus(button("delete"));
    button("delete")->click();
    EXPECT_EQ(QApplication::focusWidget(), colours->historyList());
    EXPECT_EQ(told().focus, (std::vector<std::string>{"History", "Deleted #000001"}));
    EXPECT_TRUE(colours->historyList()->accessibleDescription().startsWith(
        QStringLiteral("No colours yet.")));
}

// The history says its selected colour as it gets the focus (after the list itself), and a
// refresh that leaves the selection where it was says nothing.
TEST_F(ColoursSpeechTest, TheHistorySaysItsColourOnTheFocusAndNotOnARefresh)
{
    fill(2);
    ASSERT_TRUE(open());
    focus(button("use"));
    colours->historyList()->setFocus();
    QTest::qWait(10);
    EXPECT_EQ(told().focus, (std::vector<std::string>{"History", "#000002  Picked"}));
    EXPECT_TRUE(colours->historyList()->accessibleDescription().startsWith(
        QStringLiteral("Colours picked")));
    session->fields().applyColour(7, 7, 7, ColourSource::Picker);
    EXPECT_TRUE(told().focus.empty());
    // Deleting from the list says the colour now selected, once.
    QTest::keyClick(colours->historyList(), Qt::Key_Delete);
    EXPECT_EQ(told().focus, std::vector<std::string>{"#000001  Picked"});
}

// What the palette buttons did is said once, for the control with the focus, and shown under
// Import… and Export….
TEST_F(ColoursSpeechTest, ThePalettesChangesAreSaidOnce)
{
    ASSERT_TRUE(open());
    PalettePanel *panel = colours->palettePanel();
    auto *message = panel->findChild<QLabel *>(QStringLiteral("paletteMessage"));
    const QString gpl = dir.filePath(QStringLiteral("out.gpl"));
    struct Case
    {
        const char *button;
        std::function<bool()> step;
        QString said;
    };
    const Case cases[] = {
        {"newPalette", [&] { return panel->newPalette(QStringLiteral("Site")); },
         QStringLiteral("Made the palette \"Site\".")},
        {"renamePalette", [&] { return panel->renamePalette(QStringLiteral("Web")); },
         QStringLiteral("Renamed the palette \"Web\".")},
        {"exportPalette", [&] { return panel->exportFile(gpl, QStringLiteral("gpl")); },
         QStringLiteral("Exported to %1.").arg(gpl)},
        {"importPalette", [&] { return panel->importFile(gpl); },
         QStringLiteral("A palette named \"Web\" exists already; imported as \"Web (2)\".")},
        {"deletePalette", [&] { return panel->deletePalette(); },
         QStringLiteral("Deleted the palette \"Web (2)\".")},
    };
    for (const Case &c : cases) {
        auto *b = colours->findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_TRUE(b) << c.button;
        focus(b);
        ASSERT_TRUE(c.step()) << c.button << " " << panel->lastError().toStdString();
        const Told t = told();
        EXPECT_EQ(t.focus, std::vector<std::string>{c.said.toStdString()}) << c.button;
        EXPECT_FALSE(t.listEntry) << c.button;
        EXPECT_EQ(message->text().toStdString(), c.said.toStdString());
    }
}

// A colour pasted into either list is said once, as what was added.
TEST_F(ColoursSpeechTest, APastedColourIsSaidOnce)
{
    fill(1);
    ASSERT_TRUE(open());
    ASSERT_TRUE(colours->palettePanel()->newPalette(QStringLiteral("Mine")));
    QApplication::clipboard()->setText(QStringLiteral("#336699"));
    focus(colours->historyList());
    QTest::keySequence(colours->historyList(), QKeySequence::Paste);
    EXPECT_EQ(told().focus, std::vector<std::string>{"Added #336699"});
    EXPECT_EQ(colours->historyList()->item(0)->text(), QStringLiteral("#336699  Pasted"));
    ColourList *palette = colours->palettePanel()->colourList();
    focus(palette);
    QTest::keySequence(palette, QKeySequence::Paste);
    EXPECT_EQ(told().focus, std::vector<std::string>{"Added #336699 to \"Mine\"."});
    EXPECT_EQ(palette->count(), 1);
    // Text that is no colour adds nothing.
    QApplication::clipboard()->setText(QStringLiteral("not a colour"));
    QTest::keySequence(palette, QKeySequence::Paste);
    EXPECT_EQ(palette->count(), 1);
}

// The list the keys go to shows its selection in the highlight; the other one in a quieter
// tint, with the text in its ordinary colour.
TEST_F(ColoursSpeechTest, TheSelectionOfTheListWithoutTheFocusIsQuieter)
{
    fill(2);
    ASSERT_TRUE(open());
    ColourList *history = colours->historyList();
    colours->show();
    const auto selectionColour = [&] {
        const QRect row = history->visualItemRect(history->item(0));
        const QImage shot = history->viewport()->grab().toImage();
        // Right of the swatch and the text: the row's ground.
        return QColor(shot.pixel(row.right() - 4, row.center().y()));
    };
    const QColor highlight = history->palette().color(QPalette::Active, QPalette::Highlight);
    const auto near = [](const QColor &a, const QColor &b) {
        // The style shades its highlight by a step or two.
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <=
               6;
    };
    focus(history);
    EXPECT_TRUE(near(selectionColour(), highlight)) << selectionColour().name().toStdString();
    focus(button("use"));
    const QColor quiet = selectionColour();
    EXPECT_FALSE(near(quiet, highlight)) << quiet.name().toStdString();
    const QColor base = history->palette().color(QPalette::Base);
    // Between the ground and the highlight, nearer the ground.
    EXPECT_LT(std::abs(quiet.lightness() - base.lightness()),
              std::abs(highlight.lightness() - base.lightness()));
}

} // namespace
} // namespace prismal
