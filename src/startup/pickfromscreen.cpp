// SPDX-License-Identifier: MIT
#include "pickfromscreen.h"

#include "fieldmenu.h"
#include "frmprismal.h"
#include "messagebox.h"
#include "pickedcolour.h"
#include "pickoverlay.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

namespace prismal {

namespace {

const QKeySequence kPickKey(Qt::CTRL | Qt::SHIFT | Qt::Key_P);

void pickFromScreen(FrmPrismal &frmPrismal)
{
    // One overlay at a time; a second request while one is open or starting does nothing.
    if (frmPrismal.findChild<PickOverlay *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *overlay = new PickOverlay(&frmPrismal);
    QPointer<FrmPrismal> window(&frmPrismal);
    QObject::connect(overlay, &PickOverlay::picked, overlay, [overlay, window](PackedColour c) {
        overlay->deleteLater();
        if (window)
            takePickedColour(window->fields(), c);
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

void installPickFromScreen(FrmPrismal &frmPrismal)
{
    auto *shortcut = new QShortcut(kPickKey, &frmPrismal);
    shortcut->setObjectName(QStringLiteral("pickFromScreenShortcut"));
    QObject::connect(shortcut, &QShortcut::activated, &frmPrismal,
                     [&frmPrismal] { pickFromScreen(frmPrismal); });

    QWidget *swatch = frmPrismal.textField(Field::txtCOLOR);
    forms::addMenuEntries(swatch, [&frmPrismal, swatch](QMenu &menu) {
        QAction *pick = menu.addAction(QStringLiteral("Pick from Screen"));
        pick->setObjectName(QStringLiteral("pickFromScreen"));
        pick->setShortcut(kPickKey); // shown beside the entry; the window's shortcut acts
        pick->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(pick, &QAction::triggered, swatch,
                         [&frmPrismal] { pickFromScreen(frmPrismal); });
    });
}

} // namespace prismal
