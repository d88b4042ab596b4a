// SPDX-License-Identifier: MIT
#include "notification.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QImage>

namespace prismal::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
constexpr int kSwatchSide = 48;
constexpr int kReplyTimeoutMs = 1000;

// The image hint of the desktop notifications protocol: width, height, row stride, alpha,
// bits per sample, channels and the pixels, as the structure (iiibiiay).
QDBusArgument imageData(const QColor &colour)
{
    QImage swatch(kSwatchSide, kSwatchSide, QImage::Format_RGB888);
    swatch.fill(colour);
    const QByteArray pixels(reinterpret_cast<const char *>(swatch.constBits()),
                            static_cast<qsizetype>(swatch.sizeInBytes()));
    QDBusArgument argument;
    argument.beginStructure();
    argument << swatch.width() << swatch.height() << static_cast<int>(swatch.bytesPerLine())
             << false << 8 << 3 << pixels;
    argument.endStructure();
    return argument;
}

} // namespace

void notifyColour(const QString &summary, const QColor &colour)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return;
    // Owned now, not merely activatable: a desktop without a notification daemon running
    // gets none started for a colour.
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(kService);
    if (!owned.isValid() || !owned.value())
        return;
    QDBusMessage notify =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                       kService, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("image-data"), QVariant::fromValue(imageData(colour))},
                            {QStringLiteral("transient"), true}};
    notify << QStringLiteral("Prismal") << 0U << QStringLiteral("example.larkwell.Prismal")
           << summary << QString() << QStringList() << hints << -1;
    bus.call(notify, QDBus::Block, kReplyTimeoutMs);
}

} // namespace prismal::platform
