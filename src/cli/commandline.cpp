// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "colourargument.h"
#include "displayprobe.h"
#include "historycommand.h"
#include "historyfile.h"
#include "palettecommands.h"
#include "palettestore.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <cstdio>
#include <string_view>

namespace prismal::cli {

namespace {

constexpr const char *kNoDisplay =
    "Prismal needs a graphical display (X11 or Wayland); none was found.";

// The toolkit's own options, which QApplication reads from the same command line. They are
// kept out of our parser, which would otherwise call them unknown. Qt takes them with one dash
// or two.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin",      "qwindowgeometry",
    "geometry", "qwindowtitle",       "title",         "qwindowicon", "icon",
    "style",    "stylesheet",         "session",       "display",     "name",
    "visual"};
constexpr std::array<std::string_view, 5> kQtFlags{"reverse", "widgetcount", "nograb", "dograb",
                                                   "sync"};

struct ToolkitOptions
{
    std::string platform;
    std::string display;
};

QStringList withoutToolkitOptions(int argc, char **argv, ToolkitOptions &toolkit)
{
    QStringList kept;
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i == 0 || !arg.starts_with('-') || arg == "-" || arg == "--") {
            kept << QString::fromLocal8Bit(argv[i]);
            if (arg == "--") {
                for (++i; i < argc; ++i)
                    kept << QString::fromLocal8Bit(argv[i]);
            }
            continue;
        }
        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        bool known = false;
        for (const std::string_view flag : kQtFlags)
            known = known || name == flag;
        // QApplication also takes its style in one word.
        if (known || name.starts_with("style=") || name.starts_with("stylesheet="))
            continue;
        for (const std::string_view option : kQtOptionsWithValue)
            known = known || name == option;
        if (known && i + 1 < argc) {
            ++i;
            if (name == "platform")
                toolkit.platform = argv[i];
            else if (name == "display")
                toolkit.display = argv[i];
            continue;
        }
        kept << QString::fromLocal8Bit(argv[i]);
    }
    return kept;
}

// Writes all of the text to stdout; false when it could not be written (a closed pipe, a full
// disk), which must not end in a success code.
bool writeOut(const std::string &text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

Start finished(int exitCode)
{
    return Start{false, false, exitCode};
}

Start usageError(const QString &message)
{
    std::fprintf(stderr, "prismal: %s\nTry 'prismal --help' for more information.\n",
                 qPrintable(message));
    return finished(kExitUsage);
}

Start written(const std::string &text)
{
    if (writeOut(text))
        return finished(0);
    std::fputs("prismal: the output could not be written\n", stderr);
    return finished(1);
}

} // namespace

Start handleCommandLine(int argc, char **argv)
{
    ToolkitOptions toolkit;
    const QStringList arguments = withoutToolkitOptions(argc, argv, toolkit);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prismal converts colours between RGB, HEX and CMYK. Without options it opens its "
        "windows.\n\nCOLOUR is #RRGGBB or RRGGBB (either case), R,G,B (0 to 255 each) or, with "
        "--from cmyk, C,M,Y,K (percentages).\n\nExit codes: 0 done, 1 no display or the output "
        "could not be written, 2 a wrong option, a colour that is not one, a file that is not a "
        "palette, or an unknown palette name."));
    // Our own help and version options: Qt's would add a --help-all and end the process itself.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption convert(
        QStringLiteral("convert"),
        QStringLiteral("Print the RGB, HEX and CMYK summaries of COLOUR, one a line, and exit."),
        QStringLiteral("COLOUR"));
    const QCommandLineOption from(
        QStringLiteral("from"),
        QStringLiteral("The notation of the --convert colour: rgb, hex or cmyk (default: HEX, or "
                       "RGB when it has commas)."),
        QStringLiteral("FORM"));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QStringLiteral("With --convert: print one JSON object; with --history: the document."));
    const QCommandLineOption history(
        QStringLiteral("history"),
        QStringLiteral("Print the colours of the history, newest first, one HEX colour a line."));
    const QCommandLineOption print(
        QStringLiteral("print"),
        QStringLiteral("Run as usual; at the end print the current colour's HEX summary."));
    const QCommandLineOption palettes(QStringLiteral("palettes"),
                                      QStringLiteral("List the stored palettes, one a line."));
    const QCommandLineOption paletteImport(
        QStringLiteral("palette-import"),
        QStringLiteral("Store the palette in FILE (.gpl, .ase or CSS colours one a line) under "
                       "the name it gives."),
        QStringLiteral("FILE"));
    const QCommandLineOption paletteExport(
        QStringLiteral("palette-export"),
        QStringLiteral("Write the stored palette NAME to standard output (see --format)."),
        QStringLiteral("NAME"));
    // One option for every command that writes in a choice of forms; each reads it its way.
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("With --palette-export: gpl, ase, css or json (default: gpl)."),
        QStringLiteral("NAME"));
    parser.addOptions({help, version, convert, from, json, print, history});
    parser.addOptions({palettes, paletteImport, paletteExport, format});

    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'")
                              .arg(parser.positionalArguments().constFirst()));

    if (parser.isSet(help) || parser.isSet(version)) {
        // The help text names the program after the application object's first argument.
        char name[] = "prismal";
        char *appArgv[] = {name, nullptr};
        int appArgc = 1;
        const QCoreApplication app(appArgc, appArgv);
        if (parser.isSet(help))
            return written(parser.helpText().toStdString());
        return written("prismal " PRISMAL_VERSION "\n");
    }

    const int paletteCommands = int{parser.isSet(palettes)} + int{parser.isSet(paletteImport)} +
                                int{parser.isSet(paletteExport)};
    if (paletteCommands > 1 ||
        (paletteCommands == 1 && (parser.isSet(print) || parser.isSet(convert))))
        return usageError(QStringLiteral("--palettes, --palette-import, --palette-export, "
                                         "--convert and --print go one at a time"));
    if (parser.isSet(history) &&
        (paletteCommands > 0 || parser.isSet(convert) || parser.isSet(print) || parser.isSet(from)))
        return usageError(QStringLiteral("--history takes only --json"));

    if (parser.isSet(convert)) {
        if (parser.isSet(print))
            return usageError(QStringLiteral("--print and --convert cannot be used together"));
        ColourForm form = ColourForm::Any;
        if (parser.isSet(from)) {
            const auto named = ColourFormNamed(parser.value(from).toStdString());
            if (!named)
                return usageError(QStringLiteral("--from takes rgb, hex or cmyk, not '%1'")
                                      .arg(parser.value(from)));
            form = *named;
        }
        const ColourArgumentResult result =
            ConvertColourArgument(parser.value(convert).toStdString(), form);
        if (!result.summaries) {
            std::fprintf(stderr, "prismal: %s\n", result.error.c_str());
            return finished(kExitUsage);
        }
        return written(parser.isSet(json) ? SummariesAsJson(*result.summaries)
                                          : SummariesAsText(*result.summaries));
    }
    if (parser.isSet(history)) {
        const HistoryOutput out = historyOutput(HistoryFile::defaultPath(), parser.isSet(json));
        if (!out.ok) {
            std::fprintf(stderr, "prismal: %s\n", qPrintable(out.error));
            return finished(1);
        }
        return written(out.text);
    }
    if (parser.isSet(from) || parser.isSet(json))
        return usageError(QStringLiteral("--from and --json go with --convert"));

    if (parser.isSet(format) && !parser.isSet(paletteExport))
        return usageError(QStringLiteral("--format goes with --palette-export"));
    if (paletteCommands == 1) {
        palette::PaletteStore store;
        const CommandOutput result =
            parser.isSet(palettes) ? listPalettes(store)
            : parser.isSet(paletteImport)
                ? importPalette(store, parser.value(paletteImport))
                : exportPalette(store, parser.value(paletteExport), parser.value(format));
        std::fputs(result.messages.c_str(), stderr);
        if (result.exitCode != 0)
            return finished(result.exitCode);
        return written(result.out);
    }

    if (!platform::graphicalDisplayAvailable(toolkit.platform, toolkit.display)) {
        std::fprintf(stderr, "%s\n", kNoDisplay);
        return finished(kExitNoDisplay);
    }
    return Start{true, parser.isSet(print), 0};
}

int printColour(const std::string &hexSummary, int exitCode)
{
    if (writeOut(hexSummary + "\n"))
        return exitCode;
    std::fputs("prismal: the colour could not be written\n", stderr);
    return 1;
}

} // namespace prismal::cli
