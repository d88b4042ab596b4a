// SPDX-License-Identifier: MIT
#include "messagetext.h"

namespace prismal::cli {

QString cleanForMessage(const QString &text, qsizetype longest)
{
    QString clean;
    qsizetype shown = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (shown == longest) {
            clean += QChar(0x2026);
            break;
        }
        const QChar c = text.at(i);
        // A pair of surrogates is one character: cut before it or after it, never inside.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean += c;
            clean += text.at(++i);
        } else {
            const bool control = c.category() == QChar::Other_Control ||
                                 c.category() == QChar::Separator_Line ||
                                 c.category() == QChar::Separator_Paragraph || c.isSurrogate();
            clean += control ? QLatin1Char('?') : c;
        }
        ++shown;
    }
    return clean;
}

} // namespace prismal::cli
