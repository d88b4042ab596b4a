// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace prismal::platform {

// What a capture came to. Only Captured carries an image; every other outcome carries a plain
// sentence for the user saying what happened (and, where it helps, what to install).
struct CaptureResult
{
    enum class Kind
    {
        Captured,
        Cancelled,   // the user said no (a portal's dialog)
        Failed,      // the backend tried and got nothing usable
        Unavailable, // nothing here can capture the screen
    };

    // How a capture of the whole desktop covers the monitors. DevicePixels: the image is the
    // desktop in device pixels from its top-left corner (the X11 root window). ScaledLayout: the
    // image is the bounding box of every monitor's logical geometry, scaled as a whole to the
    // image's size (a portal's one picture of a layout of mixed scale factors).
    enum class Covers
    {
        DevicePixels,
        ScaledLayout,
    };

    Kind kind = Kind::Unavailable;
    QImage image;
    QString message;
    Covers covers = Covers::DevicePixels;

    static CaptureResult captured(QImage image);
    static CaptureResult notCaptured(Kind kind, QString message);
};

using CaptureDone = std::function<void(const CaptureResult &)>;

// Takes an image of the active window. One backend per windowing system: X11 grabs the window
// itself; a desktop that only lets a portal take screenshots (Wayland, and X11 programs running
// on it) gets the whole screen from the portal.
class WindowCapture
{
public:
    WindowCapture() = default;
    WindowCapture(const WindowCapture &) = delete;
    WindowCapture &operator=(const WindowCapture &) = delete;
    virtual ~WindowCapture();

    // Starts a capture of the active window (another program's: ours are all hidden during a
    // capture). done is called exactly once: at once by a backend that can answer at once,
    // later from the event loop by one that must ask the desktop; never after context is gone.
    // The clipboard is not touched: the caller decides when to place the image.
    virtual void capture(QObject *context, CaptureDone done);

    // A capture answered at once, with its image placed on the clipboard, replacing what was
    // there. Returns false and leaves the clipboard unchanged when nothing was captured (and
    // always for a backend that can only answer later).
    bool captureActiveWindow();

    // Starts a capture of the whole desktop, every monitor, once; done is called exactly once,
    // as for capture(). Our own windows must be unmapped already.
    virtual void captureDesktop(QObject *context, CaptureDone done);

protected:
    // The capture of a backend that answers at once.
    virtual CaptureResult captureNow();
    // The desktop capture of a backend that answers at once.
    virtual CaptureResult captureDesktopNow();
};

// The process's backend, chosen on first use once the QGuiApplication exists: the desktop's
// screenshot portal under Wayland (Xwayland included: its grabs come back black), the X11 grab
// on a plain X server, otherwise one that captures nothing. Choosing asks no service: the
// portal is looked up at its first capture.
WindowCapture &windowCapture();

// Replaces the process's backend; nullptr goes back to choosing it by the platform.
void setWindowCaptureForTesting(std::unique_ptr<WindowCapture> backend);

// Which backend a platform gets: "portal", "x11" or "none". waylandSession: WAYLAND_DISPLAY is
// set or XDG_SESSION_TYPE is wayland.
QString captureBackendFor(const QString &platformName, bool waylandSession);

} // namespace prismal::platform
