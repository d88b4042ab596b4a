// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

// The system clipboard. Failures are silent: nothing here reports or throws.
namespace prismal::platform {

// Removes every format.
void clearClipboard();
// Places plain text, exactly as given (no line break added), replacing what was there.
void placeClipboardText(const QString &text);
// The plain text the clipboard holds, or an empty text when it holds none.
QString clipboardText();
// The image the clipboard holds, or a null image when it holds none.
QImage clipboardImage();
// Places the image, replacing what was there; a null image changes nothing.
void placeClipboardImage(const QImage &image);

} // namespace prismal::platform
