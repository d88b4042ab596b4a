// SPDX-License-Identifier: MIT
// Pick anywhere from the main window, with the extensions start-up installs: Ctrl+Shift+P and
// the swatch's "Pick from Screen" hide the main window, open the overlay, and a pick becomes
// the current colour (read back with Copy HEX); a cancel or a failed capture changes nothing.
#include "clipboard.h"
#include "contextmenu.h"
#include "dummycapture.h"
#include "fieldset.h"
#include "frmprismal.h"
#include "overlayscreen.h"
#include "pickoverlay.h"
#include "session.h"
#include "startup.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace prismal;

namespace {

// Drives the real main window from key press to pick, with a dummy capture standing in for the
// desktop. SetUp builds a session, the window on the session's models and the extensions, in that
// order, then gives the window a colour and a notation option to compare against. A test starts a
// pick, waits in opened() for the overlay, sends keys to the monitor window it returns, and reads
// the outcome from the fields, the history, the palettes or the clipboard. Posted deferred deletes
// are delivered by hand, so that a finished overlay is really gone.
class MainWindowPickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage desktop(800, 300, QImage::Format_RGB32); // both monitors at scale 1
        desktop.fill(QColor(10, 200, 5));
        auto dummy = std::make_unique<platform::DummyCapture>(desktop);
        dummy->setCovers(platform::CaptureResult::Covers::ScaledLayout);
        // The raw pointer is taken before the move, because ownership passes to the platform layer
        // here; a test can still change the picture through it until TearDown removes the capture.
        capture = dummy.get();
        platform::setWindowCaptureForTesting(std::move(dummy));

        // The extensions work on a session's models; its files in a folder of the test's own.
        ASSERT_TRUE(dir.isValid());
        session = std::make_unique<Session>(
            HistoryFile(dir.filePath(QStringLiteral("history.json"))),
            palette::PaletteStore(dir.filePath(QStringLiteral("palettes"))));
        // The window is built on the session's own fields and scheme, so the session has to exist
        // first and go last.
        main = std::make_unique<FrmPrismal>(session->fields(), session->scheme());
        main->Form_Load();
        connectWindows(*main, *session);
        main->show();
        // A shortcut acts in the active window only.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // A colour of the user's own, and a notation chosen, which a pick must replace.
        main->fields().ConvertRgbEntry("1", "2", "3");
        // Option 2 differs from kNoOption, which a pick leaves behind, so the tests can tell a
        // pick from a cancel by this value alone.
        main->fields().setOptSelf(2);
    }

    // Takes things down in the reverse order of SetUp: the window before the session whose models
    // it uses, and the capture once no window is left to ask for it. Deletes still posted are run
    // last, so none reaches into the next test.
    void TearDown() override
    {
        main.reset();
        session.reset();
        platform::setWindowCaptureForTesting(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Null before a pick has begun and again once the finished overlay's deferred delete has run.
    // Between those two moments a closed overlay can still be found here.
    PickOverlay *overlay() const
    {
        return main->findChild<PickOverlay *>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Waits for the overlay to take input, and returns its monitor with the read point.
    OverlayScreen *opened()
    {
        // The overlay may exist before it is open, so both are checked; after five seconds the
        // caller gets null and must assert on it.
        if (!QTest::qWaitFor([this] { return overlay() && overlay()->isOpen(); }, 5000))
            return nullptr;
        return overlay()->activeScreen();
    }

    // The clipboard is emptied first, so a copy that did nothing gives an empty text and not the
    // last test's value. It overwrites what was there: check the clipboard's own content before
    // calling this.
    QString copiedHex()
    {
        platform::clearClipboard();
        main->cmdCopyHex_Click();
        return QGuiApplication::clipboard()->text();
    }

    platform::DummyCapture *capture = nullptr;
    // Members are destroyed from the last to the first, so the folder outlives the session that
    // keeps its files there, and the session outlives the window.
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    std::unique_ptr<FrmPrismal> main;
};

TEST_F(MainWindowPickTest, CtrlShiftPPicksAndThePickBecomesTheCurrentColour)
{
    ASSERT_EQ(copiedHex(), QStringLiteral("#010203"));
    QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    // Checked with no wait in between: the window must be hidden by the time the key click
    // returns.
    EXPECT_FALSE(main->isVisible()) << "the main window hides for the capture";
    OverlayScreen *screen = opened();
    ASSERT_NE(screen, nullptr);
    QTest::keyClick(screen, Qt::Key_Return);
    EXPECT_TRUE(main->isVisible());
    const auto &kept = session->history().history().entries();
    ASSERT_FALSE(kept.empty());
    // Red is in the lowest byte, then green, then blue: 10 + 51200 + 327680 = 378890, the
    // desktop's fill colour.
    EXPECT_EQ(kept.front().colour, 10 + 256 * 200 + 65536 * 5) << "the history keeps the pick";
    EXPECT_EQ(kept.front().source, ColourSource::PickAnywhere);
    EXPECT_EQ(copiedHex(), QStringLiteral("#0AC805"));
    EXPECT_EQ(main->fields().text(Field::txtRGBLast), "010,200,005");
    EXPECT_EQ(main->fields().value(Field::vscGreen), 200);
    EXPECT_EQ(main->fields().optSelf(), kNoOption) << "the notation options are cleared";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(overlay(), nullptr) << "the overlay goes once it has picked";
}

TEST_F(MainWindowPickTest, TheSwatchsMenuPicksTooAndACancelChangesNothing)
{
    QAction *pick = testsupport::contextMenuEntry(main->textField(Field::txtCOLOR),
                                                  QStringLiteral("pickFromScreen"));
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->text(), QStringLiteral("Pick from Screen"));
    EXPECT_EQ(pick->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    pick->trigger();
    // Triggering the action in code leaves its menu open, so the menu, the action's parent, is
    // closed by hand.
    qobject_cast<QMenu *>(pick->parent())->close();

    const std::string summaryBefore = main->fields().text(Field::txtHEXLast);
    OverlayScreen *screen = opened();
    ASSERT_NE(screen, nullptr);
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(main->isVisible()) << "a cancel brings the main window back";
    EXPECT_EQ(main->fields().text(Field::txtHEXLast), summaryBefore);
    EXPECT_EQ(main->fields().optSelf(), 2);
    EXPECT_EQ(copiedHex(), QStringLiteral("#010203"));
}

TEST_F(MainWindowPickTest, ACaptureThatYieldsNothingSaysSoInTheWindowAndChangesNothing)
{
    // The null image makes the next capture fail; it is set through the pointer kept in SetUp.
    capture->setImage(QImage());
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's"));
    QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QMessageBox *box = nullptr;
    // The failure is reported later, from the event loop, so the box is looked up anew on each try
    // and kept in box for the checks below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (box = main->findChild<QMessageBox *>()) && box->isVisible(); }, 5000));
    EXPECT_EQ(box->text(), QStringLiteral("The screen cannot be captured on this desktop."));
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's"));
    box->accept();
    EXPECT_EQ(main->fields().optSelf(), 2);
    EXPECT_EQ(copiedHex(), QStringLiteral("#010203"));
}

TEST_F(MainWindowPickTest, APickOfSeveralKeepsEveryColourAndItsStripSavesThemAsAPalette)
{
    QImage desktop(800, 300, QImage::Format_RGB32);
    // Red alone changes with x, so the difference between two reds is the distance between two
    // picks: x 30 and x 40 give reds 30 and 40.
    for (int x = 0; x < desktop.width(); ++x)
        for (int y = 0; y < desktop.height(); ++y)
            desktop.setPixel(x, y, qRgb(x % 256, 100, 50));
    capture->setImage(desktop);
    // Adds count - 1 colours with Shift+Enter, moving right after each. Enter then takes the
    // colour under the read point as well, while Ctrl+S leaves it out: a count of 3 gives three
    // colours or two.
    const auto pickSeveral = [&](int count, Qt::KeyboardModifiers last) {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        OverlayScreen *screen = opened();
        ASSERT_NE(screen, nullptr);
        for (int i = 1; i < count; ++i) {
            QTest::keyClick(screen, Qt::Key_Return, Qt::ShiftModifier);
            QTest::keyClick(screen, Qt::Key_Right, Qt::ShiftModifier);
        }
        if (last & Qt::ControlModifier)
            QTest::keyClick(screen, Qt::Key_S, Qt::ControlModifier);
        else
            QTest::keyClick(screen, Qt::Key_Return);
        EXPECT_TRUE(main->isVisible());
        // Removes the finished overlay, or overlay() could find it in place of the next pick's.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto redsKept = [&] {
        std::vector<int> reds;
        for (const HistoryEntry &entry : session->history().history().entries())
            reds.push_back(SplitColour(entry.colour).red);
        return reds;
    };

    pickSeveral(3, Qt::NoModifier);
    const std::vector<int> three = redsKept();
    // At least three, as the history may hold other colours besides the picks.
    ASSERT_GE(three.size(), 3u) << "every colour enters the history";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(session->history().history().entries()[i].source, ColourSource::PickAnywhere);
    // With picks at reds 30, 40 and 50 the history reads 50, 40, 30, so each difference is -10;
    // equal differences show that no pick was lost or doubled.
    EXPECT_LT(three[1] - three[0], 0) << "newest first: the last one taken is the current colour";
    EXPECT_EQ(three[2] - three[1], three[1] - three[0]);
    EXPECT_EQ(SplitColour(session->history().history().entries().front().colour),
              SplitColour(main->fields().colour(Field::txtCOLOR)));

    // Ctrl+S ends a pick with the colours added so far, and asks for the palette's name.
    pickSeveral(3, Qt::ControlModifier);
    auto *dialog = main->findChild<QInputDialog *>(QStringLiteral("savePickedPalette"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->textValue().startsWith(QStringLiteral("Screen 20")));
    dialog->setTextValue(QStringLiteral("Mock-up"));
    dialog->accept();
    const auto stored = session->palettes().find(QStringLiteral("Mock-up"));
    ASSERT_TRUE(stored.palette) << qPrintable(stored.error);
    // Two, not three: the colour under the read point at Ctrl+S was never added.
    ASSERT_EQ(stored.palette->entries.size(), 2u);
    // The palette keeps the order of picking and the history the reverse, so the operands are
    // swapped: 40 - 30 here equals 50 - 40 there.
    EXPECT_EQ(stored.palette->entries[1].red - stored.palette->entries[0].red, three[0] - three[1]);
    EXPECT_EQ(stored.palette->entries[0].name, palette::hexText(stored.palette->entries[0]));
}

TEST_F(MainWindowPickTest, EKeepsThePaletteOfTheScreenAndSaysSo)
{
    QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    OverlayScreen *screen = opened();
    ASSERT_NE(screen, nullptr);
    QTest::keyClick(screen, Qt::Key_E);
    EXPECT_TRUE(main->isVisible());
    QMessageBox *box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (box = main->findChild<QMessageBox *>()) && box->isVisible(); }, 10000));
    // The desktop from SetUp is filled with a single colour, hence "one colour" here and a share
    // of 100.0 % in the entry's name below.
    EXPECT_TRUE(box->text().startsWith(
        QStringLiteral("The one colour of the screen was kept as the palette \"Screen 20")))
        << box->text().toStdString();
    box->accept();
    const auto stored = session->palettes().list();
    // The palettes folder is new for each test, so the one just kept is the only one.
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored.front().palette);
    EXPECT_EQ(stored.front().palette->entries.front().name, "#0AC805 100.0 %");
    EXPECT_EQ(main->fields().optSelf(), 2) << "the current colour is not touched";
}

} // namespace

// The keyboard goes back to where it was before the pick, after the swatch's "Pick from
// Screen" and Escape, and after a pick. An X11 window manager activates the main window once
// more as the menu closes, while it is already hidden for the capture: that stray activation
// (made here by hand) moved its focus to its first control, Exit.
TEST_F(MainWindowPickTest, TheFocusGoesBackToTheSwatchAfterAPickOrACancel)
{
    QLineEdit *swatch = main->textField(Field::txtCOLOR);
    // The cancel comes first and the pick second, both in the same window, so the second round
    // also shows that the first left the focus usable.
    for (const Qt::Key end : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(end == Qt::Key_Escape ? "cancelled" : "picked");
        swatch->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), swatch);
        QAction *pick = testsupport::contextMenuEntry(swatch, QStringLiteral("pickFromScreen"));
        ASSERT_NE(pick, nullptr);
        auto *menu = qobject_cast<QMenu *>(pick->parent());
        // Chosen by keyboard and not by trigger(), so that the menu closes itself as it does for a
        // user, and its closing takes part in the focus changes.
        menu->setActiveAction(pick);
        QTest::keyClick(menu, Qt::Key_Return);
        ASSERT_FALSE(main->isVisible());
        // Has to come while the window is hidden and before the overlay opens, the moment at which
        // the stray activation arrives.
        QApplication::setActiveWindow(main.get());
        OverlayScreen *screen = opened();
        ASSERT_NE(screen, nullptr);
        QTest::keyClick(screen, end);
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // Null when no widget has the focus, which the failure message allows for.
        const QWidget *focus = QApplication::focusWidget();
        EXPECT_EQ(focus, swatch) << (focus ? focus->objectName().toStdString() : "nothing");
        // Clears the first round's overlay away before the second round looks for its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
