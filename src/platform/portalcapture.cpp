// SPDX-License-Identifier: MIT
#include "portalcapture.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFile>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImageReader>
#include <QPromise>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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

// A portal that is there but still starting, or stuck: not the same advice as a missing one.
CaptureResult slowPortal()
{
    return failed("the desktop's screenshot portal is there but did not answer; it may still be "
                  "starting, so try again in a moment.");
}

CaptureResult unreadable()
{
    return failed("the screenshot the desktop's portal returned is not a readable image.");
}

bool timedOut(const QDBusError &error)
{
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
           error.type() == QDBusError::TimedOut;
}

QDBusMessage busCall(const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(arguments);
    return call;
}

// Opens the screenshot without following a last symbolic link and without waiting for a writer
// (a FIFO would block open() itself), and keeps it only when it is a regular file.
int openRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    // A regular file's reads do not care for O_NONBLOCK; cleared all the same, so that a file
    // system which does is read whole.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace

// One capture through the portal: looks the portal up (unless one answered before), makes the
// Screenshot call, waits for the Request's Response signal and reads the file off the UI thread,
// or gives up after the timeout. A child of the caller's context: it goes with the caller, and
// answers no one who has gone. Every wait is asynchronous.
class PortalRequest : public QObject
{
    Q_OBJECT
public:
    PortalRequest(QObject *context, CaptureDone done, std::shared_ptr<bool> portalFound)
        : QObject(context), m_done(std::move(done)), m_portalFound(std::move(portalFound))
    {}

    void start()
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            finish(noPortal());
            return;
        }
        if (*m_portalFound) {
            callScreenshot();
            return;
        }
        // Asking the bus, never the portal's name itself: a call to a name without an owner
        // would have the bus start a portal beside one that is still starting.
        ask(busCall(QStringLiteral("NameHasOwner"), {kService}), kLookupTimeoutMs,
            [this](const QDBusMessage &reply) {
                if (reply.arguments().value(0).toBool())
                    askVersion();
                else
                    askActivatable();
            });
    }

public slots:
    void onResponse(uint code, const QVariantMap &results)
    {
        if (m_finished || m_reading)
            return;
        if (code == 0) {
            readOffThread(results.value(QStringLiteral("uri")).toString(),
                          PortalCapture::largestScreenshot());
        } else if (code == 1) {
            finish(CaptureResult::notCaptured(CaptureResult::Kind::Cancelled,
                                              QStringLiteral("The screen capture was cancelled.")));
        } else {
            finish(failed("the desktop's screenshot portal could not take the screenshot."));
        }
    }

private:
    // An asynchronous call whose reply goes to then; a timeout means a slow portal, any other
    // error no portal.
    template <typename Then> void ask(const QDBusMessage &call, int timeoutMs, Then then)
    {
        auto *watcher = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(call, timeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, then](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    if (w->isError())
                        finish(timedOut(w->error()) ? slowPortal() : noPortal());
                    else
                        then(w->reply());
                });
    }

    void askActivatable()
    {
        ask(busCall(QStringLiteral("ListActivatableNames"), {}), kLookupTimeoutMs,
            [this](const QDBusMessage &reply) {
                if (reply.arguments().value(0).toStringList().contains(kService))
                    askVersion();
                else
                    finish(noPortal());
            });
    }

    void askVersion()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get << kScreenshot << QStringLiteral("version");
        ask(get, kVersionTimeoutMs, [this](const QDBusMessage &) {
            *m_portalFound = true;
            callScreenshot();
        });
    }

    void callScreenshot()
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
                    // The request now lives in the portal that answered, under its own unique
                    // name: that is where a Close goes, and only there.
                    m_owner = reply.reply().service();
                    // Portals older than the handle_token convention answer elsewhere.
                    const QString handle = reply.value().path();
                    if (handle != m_handle && !handle.isEmpty())
                        listen(handle);
                });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_reading) {
                finish(unreadable());
                return;
            }
            closeRequest();
            finish(failed("the desktop's screenshot portal did not answer in time."));
        });
        m_timer.start(PortalCapture::responseTimeout());
    }

    // The file may be anything the portal named, on any file system: it is read on a thread of
    // its own while the timeout keeps running, and a read that never ends is simply abandoned.
    void readOffThread(const QString &uri, QSize largest)
    {
        m_reading = true;
        auto promise = std::make_shared<QPromise<CaptureResult>>();
        auto *watcher = new QFutureWatcher<CaptureResult>(this);
        connect(watcher, &QFutureWatcher<CaptureResult>::finished, this, [this, watcher] {
            watcher->deleteLater();
            if (watcher->future().resultCount() > 0)
                finish(watcher->future().result());
            else
                finish(unreadable());
        });
        watcher->setFuture(promise->future());
        promise->start();
        std::thread([promise, uri, largest] {
            promise->addResult(PortalCapture::readScreenshot(uri, largest));
            promise->finish();
        }).detach();
    }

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
        // Only a request the portal confirmed, sent to the unique name that confirmed it and
        // never starting a service: a portal that has gone since leaves nothing to close, and
        // the portal's public name might start a new one.
        if (m_handle.isEmpty() || m_owner.isEmpty())
            return;
        QDBusMessage close =
            QDBusMessage::createMethodCall(m_owner, m_handle, kRequest, QStringLiteral("Close"));
        close.setAutoStartService(false);
        QDBusConnection::sessionBus().asyncCall(close);
    }

    void finish(const CaptureResult &result)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        stopListening();
        // Only a capture that worked vouches for the portal; after any failure the next capture
        // looks again, so a portal that appears (or recovers) later is found.
        if (result.kind != CaptureResult::Kind::Captured &&
            result.kind != CaptureResult::Kind::Cancelled)
            *m_portalFound = false;
        deleteLater();
        m_done(result);
    }

    CaptureDone m_done;
    std::shared_ptr<bool> m_portalFound;
    QString m_handle;
    QString m_owner;
    QTimer m_timer;
    bool m_reading = false;
    bool m_finished = false;
};

void PortalCapture::capture(QObject *context, CaptureDone done)
{
    // Owned by the context (or, without one, by itself until it has answered).
    auto *request = new PortalRequest(context, std::move(done), m_portalFound);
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

QSize PortalCapture::largestScreenshot()
{
    QRect extent;
    qreal scale = 1;
    for (const QScreen *screen : QGuiApplication::screens()) {
        extent |= screen->geometry();
        scale = std::max(scale, screen->devicePixelRatio());
    }
    if (extent.isEmpty())
        return {kLargestSide, kLargestSide};
    // A Wayland client knows each monitor's scale; an X client under a Wayland desktop sees the
    // logical layout only, and the compositor's scale (up to 4 on any desktop of today) stays
    // hidden from it.
    const qreal margin = QGuiApplication::platformName() == QLatin1String("wayland") ? 1.25 : 4;
    const auto side = [scale, margin](int logical) {
        return std::min(kLargestSide, int(std::ceil(logical * scale * margin)) + 64);
    };
    return {side(extent.width()), side(extent.height())};
}

CaptureResult PortalCapture::readScreenshot(const QString &uri, QSize largest)
{
    const QUrl url(uri);
    if (!url.isLocalFile())
        return failed("the desktop's screenshot portal gave no image file.");
    const int fd = openRegularFile(url.toLocalFile());
    if (fd < 0)
        return unreadable();
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable();
    }
    QImageReader reader(&file);
    largest = largest.boundedTo({kLargestSide, kLargestSide});
    // The largest accepted image at four bytes a pixel, and no more: a picture bigger than the
    // monitors it claims to show is never decoded.
    reader.setAllocationLimit(int(qint64(largest.width()) * largest.height() * 4 / (1024 * 1024)) +
                              1);
    const QSize announced = reader.size();
    if (announced.width() > largest.width() || announced.height() > largest.height())
        return failed("the screenshot is larger than the screens Prismal can show.");
    const QImage image = reader.read();
    if (image.isNull())
        return unreadable();
    if (image.width() > largest.width() || image.height() > largest.height())
        return failed("the screenshot is larger than the screens Prismal can show.");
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
