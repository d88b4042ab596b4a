// SPDX-License-Identifier: MIT
#include "palettecommands.h"

#include "commandline.h"
#include "palette.h"
#include "paletteformat.h"
#include "palettestore.h"
#include "printcommand.h"
#include "printercmyk.h"

namespace prismal::cli {

namespace {

using palette::PaletteStore;

// A name or message from a file, fit for a terminal: a hostile file's escape sequences are
// not passed on to it.
std::string printable(const QString &text)
{
    return palette::withoutControls(text.toStdString(), '?');
}

CommandOutput failed(int exitCode, const QString &message)
{
    return CommandOutput{exitCode, {}, "prismal: " + printable(message) + "\n"};
}

// What the converted colours were given in: "oklch", "oklch, lab and hsl"; the binary swatch
// files, which name none, convert only CMYK and Lab.
std::string convertedFromText(const std::vector<std::string> &spaces)
{
    if (spaces.empty())
        return "CMYK or Lab";
    std::string text;
    for (std::size_t i = 0; i < spaces.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == spaces.size() ? " and " : ", ");
        text += printable(QString::fromStdString(spaces[i]));
    }
    return text;
}

} // namespace

CommandOutput listPalettes(const PaletteStore &store)
{
    CommandOutput result;
    if (store.keptInMemory())
        result.messages += "prismal: " + printable(PaletteStore::noHome()) + "\n";
    for (const PaletteStore::Stored &stored : store.list()) {
        if (stored.palette)
            result.out += printable(QString::fromStdString(stored.palette->name)) + "\n";
        else
            result.messages += "prismal: " + printable(stored.error) + " (not listed)\n";
    }
    return result;
}

CommandOutput importPalette(PaletteStore &store, const QString &file)
{
    // A palette kept in memory would be gone when the command ends: never reported as imported.
    if (store.keptInMemory())
        return failed(1, PaletteStore::noHome());
    PaletteStore::Stored read = PaletteStore::readFile(file);
    if (!read.palette)
        return failed(kExitUsage, read.error);

    const QString wanted = QString::fromStdString(read.palette->name);
    std::size_t converted = 0;
    for (const palette::PaletteEntry &entry : read.palette->entries)
        converted += entry.converted ? 1 : 0;
    const PaletteStore::Saved saved = store.add(std::move(*read.palette));
    if (!saved.ok)
        return failed(1, saved.error);
    CommandOutput result;
    if (saved.name != wanted)
        result.messages += "prismal: a palette named '" + printable(wanted) +
                           "' exists already; imported as '" + printable(saved.name) + "'\n";
    if (read.skipped > 0)
        result.messages += "prismal: " + std::to_string(read.skipped) +
                           (read.skipped == 1 ? " token that is not a colour was"
                                              : " tokens that are not colours were") +
                           " skipped\n";
    if (converted > 0)
        result.messages += "prismal: " + std::to_string(converted) +
                           (converted == 1 ? " colour was" : " colours were") + " given in " +
                           convertedFromText(read.convertedFrom) + " and converted to sRGB\n";
    return result;
}

CommandOutput exportPalette(const PaletteStore &store, const QString &name, const QString &format,
                            const std::optional<std::string> &profile,
                            const std::optional<std::string> &intent)
{
    const auto chosen = format.isEmpty() ? palette::PaletteFormat::Gpl
                                         : palette::paletteFormatNamed(format.toStdString());
    if (!chosen)
        return failed(kExitUsage,
                      QStringLiteral("--format takes %1, not '%2'")
                          .arg(QString::fromStdString(palette::paletteFormatNames()), format));
    if (profile && *chosen != palette::PaletteFormat::Ase)
        return failed(kExitUsage,
                      QStringLiteral("--profile with --palette-export needs --format ase: only "
                                     "an .ase file carries CMYK"));
    if (store.keptInMemory())
        return failed(1, PaletteStore::noHome());
    const PaletteStore::Stored stored = store.find(name);
    if (!stored.palette)
        return failed(kExitUsage, stored.error);
    if (!profile)
        return CommandOutput{0, palette::writePalette(*stored.palette, *chosen), {}};
    const Press press = openPress(*profile, intent);
    if (!press.converter)
        return failed(kExitUsage, QString::fromStdString(press.error));
    return CommandOutput{
        0,
        palette::writePalette(*stored.palette, *chosen,
                              palette::separationThrough(*press.converter, press.intent)),
        {}};
}

} // namespace prismal::cli
