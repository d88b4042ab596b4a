// SPDX-License-Identifier: MIT
#include "contrastpick.h"

#include "messagebox.h"
#include "pickoverlay.h"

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

} // namespace prismal
