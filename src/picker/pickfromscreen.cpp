// SPDX-License-Identifier: MIT
#include "pickfromscreen.h"

#include "fieldmenu.h"
#include "imagepalette.h"
#include "messagebox.h"
#include "pickedcolour.h"
#include "pickedpalette.h"
#include "pickoverlay.h"
#include "session.h"

#include <QAction>
#include <QInputDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

namespace prismal {

namespace {

const QKeySequence kPickKey(Qt::CTRL | Qt::SHIFT | Qt::Key_P);

// The colours of a pick asked to become a palette: named in a dialog over the main window
// (the screen and the time unless the user gives another name), stored as a new palette.
void askPaletteName(QWidget &mainWindow, Session &session, const std::vector<PackedColour> &colours)
{
    auto *dialog = new QInputDialog(&mainWindow);
    dialog->setObjectName(QStringLiteral("savePickedPalette"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Save as Palette"));
    dialog->setLabelText(QStringLiteral("Name:"));
    dialog->setTextValue(imagefile::screenPaletteName());
    // Room for the title and the whole proposed name: the dialog's layout, sized to its
    // field, cuts both.
    if (auto *field = dialog->findChild<QLineEdit *>())
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(dialog->textValue()) * 3 / 2);
    QPointer<QWidget> window(&mainWindow);
    QObject::connect(dialog, &QInputDialog::textValueSelected, &mainWindow,
                     [window, &session, colours](const QString &name) {
                         const QString given = name.trimmed().isEmpty()
                                                   ? imagefile::screenPaletteName()
                                                   : name.trimmed();
                         const auto saved =
                             session.palettes().add(imagefile::pickedPalette(given, colours));
                         if (!saved.ok && window)
                             forms::openMessage(window, saved.error, forms::MessageIcon::None);
                     });
    dialog->open();
}

// The colours of the screen (or of a part of it), found off the UI thread and kept as a palette
// named after the screen and the time; the main window says so.
void keepScreenPalette(QWidget &mainWindow, Session &session, const QImage &picture)
{
    QPointer<QWidget> window(&mainWindow);
    imagefile::paletteOfImageInBackground(
        &mainWindow, picture, extract::kDefaultColours, imagefile::screenPaletteName(),
        [window, &session](const imagefile::ImagePalette &result) {
            if (!window)
                return;
            if (!result.palette) {
                forms::openMessage(window, result.error, forms::MessageIcon::None);
                return;
            }
            const auto saved = session.palettes().add(*result.palette);
            forms::openMessage(
                window,
                !saved.ok ? saved.error
                : result.palette->entries.size() == 1
                    ? QStringLiteral("The one colour of the screen was kept as the palette \"%1\".")
                          .arg(saved.name)
                    : QStringLiteral(
                          "The %1 colours of the screen were kept as the palette \"%2\".")
                          .arg(result.palette->entries.size())
                          .arg(saved.name),
                saved.ok ? forms::MessageIcon::Information : forms::MessageIcon::None);
        });
}

void pickFromScreen(QWidget &mainWindow, Session &session)
{
    // One overlay at a time; a second request while one is open or starting does nothing.
    if (mainWindow.findChild<PickOverlay *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *overlay = new PickOverlay(&mainWindow);
    QPointer<QWidget> window(&mainWindow);
    // Every colour of a pick of several enters the history; the last one as the current colour.
    QObject::connect(overlay, &PickOverlay::pickedAll, overlay,
                     [&session](const std::vector<PackedColour> &all) {
                         for (std::size_t i = 0; i + 1 < all.size(); ++i)
                             session.history().record(all[i], ColourSource::PickAnywhere);
                     });
    QObject::connect(overlay, &PickOverlay::paletteRequested, overlay,
                     [window, &session](const std::vector<PackedColour> &all) {
                         if (window)
                             askPaletteName(*window, session, all);
                     });
    QObject::connect(overlay, &PickOverlay::picked, overlay,
                     [overlay, window, &session](PackedColour c) {
                         overlay->deleteLater();
                         if (window)
                             takePickedColour(session.fields(), c);
                     });
    QObject::connect(overlay, &PickOverlay::cancelled, overlay, &QObject::deleteLater);
    QObject::connect(overlay, &PickOverlay::screenTaken, overlay,
                     [overlay, window, &session](const QImage &picture) {
                         overlay->deleteLater();
                         if (window)
                             keepScreenPalette(*window, session, picture);
                     });
    QObject::connect(overlay, &PickOverlay::failed, overlay,
                     [overlay, window](const QString &message) {
                         overlay->deleteLater();
                         if (window)
                             forms::openMessage(window, message, forms::MessageIcon::None);
                     });
    overlay->start();
}

} // namespace

void installPickFromScreen(const MainWindowParts &parts)
{
    QWidget &mainWindow = parts.window;
    Session &session = parts.session;
    auto *shortcut = new QShortcut(kPickKey, &mainWindow);
    shortcut->setObjectName(QStringLiteral("pickFromScreenShortcut"));
    QObject::connect(shortcut, &QShortcut::activated, &mainWindow,
                     [&mainWindow, &session] { pickFromScreen(mainWindow, session); });

    QWidget *swatch = parts.field(Field::txtCOLOR);
    if (swatch == nullptr)
        return;
    forms::addMenuEntries(swatch, [&mainWindow, &session, swatch](QMenu &menu) {
        QAction *pick = menu.addAction(QStringLiteral("Pick from Screen"));
        pick->setObjectName(QStringLiteral("pickFromScreen"));
        pick->setShortcut(kPickKey); // shown beside the entry; the window's shortcut acts
        pick->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(pick, &QAction::triggered, swatch,
                         [&mainWindow, &session] { pickFromScreen(mainWindow, session); });
    });
}

} // namespace prismal
