// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "composecommand.h"
#include "contrastcommand.h"
#include "convertbatch.h"
#include "convertformats.h"
#include "displayprobe.h"
#include "historycommand.h"
#include "historyfile.h"
#include "messagetext.h"
#include "notation.h"
#include "palettecommands.h"
#include "paletteformat.h"
#include "palettestore.h"
#include "pickkeycommand.h"
#include "platformplugin.h"
#include "printcommand.h"
#include "samplingoptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <cstdio>
#include <optional>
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
    bool platformGiven = false; // -platform, even with an empty value
    std::string display;
    std::string pluginPath;
    std::string withoutValue; // an option of Qt's given last, with no value after it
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
            if (name == "platform") {
                toolkit.platform = argv[i];
                toolkit.platformGiven = true;
            } else if (name == "display")
                toolkit.display = argv[i];
            else if (name == "platformpluginpath")
                toolkit.pluginPath = argv[i];
            continue;
        }
        if (known) {
            toolkit.withoutValue = arg;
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

// Start-up refusals that are no usage error: the program cannot run where it was asked to.
Start cannotStart(const QString &message)
{
    std::fprintf(stderr, "prismal: %s\n", qPrintable(message));
    return finished(kExitNoDisplay);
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

// A platform named (-platform, QT_QPA_PLATFORM) that has no plugin: Qt would abort on it.
std::optional<Start> refusedPlatform(const ToolkitOptions &toolkit)
{
    // An empty QT_QPA_PLATFORM is Qt's default platform; an empty -platform is a plugin's name.
    const std::string named = toolkit.platformGiven
                                  ? toolkit.platform
                                  : qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    if (!toolkit.platformGiven && named.empty())
        return std::nullopt;
    const QStringList plugins = platformPluginNames(toolkit.pluginPath);
    const QStringList missing = missingPlatforms(named, plugins);
    if (missing.isEmpty())
        return std::nullopt;
    return cannotStart(
        QStringLiteral("there is no Qt platform plugin called '%1'; this system has: %2.")
            .arg(cleanForMessage(missing.join(QLatin1Char(';'))),
                 plugins.join(QStringLiteral(", "))));
}

// The --format names of --convert, from the notation table: the designed three, then every
// notation in the order --list-formats shows them.
QString formatNames()
{
    QStringList names{QStringLiteral("rgb"), QStringLiteral("hex"),
                      QStringLiteral("cmyk (the default three)")};
    for (const formats::NotationInfo &info : formats::notations())
        names << QString::fromLatin1(info.name.data(), static_cast<qsizetype>(info.name.size()));
    return names.join(QStringLiteral(", "));
}

std::optional<std::string> optionalValue(const QCommandLineParser &parser,
                                         const QCommandLineOption &option)
{
    if (!parser.isSet(option))
        return std::nullopt;
    return parser.value(option).toStdString();
}

} // namespace

Start handleCommandLine(int argc, char **argv)
{
    ToolkitOptions toolkit;
    const QStringList arguments = withoutToolkitOptions(argc, argv, toolkit);
    if (!toolkit.withoutValue.empty())
        return usageError(QStringLiteral("the option '%1' needs a value")
                              .arg(cleanForMessage(QString::fromLocal8Bit(toolkit.withoutValue))));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Prismal converts colours between RGB, HEX and CMYK. Without options it opens its "
            "windows.\n\nCOLOUR is #RRGGBB or RRGGBB (either case), R,G,B (0 to 255 each) or, with "
            "--from cmyk, C,M,Y,K (percentages); or any CSS colour: #rgb, #rgba, #rrggbbaa, rgb(), "
            "hsl(), hwb(), lab(), lch(), oklab(), oklch(), color() in every predefined space, "
            "color-mix(), relative colours (rgb(from COLOUR r g b)), calc() in any component, a "
            "colour name. COLOUR - reads one colour a line from standard input.\n\nFORMATS for "
            "--format: %1, your templates, or all.\n\nExit codes: 0 done, 1 no display or "
            "the output could not be written (or --pick cancelled), 2 a wrong option, a colour "
            "that is "
            "not one, a profile that cannot be used, a file that is not a palette or an unknown "
            "palette "
            "name, 3 --pick could not capture the screen or --pick-key could not hold a key, 4 the "
            "--contrast pair fails its --level.")
            .arg(formatNames()));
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
        QStringLiteral(
            "With --convert, --contrast, --pick, --harmony, --scale or --blend: print one JSON "
            "object; with --history: the document."));
    const QCommandLineOption history(
        QStringLiteral("history"),
        QStringLiteral("Print the colours of the history, newest first, one HEX colour a line."));
    const QCommandLineOption print(
        QStringLiteral("print"),
        QStringLiteral("Run as usual; at the end print the current colour's HEX summary."));
    const QCommandLineOption listFormatsOption(
        QStringLiteral("list-formats"),
        QStringLiteral("List the formats of --format with an example, and exit."));
    const QCommandLineOption profile(
        QStringLiteral("profile"),
        QStringLiteral("With --convert: also print the colour's CMYK for this ICC printer profile "
                       "(a file, or a name from --list-profiles), whether it is in the press's "
                       "gamut, and the colour difference (CIEDE2000) of its print. With "
                       "--palette-export --format ase: write each colour as its CMYK for it."),
        QStringLiteral("FILE|NAME"));
    const QCommandLineOption intent(
        QStringLiteral("intent"),
        QStringLiteral("With --profile: relative (colorimetric, with black-point compensation; "
                       "the default), perceptual, saturation or absolute."),
        QStringLiteral("INTENT"));
    const QCommandLineOption listProfiles(
        QStringLiteral("list-profiles"),
        QStringLiteral("List the CMYK printer profiles installed, one a line (description, a tab, "
                       "the file; the default first), and exit."));
    const QCommandLineOption palettes(QStringLiteral("palettes"),
                                      QStringLiteral("List the stored palettes, one a line."));
    const QCommandLineOption paletteImport(
        QStringLiteral("palette-import"),
        QStringLiteral(
            "Store the palette in FILE (.gpl, .ase, .tokens.json or CSS colours one a line) under "
            "the name it gives."),
        QStringLiteral("FILE"));
    const QCommandLineOption paletteExport(
        QStringLiteral("palette-export"),
        QStringLiteral("Write the stored palette NAME to standard output (see --format)."),
        QStringLiteral("NAME"));
    // One option for every command that writes in a choice of forms; each reads it its way.
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("With --convert: the lines to print, e.g. oklch,css-hex (see "
                       "--list-formats). With --palette-export: %1 (default: %2). With --harmony, "
                       "--scale or --blend: one of --list-formats (default: css-hex).")
            .arg(QString::fromStdString(palette::paletteFormatNames()),
                 QString::fromLatin1(palette::paletteFormats().front().name)),
        QStringLiteral("NAME[,NAME...]"));
    parser.addOptions({help, version, convert, from, json, print, history});
    parser.addOptions({palettes, paletteImport, paletteExport, format, listFormatsOption});
    parser.addOptions({profile, intent, listProfiles});
    const QCommandLineOption pick(
        QStringLiteral("pick"),
        QStringLiteral("Pick a colour anywhere on the screen and print its summaries as --convert "
                       "does (the main window does not open). Click, Enter or Space picks; Esc "
                       "cancels."));
    const QCommandLineOption copy(
        QStringLiteral("copy"),
        QStringLiteral("With --pick: also put the HEX summary on the clipboard, where it stays "
                       "after the command has ended."));
    parser.addOptions({pick, copy});
    const QCommandLineOption pickKey(
        QStringLiteral("pick-key"),
        QStringLiteral("Stay running and, whenever the pick key is pressed, pick a colour as "
                       "--pick --copy does. X11: Super+Shift+P, or the key in the settings; "
                       "Wayland: the key the desktop binds for it. A second start says that one "
                       "listens already."));
    const QCommandLineOption autostart(
        QStringLiteral("autostart"),
        QStringLiteral("With --pick-key: on starts the pick key with the desktop from now on; "
                       "off stops that, and the pick key listening now."),
        QStringLiteral("on|off"));
    parser.addOptions({pickKey, autostart});
    const QCommandLineOption contrast(
        QStringLiteral("contrast"),
        QStringLiteral("Print the contrast ratio of the colours TEXT BACKGROUND (given after the "
                       "options) and whether it passes each WCAG 2.2 level; with --pick, pick "
                       "both from the screen."));
    const QCommandLineOption suggest(
        QStringLiteral("suggest"),
        QStringLiteral("With --contrast: also the nearest colours that pass each failing level."));
    const QCommandLineOption level(
        QStringLiteral("level"),
        QStringLiteral("With --contrast: exit with 0 when the pair passes this level, 4 when it "
                       "fails (aa, aaa, aa-large, aaa-large or ui)."),
        QStringLiteral("LEVEL"));
    const QCommandLineOption contrastWindow(
        QStringLiteral("contrast-window"),
        QStringLiteral("Open the Contrast window with the main window."));
    const QCommandLineOption composeWindow(
        QStringLiteral("compose-window"),
        QStringLiteral("Open the Compose window (harmonies, scale, blends of the current colour) "
                       "with the main window."));
    parser.addOptions({contrast, suggest, level, contrastWindow, composeWindow});
    const SamplingOptions sampling;
    sampling.addTo(parser);
    const ComposeOptions compose;
    compose.addTo(parser);

    // Qt's error names the unknown options as they were given: a longer cut, for a list of them.
    if (!parser.parse(arguments))
        return usageError(cleanForMessage(parser.errorText(), 4 * kLongestQuote));
    if (!parser.isSet(contrast) && !compose.asked(parser) &&
        !parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'")
                              .arg(cleanForMessage(parser.positionalArguments().constFirst())));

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

    if (const std::optional<CommandOutput> composed = compose.run(parser)) {
        std::fputs(composed->messages.c_str(), stderr);
        if (composed->exitCode != 0)
            return finished(composed->exitCode);
        return written(composed->out);
    }

    if (parser.isSet(contrast) || parser.isSet(suggest) || parser.isSet(level)) {
        if (!parser.isSet(contrast))
            return usageError(QStringLiteral("--suggest and --level go with --contrast"));
        for (const QCommandLineOption *other :
             {&convert, &from, &print, &history, &palettes, &paletteImport, &paletteExport, &format,
              &listFormatsOption, &profile, &intent, &listProfiles, &copy, &contrastWindow,
              &composeWindow})
            if (parser.isSet(*other))
                return usageError(QStringLiteral(
                    "--contrast goes with --json, --suggest, --level and --pick only"));
        const QStringList colours = parser.positionalArguments();
        if (!parser.isSet(pick) && colours.size() != 2)
            return usageError(QStringLiteral("--contrast takes two colours: TEXT BACKGROUND"));
        if (parser.isSet(pick) && !colours.isEmpty())
            return usageError(
                QStringLiteral("--contrast --pick takes its colours from the screen"));
        if (parser.isSet(level) && contrastLevelIndex(parser.value(level)) < 0)
            return usageError(
                QStringLiteral("--level takes aa, aaa, aa-large, aaa-large or ui, not '%1'")
                    .arg(cleanForMessage(parser.value(level))));
        if (!parser.isSet(pick)) {
            ContrastRequest request{colours[0], colours[1], parser.isSet(json),
                                    parser.isSet(suggest), std::nullopt};
            if (parser.isSet(level))
                request.level = parser.value(level);
            const CommandOutput result = runContrast(request);
            std::fputs(result.messages.c_str(), stderr);
            if (result.exitCode == kExitUsage)
                return finished(kExitUsage);
            Start start = written(result.out);
            if (start.exitCode == 0)
                start.exitCode = result.exitCode;
            return start;
        }
    }

    if (parser.isSet(listProfiles)) {
        for (const QCommandLineOption *other : {&convert, &from, &json, &print, &profile, &intent})
            if (parser.isSet(*other))
                return usageError(QStringLiteral("--list-profiles goes alone"));
        const PrintCommandResult listed = cli::listProfiles();
        if (!listed.ok) {
            std::fprintf(stderr, "prismal: %s\n", listed.error.c_str());
            return finished(kExitUsage);
        }
        return written(listed.line);
    }
    if (!parser.isSet(profile) && parser.isSet(intent))
        return usageError(QStringLiteral("--intent goes with --profile"));
    if (parser.isSet(profile) && !parser.isSet(convert) && !parser.isSet(paletteExport))
        return usageError(QStringLiteral("--profile goes with --convert or --palette-export"));
    const int paletteCommands = int{parser.isSet(palettes)} + int{parser.isSet(paletteImport)} +
                                int{parser.isSet(paletteExport)};
    if (paletteCommands > 1 ||
        (paletteCommands == 1 && (parser.isSet(print) || parser.isSet(convert))))
        return usageError(QStringLiteral("--palettes, --palette-import, --palette-export, "
                                         "--convert and --print go one at a time"));
    if (parser.isSet(history) &&
        (paletteCommands > 0 || parser.isSet(convert) || parser.isSet(print) || parser.isSet(from)))
        return usageError(QStringLiteral("--history takes only --json"));
    if (parser.isSet(pick) && (parser.isSet(convert) || parser.isSet(print) || parser.isSet(from)))
        return usageError(
            QStringLiteral("--pick goes with --json, --copy, --multiple and --palette-save only"));
    if (const QString wrong = sampling.misuse(parser, parser.isSet(pick)); !wrong.isEmpty())
        return usageError(wrong);
    if (sampling.extracting(parser)) {
        // Read and printed by the windows' module, which has the image plugins; no display.
        Start start{true, false, 0};
        start.pickJson = parser.isSet(json);
        sampling.fill(parser, start);
        return start;
    }
    if (parser.isSet(copy) && !parser.isSet(pick))
        return usageError(QStringLiteral("--copy goes with --pick"));
    if (parser.isSet(autostart) && !parser.isSet(pickKey))
        return usageError(QStringLiteral("--autostart goes with --pick-key"));
    if (parser.isSet(pickKey)) {
        if (parser.optionNames().size() != (parser.isSet(autostart) ? 2 : 1))
            return usageError(QStringLiteral("--pick-key goes with --autostart only"));
        return finished(runPickKey(parser.isSet(autostart)
                                       ? std::optional<QString>(parser.value(autostart))
                                       : std::nullopt));
    }
    if (parser.isSet(contrastWindow) && parser.isSet(pick))
        return usageError(QStringLiteral("--contrast-window and --pick go one at a time"));
    if (parser.isSet(composeWindow) && parser.isSet(pick))
        return usageError(QStringLiteral("--compose-window and --pick go one at a time"));

    if (parser.isSet(convert)) {
        if (parser.isSet(print))
            return usageError(QStringLiteral("--print and --convert cannot be used together"));
        ConvertRequest request{parser.value(convert), std::nullopt, std::nullopt,
                               parser.isSet(json)};
        if (parser.isSet(from))
            request.from = parser.value(from);
        if (parser.isSet(format))
            request.formats = parser.value(format);
        if (request.colour == QLatin1String("-")) {
            if (parser.isSet(profile))
                return usageError(
                    QStringLiteral("--profile goes with one colour, not --convert -"));
            return finished(runConvertBatch(request, stdin, stdout, stderr));
        }
        const ConvertOutcome outcome = runConvert(request);
        std::fputs(outcome.err.c_str(), stderr);
        if (outcome.exitCode != 0)
            return finished(outcome.exitCode);
        std::string text = outcome.out;
        if (parser.isSet(profile)) {
            const Rgb &c = outcome.colour;
            const PrintCommandResult printed =
                convertForPrint(parser.value(profile).toStdString(), optionalValue(parser, intent),
                                c.red, c.green, c.blue);
            if (!printed.ok) {
                // The sentence quotes the profile and intent as given: cleaned as any quote.
                const QString error =
                    cleanForMessage(QString::fromStdString(printed.error), 8 * kLongestQuote);
                std::fprintf(stderr, "prismal: %s\n", error.toLocal8Bit().constData());
                return finished(kExitUsage);
            }
            text =
                parser.isSet(json) ? withJsonMember(text, printed.jsonMember) : text + printed.line;
        }
        return written(text);
    }
    if (parser.isSet(listFormatsOption))
        return written(listFormats());
    if (parser.isSet(history)) {
        const HistoryOutput out = historyOutput(HistoryFile::defaultPath(), parser.isSet(json));
        if (!out.ok) {
            std::fprintf(stderr, "prismal: %s\n", qPrintable(out.error));
            return finished(1);
        }
        return written(out.text);
    }
    if (parser.isSet(from) || (parser.isSet(json) && !parser.isSet(pick)))
        return usageError(QStringLiteral("--from and --json go with --convert"));

    if (parser.isSet(format) && !parser.isSet(paletteExport))
        return usageError(QStringLiteral("--format goes with --convert or --palette-export"));
    if (paletteCommands == 1) {
        palette::PaletteStore store;
        const CommandOutput result =
            parser.isSet(palettes) ? listPalettes(store)
            : parser.isSet(paletteImport)
                ? importPalette(store, parser.value(paletteImport))
                : exportPalette(store, parser.value(paletteExport), parser.value(format),
                                optionalValue(parser, profile), optionalValue(parser, intent));
        std::fputs(result.messages.c_str(), stderr);
        if (result.exitCode != 0)
            return finished(result.exitCode);
        return written(result.out);
    }

    if (const std::optional<Start> refused = refusedPlatform(toolkit))
        return *refused;
    switch (platform::graphicalDisplay(toolkit.platform, toolkit.display)) {
    case platform::DisplayVerdict::Usable:
        break;
    case platform::DisplayVerdict::TooFewColours:
        return cannotStart(QStringLiteral("the X screen has fewer than %1 bits per pixel, too few "
                                          "colours for Prismal; start the X server at 24 bits "
                                          "(Xvfb: -screen 0 1280x1024x24).")
                               .arg(platform::kLeastDepth));
    case platform::DisplayVerdict::Missing:
        std::fprintf(stderr, "%s\n", kNoDisplay);
        return finished(kExitNoDisplay);
    }
    Start start{true, parser.isSet(print), 0};
    start.pick = parser.isSet(pick);
    start.pickJson = parser.isSet(json);
    start.pickCopy = parser.isSet(copy);
    start.contrastWindow = parser.isSet(contrastWindow);
    start.composeWindow = parser.isSet(composeWindow);
    start.contrastPick = parser.isSet(contrast);
    start.contrastSuggest = parser.isSet(suggest);
    start.contrastLevel = parser.isSet(level) ? contrastLevelIndex(parser.value(level)) : -1;
    sampling.fill(parser, start);
    return start;
}

int printColour(const std::string &hexSummary, int exitCode)
{
    if (writeOut(hexSummary + "\n"))
        return exitCode;
    std::fputs("prismal: the colour could not be written\n", stderr);
    return 1;
}

} // namespace prismal::cli
