// SPDX-License-Identifier: MIT
#include "kwincapture.h"

#include "portalcapture.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QVariantMap>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace prismal::platform {

namespace {

const QString kService = QStringLiteral("org.kde.KWin");
const QString kPath = QStringLiteral("/org/kde/KWin/ScreenShot2");
const QString kInterface = QStringLiteral("org.kde.KWin.ScreenShot2");
constexpr int kAnswerMs = 10000;

// What KWin said of the pixels it is about to write: their size, row length and format.
struct RawLayout
{
    int width = 0;
    int height = 0;
    qsizetype stride = 0;
    QImage::Format format = QImage::Format_Invalid;

    qsizetype bytes() const { return stride * height; }
};

std::optional<RawLayout> layoutOf(const QVariantMap &results)
{
    if (results.value(QStringLiteral("type")).toString() != QLatin1String("raw"))
        return std::nullopt;
    bool ok[4] = {};
    RawLayout layout;
    layout.width = static_cast<int>(results.value(QStringLiteral("width")).toUInt(&ok[0]));
    layout.height = static_cast<int>(results.value(QStringLiteral("height")).toUInt(&ok[1]));
    layout.stride = results.value(QStringLiteral("stride")).toUInt(&ok[2]);
    const uint format = results.value(QStringLiteral("format")).toUInt(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || layout.width <= 0 || layout.height <= 0 ||
        layout.width > PortalCapture::kLargestSide || layout.height > PortalCapture::kLargestSide)
        return std::nullopt;
    // Only the formats of a screen's pixels: four bytes each.
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        layout.format = static_cast<QImage::Format>(format);
        break;
    default:
        return std::nullopt;
    }
    if (layout.stride < qsizetype{layout.width} * 4 || layout.stride > qsizetype{layout.width} * 8)
        return std::nullopt;
    return layout;
}

// Reads exactly size bytes from the pipe, waiting at most kAnswerMs for each piece.
bool readAll(int fd, char *into, qsizetype size)
{
    qsizetype got = 0;
    while (got < size) {
        pollfd wait = {fd, POLLIN, 0};
        if (::poll(&wait, 1, kAnswerMs) <= 0)
            return false;
        const ssize_t piece = ::read(fd, into + got, static_cast<size_t>(size - got));
        if (piece < 0 && errno == EINTR)
            continue;
        if (piece <= 0)
            return false;
        got += piece;
    }
    return true;
}

// The pixels KWin writes into the pipe: straight into the image where its rows are as long as
// KWin's (33 MB at 4K, copied once less), else row by row from a buffer.
QImage readPixels(int fd, const RawLayout &layout)
{
    QImage image(layout.width, layout.height, layout.format);
    if (image.isNull())
        return {};
    if (image.bytesPerLine() == layout.stride)
        return readAll(fd, reinterpret_cast<char *>(image.bits()), layout.bytes()) ? image
                                                                                   : QImage();
    QByteArray data(layout.bytes(), Qt::Uninitialized);
    if (!readAll(fd, data.data(), data.size()))
        return {};
    for (int y = 0; y < layout.height; ++y)
        std::memcpy(image.scanLine(y), data.constData() + y * layout.stride,
                    static_cast<size_t>(image.bytesPerLine()));
    return image;
}

// One capture: the call, then the pixels read on a thread of their own. Anything short of an
// image hands the capture to the fallback.
class KWinRequest : public QObject
{
public:
    KWinRequest(QObject *context, CaptureDone done, WindowCapture &fallback)
        : QObject(context), m_context(context), m_done(std::move(done)), m_fallback(fallback)
    {}

    void start()
    {
        int fds[2] = {-1, -1};
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            fallBack();
            return;
        }
        m_read = fds[0];
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                           QStringLiteral("CaptureWorkspace"));
        // Never a KWin started for it: on another desktop there is none to ask.
        call.setAutoStartService(false);
        const QVariantMap options{{QStringLiteral("native-resolution"), true},
                                  {QStringLiteral("include-cursor"), false}};
        call << options << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
        ::close(fds[1]); // the message holds its own copy; KWin's copy closes the pipe
        auto *watcher = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(call, kAnswerMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            const QDBusPendingReply<QVariantMap> reply = *watcher;
            const std::optional<RawLayout> layout =
                reply.isError() ? std::nullopt : layoutOf(reply.value());
            if (!layout) {
                fallBack();
                return;
            }
            readOffThread(*layout);
        });
    }

private:
    void readOffThread(const RawLayout &layout)
    {
        auto promise = std::make_shared<QPromise<QImage>>();
        auto *watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
            watcher->deleteLater();
            const QImage image =
                watcher->future().resultCount() > 0 ? watcher->future().result() : QImage();
            if (image.isNull()) {
                fallBack();
                return;
            }
            CaptureResult result = CaptureResult::captured(image);
            result.covers = CaptureResult::Covers::ScaledLayout;
            finish(result);
        });
        watcher->setFuture(promise->future());
        promise->start();
        const int fd = std::exchange(m_read, -1);
        std::thread([promise, fd, layout] {
            promise->addResult(readPixels(fd, layout));
            ::close(fd);
            promise->finish();
        }).detach();
    }

    void fallBack()
    {
        closeRead();
        // The fallback answers the context itself, and this request is done with.
        QObject *context = m_context;
        CaptureDone done = std::move(m_done);
        deleteLater();
        m_fallback.captureDesktop(context, std::move(done));
    }

    void finish(const CaptureResult &result)
    {
        closeRead();
        deleteLater();
        m_done(result);
    }

    void closeRead()
    {
        if (m_read >= 0)
            ::close(std::exchange(m_read, -1));
    }

    QPointer<QObject> m_context;
    CaptureDone m_done;
    WindowCapture &m_fallback;
    int m_read = -1;
};

} // namespace

KWinCapture::KWinCapture(std::unique_ptr<WindowCapture> fallback) : m_fallback(std::move(fallback))
{}

void KWinCapture::capture(QObject *context, CaptureDone done)
{
    m_fallback->capture(context, std::move(done));
}

void KWinCapture::captureDesktop(QObject *context, CaptureDone done)
{
    auto *request = new KWinRequest(context, std::move(done), *m_fallback);
    request->start();
}

bool KWinCapture::onPlasma()
{
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
}

} // namespace prismal::platform
