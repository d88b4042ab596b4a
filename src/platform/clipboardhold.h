// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

class QObject;

namespace prismal::platform {

// Places the text on the clipboard and keeps serving it, as a clipboard tool that outlives
// its command does: then is called once another program has taken the clipboard over (at most
// a quarter of a second later), or at once when the text could not be placed at all. Returns
// whether the clipboard took the text.
bool holdClipboardText(const QString &text, QObject *context, std::function<void()> then);

} // namespace prismal::platform
