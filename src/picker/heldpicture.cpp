// SPDX-License-Identifier: MIT
#include "heldpicture.h"

#include <cstring>
#include <utility>

namespace prismal {

namespace {

constexpr QRgb kOutside = 0xff000000u;

// Copies a rectangle of 32-bit pixels from one image into another at a point, row by row.
void copyPixels(const QImage &from, const QRect &rect, QImage &to, QPoint at)
{
    const auto offset = [](int x) { return static_cast<std::size_t>(x) * sizeof(QRgb); };
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(to.scanLine(at.y() + y) + offset(at.x()),
                    from.constScanLine(rect.top() + y) + offset(rect.left()), offset(rect.width()));
}

} // namespace

HeldPicture::HeldPicture(QImage source, QPoint origin, QSize device)
    : m_source(std::move(source).convertToFormat(QImage::Format_RGB32)), m_origin(origin),
      m_device(device)
{}

bool HeldPicture::canHold(const QImage &store) const
{
    const QImage::Format format = store.format();
    const bool whole = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                       format == QImage::Format_ARGB32_Premultiplied;
    return whole && store.width() >= m_device.width() && store.height() >= m_device.height();
}

QRgb HeldPicture::colourAt(QPoint device, const QImage *store) const
{
    if (!QRect(QPoint(), m_device).contains(device))
        return kOutside;
    if (!m_source.isNull()) {
        const QPoint pixel = m_origin + device;
        return m_source.rect().contains(pixel) ? m_source.pixel(pixel) : kOutside;
    }
    for (const Patch &patch : m_under)
        if (patch.device.contains(device))
            return patch.pixels.pixel(device - patch.device.topLeft());
    return store && store->rect().contains(device) ? store->pixel(device) | 0xff000000u : kOutside;
}

QImage HeldPicture::pictureOf(const QRect &device, const QImage *store) const
{
    QImage part(device.size(), QImage::Format_RGB32);
    part.fill(kOutside);
    const QRect monitor(QPoint(), m_device);
    if (!m_source.isNull()) {
        const QRect shown =
            device.intersected(monitor.intersected(m_source.rect().translated(-m_origin)));
        if (!shown.isEmpty())
            copyPixels(m_source, shown.translated(m_origin), part,
                       shown.topLeft() - device.topLeft());
        return part;
    }
    if (store) {
        const QRect shown = device.intersected(monitor.intersected(store->rect()));
        if (!shown.isEmpty())
            copyPixels(*store, shown, part, shown.topLeft() - device.topLeft());
    }
    for (const Patch &patch : m_under) {
        const QRect shown = device.intersected(patch.device);
        if (!shown.isEmpty())
            copyPixels(patch.pixels, shown.translated(-patch.device.topLeft()), part,
                       shown.topLeft() - device.topLeft());
    }
    return part;
}

void HeldPicture::keepAside(const QRegion &marks, const QImage *store)
{
    std::vector<Patch> under;
    for (const QRect &mark : marks)
        under.push_back({mark, pictureOf(mark, store)});
    m_under = std::move(under);
}

void HeldPicture::putBack(QImage &store)
{
    for (const Patch &patch : m_under)
        copyPixels(patch.pixels, patch.pixels.rect(), store, patch.device.topLeft());
    m_under.clear();
}

void HeldPicture::handOver(const QImage &store)
{
    m_source = QImage();
    m_origin = QPoint();
    m_storeSize = store.size();
}

bool HeldPicture::takeBack(const QImage *store)
{
    if (!store || !storeIsTheHolder(*store)) {
        m_under.clear();
        return false;
    }
    QImage picture = pictureOf(QRect(QPoint(), m_device), store);
    m_under.clear();
    m_source = std::move(picture);
    m_origin = QPoint();
    return true;
}

} // namespace prismal
