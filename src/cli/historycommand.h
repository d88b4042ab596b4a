// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

namespace prismal::cli {

// --history: the stored history, newest first, as one HEX colour a line or, with json, the
// document itself. Reads only: a file that does not parse is reported, not moved.
struct HistoryOutput
{
    bool ok = true;
    std::string text; // what goes to stdout
    QString error;    // what goes to stderr when not ok
};
HistoryOutput historyOutput(const QString &path, bool json);

} // namespace prismal::cli
