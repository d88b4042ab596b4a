// SPDX-License-Identifier: MIT
#include "historycommand.h"

#include "hextext.h"
#include "historyfile.h"

#include <QFile>

namespace prismal::cli {

HistoryOutput historyOutput(const QString &path, bool json)
{
    HistoryOutput out;
    QFile file(path);
    History history(History::kMaxCapacity);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            return {false, {}, QStringLiteral("%1: %2").arg(path, file.errorString())};
        }
        QString why;
        auto read =
            HistoryFile::fromJson(file.read(16 * 1024 * 1024 + 1), History::kMaxCapacity, &why);
        if (!read)
            return {false, {}, QStringLiteral("%1 does not parse: %2").arg(path, why)};
        history = std::move(*read);
    }
    if (json) {
        out.text = HistoryFile::toJson(history).toStdString();
        return out;
    }
    for (const HistoryEntry &entry : history.entries()) {
        out.text += colour::hexText(SplitColour(entry.colour)) + '\n';
    }
    return out;
}

} // namespace prismal::cli
