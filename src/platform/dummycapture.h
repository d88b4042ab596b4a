// SPDX-License-Identifier: MIT
#pragma once

#include "capture.h"

#include <QImage>

namespace prismal::platform {

// A capture backend that "captures" a fixed image: for tests, and, without an image, for
// platforms where nothing can be captured.
class DummyCapture : public WindowCapture
{
public:
    explicit DummyCapture(QImage image = {});

    void setImage(QImage image);
    // How often a capture was asked for, whether or not it yielded anything.
    int captures() const;
    // How a desktop capture's image covers the monitors (device pixels unless set).
    void setCovers(CaptureResult::Covers covers) { m_covers = covers; }

protected:
    // The image, or with a null image: nothing can be captured here.
    CaptureResult captureNow() override;
    // The same image, as the whole desktop.
    CaptureResult captureDesktopNow() override;

private:
    QImage m_image;
    int m_captures = 0;
    CaptureResult::Covers m_covers = CaptureResult::Covers::DevicePixels;
};

} // namespace prismal::platform
