// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace prismal::platform {

// Puts an image of the active window on the clipboard. One backend per windowing system: X11
// grabs the window itself; a desktop that only lets a portal take screenshots (Wayland) gets a
// backend of its own behind the same call.
class WindowCapture
{
public:
    WindowCapture() = default;
    WindowCapture(const WindowCapture &) = delete;
    WindowCapture &operator=(const WindowCapture &) = delete;
    virtual ~WindowCapture();

    // Captures the active window (another program's: ours are all hidden during a capture) into
    // the clipboard as an image, replacing what was there. Returns false and leaves the
    // clipboard unchanged when there is no active window or the grab is empty.
    virtual bool captureActiveWindow() = 0;
};

// The process's backend: X11 when the application runs on xcb, otherwise one that captures
// nothing. Chosen on first use once the QGuiApplication exists.
WindowCapture &windowCapture();

// Replaces the process's backend; nullptr goes back to choosing it by the platform.
void setWindowCaptureForTesting(std::unique_ptr<WindowCapture> backend);

} // namespace prismal::platform
