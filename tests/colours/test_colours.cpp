// SPDX-License-Identifier: MIT
// The session's history as the windows feed it, and the Colours window over it.
#include "colourlist.h"
#include "colourstest.h"
#include "colourswindow.h"
#include "contextmenu.h"
#include "frmprismal.h"
#include "paletteformat.h"
#include "palettepanel.h"
#include "session.h"
#include "settings.h"
#include "startup.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace prismal {
namespace {

TEST_F(ColoursTest, TheColoursFromOutsideAndCopiedGoInNewestFirstTypedOnesDoNot)
{
    // In hex 10, 200 and 5 are 0A, C8 and 05, the last row expected below.
    session->fields().applyColour(10, 200, 5, ColourSource::Picker);
    session->fields().setText(Field::txtRGB1, "77"); // typed into the main window: not kept
    session->fields().ConvertHex("33", "66", "99");
    main->cmdCopyRGB_Click(); // used again: to the top, as copied
    session->fields().applyColour(1, 2, 3, ColourSource::ColourDialog);
    // Comes after the last colour on purpose: clearing must neither add a row nor remove one.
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
    // Sets an option so that the check for kNoOption below has something to see cleared.
    session->fields().setOptSelf(1);
    ASSERT_TRUE(open());
    // Newest first, row 0 is blue and row 1 is red, so Enter here brings back the older colour.
    colours->historyList()->setCurrentRow(1);
    QTest::keyClick(colours->historyList(), Qt::Key_Return);
    EXPECT_EQ(session->fields().text(Field::txtHEXLast), "#FF0000");
    // Red by the CMYK rules: the intermediates are 0, 100 and 100, black is the smallest, 0, and
    // so cyan is 0 and magenta and yellow are 100.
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
    // A pin means "keep": only the pinned colour stays, and nothing is left to clear.
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("#000001  Picked (pinned)")}));
    EXPECT_FALSE(button("clearAll")->isEnabled());
    session->fields().applyColour(9, 9, 9, ColourSource::Pasted);
    button("undoClear")->click();
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("#090909  Pasted"),
                                             QStringLiteral("#000001  Picked (pinned)"),
                                             QStringLiteral("#000003  Picked")}));
    EXPECT_FALSE(button("undoClear")->isEnabled());
    // Saved as it changed: a new session reads the same history.
    ASSERT_TRUE(session->history().flush());
    Session next(session->history().file());
    EXPECT_EQ(next.history().history().entries().size(), 3U);
    EXPECT_TRUE(next.history().history().entries()[1].pinned);
}

TEST_F(ColoursTest, AColourDraggedOutIsHexTextAndAnXColor)
{
    session->fields().applyColour(0x33, 0x66, 0x99, ColourSource::Picker);
    ASSERT_TRUE(open());
    ColourList *list = colours->historyList();
    // No drag takes over the data here, so the test owns it and frees it.
    const std::unique_ptr<QMimeData> mime(ColourList::dragData(list->colourAt(0)));
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->text(), QStringLiteral("#336699"));
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("application/x-color")));
    EXPECT_EQ(qvariant_cast<QColor>(mime->colorData()), QColor(0x33, 0x66, 0x99));
}

TEST_F(ColoursTest, TheSwatchMenuOpensTheWindowAndItRemembersWhereItWas)
{
    QLineEdit *swatch = main->textField(Field::txtCOLOR);
    // Sent straight to the swatch, as a right click on it would arrive, without needing a real
    // pointer.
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
    // Exactly one: the shortcut must find the window the menu opened and not create a second.
    EXPECT_EQ(QApplication::topLevelWidgets().count(QPointer<QWidget>(colours).data()), 1);
    colours->resize(720, 600);
    colours->close();
    // Closing only schedules the deletion. Deferred deletions wait for an event loop that the test
    // does not run, so they are sent by hand; without this the pointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(colours);
    ASSERT_TRUE(open());
    EXPECT_EQ(colours->size(), QSize(720, 600));
    // Exit ends the program with the window open: it goes with the main window, unclosed.
    colours->resize(760, 640);
    // Deleting sends no close event, so the size has to be kept on this path as well.
    delete colours.data();
    ASSERT_TRUE(open());
    EXPECT_EQ(colours->size(), QSize(760, 640));
}

// The palette's file as the store reads it back.
palette::Palette stored(Session &session, const QString &name)
{
    // A palette that is not found is reported here and replaced by an empty one, so the caller's
    // own checks fail instead of reading an empty optional. EXPECT is used because ASSERT needs a
    // function that returns void.
    auto found = session.palettes().find(name);
    EXPECT_TRUE(found.palette) << found.error.toStdString();
    return found.palette.value_or(palette::Palette{});
}

// Pairs of hex text and name in the palette's order, so one comparison covers colours, names and
// order.
std::vector<std::pair<std::string, std::string>> namedHex(const palette::Palette &palette)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto &entry : palette.entries)
        out.emplace_back(palette::hexText(entry), entry.name);
    return out;
}

TEST_F(ColoursTest, APaletteTakesDroppedColoursRenamesAndRemovesThem)
{
    session->fields().applyColour(0x33, 0x66, 0x99, ColourSource::Picker);
    ASSERT_TRUE(open());
    PalettePanel *panel = colours->palettePanel();
    ASSERT_TRUE(panel->newPalette(QStringLiteral("Site")));
    EXPECT_EQ(panel->paletteChoice()->currentText(), QStringLiteral("Site"));

    // A history entry dropped on the palette, as a drag from the history carries it.
    const std::unique_ptr<QMimeData> mime(
        ColourList::dragData(colours->historyList()->colourAt(0)));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel->colourList()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel->colourList()->viewport(), &drop);
    ASSERT_TRUE(drop.isAccepted());
    ASSERT_TRUE(panel->addColour(PackColour(255, 0, 0), QStringLiteral("Alarm")));
    ASSERT_TRUE(panel->renameColour(0, QStringLiteral("Sea blue")));
    EXPECT_EQ(namedHex(stored(*session, QStringLiteral("Site"))),
              (std::vector<std::pair<std::string, std::string>>{{"#336699", "Sea blue"},
                                                                {"#FF0000", "Alarm"}}));

    // Enter makes a palette colour current through the same path as the history's.
    panel->colourList()->setCurrentRow(1);
    QTest::keyClick(panel->colourList(), Qt::Key_Return);
    EXPECT_EQ(session->fields().text(Field::txtHEXLast), "#FF0000");
    // Its first use is no use "again".
    EXPECT_EQ(colours->historyList()->item(0)->text(), QStringLiteral("#FF0000  From palette"));

    QTest::keyClick(panel->colourList(), Qt::Key_Delete);
    EXPECT_EQ(stored(*session, QStringLiteral("Site")).entries.size(), 1U);
    // A text that is no colour is refused as a drop.
    QMimeData words;
    words.setText(QStringLiteral("not a colour"));
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel->colourList()->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(stored(*session, QStringLiteral("Site")).entries.size(), 1U);
}

TEST_F(ColoursTest, PalettesAreNamedRenamedAndDeletedWithoutClobbering)
{
    ASSERT_TRUE(open());
    PalettePanel *panel = colours->palettePanel();
    ASSERT_TRUE(panel->newPalette(QStringLiteral("One")));
    // The second palette of that name becomes the current one, so the renaming and deleting below
    // act on it and not on the first.
    ASSERT_TRUE(panel->newPalette(QStringLiteral("One")));
    EXPECT_EQ(panel->currentName(), QStringLiteral("One (2)")) << "a clash gets a number";
    EXPECT_FALSE(panel->renamePalette(QStringLiteral("One"))) << "renaming onto another";
    EXPECT_FALSE(panel->newPalette(QStringLiteral("  ")));
    ASSERT_TRUE(panel->renamePalette(QStringLiteral("Two")));
    // A rename must leave nothing behind under the old name.
    EXPECT_FALSE(session->palettes().find(QStringLiteral("One (2)")).palette);
    EXPECT_TRUE(session->palettes().find(QStringLiteral("Two")).palette);
    ASSERT_TRUE(panel->deletePalette());
    // Only the first palette, One, is left in the choice.
    EXPECT_EQ(panel->paletteChoice()->count(), 1);
}

// A palette stored by another process (the command line's import) appears in an open window
// at once, even when the palettes' folder did not exist as the window opened; the palette
// shown stays chosen. The empty pane says why it is empty.
TEST_F(ColoursTest, TheWindowFollowsThePalettesOnDiskAndSaysWhenItHasNone)
{
    ASSERT_TRUE(open());
    PalettePanel *panel = colours->palettePanel();
    ColourList *list = panel->findChild<ColourList *>(QStringLiteral("palette"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->accessibleDescription().startsWith(QStringLiteral("No palettes yet.")));
    EXPECT_EQ(panel->paletteChoice()->accessibleDescription(), QStringLiteral("No palettes yet"));

    palette::PaletteStore other(dir.filePath(QStringLiteral("palettes")));
    ASSERT_TRUE(
        other.add(palette::Palette{"Site", {}, "", {palette::PaletteEntry::of({1, 2, 3}, "A")}})
            .ok);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->paletteChoice()->count() == 1; }, 5000));
    EXPECT_EQ(panel->currentName(), QStringLiteral("Site"));
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(panel->paletteChoice()->accessibleDescription(), QStringLiteral("Site"));

    ASSERT_TRUE(panel->newPalette(QStringLiteral("Empty")));
    EXPECT_TRUE(list->accessibleDescription().startsWith(
        QStringLiteral("This palette has no colours yet.")));
    ASSERT_TRUE(other.add(palette::Palette{"Later", {}, "", {}}).ok);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->paletteChoice()->count() == 3; }, 5000));
    EXPECT_EQ(panel->currentName(), QStringLiteral("Empty"));
}

TEST_F(ColoursTest, TheSchemeSavedAsAPaletteNamesItsFiveColours)
{
    session->scheme().select(PageScheme::Links);
    // 238 is EE in hex, which gives the #0000EE expected for the third entry, the link colour.
    session->fields().applyColour(0, 0, 238);
    main->cmdCpLink_Click();
    ASSERT_TRUE(open());
    ASSERT_TRUE(colours->palettePanel()->saveScheme());
    // The panel picks the name of the saved scheme, so it is asked for it.
    const auto palette = stored(*session, colours->palettePanel()->currentName());
    ASSERT_EQ(palette.entries.size(), 5U);
    const std::vector<std::string> names = {"Background", "Text", "Link", "Active Link",
                                            "Visited Link"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(palette.entries[i].name, names[i]);
    EXPECT_EQ(palette::hexText(palette.entries[2]), "#0000EE");
}

TEST_F(ColoursTest, AGimpPaletteImportedAndExportedReadsBackTheSame)
{
    const QString shipped = QStringLiteral("/usr/share/gimp/2.0/palettes/Bears.gpl");
    if (!QFile::exists(shipped))
        GTEST_SKIP() << "gimp-data is not installed";
    ASSERT_TRUE(open());
    PalettePanel *panel = colours->palettePanel();
    ASSERT_TRUE(panel->importFile(shipped)) << panel->lastError().toStdString();
    EXPECT_EQ(panel->currentName(), QStringLiteral("Bears"));
    const QString out = dir.filePath(QStringLiteral("out.gpl"));
    ASSERT_TRUE(panel->exportFile(out, QStringLiteral("gpl")));
    QFile original(shipped), exported(out);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && exported.open(QIODevice::ReadOnly));
    // The bytes live only until the lambda returns, so the palette it hands back must hold its own
    // copies of the names.
    const auto read = [](QFile &file) {
        const QByteArray bytes = file.readAll();
        return palette::readPalette(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                    file.fileName().toStdString());
    };
    const auto a = read(original), b = read(exported);
    ASSERT_TRUE(a.palette && b.palette) << b.error;
    // Every colour and name kept; an entry without a name comes back as GIMP writes one.
    auto expected = namedHex(*a.palette);
    // The export fills in missing names, so the expected list gets the same name before the two
    // are compared.
    for (auto &[hex, name] : expected)
        if (name.empty())
            name = "Untitled";
    EXPECT_EQ(namedHex(*b.palette), expected);
    EXPECT_EQ(panel->colourList()->count(), int(a.palette->entries.size()));
    EXPECT_FALSE(panel->importFile(dir.filePath(QStringLiteral("missing.gpl"))));
}

TEST_F(ColoursTest, AnImageImportedBecomesAPaletteOfItsColoursReadOffTheUiThread)
{
    ASSERT_TRUE(open());
    PalettePanel *panel = colours->palettePanel();
    // A quarter transparent, then half and a quarter of two colours.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 5));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixelColor(x, y, QColor(0, 0, 0, 0));
    for (int y = 30; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixelColor(x, y, QColor(18, 52, 86));
    const QString path = dir.filePath(QStringLiteral("Mock-up.png"));
    ASSERT_TRUE(image.save(path));

    QSignalSpy done(panel, &PalettePanel::imageImported);
    ASSERT_TRUE(panel->importFile(path)) << panel->lastError().toStdString();
    EXPECT_TRUE(panel->readingImage());
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.at(0).at(0).toBool()) << panel->lastError().toStdString();
    EXPECT_EQ(panel->currentName(), QStringLiteral("Mock-up"));
    const auto stored = session->palettes().find(QStringLiteral("Mock-up"));
    ASSERT_TRUE(stored.palette);
    ASSERT_EQ(stored.palette->entries.size(), 2u);
    EXPECT_EQ(palette::hexText(stored.palette->entries[0]), "#0AC805");
    EXPECT_EQ(stored.palette->entries[0].name, "#0AC805 66.7 %");
    EXPECT_EQ(stored.palette->entries[1].name, "#123456 33.3 %");
    auto *message = colours->findChild<QLabel *>(QStringLiteral("paletteMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains(QStringLiteral("400 transparent pixels were left out")))
        << message->text().toStdString();

    // A file that claims to be an image and is not: said, and nothing stored.
    const QString fake = dir.filePath(QStringLiteral("fake.png"));
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GIMP Palette\nName: fake\n");
    file.close();
    ASSERT_TRUE(panel->importFile(fake));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.at(1).at(0).toBool());
    EXPECT_TRUE(panel->lastError().contains(QStringLiteral("not an image")));
    EXPECT_FALSE(session->palettes().find(QStringLiteral("fake")).palette);
    QMessageBox *box = colours->findChild<QMessageBox *>();
    if (box)
        box->accept();
}

TEST_F(ColoursTest, AddToPaletteKeepsTheCurrentColourInTheLastPalette)
{
    session->fields().applyColour(1, 2, 3);
    // An ASSERT in here leaves only the lambda and the test goes on, so the effect is checked
    // again through the stored palettes.
    const auto addToPalette = [&] {
        QAction *add = testsupport::contextMenuEntry(main->textField(Field::txtCOLOR),
                                                     QStringLiteral("addToPalette"));
        auto *menu = add ? qobject_cast<QMenu *>(add->parent()) : nullptr;
        ASSERT_TRUE(add);
        EXPECT_EQ(add->text(), QStringLiteral("Add to Palette"));
        add->trigger();
        // Triggering an action from code does not close its menu.
        menu->close();
    };
    // An earlier test in this process may have left a palette name in the shared settings. With
    // none, both colours must end up in My colours.
    Settings::setValue(Setting::LastPalette, QString());
    addToPalette();
    session->fields().applyColour(4, 5, 6);
    addToPalette();
    EXPECT_EQ(namedHex(stored(*session, QStringLiteral("My colours"))),
              (std::vector<std::pair<std::string, std::string>>{{"#010203", "Untitled"},
                                                                {"#040506", "Untitled"}}))
        << "unnamed, as GIMP writes an entry without a name";
    // With the window open, the palette it shows takes the colour.
    ASSERT_TRUE(open());
    ASSERT_TRUE(colours->palettePanel()->newPalette(QStringLiteral("Other")));
    addToPalette();
    // The list on screen and the stored palette must both have the colour.
    EXPECT_EQ(colours->palettePanel()->colourList()->count(), 1);
    EXPECT_EQ(stored(*session, QStringLiteral("Other")).entries.size(), 1U);
}

TEST(ColoursSession, ABrokenHistoryIsSetAsideAndTheUserToldOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.json"));
    {
        // The inner block closes the file, so the text is on disk before the session reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Cut off in the middle of a key, so it cannot be parsed as JSON.
        file.write("{\"format\": \"prismal-history\", \"version\": 1, \"entries\": [{\"col");
    }
    Session session(HistoryFile(path), palette::PaletteStore(dir.filePath(QStringLiteral("p"))));
    FrmPrismal main(session.fields(), session.scheme());
    main.Form_Load();
    connectWindows(main, session);
    main.show();
    // Collects the texts of the message boxes now visible under the main window.
    const auto messages = [&main] {
        QStringList texts;
        for (QMessageBox *box : main.findChildren<QMessageBox *>())
            if (box->isVisible())
                // Without the word joiners that keep hyphenated words whole on a line.
                texts << box->text().remove(QChar(0x2060));
        return texts;
    };
    // Start-up reads nothing: the first colour to keep reads the file.
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages().isEmpty());
    session.fields().applyColour(1, 2, 3, ColourSource::Picker);
    // A second colour, to show that the message is not repeated.
    session.fields().applyColour(4, 5, 6, ColourSource::Picker);
    QCoreApplication::processEvents();
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.front().contains(QStringLiteral("could not be read")))
        << shown.front().toStdString();
    // Only the start of the new name is checked, as what follows it is not fixed here.
    EXPECT_TRUE(shown.front().contains(path + QStringLiteral(".broken-")));
    // The colour that set off the reading is kept as well as the one after it.
    EXPECT_EQ(session.history().history().entries().size(), 2U) << "a new history started";
}

TEST(ColoursSession, AHistoryThatCannotBeSavedIsSaidOnceAndKept)
{
    QTemporaryDir dir;
    // A file where the history's folder should be: nothing can be written there.
    const QString blocker = dir.filePath(QStringLiteral("state"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Session session(HistoryFile(blocker + QStringLiteral("/prismal/history.json")),
                    palette::PaletteStore(dir.filePath(QStringLiteral("p"))));
    FrmPrismal main(session.fields(), session.scheme());
    main.Form_Load();
    connectWindows(main, session);
    session.fields().applyColour(1, 2, 3, ColourSource::Picker);
    EXPECT_FALSE(session.history().flush());
    session.fields().applyColour(4, 5, 6, ColourSource::Picker);
    EXPECT_FALSE(session.history().flush());
    QCoreApplication::processEvents();
    int told = 0;
    for (QMessageBox *box : main.findChildren<QMessageBox *>()) {
        told += box->text().contains(QStringLiteral("could not be saved")) ? 1 : 0;
        // The real reason, not a lock said to be held.
        EXPECT_TRUE(box->text().contains(QStringLiteral(" is not a folder")))
            << box->text().toStdString();
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(session.history().history().entries().size(), 2U) << "still there to save later";
}

// Without a home folder the palettes are kept in memory: the Colours window says so once, and
// a palette made there is still there for the run.
TEST(ColoursSession, PalettesKeptInMemoryAreSaidOnce)
{
    QTemporaryDir dir;
    Session session(HistoryFile(dir.filePath(QStringLiteral("h.json"))),
                    palette::PaletteStore(QString()));
    FrmPrismal main(session.fields(), session.scheme());
    main.Form_Load();
    connectWindows(main, session);
    main.show();
    const auto messages = [] {
        int told = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w))
                told += box->text().contains(QStringLiteral("kept in memory only")) ? 1 : 0;
        return told;
    };
    for (int i = 0; i < 2; ++i) {
        QApplication::setActiveWindow(&main);
        QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(messages(), 1);
    ASSERT_TRUE(session.palettes().add(palette::Palette{"Kept", {}, "", {}}).ok);
    EXPECT_TRUE(session.palettes().find(QStringLiteral("Kept")).palette);
}

// Laid out by the toolkit, the window fits a 1280 x 960 screen at twice the scale (640 x 480
// logical pixels), with a palette shown and every caption whole.
TEST_F(ColoursTest, FitsASmallScreenAtTwiceTheScale)
{
    session->fields().applyColour(1, 2, 3, ColourSource::Picker);
    ASSERT_TRUE(open());
    ASSERT_TRUE(colours->palettePanel()->newPalette(QStringLiteral("A palette of some length")));
    // Asked for only after the palette exists, since its name and colours may need room.
    const QSize least = colours->minimumSizeHint();
    EXPECT_LE(least.width(), 640) << least.width();
    EXPECT_LE(least.height(), 480) << least.height();
    // At the smallest size a caption that does not fit shows up as a button narrower than its size
    // hint.
    colours->resize(least);
    QCoreApplication::processEvents();
    for (QPushButton *b : colours->findChildren<QPushButton *>())
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
}

// A long palette name does not widen the window, chosen or not.
TEST_F(ColoursTest, ALongPaletteNameDoesNotWidenTheWindow)
{
    const std::string longName(120, 'W');
    ASSERT_TRUE(session->palettes().add(palette::Palette{longName, {}, "", {}}).ok);
    ASSERT_TRUE(open());
    QCoreApplication::processEvents();
    EXPECT_EQ(colours->palettePanel()->currentName().toStdString(), longName);
    EXPECT_LE(colours->minimumSizeHint().width(), 640);
    EXPECT_LE(colours->width(), 640);
}

TEST_F(ColoursTest, EveryControlHasANameForScreenReaders)
{
    session->fields().applyColour(1, 2, 3, ColourSource::Picker);
    ASSERT_TRUE(open());
    ASSERT_TRUE(colours->palettePanel()->newPalette(QStringLiteral("Named")));
    for (QWidget *w : colours->findChildren<QWidget *>()) {
        // A spin box's own line edit is part of the spin box, which has the name.
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(colours) ||
            qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(face);
        QString name = face->text(QAccessible::Name);
        // The ampersand only marks the shortcut letter, so a name made of nothing else counts as
        // empty.
        name.remove(QLatin1Char('&'));
        EXPECT_FALSE(name.trimmed().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

// "Colours kept" takes a number once it is typed whole: 500 never passes through 5, which
// would let all but five colours go on the way.
TEST_F(ColoursTest, ColoursKeptTakesTheNumberTypedWhole)
{
    for (int i = 0; i < 30; ++i)
        session->fields().applyColour(i, 100, 5, ColourSource::Picker);
    ASSERT_TRUE(open());
    auto *kept = colours->findChild<QSpinBox *>(QStringLiteral("kept"));
    ASSERT_TRUE(kept);
    kept->setFocus();
    kept->selectAll();
    QTest::keyClicks(kept, QStringLiteral("500"));
    QTest::keyClick(kept, Qt::Key_Return);
    EXPECT_EQ(session->history().history().capacity(), 500);
    EXPECT_EQ(session->history().history().entries().size(), 30U);
}

// Each window made anew has a palette and swatches of its own, whose pictures the style and
// the icons keep in the toolkit's pixmap cache, never asked for again: they go with the window,
// or each opening would leave some 50 KB behind until the cache's 10 MB limit.
TEST_F(ColoursTest, ClosingDropsTheWindowsPicturesFromThePixmapCache)
{
    for (int i = 0; i < 5; ++i)
        session->fields().applyColour(i, 200, 5, ColourSource::Picker);
    ASSERT_TRUE(open());
    colours->show();
    static_cast<void>(colours->grab());
    QPixmap sentinel(8, 8);
    sentinel.fill(Qt::red);
    const QPixmapCache::Key key = QPixmapCache::insert(sentinel);
    QPixmap found;
    ASSERT_TRUE(QPixmapCache::find(key, &found));
    colours->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QPixmapCache::find(key, &found));
}

} // namespace
} // namespace prismal

namespace prismal {
namespace {

// The desktop focuses the Colours window while a popup of the program is open (a file dialog's
// completion list when Enter took its file): once the popup has gone the window is active, so
// that keys reach its controls.
TEST_F(ColoursTest, TheWindowTheDesktopFocusedWhileAPopupWasOpenBecomesActive)
{
    ASSERT_TRUE(open());
    colours->show();
    QApplication::setActiveWindow(main.get());
    QMenu popup(main.get());
    popup.addAction(QStringLiteral("Blues.gpl"));
    popup.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    colours->windowHandle()->requestActivate();
    QCoreApplication::processEvents();
    popup.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == colours; }, 2000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : std::string("none"));
}

} // namespace
} // namespace prismal
