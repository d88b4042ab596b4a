// SPDX-License-Identifier: MIT
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace prismal::platform {

namespace {

QClipboard *systemClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

void clearClipboard()
{
    if (QClipboard *c = systemClipboard())
        c->clear();
}

void placeClipboardText(const QString &text)
{
    if (QClipboard *c = systemClipboard()) {
        // Plain text alone: a fresh mime data object replaces every format held before.
        auto *data = new QMimeData;
        data->setText(text);
        c->setMimeData(data);
    }
}

QString clipboardText()
{
    const QClipboard *c = systemClipboard();
    return c ? c->text() : QString();
}

QImage clipboardImage()
{
    QClipboard *c = systemClipboard();
    if (!c)
        return {};
    const QMimeData *data = c->mimeData();
    if (!data || !data->hasImage())
        return {};
    return qvariant_cast<QImage>(data->imageData());
}

void placeClipboardImage(const QImage &image)
{
    // A null image would leave the clipboard announcing a picture it cannot give.
    if (image.isNull())
        return;
    if (QClipboard *c = systemClipboard())
        c->setImage(image);
}

} // namespace prismal::platform
