// SPDX-License-Identifier: MIT
#pragma once

#include "capture.h"
#include "packedcolour.h"
#include "sampleaverage.h"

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
// click cancels. [ and ] (or the wheel with Ctrl) pick the mean of a larger or smaller square
// around the read point, M switches between the means, and a rectangle dragged with the left
// button picks its mean on release. Shift with a click, Enter or Space adds the colour to those
// taken so far and stays open; Backspace takes the last one back. E ends the pick with the
// picture of the monitor (or of the rectangle being dragged) for its palette.
//
// Exactly one of picked, screenTaken, cancelled or failed is emitted per start. Our own windows are
// hidden before the capture (and it waits until they are really off the screen); they are shown
// again as the overlay closes, before the signal.
class PickOverlay : public QObject
{
    Q_OBJECT
public:
    explicit PickOverlay(QObject *parent = nullptr);
    ~PickOverlay() override;

    // The line shown at the top of the monitor under the pointer, while a pick reads one pixel.
    static QString hintText();
    // The line while it averages count pixels: a square of side pixels (0: a dragged rectangle
    // of the given size), and what has been taken so far.
    static QString sampleHint(QSize area, int count, SampleMean mean, std::size_t taken);

    // Hides our windows, captures the desktop through the platform's backend and opens.
    void start();
    // Opens on a capture already taken (the second half of start).
    void showCapture(const platform::CaptureResult &result);

    bool isOpen() const { return m_open; }
    // The monitors' windows, in the order of the toolkit's screens.
    QList<OverlayScreen *> screens() const;
    OverlayScreen *activeScreen() const;
    // The colour a pick takes now (the read pixel's, or the sample's mean); nothing while closed.
    std::optional<PackedColour> readColour() const;

    int sampleSide() const { return m_sampleSide; }
    SampleMean sampleMean() const { return m_mean; }
    // The colours added so far in a pick of several, in order.
    const std::vector<PackedColour> &taken() const { return m_taken; }

signals:
    // The colour about to be picked, while the overlay still has the keyboard focus (a
    // Wayland desktop takes the clipboard only from a program that has it); taken() holds
    // every colour of the pick by then.
    void picking(PackedColour colour);
    void picked(PackedColour colour);
    // Every colour of a pick, in the order taken, the last one included; just before picked.
    void pickedAll(const std::vector<PackedColour> &colours);
    // The strip's "Save as Palette…" (or Ctrl+S) ended the pick: the colours taken are to be
    // stored as a palette. Just after pickedAll, before picked.
    void paletteRequested(const std::vector<PackedColour> &colours);
    // E: the picture of the monitor or of the dragged rectangle, as shown, the marks left out.
    void screenTaken(const QImage &picture);
    void cancelled();
    void failed(const QString &message);

private:
    void setActive(OverlayScreen *screen, QPoint device);
    void stepBy(QPoint delta);
    // The colour a pick takes now and its pixel, in words ("#0AC805, x 12, y 40").
    QString readPointStatus() const;
    void pick(bool more);
    // Ends the pick with what has been taken, for a palette.
    void saveTaken();
    void takeScreen();
    void finish(PackedColour last, bool palette);
    void stepSample(int steps);
    void toggleMean();
    void removeLast();
    // The hint, the strip and the sample of every monitor after a change; said is spoken.
    void refresh(const QString &said = QString());
    void cancel();
    void fail(const QString &message);
    void monitorGone(QScreen *monitor);
    // Closes one monitor's part; with none left, the pick is cancelled.
    void screenGone(OverlayScreen *screen);
    // Closes every window and shows ours again.
    void close();

    QList<QPointer<OverlayScreen>> m_screens;
    QPointer<OverlayScreen> m_active;
    // Our windows hidden for the capture, each with the control that had its focus.
    struct HiddenWindow
    {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };
    QList<HiddenWindow> m_hidden;
    bool m_open = false;
    bool m_starting = false;
    int m_sampleSide = 1;
    SampleMean m_mean = SampleMean::LinearLight;
    std::vector<PackedColour> m_taken;
    // The font lookup started with the capture (see start).
    std::future<void> m_fontLookup;
};

} // namespace prismal
