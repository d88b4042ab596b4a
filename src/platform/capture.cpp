// SPDX-License-Identifier: MIT
#include "capture.h"

#include "clipboard.h"
#include "dummycapture.h"
#include "kwincapture.h"
#include "portalcapture.h"

#ifdef PRISMAL_PLATFORM_X11
#include "x11capture.h"
#endif

#include <QGuiApplication>
#include <utility>

namespace prismal::platform {

namespace {

std::unique_ptr<WindowCapture> &installed()
{
    static std::unique_ptr<WindowCapture> backend;
    return backend;
}

bool waylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE")
                   .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<WindowCapture> backendForPlatform()
{
    const QString kind = captureBackendFor(QGuiApplication::platformName(), waylandSession());
    if (kind == QLatin1String("portal")) {
        // On KDE Plasma the desktop goes through KWin's own interface where it is offered.
        if (KWinCapture::onPlasma())
            return std::make_unique<KWinCapture>(std::make_unique<PortalCapture>());
        return std::make_unique<PortalCapture>();
    }
#ifdef PRISMAL_PLATFORM_X11
    if (kind == QLatin1String("x11") && X11Capture::isAvailable())
        return std::make_unique<X11Capture>();
#endif
    // A dummy without an image: every capture says that nothing can be captured here.
    return std::make_unique<DummyCapture>();
}

} // namespace

CaptureResult CaptureResult::captured(QImage image)
{
    CaptureResult result;
    result.kind = Kind::Captured;
    result.image = std::move(image);
    return result;
}

CaptureResult CaptureResult::notCaptured(Kind kind, QString message)
{
    CaptureResult result;
    result.kind = kind;
    result.message = std::move(message);
    return result;
}

WindowCapture::~WindowCapture() = default;

// By value as the overrides take it, which keep the callback until their answer comes.
void WindowCapture::capture(QObject *context,
                            CaptureDone done) // NOLINT(performance-unnecessary-value-param)
{
    (void)context; // answered before it could go
    done(captureNow());
}

bool WindowCapture::captureActiveWindow()
{
    const CaptureResult result = captureNow();
    if (result.kind != CaptureResult::Kind::Captured || result.image.isNull())
        return false;
    placeClipboardImage(result.image);
    return true;
}

// By value as the overrides take it, which keep the callback until their answer comes.
void WindowCapture::captureDesktop(QObject *context,
                                   CaptureDone done) // NOLINT(performance-unnecessary-value-param)
{
    (void)context;
    done(captureDesktopNow());
}

CaptureResult WindowCapture::captureDesktopNow()
{
    return WindowCapture::captureNow();
}

CaptureResult WindowCapture::captureNow()
{
    return CaptureResult::notCaptured(
        CaptureResult::Kind::Unavailable,
        QStringLiteral("The screen cannot be captured on this desktop."));
}

WindowCapture &windowCapture()
{
    std::unique_ptr<WindowCapture> &backend = installed();
    if (!backend) {
        // Before the application exists the platform is unknown: answer with a backend that
        // captures nothing, and decide for good once there is one.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            static DummyCapture beforeApplication;
            return beforeApplication;
        }
        backend = backendForPlatform();
    }
    return *backend;
}

void setWindowCaptureForTesting(std::unique_ptr<WindowCapture> backend)
{
    installed() = std::move(backend);
}

QString captureBackendFor(const QString &platformName, bool waylandSession)
{
    if (platformName == QLatin1String("wayland") ||
        platformName.startsWith(QLatin1String("wayland-")))
        return QStringLiteral("portal");
    if (platformName == QLatin1String("xcb"))
        return waylandSession ? QStringLiteral("portal") : QStringLiteral("x11");
    return QStringLiteral("none");
}

} // namespace prismal::platform
