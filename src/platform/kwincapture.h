// SPDX-License-Identifier: MIT
#pragma once

#include "capture.h"

#include <memory>

namespace prismal::platform {

// Captures the desktop through KWin's own screenshot interface (org.kde.KWin.ScreenShot2),
// which hands the pixels over a pipe: the screenshot portal on KDE Plasma writes a PNG file
// first, which takes seconds at 4K. KWin offers the interface only to a program whose desktop
// file names it (X-KDE-DBUS-Restricted-Interfaces); where it is not offered, refused, or gives
// nothing usable, the capture goes to the portal instead. The image is the whole workspace at
// its monitors' largest scale, as the portal's is. A window's capture always goes to the
// portal.
class KWinCapture : public WindowCapture
{
public:
    explicit KWinCapture(std::unique_ptr<WindowCapture> fallback);

    void capture(QObject *context, CaptureDone done) override;
    void captureDesktop(QObject *context, CaptureDone done) override;

    // Whether the desktop is KDE Plasma (XDG_CURRENT_DESKTOP), where KWin may offer it.
    static bool onPlasma();

private:
    std::unique_ptr<WindowCapture> m_fallback;
};

} // namespace prismal::platform
