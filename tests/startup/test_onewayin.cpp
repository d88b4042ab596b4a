// SPDX-License-Identifier: MIT
// Every way a colour comes in from outside the main window's fields, on the real windows: one
// settled notice with the final colour and its source, and no colour on the way in the main
// window's controls (what a screen reader reads there) at any step of the change.
#include "colourswindow.h"
#include "extensions.h"
#include "frmconvert.h"
#include "frmprintcolour.h"
#include "frmprismal.h"
#include "frmscreen.h"
#include "notationmenus.h"
#include "palettepanel.h"
#include "pickedcolour.h"
#include "picturebox.h"
#include "session.h"
#include "sessionwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace prismal {
namespace {

template <class Window> Window *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

class OneWayIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        own = std::make_unique<test::SessionWindow>();
        session = &own->session;
        main = &own->window;
        main->Form_Load();
        installExtensions(*main, *session);
        main->show();
        QApplication::setActiveWindow(main);
        session->fields().addSettledObserver([this](PackedColour colour, ColourSource source) {
            settled.push_back({colour, source});
        });
        // After the window's own mirror: what the controls show at each step of a change.
        session->fields().addObserver([this](Field) { look(); });
    }
    void TearDown() override
    {
        // Guarded: deleting one window may take others with it. Only the windows without a
        // parent: a combo box's popup is a top-level widget too, and deleted on its own (before
        // its box, in the list's hash order) it left the box to crash as its window closed.
        std::vector<QPointer<QWidget>> others;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main && !w->parentWidget())
                others.emplace_back(w);
        for (const QPointer<QWidget> &w : others)
            delete w.data();
        own.reset();
    }

    static constexpr Field kWatched[] = {Field::txtRGBLast, Field::txtHEXLast, Field::txtPANT,
                                         Field::txtRGB1,    Field::txtRGB2,    Field::txtRGB3};

    void look()
    {
        for (const Field field : kWatched)
            seen[field].push_back(main->textField(field)->text());
        seen[Field::txtCOLOR].push_back(main->textField(Field::txtCOLOR)->accessibleDescription());
    }

    struct Settled
    {
        PackedColour colour;
        ColourSource source;
    };

    // Runs the action from a known colour and checks what was told on the way.
    void expectOneWayIn(const char *what, const std::function<void()> &action, Rgb wanted,
                        ColourSource source)
    {
        session->fields().takeColour(PackColour(1, 2, 3), ColourSource::Program);
        QApplication::processEvents();
        settled.clear();
        std::map<Field, QString> before;
        for (const Field field : kWatched)
            before[field] = main->textField(field)->text();
        before[Field::txtCOLOR] = main->textField(Field::txtCOLOR)->accessibleDescription();
        seen.clear();
        action();
        QApplication::processEvents();
        look();

        const FieldSet &fields = session->fields();
        ASSERT_EQ(settled.size(), 1u) << what;
        EXPECT_EQ(settled[0].colour, PackColour(wanted)) << what;
        EXPECT_EQ(settled[0].source, source) << what;
        EXPECT_EQ(fields.colour(Field::txtCOLOR), PackColour(wanted)) << what;
        EXPECT_EQ(fields.notation(), Notation::None) << what;
        // Each control showed the colour before or the final one, never one on the way.
        for (const auto &[field, texts] : seen) {
            const QString name = main->textField(field)->objectName();
            for (const QString &text : texts)
                EXPECT_TRUE(text == before[field] || text == texts.back())
                    << what << ": " << name.toStdString() << " showed " << text.toStdString()
                    << " on the way from " << before[field].toStdString() << " to "
                    << texts.back().toStdString();
        }
        EXPECT_EQ(seen[Field::txtRGBLast].back(),
                  QString::fromStdString(fields.text(Field::txtRGBLast)))
            << what;
    }

    std::unique_ptr<test::SessionWindow> own;
    Session *session = nullptr;
    FrmPrismal *main = nullptr;
    std::vector<Settled> settled;
    std::map<Field, std::vector<QString>> seen;
};

TEST_F(OneWayIn, EverySourceIsOneSettledChangeWithNoColourOnTheWay)
{
    FieldSet &fields = session->fields();

    expectOneWayIn(
        "pick anywhere", [&] { takePickedColour(fields, PackColour(102, 51, 153)); },
        {102, 51, 153}, ColourSource::PickAnywhere);

    expectOneWayIn(
        "paste",
        [&] {
            QGuiApplication::clipboard()->setText(QStringLiteral("rebeccapurple"));
            pasteColour(*main, fields);
        },
        {102, 51, 153}, ColourSource::Pasted);

    expectOneWayIn(
        "the picker",
        [&] {
            FrmScreen picker(fields);
            picker.hoverSwatch()->setBackColor(QColor(10, 200, 5));
            picker.Picture2_DblClick();
        },
        {10, 200, 5}, ColourSource::Picker);

    expectOneWayIn(
        "value entry",
        [&] {
            FrmConvert dialog(fields);
            dialog.setMode(Notation::Hex);
            const auto entries = dialog.findChildren<QLineEdit *>();
            ASSERT_GE(entries.size(), 3);
            entries[0]->setText(QStringLiteral("0A"));
            entries[1]->setText(QStringLiteral("C8"));
            entries[2]->setText(QStringLiteral("05"));
            dialog.Command1_Click();
        },
        {10, 200, 5}, ColourSource::ValueEntry);

    expectOneWayIn(
        "the colour dialog",
        [&] {
            QTimer::singleShot(0, [] {
                if (auto *dialog =
                        qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
                    dialog->setCurrentColor(QColor(200, 100, 50));
                    dialog->accept();
                }
            });
            main->cmdCnvrt_Click();
        },
        {200, 100, 50}, ColourSource::ColourDialog);

    QApplication::setActiveWindow(main);
    QTest::keyClick(main, Qt::Key_H, Qt::ControlModifier);
    auto *colours = topLevel<ColoursWindow>();
    ASSERT_NE(colours, nullptr);
    expectOneWayIn(
        "the history", [&] { colours->useColour(PackColour(20, 40, 60)); }, {20, 40, 60},
        ColourSource::Recalled);
    expectOneWayIn(
        "a palette", [&] { emit colours->palettePanel()->colourUsed(PackColour(70, 80, 90)); },
        {70, 80, 90}, ColourSource::FromPalette);

    QApplication::setActiveWindow(main);
    QTest::keyClick(main, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    auto *print = topLevel<FrmPrintColour>();
    ASSERT_NE(print, nullptr);
    auto *use = print->findChild<QPushButton *>(QStringLiteral("cmdUseEntry"));
    ASSERT_NE(use, nullptr);
    if (!use->isEnabled())
        GTEST_SKIP() << "no printer profile (libgs-common) to print the inks with";
    const auto inks = print->findChildren<QDoubleSpinBox *>();
    ASSERT_EQ(inks.size(), 4);
    for (QDoubleSpinBox *ink : inks)
        ink->setValue(0.0);
    expectOneWayIn(
        "the print window", [&] { use->click(); }, {255, 255, 255}, ColourSource::ValueEntry);
}

} // namespace
} // namespace prismal
