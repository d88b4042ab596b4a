// SPDX-License-Identifier: MIT
#include "dummycapture.h"

#include <utility>

namespace prismal::platform {

// Hands out a preset image through the hooks for immediate captures, and falls back to the base
// class's answer while that image is null.
DummyCapture::DummyCapture(QImage image) : m_image(std::move(image)) {}

void DummyCapture::setImage(QImage image)
{
    m_image = std::move(image);
}

int DummyCapture::captures() const
{
    return m_captures;
}

CaptureResult DummyCapture::captureNow()
{
    ++m_captures;
    if (m_image.isNull())
        return WindowCapture::captureNow();
    return CaptureResult::captured(m_image);
}

CaptureResult DummyCapture::captureDesktopNow()
{
    // Going through captureNow() counts a desktop capture as well, once.
    CaptureResult result = captureNow();
    result.covers = m_covers;
    return result;
}

} // namespace prismal::platform
