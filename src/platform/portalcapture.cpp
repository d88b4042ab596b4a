// SPDX-License-Identifier: MIT
#include "portalcapture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QImageReader>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace prismal::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponse = QStringLiteral("Response");

// Lookups on the bus answer in microseconds; a bus that takes longer is not one to wait for.
constexpr int kLookupTimeoutMs = 1000;
// Reading the version may start the portal (bus activation), which takes a moment.
constexpr int kVersionTimeoutMs = 3000;

std::chrono::milliseconds &timeoutSetting()
{
    static std::chrono::milliseconds timeout{10000};
    return timeout;
}

CaptureResult failed(const char *why)
{
    return CaptureResult::notCaptured(CaptureResult::Kind::Failed,
                                      QStringLiteral("Nothing was captured: ") +
                                          QString::fromUtf8(why));
}

CaptureResult noPortal()
{
    return CaptureResult::notCaptured(
        CaptureResult::Kind::Unavailable,
        QStringLiteral("Nothing was captured: this desktop has no screenshot portal; install "
                       "xdg-desktop-portal and the portal backend of your desktop."));
}

QDBusMessage busCall(const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, kLookupTimeoutMs);
}

bool portalOwnedOrActivatable()
{
    // Asking the bus, never the portal's name itself: a call to a name without an owner would
    // have the bus start a portal beside one that is still starting.
    const QDBusMessage owned = busCall(QStringLiteral("NameHasOwner"), {kService});
    if (owned.type() == QDBusMessage::ReplyMessage && owned.arguments().value(0).toBool())
        return true;
    const QDBusMessage activatable = busCall(QStringLiteral("ListActivatableNames"), {});
    return activatable.type() == QDBusMessage::ReplyMessage &&
           activatable.arguments().value(0).toStringList().contains(kService);
}

} // namespace

// One Screenshot call: waits for the Request's Response signal, or gives up after the timeout.
// A child of the caller's context: it goes with the caller, and answers no one who has gone.
class PortalRequest : public QObject
{
    Q_OBJECT
public:
    PortalRequest(QObject *context, CaptureDone done) : QObject(context), m_done(std::move(done)) {}

    void start()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString token =
            QStringLiteral("prismal%1").arg(QRandomGenerator::global()->generate());
        // The portal names the request after our unique bus name and the token; listen there
        // before calling, since the answer may come before the call's own reply.
        QString sender = bus.baseService().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenshot,
                                                           QStringLiteral("Screenshot"));
        const QVariantMap options{{QStringLiteral("handle_token"), token},
                                  {QStringLiteral("interactive"), false}};
        call << QString() << options; // no parent window: ours are all hidden
        const int timeout = static_cast<int>(PortalCapture::responseTimeout().count());
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeout), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    const QDBusPendingReply<QDBusObjectPath> reply = *w;
                    if (reply.isError()) {
                        finish(failed("the desktop's screenshot portal refused the request."));
                        return;
                    }
                    // Portals older than the handle_token convention answer elsewhere.
                    const QString handle = reply.value().path();
                    if (handle != m_handle && !handle.isEmpty())
                        listen(handle);
                });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            closeRequest();
            finish(failed("the desktop's screenshot portal did not answer in time."));
        });
        m_timer.start(PortalCapture::responseTimeout());
    }

public slots:
    void onResponse(uint code, const QVariantMap &results)
    {
        if (code == 0) {
            finish(PortalCapture::readScreenshot(results.value(QStringLiteral("uri")).toString()));
        } else if (code == 1) {
            finish(CaptureResult::notCaptured(CaptureResult::Kind::Cancelled,
                                              QStringLiteral("The screen capture was cancelled.")));
        } else {
            finish(failed("the desktop's screenshot portal could not take the screenshot."));
        }
    }

private:
    void listen(const QString &path)
    {
        stopListening();
        m_handle = path;
        QDBusConnection::sessionBus().connect(kService, m_handle, kRequest, kResponse, this,
                                              SLOT(onResponse(uint, QVariantMap)));
    }

    void stopListening()
    {
        if (!m_handle.isEmpty())
            QDBusConnection::sessionBus().disconnect(kService, m_handle, kRequest, kResponse, this,
                                                     SLOT(onResponse(uint, QVariantMap)));
    }

    void closeRequest()
    {
        // A late answer is of no use: tell the portal so that it can drop its dialog, if any.
        if (!m_handle.isEmpty())
            QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
                kService, m_handle, kRequest, QStringLiteral("Close")));
    }

    void finish(const CaptureResult &result)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        stopListening();
        deleteLater();
        m_done(result);
    }

    CaptureDone m_done;
    QString m_handle;
    QTimer m_timer;
    bool m_finished = false;
};

void PortalCapture::capture(QObject *context, CaptureDone done)
{
    if (const std::optional<CaptureResult> why = unavailability()) {
        done(*why);
        return;
    }
    // Owned by the context (or, without one, by itself until it has answered).
    auto *request = new PortalRequest(context, std::move(done));
    request->start();
}

void PortalCapture::captureDesktop(QObject *context, CaptureDone done)
{
    capture(context, [done = std::move(done)](const CaptureResult &result) {
        CaptureResult desktop = result;
        desktop.covers = CaptureResult::Covers::ScaledLayout;
        done(desktop);
    });
}

std::optional<CaptureResult> PortalCapture::unavailability()
{
    if (m_checked)
        return m_unavailable;
    m_checked = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_unavailable = noPortal();
        return m_unavailable;
    }
    if (!portalOwnedOrActivatable()) {
        m_unavailable = noPortal();
        return m_unavailable;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kScreenshot << QStringLiteral("version");
    const QDBusMessage version = bus.call(get, QDBus::Block, kVersionTimeoutMs);
    if (version.type() != QDBusMessage::ReplyMessage)
        m_unavailable = noPortal();
    return m_unavailable;
}

CaptureResult PortalCapture::readScreenshot(const QString &uri)
{
    const QUrl url(uri);
    if (!url.isLocalFile())
        return failed("the desktop's screenshot portal gave no image file.");
    QImageReader reader(url.toLocalFile());
    // The largest accepted image at four bytes a pixel, and no more.
    reader.setAllocationLimit(kLargestSide / 1024 * kLargestSide / 1024 * 4 + 1);
    const QSize announced = reader.size();
    if (announced.width() > kLargestSide || announced.height() > kLargestSide)
        return failed("the screenshot is larger than any screen Prismal can show.");
    const QImage image = reader.read();
    if (image.isNull())
        return failed("the screenshot the desktop's portal returned is not a readable image.");
    if (image.width() > kLargestSide || image.height() > kLargestSide)
        return failed("the screenshot is larger than any screen Prismal can show.");
    return CaptureResult::captured(image);
}

std::chrono::milliseconds PortalCapture::responseTimeout()
{
    return timeoutSetting();
}

void PortalCapture::setResponseTimeoutForTesting(std::chrono::milliseconds timeout)
{
    timeoutSetting() = timeout;
}

} // namespace prismal::platform

#include "portalcapture.moc"
