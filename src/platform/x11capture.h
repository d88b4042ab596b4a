// SPDX-License-Identifier: MIT
#pragma once

#include "capture.h"

namespace prismal::platform {

// Captures the active window of an X11 desktop by grabbing its pixels from the screen. No key
// event is synthesised: a fake Print key would start the desktop's own screenshot tool.
class X11Capture : public WindowCapture
{
public:
    // Whether the application runs on xcb with a live connection to the X server.
    static bool isAvailable();

protected:
    CaptureResult captureNow() override;
    // The root window: every monitor, in the server's own pixels.
    CaptureResult captureDesktopNow() override;
};

} // namespace prismal::platform
