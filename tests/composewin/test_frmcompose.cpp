// SPDX-License-Identifier: MIT
// The Compose window offscreen: how it is reached, the row each rule makes and what is said of
// it, a swatch made the current colour, copied and dragged, the row stored as a palette and
// made the page scheme.
#include "blend.h"
#include "clipboard.h"
#include "codeliteral.h"
#include "colourlist.h"
#include "composeentry.h"
#include "contextmenu.h"
#include "contrastlevels.h"
#include "frmcompose.h"
#include "harmony.h"
#include "hextext.h"
#include "historystore.h"
#include "scale.h"
#include "schemefill.h"
#include "sessionwindow.h"
#include "startup.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace prismal {
namespace {

QString hex(Rgb colour)
{
    return QString::fromStdString(colour::hexText(colour));
}

int indexOf(RowKind kind, compose::Rule rule = compose::Rule::Complementary)
{
    const std::vector<RowChoice> &choices = rowChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].kind == kind && (kind != RowKind::Harmony || choices[i].rule == rule))
            return static_cast<int>(i);
    return -1;
}

class ComposeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        connectWindows(own->window, own->session);
        own->window.Form_Load();
        own->window.show();
    }
    void TearDown() override
    {
        delete window.data();
        own.reset();
    }

    FieldSet &fields() { return own->session.fields(); }
    PageScheme &scheme() { return own->session.scheme(); }

    FrmCompose *open(Rgb colour)
    {
        fields().applyColour(colour.red, colour.green, colour.blue, ColourSource::Typed);
        window = openCompose(own->window);
        return window;
    }
    QLabel *label(const char *name) const
    {
        return window->findChild<QLabel *>(QString::fromLatin1(name));
    }

    std::unique_ptr<test::SessionWindow> own = std::make_unique<test::SessionWindow>();
    QPointer<FrmCompose> window;
};

TEST_F(ComposeWindowTest, ReachedFromTheSwatchMenuTheKeyAndOneAtATime)
{
    QAction *entry = testsupport::contextMenuEntry(own->window.textField(Field::txtCOLOR),
                                                   QStringLiteral("compose"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), QStringLiteral("Compose…"));
    EXPECT_EQ(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    for (QMenu *menu : own->window.findChildren<QMenu *>())
        menu->close();
    // The key is the main window's, and nothing else there takes it.
    int taken = 0;
    for (QShortcut *s : own->window.findChildren<QShortcut *>())
        taken += s->key() == QKeySequence(QStringLiteral("Ctrl+Shift+M")) ? 1 : 0;
    EXPECT_EQ(taken, 1);

    FrmCompose *opened = open({0x33, 0x66, 0x99});
    ASSERT_TRUE(opened);
    EXPECT_EQ(openCompose(own->window), opened) << "one window at a time";
    EXPECT_EQ(opened->base(), PackColour(0x33, 0x66, 0x99));
    EXPECT_EQ(opened->focusWidget(), opened->findChild<QComboBox *>(QStringLiteral("cboRule")));
}

// Each rule's row is the compose library's, in order, each swatch named for a screen reader by
// its name and hex, the base marked.
TEST_F(ComposeWindowTest, EachRuleMakesItsRow)
{
    const Rgb base{0x3B, 0x82, 0xF6};
    open(base);
    for (const compose::RuleInfo &info : compose::rules()) {
        window->chooseRule(indexOf(RowKind::Harmony, info.rule));
        const compose::Harmony expected = compose::harmony(info.rule, base);
        const std::vector<ComposeSwatch *> shown = window->swatches();
        ASSERT_EQ(shown.size(), expected.swatches.size()) << info.name;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->shown().colour, expected.swatches[i].colour) << info.name << i;
            EXPECT_TRUE(shown[i]->accessibleName().startsWith(
                QString::fromUtf8(info.caption.data()) + u' ' + QString::number(i + 1) + u' ' +
                hex(expected.swatches[i].colour)))
                << shown[i]->accessibleName().toStdString();
        }
        EXPECT_TRUE(shown[0]->accessibleName().contains(QStringLiteral(", base")));
        EXPECT_TRUE(window->lastSaid().startsWith(QString::fromUtf8(info.caption.data()) +
                                                  QStringLiteral(": ") + hex(base)))
            << window->lastSaid().toStdString();
    }

    // The scale: eleven steps named 50 to 950, each with its contrast on white and black.
    window->chooseRule(indexOf(RowKind::Scale));
    const compose::Scale sc = compose::scale(base);
    const std::vector<ComposeSwatch *> steps = window->swatches();
    ASSERT_EQ(steps.size(), compose::kScaleSize);
    const ComposeSwatch *step500 = steps[5];
    EXPECT_EQ(step500->shown().colour, sc.steps[5].swatch.colour);
    EXPECT_TRUE(step500->accessibleName().startsWith(QStringLiteral("500 ") +
                                                     hex(sc.steps[5].swatch.colour)));
    EXPECT_TRUE(step500->accessibleName().endsWith(
        QStringLiteral("on white, ") +
        QString::fromStdString(contrast::ratioText(sc.steps[5].contrastOnBlack)) +
        QStringLiteral(" on black")))
        << step500->accessibleName().toStdString();
    EXPECT_TRUE(steps[sc.baseIndex]->shown().base);
    EXPECT_EQ(steps[sc.baseIndex]->shown().colour, base);
    EXPECT_TRUE(label("lblNote")->text().contains(
        QStringLiteral("#3B82F6 is step %1.").arg(sc.steps[sc.baseIndex].name)));

    // A blend: the steps and space chosen, the second colour typed in any notation.
    window->chooseRule(indexOf(RowKind::Blend));
    auto *second = window->findChild<QLineEdit *>(QStringLiteral("txtSecond"));
    second->setFocus();
    second->selectAll();
    QTest::keyClicks(second, QStringLiteral("nonsense"));
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_TRUE(
        label("lblOutcome")->text().startsWith(QStringLiteral("\"nonsense\" is not a colour:")));
    EXPECT_EQ(label("lblOutcome")->textFormat(), Qt::PlainText);
    second->selectAll();
    QTest::keyClicks(second, QStringLiteral("oklch(0.5 0.1 150)"));
    QTest::keyClick(second, Qt::Key_Return);
    window->findChild<QSpinBox *>(QStringLiteral("spnSteps"))->setValue(9);
    const Rgb to = formats::parseColourText("oklch(0.5 0.1 150)").colour->rgb;
    const auto expected = compose::blend(base, to, 9, compose::blendSpaces()[0].space);
    ASSERT_EQ(window->swatches().size(), 9U);
    EXPECT_EQ(window->swatches().front()->shown().colour, base);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(window->swatches()[i]->shown().colour, expected[i].colour) << i;
    EXPECT_EQ(window->swatches()[4]->accessibleName().left(4), QStringLiteral("50% "));
}

TEST_F(ComposeWindowTest, GreysAndColoursOutsideSrgbAreSaid)
{
    open({0x80, 0x80, 0x80});
    window->chooseRule(indexOf(RowKind::Harmony, compose::Rule::Triadic));
    EXPECT_TRUE(label("lblNote")->isVisibleTo(window));
    EXPECT_TRUE(label("lblNote")->text().contains(
        QStringLiteral("#808080 is a grey, with no hue: turning the hue gives greys")));
    EXPECT_TRUE(window->lastSaid().contains(QStringLiteral("is a grey")));

    // A vivid green turned keeps its chroma, which other hues cannot hold in sRGB.
    fields().applyColour(0, 255, 0, ColourSource::Slider);
    std::size_t mapped = 0;
    for (const ComposeSwatch *s : window->swatches())
        if (s->shown().mapped) {
            ++mapped;
            EXPECT_TRUE(s->accessibleName().contains(QStringLiteral("mapped into sRGB")));
        }
    ASSERT_GT(mapped, 0U);
    EXPECT_TRUE(label("lblNote")->text().contains(QStringLiteral("outside sRGB")));
    EXPECT_FALSE(label("lblNote")->text().contains(QStringLiteral("grey")));
}

// Enter on a swatch makes it the current colour, one settled change kept in the history; the
// row stays as it is, and follows the current colour again when it changes elsewhere.
TEST_F(ComposeWindowTest, EnterTakesASwatchAndTheRowFollowsOtherChanges)
{
    open({0x3B, 0x82, 0xF6});
    window->chooseRule(indexOf(RowKind::Harmony, compose::Rule::Triadic));
    const std::vector<ComposeSwatch *> shown = window->swatches();
    const Rgb second = shown[1]->shown().colour;
    int settled = 0;
    fields().addSettledObserver([&settled](PackedColour, ColourSource) { ++settled; });
    shown[1]->setFocus();
    QTest::keyClick(shown[1], Qt::Key_Return);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(SplitColour(fields().colour(Field::txtCOLOR)), second);
    EXPECT_EQ(own->session.history().history().entries().front().source, ColourSource::Composed);
    EXPECT_EQ(window->base(), PackColour(0x3B, 0x82, 0xF6)) << "the row stays";
    EXPECT_EQ(window->swatches()[1]->shown().colour, second);
    EXPECT_EQ(window->lastSaid(), hex(second) + QStringLiteral(" is the current colour."));

    fields().applyColour(200, 30, 40, ColourSource::Slider);
    EXPECT_EQ(window->base(), PackColour(200, 30, 40));
    EXPECT_EQ(window->swatches()[0]->shown().colour, (Rgb{200, 30, 40}));
}

// The arrow keys, Home and End move the focus along the row, and by a line of the grid a long
// blend wraps onto; at the row's ends the focus stays.
TEST_F(ComposeWindowTest, TheArrowKeysMoveAlongTheRow)
{
    open({0x3B, 0x82, 0xF6});
    window->chooseRule(indexOf(RowKind::Blend));
    window->findChild<QSpinBox *>(QStringLiteral("spnSteps"))->setValue(64);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const std::vector<ComposeSwatch *> row = window->swatches();
    ASSERT_EQ(row.size(), 64U);
    const auto focusAfter = [&](std::size_t from, Qt::Key key) {
        row[from]->setFocus();
        QTest::keyClick(row[from], key);
        const auto at = std::find(row.begin(), row.end(), QApplication::focusWidget());
        return at == row.end() ? -1 : static_cast<int>(at - row.begin());
    };
    const struct
    {
        std::size_t from;
        Qt::Key key;
        int to;
    } cases[] = {
        {0, Qt::Key_Right, 1}, {1, Qt::Key_Left, 0},  {0, Qt::Key_Left, 0}, {63, Qt::Key_Right, 63},
        {0, Qt::Key_Down, 11}, {11, Qt::Key_Up, 0},   {0, Qt::Key_Up, 0},   {60, Qt::Key_Down, 60},
        {5, Qt::Key_End, 63},  {40, Qt::Key_Home, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(focusAfter(c.from, c.key), c.to) << c.from << " " << c.key;
}

// Copy As from a swatch's menu, and a drag that the Colours window's lists read as a colour.
TEST_F(ComposeWindowTest, CopyAsAndDrag)
{
    open({0x3B, 0x82, 0xF6});
    ComposeSwatch *swatch = window->swatches()[2];
    ASSERT_TRUE(testsupport::contextMenuEntry(swatch, QStringLiteral("takeColour")));
    auto *copyMenu = window->findChild<QMenu *>(QStringLiteral("copyAsMenu"));
    ASSERT_TRUE(copyMenu);
    auto *copy = copyMenu->findChild<QAction *>(QStringLiteral("copyAs-css-hex"));
    ASSERT_TRUE(copy);
    copy->trigger();
    EXPECT_EQ(platform::clipboardText(), hex(swatch->shown().colour));
    for (QMenu *menu : window->findChildren<QMenu *>())
        menu->close();

    std::unique_ptr<QMimeData> dragged(ComposeSwatch::dragData(swatch->packed()));
    EXPECT_EQ(ColourList::droppedColour(dragged.get()), swatch->packed());

    // "Compose From This Colour": the row made from the swatch, the current colour left alone.
    const PackedColour current = fields().colour(Field::txtCOLOR);
    const PackedColour chosen = swatch->packed();
    QAction *from = testsupport::contextMenuEntry(swatch, QStringLiteral("composeFrom"));
    ASSERT_TRUE(from);
    from->trigger();
    EXPECT_EQ(window->base(), chosen);
    EXPECT_EQ(window->swatches()[0]->packed(), chosen);
    EXPECT_EQ(fields().colour(Field::txtCOLOR), current);
}

TEST_F(ComposeWindowTest, AddAllStoresThePaletteNumberedOnCollision)
{
    open({0x3B, 0x82, 0xF6});
    window->chooseRule(indexOf(RowKind::Scale));
    const auto first = window->addAllToPalette(QStringLiteral("Brand"));
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(label("lblOutcome")->text(),
              QStringLiteral("The 11 colours were stored as the palette \"Brand\"."));
    const auto stored = own->session.palettes().find(QStringLiteral("Brand"));
    ASSERT_TRUE(stored.palette);
    ASSERT_EQ(stored.palette->entries.size(), 11U);
    EXPECT_EQ(stored.palette->entries[5].name, "500");
    EXPECT_EQ(stored.palette->entries[5].rgb(), window->swatches()[5]->shown().colour);

    const auto again = window->addAllToPalette(QStringLiteral("Brand"));
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.name, QStringLiteral("Brand (2)"));
    EXPECT_EQ(window->lastSaid(), QStringLiteral("A palette named \"Brand\" exists already: the "
                                                 "11 colours were stored as \"Brand (2)\"."));
    EXPECT_FALSE(window->addAllToPalette(QStringLiteral("  ")).ok);
    EXPECT_EQ(own->session.palettes().list().size(), 2U);
}

// The five colours assigned as the brute-force search assigns them; said when none reaches AA.
TEST_F(ComposeWindowTest, UseAsPageScheme)
{
    open({0x80, 0x80, 0x80});
    auto *useIt = window->findChild<QPushButton *>(QStringLiteral("cmdPageScheme"));
    window->chooseRule(indexOf(RowKind::Scale));
    EXPECT_FALSE(useIt->isEnabled()) << "eleven colours are no page scheme";

    scheme().select(PageScheme::Links);
    window->chooseRule(indexOf(RowKind::Harmony, compose::Rule::Monochromatic));
    ASSERT_TRUE(useIt->isEnabled());
    std::array<Rgb, 5> colours{};
    for (std::size_t i = 0; i < 5; ++i)
        colours[i] = window->swatches()[i]->shown().colour;
    const compose::SchemeFill expected = compose::fillPageScheme(colours);
    useIt->click();
    for (int a = 0; a < PageScheme::kAttributes; ++a)
        EXPECT_EQ(scheme().hexText(a),
                  colour::hexText(expected.colours[static_cast<std::size_t>(a)]))
            << a;
    EXPECT_EQ(scheme().selected(), PageScheme::Links) << "the user's choice stays";
    EXPECT_TRUE(label("lblOutcome")
                    ->text()
                    .startsWith(QStringLiteral("Page scheme: background ") +
                                QString::fromStdString(colour::hexText(expected.colours[0]))));

    // Greys of one lightness: no assignment reads, and the window says so.
    window->chooseRule(indexOf(RowKind::Harmony, compose::Rule::Complementary));
    useIt->click();
    EXPECT_TRUE(label("lblOutcome")
                    ->text()
                    .contains(QStringLiteral(
                        "No assignment of these colours gives the text and every link AA")));
    EXPECT_EQ(window->lastSaid(), label("lblOutcome")->text());
}

} // namespace
} // namespace prismal
