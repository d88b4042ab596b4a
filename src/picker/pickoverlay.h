// SPDX-License-Identifier: MIT
#pragma once

#include "capture.h"
#include "packedcolour.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <future>
#include <optional>
#include <vector>

class QScreen;
class QWidget;

namespace prismal {

class OverlayScreen;

// Pick anywhere: the whole desktop captured once and shown frozen, one full-screen window per
// monitor, with a loupe on the pixel under the pointer. The pointer and the arrow keys move the
// read point (Shift+arrow ten device pixels); a click, Enter or Space picks; Escape or a right
// click cancels.
//
// Exactly one of picked, cancelled or failed is emitted per start. Our own windows are hidden
// before the capture (and it waits until they are really off the screen); they are shown again
// as the overlay closes, before the signal.
class PickOverlay : public QObject
{
    Q_OBJECT
public:
    explicit PickOverlay(QObject *parent = nullptr);
    ~PickOverlay() override;

    // The line shown at the top of the monitor under the pointer.
    static QString hintText();

    // Hides our windows, captures the desktop through the platform's backend and opens.
    void start();
    // Opens on a capture already taken (the second half of start).
    void showCapture(const platform::CaptureResult &result);

    bool isOpen() const { return m_open; }
    // The monitors' windows, in the order of the toolkit's screens.
    QList<OverlayScreen *> screens() const;
    OverlayScreen *activeScreen() const;
    // The colour at the read point; nothing while closed.
    std::optional<PackedColour> readColour() const;

signals:
    // The colour about to be picked, while the overlay still has the keyboard focus (a
    // Wayland desktop takes the clipboard only from a program that has it).
    void picking(PackedColour colour);
    void picked(PackedColour colour);
    void cancelled();
    void failed(const QString &message);

private:
    void setActive(OverlayScreen *screen, QPoint device);
    void stepBy(QPoint delta);
    void pick();
    void cancel();
    void fail(const QString &message);
    void monitorGone(QScreen *monitor);
    // Closes one monitor's part; with none left, the pick is cancelled.
    void screenGone(OverlayScreen *screen);
    // Closes every window and shows ours again.
    void close();

    QList<QPointer<OverlayScreen>> m_screens;
    QPointer<OverlayScreen> m_active;
    QList<QPointer<QWidget>> m_hidden;
    bool m_open = false;
    bool m_starting = false;
    // The font lookup started with the capture (see start).
    std::future<void> m_fontLookup;
};

} // namespace prismal
