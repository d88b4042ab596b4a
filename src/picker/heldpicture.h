// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <vector>

namespace prismal {

// The frozen picture of one monitor, held once. It starts as the capture (which the monitors
// of one picture share); once a window's backing store holds all of it, painted one pixel to
// each of the store's own, the capture is let go and the store is the picture, with the few
// pixels that marks drawn into the store cover kept aside until they go back. A full-screen
// window's store is already a copy of the monitor: two would double what a pick of several
// large monitors holds.
//
// Positions are device pixels of the monitor, from its top-left corner. The store is handed in
// by whoever owns it, as the image it paints into, and only where it can hold the picture
// (canHold()); null otherwise.
class HeldPicture
{
public:
    // source shows the monitor from origin on, one pixel to each of the monitor's device
    // pixels (device of them across and down); pixels beyond the source read as black.
    HeldPicture(QImage source, QPoint origin, QSize device);

    QSize deviceSize() const { return m_device; }
    // Whether the capture has been let go and the store alone holds the picture.
    bool inStore() const { return m_source.isNull(); }
    // The capture and where the monitor starts in it, while it holds the picture.
    const QImage &capture() const { return m_source; }
    QPoint origin() const { return m_origin; }

    // Plain 32-bit pixels, so that what is read back is what was painted, bit for bit, and room
    // for every device pixel of the monitor.
    bool canHold(const QImage &store) const;

    // The colour shown at a device pixel (black beyond the monitor or the capture).
    QRgb colourAt(QPoint device, const QImage *store) const;
    // A part of the picture, from wherever it is held now (black beyond it); every mark left
    // out.
    QImage pictureOf(const QRect &device, const QImage *store) const;

    // Marks are about to be drawn into the store over these device pixels: what they cover is
    // kept aside, taken from the picture, not the store, so that it holds the picture whatever
    // part of the window the repaint covers.
    void keepAside(const QRegion &marks, const QImage *store);
    // What was kept aside goes back into the store, where the marks were.
    void putBack(QImage &store);
    // The pixels kept aside are no more the picture's (the store was made anew).
    void forgetKept() { m_under.clear(); }

    // The store holds the whole picture now: the capture goes.
    void handOver(const QImage &store);
    // Whether the store is still the one that took the picture over (not made anew since).
    bool storeIsTheHolder(const QImage &store) const { return store.size() == m_storeSize; }
    // The store is about to be made anew: the picture goes back into an image of its own.
    // False when it was already lost (the store is not the one that held it).
    bool takeBack(const QImage *store);

private:
    // Pixels kept aside from the picture: the ones a mark covers in the store.
    struct Patch
    {
        QRect device;
        QImage pixels;
    };

    // The capture (shared by the monitors that one picture shows), until the store holds it.
    QImage m_source;
    QPoint m_origin;
    QSize m_device;
    // While the store holds the picture: the pixels under the marks drawn into it, and the
    // store's size in device pixels when it took the picture over.
    std::vector<Patch> m_under;
    QSize m_storeSize;
};

} // namespace prismal
