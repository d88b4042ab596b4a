// SPDX-License-Identifier: MIT
// The pick from the command line: the overlay alone, without the splash or the main window;
// the picked colour printed as --convert prints it. With --copy its HEX summary also goes on
// the clipboard, and the process stays behind the command to serve it.
#include "artwork.h"
#include "clipboardhold.h"
#include "contrastpickcommand.h"
#include "detachedrun.h"
#include "guientry.h"
#include "historystore.h"
#include "loupe.h"
#include "notification.h"
#include "pickoutput.h"
#include "pickoverlay.h"
#include "qtcolour.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <utility>

using prismal::startup::DetachedRun;

extern "C" int prismal_gui_pick(int argc, char **argv, int flags)
{
    if ((flags & kPickContrast) != 0)
        return prismal::startup::pickContrast(argc, argv, flags);
    const bool copy = (flags & kPickCopy) != 0;
    // Before the toolkit starts any thread: the command's own process waits here for the
    // outcome, and the other process runs the pick.
    if (copy) {
        if (const std::optional<int> exitCode = DetachedRun::split())
            return *exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setWindowIcon(prismal::startup::appIcon());
    // The overlay's windows come and go; only the pick's outcome ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    int exitCode = prismal::cli::kExitPickCancelled;
    bool onClipboard = false;
    const auto end = [&exitCode](int code) {
        exitCode = code;
        DetachedRun::finished(code);
        QApplication::quit();
    };

    prismal::PickOverlay overlay;
    QObject::connect(&overlay, &prismal::PickOverlay::picking, &app,
                     [&](prismal::PackedColour colour) {
                         if (!copy)
                             return;
                         // Placed while the overlay still has the focus; held until another
                         // program takes the clipboard over, and then the process ends.
                         onClipboard = prismal::platform::holdClipboardText(
                             prismal::Loupe::hexText(prismal::toQColor(colour)), &app,
                             [] { QApplication::quit(); });
                     });
    QObject::connect(
        &overlay, &prismal::PickOverlay::picked, &app, [&](prismal::PackedColour colour) {
            // The colour is printed first: whatever becomes of the history, the pick is
            // never held up by it.
            const prismal::Rgb rgb = prismal::SplitColour(colour);
            int code = prismal::cli::printPickedColour(rgb.red, rgb.green, rgb.blue,
                                                       (flags & kPickJson) != 0);
            // Every pick is kept in the history, whichever way it came in.
            prismal::HistoryStore history;
            // Said as the windows say it, on the command line's own channel.
            QObject::connect(&history, &prismal::HistoryStore::setAside,
                             [](const QString &aside, const QString &reason) {
                                 std::fprintf(stderr,
                                              "prismal: the colour history could not be read "
                                              "(%s). It was kept as %s, and a new history was "
                                              "started.\n",
                                              qPrintable(reason), qPrintable(aside));
                             });
            // Told once, however often the store tries (it tries again as it goes).
            QObject::connect(&history, &prismal::HistoryStore::saveFailed,
                             [told = false](const QString &reason) mutable {
                                 if (std::exchange(told, true))
                                     return;
                                 std::fprintf(stderr,
                                              "prismal: warning: the colour is not kept in the "
                                              "history (%s)\n",
                                              qPrintable(reason));
                             });
            history.record(colour, prismal::ColourSource::PickAnywhere);
            history.flush();
            if (!copy) {
                end(code);
                return;
            }
            if (!onClipboard) {
                std::fputs("prismal: the colour could not be put on the clipboard\n", stderr);
                end(1);
                return;
            }
            exitCode = code;
            DetachedRun::finished(code);
            const QString hex = prismal::Loupe::hexText(prismal::toQColor(colour));
            prismal::platform::notifyColour(QStringLiteral("Copied ") + hex,
                                            prismal::toQColor(colour));
        });
    QObject::connect(&overlay, &prismal::PickOverlay::cancelled, &app,
                     [&] { end(prismal::cli::kExitPickCancelled); });
    QObject::connect(&overlay, &prismal::PickOverlay::failed, &app, [&](const QString &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        end(prismal::cli::kExitNoCapture);
    });
    QTimer::singleShot(0, &overlay, &prismal::PickOverlay::start);
    QApplication::exec();
    // The overlay's windows go with deleteLater; the loop that would delete them has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}
