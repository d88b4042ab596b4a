// SPDX-License-Identifier: MIT
// A session of the test's own (its history and palettes in a temporary folder, never the
// user's) with the main window over it, and the parts its extensions are handed.
#pragma once

#include "frmprismal.h"
#include "mainwindowpartsof.h"
#include "session.h"

#include <QTemporaryDir>

namespace prismal::test {

struct SessionWindow
{
    QTemporaryDir dir;
    Session session{HistoryFile(dir.filePath(QStringLiteral("history.json"))),
                    palette::PaletteStore(dir.filePath(QStringLiteral("palettes")))};
    FrmPrismal window{session.fields(), session.scheme()};

    MainWindowParts parts() { return mainWindowParts(window, session); }
};

} // namespace prismal::test
