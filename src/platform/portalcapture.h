// SPDX-License-Identifier: MIT
#pragma once

#include "capture.h"

#include <QSize>
#include <chrono>
#include <optional>

namespace prismal::platform {

// Captures through the desktop's screenshot portal (org.freedesktop.portal.Screenshot), the
// only way a Wayland desktop lets a program see the screen. The portal knows no "active
// window": the image is the whole screen. Nothing is asked of the session bus before the first
// capture, so that start-up does not pay for it.
class PortalCapture : public WindowCapture
{
public:
    // The largest screenshot accepted, per side: anything larger is no screen of today and
    // would only cost memory.
    static constexpr int kLargestSide = 16384;

    void capture(QObject *context, CaptureDone done) override;
    // The portal's screenshot is the whole desktop already: one picture of every monitor's
    // logical layout, at the largest scale factor among them.
    void captureDesktop(QObject *context, CaptureDone done) override;

    // Reads the screenshot the portal answered with, once. A missing file, one that is not an
    // image, or one larger than kLargestSide on a side gives a Failed result.
    static CaptureResult readScreenshot(const QString &uri);

    // How long the portal may take to answer a call: about ten seconds, unless a test changed it.
    static std::chrono::milliseconds responseTimeout();
    static void setResponseTimeoutForTesting(std::chrono::milliseconds timeout);

private:
    // Whether the portal can be used: nothing when it can, otherwise why not. Asked once.
    std::optional<CaptureResult> unavailability();

    bool m_checked = false;
    std::optional<CaptureResult> m_unavailable;
};

} // namespace prismal::platform
