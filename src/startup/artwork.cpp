// SPDX-License-Identifier: MIT
#include "artwork.h"

#include <QGuiApplication>
#include <QString>

namespace prismal::startup {

QIcon appIcon()
{
    // Rendered sizes rather than the SVG: Qt draws an SVG icon only with the optional svg
    // plug-in. Only the sizes window managers and task bars show: every size given here is
    // decoded at start and copied into each window's icon property, and the desktop's menus
    // take the large ones from the installed icon theme instead.
    static constexpr int sizes[] = {16, 22, 24, 32, 48, 64};
    QIcon icon;
    for (const int size : sizes) {
        icon.addFile(
            QStringLiteral(":/prismal/icons/%1x%1/apps/%2.png").arg(size).arg(QStringView(appId)),
            QSize(size, size));
    }
    return icon;
}

QPixmap logoPixmap(qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : qApp->devicePixelRatio();
    if (ratio <= 1)
        return QPixmap(QStringLiteral(":/prismal/logo.png"));
    QPixmap fine(QStringLiteral(":/prismal/logo@2x.png"));
    fine.setDevicePixelRatio(2);
    return fine;
}

} // namespace prismal::startup
