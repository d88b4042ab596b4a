// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"
#include "palette.h"

#include <QString>
#include <QWidget>
#include <optional>

class QComboBox;
class QFileSystemWatcher;
class QTimer;
class QLabel;
class QPushButton;

namespace prismal {

class ColourList;
class FieldSet;
class PageScheme;
class PrintColourSession;
namespace palette {
class PaletteStore;
}

// One stored palette at a time, chosen by name: its colours as swatches with HEX and name.
// Enter or a double-click makes a colour the current colour, Delete removes it, F2 renames
// it; colours dropped on it are added. New, Rename, Delete, Import… and Export… work on the
// palettes themselves. Every change is written to the palette's file at once.
class PalettePanel : public QWidget
{
    Q_OBJECT
public:
    PalettePanel(palette::PaletteStore &store, FieldSet &fields, const PageScheme &scheme,
                 QWidget *parent = nullptr);

    ColourList *colourList() const { return m_colours; }
    QComboBox *paletteChoice() const { return m_choice; }
    QString currentName() const;

    // The steps behind the buttons and keys, without their dialogs. Each returns false, with
    // the reason in lastError(), when it changed nothing.
    bool newPalette(const QString &name);
    bool renamePalette(const QString &name);
    bool deletePalette();
    // A palette file, or an image (PNG, JPEG, WebP…) whose colours become a palette named
    // after it: that is read off the UI thread, and imageImported says when it is done.
    bool importFile(const QString &path);
    bool readingImage() const { return m_readingImage; }
    // With withPressCmyk, an .ase file carries each colour's CMYK for the printer profile and
    // intent chosen in Print Colour (see setPress).
    bool exportFile(const QString &path, const QString &format, bool withPressCmyk = false);
    // The press whose CMYK an export can carry; without one, exports carry none.
    void setPress(PrintColourSession &press) { m_press = &press; }
    bool saveScheme();
    bool addColour(PackedColour colour, const QString &name = {});
    bool renameColour(int row, const QString &name);
    bool removeColour(int row);
    void useColour(int row);
    const QString &lastError() const { return m_error; }

    // Shows the palette of that name (the first one when there is none of it).
    void showPalette(const QString &name);

signals:
    void colourUsed(PackedColour colour);
    // An image given to importFile was read: its palette stored (ok), or why not (lastError).
    void imageImported(bool ok);

private:
    void reload(const QString &select);
    void showChosen();
    bool store(const palette::Palette &palette, const QString &oldName = {});
    bool fail(const QString &error);
    // What a step did, shown under the buttons and said for the control with the focus.
    void tell(const QString &text);
    bool importImage(const QString &path);
    void failAfterReading(const QString &error);
    void report();
    // The store's folder changed on disk (another process, the command line): what is shown
    // follows when it differs.
    void watchFolder();
    void followDisk();

    void askNew();
    void askRename();
    void askDelete();
    void askImport();
    void askExport();
    void askRenameColour();

    palette::PaletteStore &m_store;
    FieldSet &m_fields;
    const PageScheme &m_scheme;
    PrintColourSession *m_press = nullptr;
    std::optional<palette::Palette> m_palette; // the one shown
    QComboBox *m_choice = nullptr;
    ColourList *m_colours = nullptr;
    QLabel *m_message = nullptr;
    bool m_readingImage = false;
    QPushButton *m_rename = nullptr, *m_delete = nullptr, *m_export = nullptr;
    QString m_error;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_diskSettles = nullptr;
};

} // namespace prismal
