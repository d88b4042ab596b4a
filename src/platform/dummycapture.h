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
    // How often captureActiveWindow() was called, whether or not it placed anything.
    int captures() const;

    // Places the image on the clipboard, replacing what was there; with a null image it changes
    // nothing and returns false.
    bool captureActiveWindow() override;

private:
    QImage m_image;
    int m_captures = 0;
};

} // namespace prismal::platform
