// SPDX-License-Identifier: MIT
#pragma once

#include "capture.h"

#include <QSize>
#include <chrono>
#include <memory>

namespace prismal::platform {

// Captures through the desktop's screenshot portal (org.freedesktop.portal.Screenshot), the
// only way a Wayland desktop lets a program see the screen. The portal knows no "active
// window": the image is the whole screen. Nothing is asked of the session bus before the first
// capture, so that start-up does not pay for it, and nothing on the bus or on disk is waited for
// on the UI thread: a slow portal or a strange file must not freeze the windows.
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

    // Reads the screenshot the portal answered with, once; it may block, so captures call it off
    // the UI thread. Only a regular file is read: a missing file, a FIFO, a device, a folder, one
    // that is not an image, or one larger than `largest` (at most kLargestSide) on a side gives
    // a Failed result, and such a picture is never decoded.
    static CaptureResult readScreenshot(const QString &uri,
                                        QSize largest = {kLargestSide, kLargestSide});
    // The most a screenshot of today's monitors can measure: their layout at the largest scale
    // among them, with a margin. Read on the UI thread, where the screens are.
    static QSize largestScreenshot();

    // How long the portal may take to answer a call: about ten seconds, unless a test changed it.
    static std::chrono::milliseconds responseTimeout();
    static void setResponseTimeoutForTesting(std::chrono::milliseconds timeout);

private:
    // Set once a portal has answered, so that later captures skip the look-up; cleared by a
    // capture that fails, so that the next one looks again. Shared with running requests,
    // which may outlive the backend.
    std::shared_ptr<bool> m_portalFound = std::make_shared<bool>(false);
};

} // namespace prismal::platform
