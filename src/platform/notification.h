// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

namespace prismal::platform {

// A short notification through the desktop's notification service
// (org.freedesktop.Notifications), with a swatch of the colour as its image. Where no service
// owns the name, nothing happens: the service is never started for it. Waits at most a second
// for the service's answer.
void notifyColour(const QString &summary, const QColor &colour);

} // namespace prismal::platform
