// SPDX-License-Identifier: MIT
// The pick from the command line: the overlay alone, without the splash or the main window;
// the picked colour printed as --convert prints it. With --copy its HEX summary also goes on
// the clipboard, and the process stays behind the command to serve it.
#include "artwork.h"
#include "clipboardhold.h"
#include "contrastpickcommand.h"
#include "detachedrun.h"
#include "familylook.h"
#include "guientry.h"
#include "historystore.h"
#include "imagepalette.h"
#include "loupe.h"
#include "notification.h"
#include "palettestore.h"
#include "pickedpalette.h"
#include "pickoutput.h"
#include "pickoverlay.h"
#include "qtcolour.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

using prismal::startup::DetachedRun;

namespace {

// Says on stderr under what name the palette went when its own was taken, or why it could not
// be stored.
bool savePalette(const QString &name, const prismal::palette::Palette &palette)
{
    prismal::palette::PaletteStore store;
    const auto saved = store.add(palette);
    if (!saved.ok) {
        std::fprintf(stderr, "prismal: the colours could not be stored as a palette: %s\n",
                     qPrintable(saved.error));
        return false;
    }
    if (saved.name != name)
        std::fprintf(stderr, "prismal: the name was taken; the palette was stored as \"%s\"\n",
                     qPrintable(saved.name));
    return true;
}

} // namespace

extern "C" int prismal_gui_pick(int argc, char **argv, int flags, const char *palette)
{
    if ((flags & kPickContrast) != 0)
        return prismal::startup::pickContrast(argc, argv, flags);
    const bool copy = (flags & kPickCopy) != 0;
    const QString paletteName = QString::fromUtf8(palette ? palette : "");
    // Before the toolkit starts any thread: the command's own process waits here for the
    // outcome, and the other process runs the pick.
    if (copy) {
        if (const std::optional<int> exitCode = DetachedRun::split())
            return *exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setWindowIcon(prismal::startup::appIcon());
    prismal::forms::installFamilyLook(app);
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
    std::vector<prismal::PackedColour> taken;
    QObject::connect(&overlay, &prismal::PickOverlay::pickedAll, &app,
                     [&taken](const std::vector<prismal::PackedColour> &all) { taken = all; });
    // The strip's "Save as Palette…": under the name given, or one of the screen and the time.
    QString saveAs = paletteName;
    QObject::connect(&overlay, &prismal::PickOverlay::paletteRequested, &app, [&saveAs] {
        if (saveAs.isEmpty())
            saveAs = prismal::imagefile::screenPaletteName();
    });
    QObject::connect(&overlay, &prismal::PickOverlay::picking, &app,
                     [&](prismal::PackedColour colour) {
                         if (!copy)
                             return;
                         // Placed while the overlay still has the focus; held until another
                         // program takes the clipboard over, and then the process ends.
                         // With --multiple every colour taken, one HEX summary a line.
                         QStringList hexes;
                         if ((flags & kPickMultiple) != 0)
                             for (const prismal::PackedColour each : overlay.taken())
                                 hexes.append(prismal::Loupe::hexText(prismal::toQColor(each)));
                         if (hexes.isEmpty())
                             hexes.append(prismal::Loupe::hexText(prismal::toQColor(colour)));
                         onClipboard = prismal::platform::holdClipboardText(
                             hexes.join(QLatin1Char('\n')), &app, [] { QApplication::quit(); });
                     });
    QObject::connect(
        &overlay, &prismal::PickOverlay::picked, &app, [&](prismal::PackedColour colour) {
            // The colours are printed first: whatever becomes of the history, the pick is
            // never held up by it.
            if (taken.empty())
                taken.push_back(colour);
            const bool json = (flags & kPickJson) != 0;
            int code = 0;
            if ((flags & kPickMultiple) != 0) {
                std::vector<prismal::Rgb> colours;
                for (const prismal::PackedColour each : taken)
                    colours.push_back(prismal::SplitColour(each));
                code = prismal::cli::printPickedColours(colours, json);
            } else {
                const prismal::Rgb rgb = prismal::SplitColour(colour);
                code = prismal::cli::printPickedColour(rgb.red, rgb.green, rgb.blue, json);
            }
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
            for (const prismal::PackedColour each : taken)
                history.record(each, prismal::ColourSource::PickAnywhere);
            history.flush();
            if (!saveAs.isEmpty() &&
                !savePalette(saveAs, prismal::imagefile::pickedPalette(saveAs, taken)))
                code = std::max(code, 1);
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
    // E: the palette of the screen (or of a dragged part), printed as --extract prints an
    // image's, and kept as a palette.
    QObject::connect(
        &overlay, &prismal::PickOverlay::screenTaken, &app, [&](const QImage &picture) {
            const QString name =
                paletteName.isEmpty() ? prismal::imagefile::screenPaletteName() : paletteName;
            const auto result = prismal::imagefile::paletteOfImage(
                picture, prismal::extract::kDefaultColours, name);
            if (!result.palette) {
                std::fprintf(stderr, "prismal: %s\n", qPrintable(result.error));
                end(1);
                return;
            }
            int code = savePalette(name, *result.palette) ? 0 : 1;
            const std::string text =
                prismal::imagefile::extractionText(result.swatches, (flags & kPickJson) != 0);
            if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
                std::fflush(stdout) != 0)
                code = 1;
            end(code);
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
