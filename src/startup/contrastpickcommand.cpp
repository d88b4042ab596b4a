// SPDX-License-Identifier: MIT
#include "contrastpickcommand.h"

#include "artwork.h"
#include "contrastcommand.h"
#include "familylook.h"
#include "guientry.h"
#include "historystore.h"
#include "loupe.h"
#include "pickoutput.h"
#include "pickoverlay.h"
#include "qtcolour.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace prismal::startup {

int pickContrast(int argc, char **argv, int flags)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(appIcon());
    forms::installFamilyLook(app);
    QApplication::setQuitOnLastWindowClosed(false);

    int exitCode = cli::kExitPickCancelled;
    std::vector<PackedColour> picked;
    PickOverlay overlay;
    QObject::connect(&overlay, &PickOverlay::picked, &app, [&](PackedColour colour) {
        picked.push_back(colour);
        if (picked.size() < 2) {
            // The second overlay once the first has gone from the screen.
            QTimer::singleShot(0, &overlay, &PickOverlay::start);
            return;
        }
        HistoryStore history;
        for (const PackedColour c : picked)
            history.record(c, ColourSource::PickAnywhere);
        history.flush();
        cli::ContrastRequest request{Loupe::hexText(toQColor(picked[0])),
                                     Loupe::hexText(toQColor(picked[1])), (flags & kPickJson) != 0,
                                     (flags & kPickSuggest) != 0, std::nullopt};
        if (const int level = (flags >> kPickLevelShift) - 1; level >= 0)
            request.level = cli::contrastLevelName(level);
        const cli::CommandOutput out = cli::runContrast(request);
        std::fputs(out.messages.c_str(), stderr);
        exitCode = out.exitCode;
        if (std::fwrite(out.out.data(), 1, out.out.size(), stdout) != out.out.size() ||
            std::fflush(stdout) != 0) {
            std::fputs("prismal: the output could not be written\n", stderr);
            exitCode = 1;
        }
        QApplication::quit();
    });
    QObject::connect(&overlay, &PickOverlay::cancelled, &app, [&] {
        exitCode = cli::kExitPickCancelled;
        QApplication::quit();
    });
    QObject::connect(&overlay, &PickOverlay::failed, &app, [&](const QString &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        exitCode = cli::kExitNoCapture;
        QApplication::quit();
    });
    QTimer::singleShot(0, &overlay, &PickOverlay::start);
    QApplication::exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}

} // namespace prismal::startup
