// SPDX-License-Identifier: MIT
// The Print Colour window and its entries on the main window, on real widgets. The values
// expected are transicc's (LittleCMS's own tool) for Ghostscript's default CMYK profile:
//   echo 114 200 5 | transicc -n -t1 -b -o default_cmyk.icc   → 58.3566 0 100 0
#include "frmprintcolour.h"
#include "frmprismal.h"
#include "printcolourmenu.h"
#include "printcoloursession.h"
#include "schemeview.h"
#include "scratchsettings.h"
#include "screenreader.h"
#include "sessionwindow.h"
#include "settings.h"
#include "spoken.h"
#include "testprofile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>

using namespace prismal;

namespace {

const std::filesystem::path kGhostscript = "/usr/share/color/icc/ghostscript";

class PrintColourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window's choices are kept in the settings: each test keeps its own, so that one
        // test's choice never reaches another running beside it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(own->dir.filePath(QStringLiteral("config"))));
        window->Form_Load();
        installPrintColour(own->parts());
        session = &own->session.print();
        session->setFolders({kGhostscript});
        window->show();
    }

    FrmPrintColour *printWindow() const
    {
        return window->findChild<FrmPrintColour *>(QStringLiteral("frmPrintColour"));
    }
    template <class T> T *control(const char *name) const
    {
        return printWindow()->findChild<T *>(QString::fromLatin1(name));
    }
    // The inks as numbers, "72.3,67.7,67.1,88.6", from the field that names each ink.
    QString cmyk() const
    {
        QString text = control<QLineEdit>("txtIccCmyk")->text();
        text.remove(QRegularExpression(QStringLiteral("[CMYK] | %")));
        return text.split(QStringLiteral("  ")).join(QLatin1Char(','));
    }
    QColor swatch(const char *name) const
    {
        return control<QLabel>(name)->palette().color(QPalette::Window);
    }

    // Opens a widget's context menu as a right click would, and finds the entry.
    QAction *menuEntry(QWidget *target, const QString &text)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        for (QMenu *menu : window->findChildren<QMenu *>())
            for (QAction *action : menu->actions())
                if (action->text() == text)
                    return action;
        return nullptr;
    }

    // First: the window keeps its place in the settings as it goes.
    testsupport::ScratchSettings settings;
    std::unique_ptr<test::SessionWindow> own = std::make_unique<test::SessionWindow>();
    FrmPrismal *window = &own->window;
    PrintColourSession *session = nullptr;
};

} // namespace

TEST_F(PrintColourTest, OpensFromTheCmykSummarysMenuAndTheKeyAndFollowsTheColour)
{
    QAction *open = menuEntry(window->textField(Field::txtPANT), QStringLiteral("Print Colour..."));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    EXPECT_TRUE(window->textField(Field::txtPANT)
                    ->accessibleDescription()
                    .contains(QStringLiteral("Ctrl+Shift+K opens Print Colour")));
    open->trigger();
    ASSERT_NE(printWindow(), nullptr);
    EXPECT_EQ(printWindow()->windowTitle(), QStringLiteral("Print Colour"));
    EXPECT_TRUE(window->isVisible()) << "the main window stays, so that the colour can change";
    EXPECT_EQ(control<QComboBox>("cboProfile")->currentText(),
              QStringLiteral("Artifex CMYK SWOP Profile"));
    // Black after load: the press's black is no sRGB black.
    EXPECT_EQ(cmyk(), QStringLiteral("72.3,67.7,67.1,88.6"));
    EXPECT_EQ(swatch("swatchProof"), QColor(43, 42, 42));
    EXPECT_EQ(control<QLabel>("lblGamut")->text(),
              QStringLiteral("\u26A0 Out of gamut: darker than the press can print."));
    EXPECT_EQ(control<QLabel>("lblTotalInk")->text(), QStringLiteral("295.7 %"));

    // Black-point compensation moves mid grey's tone, which is no gamut fault.
    window->fields().applyColour(128, 128, 128);
    EXPECT_TRUE(control<QLabel>("lblGamut")->text().startsWith(QStringLiteral("In gamut")));
    EXPECT_NE(control<QLabel>("lblDeltaE")->text(), QStringLiteral("0.0"));

    window->fields().applyColour(114, 200, 5);
    EXPECT_EQ(cmyk(), QStringLiteral("58.4,0.0,100.0,0.0"));
    EXPECT_EQ(swatch("swatchColour"), QColor(114, 200, 5));
    EXPECT_TRUE(
        control<QLabel>("lblGamut")->text().startsWith(QStringLiteral("\u26A0 Out of gamut")));

    window->fields().applyColour(255, 255, 255);
    EXPECT_EQ(cmyk(), QStringLiteral("0.0,0.0,0.0,0.0"));
    EXPECT_EQ(control<QLabel>("lblDeltaE")->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(control<QLabel>("lblGamut")->text().startsWith(QStringLiteral("In gamut")));

    // Closed, it is gone; the key opens a new one, which shows the colour as it is now.
    printWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(printWindow(), nullptr);
    window->fields().applyColour(114, 200, 5);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->textField(Field::txtRGBLast), Qt::Key_K,
                    Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(printWindow(), nullptr);
    EXPECT_EQ(cmyk(), QStringLiteral("58.4,0.0,100.0,0.0"));
}

// Each choice of the intent gives the intent it names, whichever place it has in the list.
TEST_F(PrintColourTest, EachIntentChoiceGivesTheIntentItNames)
{
    ASSERT_NE(openPrintColour(*window), nullptr);
    auto *intent = control<QComboBox>("cboIntent");
    const std::pair<const char *, print::Intent> choices[] = {
        {"Relative colorimetric, black-point compensation", print::Intent::Relative},
        {"Perceptual", print::Intent::Perceptual},
        {"Saturation", print::Intent::Saturation},
        {"Absolute colorimetric (paper white)", print::Intent::Absolute},
    };
    ASSERT_EQ(intent->count(), 4);
    for (const auto &[caption, expected] : choices) {
        const int index = intent->findText(QString::fromUtf8(caption));
        ASSERT_GE(index, 0) << caption;
        intent->setCurrentIndex(index);
        emit intent->activated(index);
        EXPECT_EQ(session->intent(), expected) << caption;
    }
}

TEST_F(PrintColourTest, IntentProfileAndCopies)
{
    window->fields().applyColour(114, 200, 5);
    ASSERT_NE(openPrintColour(*window), nullptr);
    auto *intent = control<QComboBox>("cboIntent");
    intent->setCurrentIndex(1);
    emit intent->activated(1);
    EXPECT_EQ(session->intent(), print::Intent::Perceptual);
    EXPECT_EQ(cmyk(), QStringLiteral("60.8,0.0,100.0,0.0"));

    QTest::mouseClick(control<QPushButton>("cmdCopyCss"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("cmyk(60.8% 0% 100% 0%)"));
    QTest::mouseClick(control<QPushButton>("cmdCopyNumbers"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("60.8,0.0,100.0,0.0"));

    // Ghostscript's PostScript CMYK (transicc -t0 on ps_cmyk.icc: 71.2657 42.0920 93.3608 0).
    auto *profile = control<QComboBox>("cboProfile");
    const int ps = profile->findText(QStringLiteral("Artifex PS CMYK Profile (ps_cmyk.icc)"));
    ASSERT_GE(ps, 0) << "two profiles share the description; the file tells them apart";
    profile->setCurrentIndex(ps);
    emit profile->activated(ps);
    EXPECT_EQ(session->currentProfile()->path(), kGhostscript / "ps_cmyk.icc");
    EXPECT_EQ(cmyk(), QStringLiteral("71.3,42.1,93.4,0.0"));
}

TEST_F(PrintColourTest, EachAccessKeyIsGivenOnce)
{
    ASSERT_NE(openPrintColour(*window), nullptr);
    QStringList keys;
    const auto keyOf = [&keys](const QString &text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size())
            keys << text.mid(at + 1, 1).toLower();
    };
    for (const QLabel *label : printWindow()->findChildren<QLabel *>())
        keyOf(label->text());
    for (const QPushButton *button : printWindow()->findChildren<QPushButton *>())
        keyOf(button->text());
    EXPECT_GE(keys.size(), 9);
    for (const QString &key : keys)
        EXPECT_EQ(keys.count(key), 1)
            << key.toStdString() << " in " << keys.join(u' ').toStdString();
}

TEST_F(PrintColourTest, TypedInksBecomeTheCurrentColourAsTheColourDialogHandsItOver)
{
    ASSERT_NE(openPrintColour(*window), nullptr);
    window->fields().setOptSelf(1);
    const double inks[] = {0, 100, 100, 0};
    const char *names[] = {"spnCyan", "spnMagenta", "spnYellow", "spnBlack"};
    for (int i = 0; i < 4; ++i)
        control<QDoubleSpinBox>(names[i])->setValue(inks[i]);
    // transicc -t1 -i default_cmyk.icc -o '*sRGB': 237.67 51.33 55.82
    EXPECT_EQ(swatch("swatchEntry"), QColor(238, 51, 56));
    QTest::mouseClick(control<QPushButton>("cmdUseEntry"), Qt::LeftButton);
    EXPECT_EQ(window->fields().optSelf(), kNoOption);
    EXPECT_EQ(window->fields().text(Field::txtRGBLast), "238,051,056");
    EXPECT_EQ(window->fields().text(Field::txtHEXLast), "#EE3338");
    EXPECT_EQ(swatch("swatchColour"), QColor(238, 51, 56));
}

TEST_F(PrintColourTest, WithoutAProfileItSaysSoAndOpensAFile)
{
    const print::fixtures::TempDir dir;
    session->setFolders({dir.path()});
    ASSERT_NE(openPrintColour(*window), nullptr);
    EXPECT_FALSE(control<QLabel>("lblNoProfile")->isHidden());
    EXPECT_FALSE(control<QWidget>("grpPrint")->isEnabled());
    EXPECT_EQ(cmyk(), QString());

    const QString refused =
        session->openFile(QString::fromStdString((kGhostscript / "srgb.icc").string()));
    EXPECT_TRUE(refused.contains(QStringLiteral("is a display profile, not a printer profile")));
    EXPECT_EQ(control<QComboBox>("cboProfile")->count(), 0);

    const auto file = dir.path() / "house.icc";
    std::ofstream(file, std::ios::binary) << print::fixtures::makeCmykProfile("House Press");
    EXPECT_EQ(session->openFile(QString::fromStdString(file.string())), QString());
    EXPECT_EQ(control<QComboBox>("cboProfile")->currentText(), QStringLiteral("House Press"));
    EXPECT_TRUE(control<QLabel>("lblNoProfile")->isHidden());
    EXPECT_TRUE(control<QWidget>("grpPrint")->isEnabled());
    EXPECT_FALSE(cmyk().isEmpty());
}

TEST_F(PrintColourTest, TheSchemeFramesSoftProofChangesOnlyThePainting)
{
    auto *frame = window->findChild<SchemeView *>(QStringLiteral("frmLink"));
    // Red links, assigned as the user does.
    window->fields().applyColour(255, 0, 0);
    QTest::mouseClick(frame->option(2), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdCpLink")),
                      Qt::LeftButton);
    const std::string tag = window->scheme().bodyTag();
    const std::string badge = frame->check(2).badge;
    QAction *proof = menuEntry(frame, QStringLiteral("Soft-proof for print"));
    ASSERT_NE(proof, nullptr);
    EXPECT_TRUE(proof->isEnabled());
    proof->trigger();
    EXPECT_EQ(frame->caption(),
              QStringLiteral("Background, Text, and Link Colors (Soft-proof for print)"));
    // Red links and black text as the press prints them (transicc, there and back).
    EXPECT_EQ(frame->option(2)->palette().color(QPalette::WindowText), QColor(238, 52, 56));
    EXPECT_EQ(frame->option(1)->palette().color(QPalette::WindowText), QColor(43, 42, 42));
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(window->scheme().bodyTag(), tag);
    EXPECT_EQ(window->scheme().preview().optionCaption[2], PackColour(255, 0, 0));
    EXPECT_EQ(frame->check(2).badge, badge) << "the ratio of the real colours";

    // The proof follows the intent chosen: absolute shows the paper's own white (transicc -t3:
    // white to 0.1144 0 0 0, and that back to sRGB 224.13 222.55 215.77).
    session->setIntent(print::Intent::Absolute);
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(224, 223, 216));

    // A vision ends the proof.
    frame->setVision(Vision::Normal);
    EXPECT_EQ(frame->paintChoice(), -1);
    EXPECT_EQ(frame->option(2)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(PrintColourTest, TheSoftProofCannotBeChosenWithoutAProfile)
{
    const print::fixtures::TempDir dir;
    session->setFolders({dir.path()});
    QAction *proof = menuEntry(window->findChild<SchemeView *>(QStringLiteral("frmLink")),
                               QStringLiteral("Soft-proof for print"));
    ASSERT_NE(proof, nullptr);
    EXPECT_FALSE(proof->isEnabled());
}

// The wrapped gamut warning takes the room it needs: a new window is no shorter than its
// layout at its width (the toolkit would cut it to two thirds of this 600-pixel-high screen),
// a narrower window grows, and the swatches' captions stay under the swatches.
TEST_F(PrintColourTest, TheWrappedWarningNeverPushesTheCaptionsOverTheSwatches)
{
    ASSERT_LE(window->screen()->availableGeometry().height(), 600);
    menuEntry(window->textField(Field::txtPANT), QStringLiteral("Print Colour..."))->trigger();
    FrmPrintColour *print = printWindow();
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(print));
    ASSERT_TRUE(control<QLabel>("lblGamut")->text().startsWith(QStringLiteral("\u26A0")));
    const auto captionsClear = [print](const char *when) {
        QApplication::processEvents();
        for (const char *name : {"swatchColour", "swatchProof"}) {
            const auto *swatch = print->findChild<QLabel *>(QString::fromLatin1(name));
            const QLabel *caption = nullptr;
            for (const QLabel *label : print->findChildren<QLabel *>())
                if (label->buddy() == swatch)
                    caption = label;
            ASSERT_NE(caption, nullptr) << name;
            EXPECT_GT(caption->geometry().top(), swatch->geometry().bottom())
                << name << ", " << when << ": the caption lies over the swatch";
        }
        EXPECT_GE(print->height(), print->layout()->totalHeightForWidth(print->width())) << when;
    };
    captionsClear("as opened");
    print->resize(print->minimumSizeHint().width(), print->height());
    captionsClear("made narrow");
    print->resize(print->width(), 100);
    captionsClear("made short");
}

// Orca reads a combo box's label and role but not the choice in it: each chooser tells its
// choice in its description, as it is now.
TEST_F(PrintColourTest, TheChoosersTellTheScreenReaderWhatTheyHold)
{
    ASSERT_NE(openPrintColour(*window), nullptr);
    auto *profile = control<QComboBox>("cboProfile");
    auto *intent = control<QComboBox>("cboIntent");
    EXPECT_EQ(profile->accessibleDescription(), QStringLiteral("Artifex CMYK SWOP Profile"));
    EXPECT_EQ(intent->accessibleDescription(),
              QStringLiteral("Relative colorimetric, black-point compensation"));
    QTest::keyClick(intent, Qt::Key_Down);
    EXPECT_EQ(intent->accessibleDescription(), QStringLiteral("Perceptual"));
    const int ps = profile->findText(QStringLiteral("Artifex PS CMYK Profile (ps_cmyk.icc)"));
    ASSERT_GE(ps, 0);
    profile->setCurrentIndex(ps);
    emit profile->activated(ps);
    EXPECT_EQ(profile->accessibleDescription(),
              QStringLiteral("Artifex PS CMYK Profile (ps_cmyk.icc)"));
}

// Nothing overlaps and nothing moves as the verdict changes between one line and two, in gamut
// and out, for a table of colours, at the font's size and at twice it (as a scale of 2 draws).
TEST_F(PrintColourTest, NoControlOverlapsAnotherAndNoneMovesForAnyColour)
{
    const QFont original = QApplication::font();
    for (const double factor : {1.0, 2.0}) {
        QFont font = original;
        font.setPointSizeF(original.pointSizeF() * factor);
        QApplication::setFont(font);
        auto *print = qobject_cast<FrmPrintColour *>(openPrintColour(*window));
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(print));
        const auto leaves = [print] {
            QList<QWidget *> shown;
            for (QWidget *widget : print->findChildren<QWidget *>())
                if (widget->isVisible() && !widget->inherits("QGroupBox") &&
                    widget->parentWidget() &&
                    !widget->parentWidget()->inherits("QAbstractSpinBox") &&
                    !widget->parentWidget()->inherits("QComboBox"))
                    shown << widget;
            return shown;
        };
        std::map<QString, QRect> first;
        for (const Rgb colour : {Rgb{114, 200, 5}, Rgb{255, 255, 255}, Rgb{0, 0, 0},
                                 Rgb{128, 128, 128}, Rgb{0, 0, 255}, Rgb{250, 240, 230}}) {
            window->fields().applyColour(colour.red, colour.green, colour.blue);
            QApplication::processEvents();
            const std::string when = "font x" + std::to_string(static_cast<int>(factor)) + ", " +
                                     std::to_string(colour.red) + "," +
                                     std::to_string(colour.green) + "," +
                                     std::to_string(colour.blue);
            const QList<QWidget *> shown = leaves();
            for (QWidget *a : shown) {
                const QRect rect(a->mapTo(print, QPoint()), a->size());
                EXPECT_TRUE(print->rect().contains(rect))
                    << when << ": " << a->objectName().toStdString() << " is cut off";
                for (QWidget *b : shown) {
                    if (a == b || a->isAncestorOf(b) || b->isAncestorOf(a))
                        continue;
                    const QRect other(b->mapTo(print, QPoint()), b->size());
                    EXPECT_FALSE(rect.intersects(other))
                        << when << ": " << a->metaObject()->className() << " '"
                        << a->objectName().toStdString() << "' over "
                        << b->metaObject()->className() << " '" << b->objectName().toStdString()
                        << "'";
                }
                if (a->objectName().isEmpty())
                    continue;
                const auto [kept, isNew] = first.emplace(a->objectName(), rect);
                EXPECT_TRUE(isNew || kept->second.topLeft() == rect.topLeft())
                    << when << ": " << a->objectName().toStdString() << " moved";
            }
        }
        print->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::setFont(original);
}

// "Simulate paper and black ink" shows the press's paper and its darkest black in "As printed"
// (both swatches), as transicc's absolute way back does for Ghostscript's SWOP press: the inks
// for white (none) print as 224.6 222.7 215.8, the rich black as 36.3 35.4 33.8. The inks sent
// stay as they are; the choice is kept for the next window and the next run.
TEST_F(PrintColourTest, SimulatingPaperAndBlackInkShowsThePressesPaperAndIsKept)
{
    ASSERT_NE(openPrintColour(*window), nullptr);
    auto *simulate = control<QCheckBox>("chkSimulatePaper");
    ASSERT_NE(simulate, nullptr);
    EXPECT_EQ(simulate->text(), QStringLiteral("Simu&late paper and black ink"));
    EXPECT_FALSE(simulate->isChecked());
    window->fields().applyColour(255, 255, 255);
    EXPECT_EQ(swatch("swatchProof"), QColor(255, 255, 255));
    EXPECT_EQ(swatch("swatchEntry"), QColor(255, 255, 255));
    window->fields().applyColour(0, 0, 0);
    const QString inks = cmyk();
    EXPECT_EQ(swatch("swatchProof"), QColor(43, 42, 42));

    simulate->click();
    EXPECT_EQ(swatch("swatchProof"), QColor(36, 35, 34));
    EXPECT_EQ(cmyk(), inks);
    // Typed inks, none at all: the bare paper.
    EXPECT_EQ(swatch("swatchEntry"), QColor(225, 223, 216));
    window->fields().applyColour(255, 255, 255);
    EXPECT_EQ(swatch("swatchProof"), QColor(225, 223, 216));
    EXPECT_TRUE(Settings::value(Setting::PrintSimulatePaper).toBool());

    printWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(openPrintColour(*window), nullptr);
    EXPECT_TRUE(control<QCheckBox>("chkSimulatePaper")->isChecked());
    EXPECT_EQ(swatch("swatchProof"), QColor(225, 223, 216));
    // A new run reads it from the settings.
    EXPECT_EQ(PrintColourSession().proofView(), print::ProofView::SimulatePaper);

    control<QCheckBox>("chkSimulatePaper")->click();
    EXPECT_EQ(swatch("swatchProof"), QColor(255, 255, 255));
    EXPECT_EQ(PrintColourSession().proofView(), print::ProofView::PaperAsWhite);

    // The absolute intent shows the paper whatever the choice, which stays for the others.
    session->setIntent(print::Intent::Absolute);
    EXPECT_TRUE(control<QCheckBox>("chkSimulatePaper")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chkSimulatePaper")->isEnabled());
    session->setIntent(print::Intent::Relative);
    EXPECT_FALSE(control<QCheckBox>("chkSimulatePaper")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("chkSimulatePaper")->isEnabled());
}

// The total ink is held against the limit the profile states, else the usual 300 %, and the
// label's tip says which: the SWOP press's rich black (transicc: 72.3 67.7 67.1 88.6, 295.7 %) is
// within the usual limit, and over the 250 % of a paper said to take no more.
TEST_F(PrintColourTest, TheInkLimitIsTheProfilesWhereItStatesOne)
{
    ASSERT_NE(openPrintColour(*window), nullptr);
    window->fields().applyColour(0, 0, 0);
    auto *total = control<QLabel>("lblTotalInk");
    const QString shown = total->text();
    EXPECT_FALSE(shown.contains(QStringLiteral("more ink"))) << shown.toStdString();
    EXPECT_EQ(total->toolTip(),
              QStringLiteral("The profile states no ink limit: 300 %, the usual one, holds."));

    const print::fixtures::TempDir dir;
    const auto file = dir.path() / "thin.icc";
    std::ifstream swop(kGhostscript / "default_cmyk.icc", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(swop), {}};
    std::ofstream(file, std::ios::binary) << print::fixtures::relabelled(bytes, "Thin paper 250%");
    EXPECT_EQ(session->openFile(QString::fromStdString(file.string())), QString());
    EXPECT_EQ(
        total->text(),
        QStringLiteral("\u26A0 %1: more ink than the paper takes (250 % at most)").arg(shown));
    EXPECT_EQ(total->toolTip(), QStringLiteral("The profile's paper takes 250 % of ink at most."));
}

// The verdict and the difference of the print are shown in labels only: they are said as the
// window opens, for a change made in it (once, with what made it), and on each return to it; a
// change made in the main window is not said there.
TEST_F(PrintColourTest, TheVerdictAndTheDifferenceAreSaidOnOpeningOnAChangeAndOnReturning)
{
    testsupport::SpokenFocus spoken;
    const auto saidOnce = [&](const QString &text) {
        return QTest::qWaitFor([&] { return spoken.said().count(text) == 1; }, 2000);
    };
    const QString black = QStringLiteral("Out of gamut: darker than the press can print. "
                                         "Difference of the print (\u0394E 2000) 10.6");
    QWidget *print = openPrintColour(*window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(print));
    EXPECT_TRUE(saidOnce(black)) << spoken.said().join(u'|').toStdString();

    spoken.said().clear();
    control<QPushButton>("cmdUseEntry")->setFocus();
    control<QPushButton>("cmdUseEntry")->click(); // no ink: the paper's white
    const QString white = QStringLiteral("In gamut: the press prints this colour as it looks. "
                                         "Difference of the print (\u0394E 2000) 0.0");
    EXPECT_TRUE(saidOnce(QStringLiteral("Current colour #FFFFFF. ") + white));
    QTest::qWait(forms::kSpeechIntervalMs + 100);
    EXPECT_EQ(spoken.said().size(), 1) << spoken.said().join(u'|').toStdString();

    // A new intent is said by its chooser, then what it made of the colour.
    window->fields().applyColour(114, 200, 5);
    QTest::qWait(forms::kSpeechIntervalMs + 100);
    spoken.said().clear();
    auto *intent = control<QComboBox>("cboIntent");
    intent->setFocus();
    // As a user comes to the chooser before changing it: what follows a focus move waits for
    // the screen reader to take the move, and two texts for one control in that time are one.
    QTest::qWait(forms::kSpeechIntervalMs + 100);
    intent->setCurrentIndex(1);
    emit intent->activated(1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return spoken.said().size() == 2 &&
                   spoken.said().last().contains(QStringLiteral("Difference of the print"));
        },
        2000))
        << spoken.said().join(u'|').toStdString();

    QTest::qWait(forms::kSpeechIntervalMs + 100);
    spoken.said().clear();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->textField(Field::txtRGB1)->setFocus();
    window->fields().applyColour(0, 0, 0);
    QTest::qWait(700);
    EXPECT_TRUE(spoken.said().isEmpty()) << spoken.said().join(u'|').toStdString();
    print->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(print));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return spoken.said().size() == 1 &&
                   spoken.said().first().startsWith(QStringLiteral("Out of gamut: darker"));
        },
        2000))
        << spoken.said().join(u'|').toStdString();
}
