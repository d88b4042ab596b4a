// SPDX-License-Identifier: MIT
// The pick from the command line: the overlay alone, without the splash or the main window;
// the picked colour printed as --convert prints it.
#include "artwork.h"
#include "guientry.h"
#include "pickoutput.h"
#include "pickoverlay.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

extern "C" int prismal_gui_pick(int argc, char **argv, int flags)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(prismal::startup::appIcon());
    // The overlay's windows come and go; only the pick's outcome ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    int exitCode = prismal::cli::kExitPickCancelled;
    prismal::PickOverlay overlay;
    QObject::connect(&overlay, &prismal::PickOverlay::picked, &app,
                     [&exitCode, flags](prismal::PackedColour colour) {
                         const prismal::Rgb rgb = prismal::SplitColour(colour);
                         exitCode = prismal::cli::printPickedColour(rgb.red, rgb.green, rgb.blue,
                                                                    (flags & kPickJson) != 0);
                         QApplication::quit();
                     });
    QObject::connect(&overlay, &prismal::PickOverlay::cancelled, &app, [&exitCode] {
        exitCode = prismal::cli::kExitPickCancelled;
        QApplication::quit();
    });
    QObject::connect(&overlay, &prismal::PickOverlay::failed, &app,
                     [&exitCode](const QString &message) {
                         std::fprintf(stderr, "%s\n", qPrintable(message));
                         exitCode = prismal::cli::kExitNoCapture;
                         QApplication::quit();
                     });
    QTimer::singleShot(0, &overlay, &prismal::PickOverlay::start);
    QApplication::exec();
    return exitCode;
}
