// SPDX-License-Identifier: MIT
#include "pickfromscreen.h"

#include "fieldmenu.h"
#include "messagebox.h"
#include "pickedcolour.h"
#include "pickoverlay.h"
#include "session.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

namespace prismal {

namespace {

const QKeySequence kPickKey(Qt::CTRL | Qt::SHIFT | Qt::Key_P);

void pickFromScreen(QWidget &mainWindow, FieldSet &fields)
{
    // One overlay at a time; a second request while one is open or starting does nothing.
    if (mainWindow.findChild<PickOverlay *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *overlay = new PickOverlay(&mainWindow);
    QPointer<QWidget> window(&mainWindow);
    QObject::connect(overlay, &PickOverlay::picked, overlay,
                     [overlay, window, &fields](PackedColour c) {
                         overlay->deleteLater();
                         if (window)
                             takePickedColour(fields, c);
                     });
    QObject::connect(overlay, &PickOverlay::cancelled, overlay, &QObject::deleteLater);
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
    FieldSet &fields = parts.session.fields();
    auto *shortcut = new QShortcut(kPickKey, &mainWindow);
    shortcut->setObjectName(QStringLiteral("pickFromScreenShortcut"));
    QObject::connect(shortcut, &QShortcut::activated, &mainWindow,
                     [&mainWindow, &fields] { pickFromScreen(mainWindow, fields); });

    QWidget *swatch = parts.field(Field::txtCOLOR);
    if (swatch == nullptr)
        return;
    forms::addMenuEntries(swatch, [&mainWindow, &fields, swatch](QMenu &menu) {
        QAction *pick = menu.addAction(QStringLiteral("Pick from Screen"));
        pick->setObjectName(QStringLiteral("pickFromScreen"));
        pick->setShortcut(kPickKey); // shown beside the entry; the window's shortcut acts
        pick->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(pick, &QAction::triggered, swatch,
                         [&mainWindow, &fields] { pickFromScreen(mainWindow, fields); });
    });
}

} // namespace prismal
