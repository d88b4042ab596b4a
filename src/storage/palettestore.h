// SPDX-License-Identifier: MIT
#pragma once

#include "palette.h"
#include "paletteformat.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace prismal::palette {

// The user's palettes, one GIMP palette file each in a folder of their own, so that GIMP,
// Inkscape and the rest can open them where they lie. A palette is known by the name inside
// its file. Every write replaces a file whole or not at all; a file that does not parse is
// reported and never written over.
class PaletteStore
{
public:
    // $XDG_DATA_HOME/prismal/palettes, or ~/.local/share/prismal/palettes when that is unset or
    // not an absolute path; empty when there is no usable home folder.
    static QString defaultFolder();
    // Why there is no folder, when defaultFolder() is empty.
    static QString noHome();

    // An empty folder keeps the palettes in memory only, for as long as the store lives (its
    // copies share them): nothing is written anywhere.
    explicit PaletteStore(QString folder = defaultFolder());
    const QString &folder() const { return m_folder; }
    bool keptInMemory() const { return m_memory != nullptr; }

    struct Stored
    {
        QString path;
        std::optional<Palette> palette;           // nothing when the file does not parse
        QString error;                            // then: why, naming the file and the line
        std::size_t skipped = 0;                  // what the file held that is no colour
        std::vector<std::string> convertedFrom{}; // as ReadResult has it
    };
    // Every .gpl file of the folder, in the order of their palettes' names, case aside
    // (unreadable files by their file names). A missing folder holds none.
    std::vector<Stored> list() const;

    // The stored palette of that name, or why there is none.
    Stored find(const QString &name) const;

    struct Saved
    {
        bool ok = false;
        QString name;  // the name the palette is stored under
        QString path;  // its file
        QString error; // when not ok
    };
    // Stores a new palette. When its name is taken, or its file name is, it is stored under a
    // numbered name ("Name (2)", "Name (3)" …), which the answer gives. Nothing is replaced.
    Saved add(Palette palette);
    // Stores the palette under its name, replacing the palette of that name if there is one.
    // A file in the way that does not parse is left as it is, and the answer says so.
    Saved save(const Palette &palette);
    // Renames a stored palette, moving it to the file of its new name. A name that is taken
    // is refused; nothing is lost on the way (the new file is written before the old goes).
    Saved rename(const QString &from, const QString &to);
    // Removes the palette of that name; false with a message when it cannot.
    bool remove(const QString &name, QString *error = nullptr);

    // A palette file from anywhere, in any format readPalette() knows, read no further than a
    // palette may be long: what an import starts from. CMYK colours in it are converted
    // through the default printer profile (printerProfileCmyk()).
    static Stored readFile(const QString &path);
    // Writes the palette to a file in the given format, replacing it whole or not at all: what
    // an export ends with. The message when it could not, otherwise nothing.
    // With a separation, an .ase file carries each colour's CMYK (see writePalette).
    static QString writeFile(const Palette &palette, PaletteFormat format, const QString &path,
                             const palette::CmykSeparation &cmyk = {});

    // A file name for a palette name: no path separators or control characters, no leading
    // dots or blanks (so never "." or ".." or a hidden file), no "..", at most 200 bytes; a
    // name that leaves nothing is "palette".
    static QString fileNameFor(const QString &name);

private:
    Saved write(const Palette &palette, const QString &path) const;
    // insideFolder: a link is followed only when it stays in that folder (empty: anywhere).
    static Stored read(const QString &path, bool anyFormat, const QString &insideFolder);
    Palette *inMemory(const QString &name) const;

    QString m_folder;
    std::shared_ptr<std::vector<Palette>> m_memory;
};

} // namespace prismal::palette
