// SPDX-License-Identifier: MIT
#include "dummycapture.h"

#include "clipboard.h"

#include <utility>

namespace prismal::platform {

DummyCapture::DummyCapture(QImage image) : m_image(std::move(image)) {}

void DummyCapture::setImage(QImage image)
{
    m_image = std::move(image);
}

int DummyCapture::captures() const
{
    return m_captures;
}

bool DummyCapture::captureActiveWindow()
{
    ++m_captures;
    if (m_image.isNull())
        return false;
    placeClipboardImage(m_image);
    return true;
}

} // namespace prismal::platform
