// SPDX-License-Identifier: MIT
#include "historycommand.h"

#include "hextext.h"
#include "historyfile.h"

#include <QFile>
#include <QFileInfo>
#include <boundedfile.h>

namespace prismal::cli {

HistoryOutput historyOutput(const QString &path, bool json)
{
    HistoryOutput out;
    History history(History::kMaxCapacity);
    // Read as the windows read it: a FIFO or a device in its place is refused, never waited on.
    const files::ReadResult file =
        path.isEmpty()
            ? files::ReadResult{files::ReadStatus::Missing, {}, {}}
            : files::readBounded(QFile::encodeName(path).toStdString(),
                                 std::size_t{16} * 1024 * 1024,
                                 QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
    if (file.status != files::ReadStatus::Missing) {
        if (file.status != files::ReadStatus::Ok)
            return {
                false, {}, QStringLiteral("%1: %2").arg(path, QString::fromStdString(file.error))};
        QString why;
        auto read = HistoryFile::fromJson(QByteArray::fromStdString(file.bytes),
                                          History::kMaxCapacity, &why);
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
