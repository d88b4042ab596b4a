// SPDX-License-Identifier: MIT
#include "contrastpick.h"

#include "frmprismal.h"
#include "messagebox.h"
#include "pickoverlay.h"
#include "schemeview.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace prismal {

FrmContrast::ColourPicker contrastScreenPicker()
{
    return [](QWidget *window, std::function<void(PackedColour)> picked) {
        // One overlay at a time: a second request while one is open does nothing.
        if (window->findChild<PickOverlay *>(QString(), Qt::FindDirectChildrenOnly))
            return;
        auto *overlay = new PickOverlay(window);
        QPointer<QWidget> guard(window);
        QObject::connect(overlay, &PickOverlay::picked, overlay,
                         [overlay, picked](PackedColour colour) {
                             overlay->deleteLater();
                             picked(colour);
                         });
        QObject::connect(overlay, &PickOverlay::cancelled, overlay, &QObject::deleteLater);
        QObject::connect(overlay, &PickOverlay::failed, overlay,
                         [overlay, guard](const QString &message) {
                             overlay->deleteLater();
                             if (guard)
                                 forms::openMessage(guard, message, forms::MessageIcon::None);
                         });
        overlay->start();
    };
}

std::function<void()> contrastSchemeFollower(FrmPrismal &frmPrismal)
{
    return [window = QPointer<FrmPrismal>(&frmPrismal)] {
        if (!window)
            return;
        if (auto *view = window->findChild<SchemeView *>())
            view->refresh();
        auto *tag = window->findChild<QPlainTextEdit *>(QStringLiteral("txtCode"));
        if (tag && !tag->toPlainText().isEmpty())
            window->cmdCode_Click();
    };
}

} // namespace prismal
