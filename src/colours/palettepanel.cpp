// SPDX-License-Identifier: MIT
#include "palettepanel.h"

#include "colourlist.h"
#include "fieldset.h"
#include "imagepalette.h"
#include "messagebox.h"
#include "pagescheme.h"
#include "paletteformat.h"
#include "palettestore.h"
#include "printcoloursession.h"
#include "qtcolour.h"
#include "screenreader.h"
#include "settings.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace prismal {

using palette::Palette;
using palette::PaletteEntry;

namespace {

QPushButton *button(const QString &caption, const char *name, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

PaletteEntry entryOf(PackedColour colour, const QString &name)
{
    return PaletteEntry::of(SplitColour(colour), name.toStdString());
}

PackedColour colourOf(const PaletteEntry &entry)
{
    return PackColour(entry.rgb());
}

const QString kColoursKeys =
    QStringLiteral("The palette's colours. Enter uses a colour, Delete removes it, F2 renames it; "
                   "drop a colour here to add it.");

// The page scheme's attributes as a palette names them.
constexpr const char *kSchemeNames[PageScheme::kAttributes] = {"Background", "Text", "Link",
                                                               "Active Link", "Visited Link"};

} // namespace

PalettePanel::PalettePanel(palette::PaletteStore &store, FieldSet &fields, const PageScheme &scheme,
                           QWidget *parent)
    : QWidget(parent), m_store(store), m_fields(fields), m_scheme(scheme)
{
    auto *label = new QLabel(QStringLiteral("P&alette"), this);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("paletteChoice"));
    m_choice->setAccessibleName(QStringLiteral("Palette"));
    // Sized by a length of its own, not by the longest name: a long palette name must not
    // widen the window for good (the chooser's popup shows names whole).
    m_choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_choice->setMinimumContentsLength(16);
    label->setBuddy(m_choice);

    m_colours = new ColourList(this);
    m_colours->setObjectName(QStringLiteral("palette"));
    m_colours->setAccessibleName(QStringLiteral("Palette colours"));
    m_colours->setAccessibleDescription(kColoursKeys);
    m_colours->acceptColourDrops(true);

    auto *create = button(QStringLiteral("&New…"), "newPalette",
                          QStringLiteral("Make a new, empty palette"), this);
    m_rename = button(QStringLiteral("&Rename…"), "renamePalette",
                      QStringLiteral("Give the palette another name"), this);
    m_delete = button(QStringLiteral("Dele&te Palette"), "deletePalette",
                      QStringLiteral("Remove the palette and its file"), this);
    auto *import = button(QStringLiteral("&Import…"), "importPalette",
                          QStringLiteral("Add a palette from a GIMP, Adobe Swatch Exchange or CSS "
                                         "file"),
                          this);
    m_export = button(QStringLiteral("E&xport…"), "exportPalette",
                      QStringLiteral("Write the palette as GIMP, Adobe Swatch Exchange, CSS or "
                                     "JSON"),
                      this);
    auto *scheme_ = button(QStringLiteral("Save &Scheme as Palette"), "saveScheme",
                           QStringLiteral("The page scheme's five colours as a new palette"), this);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("paletteMessage"));
    m_message->setWordWrap(true);

    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_choice, 1);
    auto *buttons = new QGridLayout;
    buttons->addWidget(create, 0, 0);
    buttons->addWidget(m_rename, 0, 1);
    buttons->addWidget(m_delete, 0, 2);
    buttons->addWidget(import, 1, 0);
    buttons->addWidget(m_export, 1, 1);
    // What Import… and Export… did is shown right under them, where the user looked.
    buttons->addWidget(m_message, 2, 0, 1, 3);
    buttons->addWidget(scheme_, 3, 0, 1, 3);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(m_colours, 1);
    column->addLayout(buttons);

    reload(Settings::lastPalette());

    m_watcher = new QFileSystemWatcher(this);
    m_diskSettles = new QTimer(this);
    m_diskSettles->setSingleShot(true);
    // A writer replaces a file in steps (a temporary file, then a rename): one look once the
    // folder has been quiet for a moment.
    m_diskSettles->setInterval(150);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_diskSettles,
            qOverload<>(&QTimer::start));
    connect(m_diskSettles, &QTimer::timeout, this, &PalettePanel::followDisk);
    watchFolder();

    connect(m_choice, &QComboBox::currentIndexChanged, this, [this] { showChosen(); });
    // Orca reads a combo box's label and role on its focus but not the choice in it, and drops
    // Qt's event for a new choice: the choice is told in the description and said as it is made.
    connect(m_choice, &QComboBox::activated, m_choice,
            [this] { forms::announce(m_choice, m_choice->currentText()); });
    connect(m_colours, &ColourList::activatedColour, this,
            [this] { useColour(m_colours->currentRow()); });
    connect(m_colours, &ColourList::deleteRequested, this,
            [this] { removeColour(m_colours->currentRow()) || (report(), true); });
    connect(m_colours, &ColourList::colourDropped, this, [this](PackedColour colour) {
        if (addColour(colour))
            tell(QStringLiteral("Added %1 to \"%2\".").arg(hexName(colour), currentName()));
        else
            report();
    });
    auto *f2 =
        new QShortcut(QKeySequence(Qt::Key_F2), m_colours, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f2, &QShortcut::activated, this, &PalettePanel::askRenameColour);
    connect(create, &QPushButton::clicked, this, &PalettePanel::askNew);
    connect(m_rename, &QPushButton::clicked, this, &PalettePanel::askRename);
    connect(m_delete, &QPushButton::clicked, this, &PalettePanel::askDelete);
    connect(import, &QPushButton::clicked, this, &PalettePanel::askImport);
    connect(m_export, &QPushButton::clicked, this, &PalettePanel::askExport);
    connect(scheme_, &QPushButton::clicked, this, [this] { saveScheme() || (report(), true); });
}

QString PalettePanel::currentName() const
{
    return m_palette ? QString::fromStdString(m_palette->name) : QString();
}

void PalettePanel::reload(const QString &select)
{
    const QSignalBlocker blocker(m_choice);
    m_choice->clear();
    QStringList unreadable;
    for (const auto &stored : m_store.list()) {
        if (stored.palette)
            m_choice->addItem(QString::fromStdString(stored.palette->name));
        else
            unreadable << stored.error;
    }
    const int at = m_choice->findText(select);
    m_choice->setCurrentIndex(at >= 0 ? at : (m_choice->count() > 0 ? 0 : -1));
    showChosen();
    // A file that does not parse is left alone, and said so.
    if (!unreadable.isEmpty())
        m_message->setText(QStringLiteral("Not shown: ") + unreadable.join(QStringLiteral("; ")));
}

void PalettePanel::watchFolder()
{
    if (m_store.keptInMemory() || m_store.folder().isEmpty())
        return;
    // The folder itself once it exists; until then the nearest folder above it, so that the
    // first palette stored by another process is seen too.
    QString path = m_store.folder();
    while (!QFileInfo(path).isDir()) {
        const QString up = QFileInfo(path).path();
        if (up == path)
            return;
        path = up;
    }
    const QStringList watched = m_watcher->directories();
    if (watched == QStringList{path})
        return;
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    m_watcher->addPath(path);
}

void PalettePanel::followDisk()
{
    watchFolder();
    QStringList names;
    for (const auto &stored : m_store.list())
        if (stored.palette)
            names << QString::fromStdString(stored.palette->name);
    QStringList shown;
    for (int i = 0; i < m_choice->count(); ++i)
        shown << m_choice->itemText(i);
    // Our own writes come back here too: nothing is redrawn (and no selection lost) when the
    // disk holds what is shown.
    const QString current = currentName();
    if (names == shown && (current.isEmpty() || m_store.find(current).palette == m_palette))
        return;
    reload(current);
}

void PalettePanel::showPalette(const QString &name)
{
    reload(name);
}

void PalettePanel::showChosen()
{
    const int keepRow = m_colours->currentRow();
    const ColourList::Rebuild rebuild(*m_colours);
    m_palette.reset();
    m_colours->clear();
    const QString name = m_choice->currentText();
    if (!name.isEmpty()) {
        auto stored = m_store.find(name);
        m_palette = std::move(stored.palette);
        if (!m_palette)
            m_message->setText(stored.error);
    }
    if (m_palette) {
        for (const PaletteEntry &entry : m_palette->entries)
            m_colours->addColour(colourOf(entry), QString::fromStdString(entry.name), false);
        m_colours->setCurrentRow(std::clamp(keepRow, 0, m_colours->count() - 1));
        Settings::setValue(Setting::LastPalette, name);
    }
    for (QPushButton *b : {m_rename, m_delete, m_export})
        b->setEnabled(m_palette.has_value());
    m_colours->setEnabled(m_palette.has_value());
    // An empty pane says why it is empty, on the screen and to a screen reader.
    QString empty;
    if (m_choice->count() == 0)
        empty = QStringLiteral("No palettes yet. Make one with New…, import one, or save the "
                               "scheme as a palette.");
    else if (m_palette && m_palette->entries.empty())
        empty = QStringLiteral("This palette has no colours yet. Drop a colour here to add it.");
    m_colours->setEmptyText(empty);
    m_choice->setAccessibleDescription(m_choice->count() == 0 ? QStringLiteral("No palettes yet")
                                                              : m_choice->currentText());
    m_colours->setAccessibleDescription(empty.isEmpty() ? kColoursKeys
                                                        : empty + QLatin1Char(' ') + kColoursKeys);
}

void PalettePanel::tell(const QString &text)
{
    m_message->setText(text);
    forms::announceInWindow(this, text);
}

bool PalettePanel::fail(const QString &error)
{
    m_error = error;
    return false;
}

void PalettePanel::report()
{
    m_message->setText(m_error);
    if (!m_error.isEmpty())
        QMessageBox::warning(window(), QStringLiteral("Prismal"), m_error);
}

bool PalettePanel::store(const Palette &palette, const QString &oldName)
{
    const auto saved = m_store.save(palette);
    if (!saved.ok)
        return fail(saved.error);
    if (!oldName.isEmpty() && oldName != saved.name)
        m_store.remove(oldName);
    reload(saved.name);
    return true;
}

bool PalettePanel::newPalette(const QString &name)
{
    if (name.trimmed().isEmpty())
        return fail(QStringLiteral("A palette needs a name."));
    Palette created;
    created.name = name.trimmed().toStdString();
    const auto saved = m_store.add(std::move(created));
    if (!saved.ok)
        return fail(saved.error);
    reload(saved.name);
    tell(QStringLiteral("Made the palette \"%1\".").arg(saved.name));
    return true;
}

bool PalettePanel::renamePalette(const QString &name)
{
    if (!m_palette)
        return fail(QStringLiteral("No palette is shown."));
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return fail(QStringLiteral("A palette needs a name."));
    if (wanted == currentName())
        return true;
    const auto renamed = m_store.rename(currentName(), wanted);
    if (!renamed.ok)
        return fail(renamed.error);
    reload(renamed.name);
    tell(QStringLiteral("Renamed the palette \"%1\".").arg(renamed.name));
    return true;
}

bool PalettePanel::deletePalette()
{
    if (!m_palette)
        return fail(QStringLiteral("No palette is shown."));
    QString error;
    const QString gone = currentName();
    if (!m_store.remove(gone, &error))
        return fail(error);
    reload({});
    tell(QStringLiteral("Deleted the palette \"%1\".").arg(gone));
    return true;
}

void PalettePanel::failAfterReading(const QString &error)
{
    // Said as report() says it, but without a nested loop: the answer arrives from the event
    // loop, whose caller goes on meanwhile.
    fail(error);
    m_message->setText(error);
    forms::openMessage(window(), error, forms::MessageIcon::None);
    emit imageImported(false);
}

bool PalettePanel::importImage(const QString &path)
{
    if (m_readingImage)
        return fail(QStringLiteral("An image is being read already."));
    m_readingImage = true;
    m_message->setText(QStringLiteral("Reading %1…").arg(QFileInfo(path).fileName()));
    imagefile::paletteOfImageFileInBackground(
        this, path, extract::kDefaultColours, [this](const imagefile::ImagePalette &result) {
            m_readingImage = false;
            if (!result.palette) {
                failAfterReading(result.error);
                return;
            }
            const QString wanted = QString::fromStdString(result.palette->name);
            const auto saved = m_store.add(*result.palette);
            if (!saved.ok) {
                failAfterReading(saved.error);
                return;
            }
            reload(saved.name);
            QString said = QStringLiteral("Imported %1 colours of the image as \"%2\".")
                               .arg(result.palette->entries.size())
                               .arg(saved.name);
            if (saved.name != wanted)
                said += QStringLiteral(" (A palette named \"%1\" exists already.)").arg(wanted);
            if (result.transparent > 0)
                said += QLatin1Char(' ') + imagefile::transparentNote(result.transparent) +
                        QLatin1Char('.');
            tell(said);
            emit imageImported(true);
        });
    return true;
}

bool PalettePanel::importFile(const QString &path)
{
    // By the name alone: looking into a file to tell would already read it on this thread.
    if (imagefile::isImageFileName(path))
        return importImage(path);
    auto read = palette::PaletteStore::readFile(path);
    if (!read.palette)
        return fail(read.error);
    const QString wanted = QString::fromStdString(read.palette->name);
    const auto saved = m_store.add(std::move(*read.palette));
    if (!saved.ok)
        return fail(saved.error);
    reload(saved.name);
    tell(saved.name == wanted ? QStringLiteral("Imported \"%1\".").arg(saved.name)
                              : QStringLiteral("A palette named \"%1\" exists already; imported "
                                               "as \"%2\".")
                                    .arg(wanted, saved.name));
    return true;
}

bool PalettePanel::exportFile(const QString &path, const QString &format, bool withPressCmyk)
{
    if (!m_palette)
        return fail(QStringLiteral("No palette is shown."));
    const auto chosen = palette::paletteFormatNamed(format.toStdString());
    if (!chosen)
        return fail(QStringLiteral("No such format: %1").arg(format));
    palette::CmykSeparation cmyk;
    if (withPressCmyk) {
        cmyk = m_press ? m_press->separation() : palette::CmykSeparation();
        if (!cmyk)
            return fail(QStringLiteral("No printer profile is chosen: open one in Print Colour."));
    }
    if (const QString error = palette::PaletteStore::writeFile(*m_palette, *chosen, path, cmyk);
        !error.isEmpty())
        return fail(error);
    const QString where = QDir::toNativeSeparators(path);
    tell(cmyk ? QStringLiteral("Exported to %1, with the CMYK of \u201c%2\u201d.")
                    .arg(where, QString::fromStdString(m_press->currentProfile()->description()))
              : QStringLiteral("Exported to %1.").arg(where));
    return true;
}

bool PalettePanel::saveScheme()
{
    Palette scheme;
    scheme.name = "Page scheme";
    for (int attribute = 0; attribute < PageScheme::kAttributes; ++attribute)
        scheme.entries.push_back(entryOf(SummaryToColour(m_scheme.rgbText(attribute)),
                                         QString::fromLatin1(kSchemeNames[attribute])));
    const auto saved = m_store.add(std::move(scheme));
    if (!saved.ok)
        return fail(saved.error);
    reload(saved.name);
    tell(QStringLiteral("Saved the scheme as \"%1\".").arg(saved.name));
    return true;
}

bool PalettePanel::addColour(PackedColour colour, const QString &name)
{
    if (!m_palette) {
        // The first colour a user keeps makes the palette to keep it in.
        if (!newPalette(QStringLiteral("My colours")))
            return false;
    }
    Palette changed = *m_palette;
    changed.entries.push_back(entryOf(colour, name));
    // Said by the caller, which tells what was added.
    const ColourList::Rebuild rebuild(*m_colours, ColourList::Rebuild::Quiet);
    if (!store(changed))
        return false;
    m_colours->setCurrentRow(m_colours->count() - 1);
    return true;
}

bool PalettePanel::renameColour(int row, const QString &name)
{
    if (!m_palette || row < 0 || static_cast<std::size_t>(row) >= m_palette->entries.size())
        return fail(QStringLiteral("No colour is selected."));
    Palette changed = *m_palette;
    changed.entries[static_cast<std::size_t>(row)].name = name.trimmed().toStdString();
    const ColourList::Rebuild rebuild(*m_colours);
    if (!store(changed))
        return false;
    m_colours->setCurrentRow(row);
    return true;
}

bool PalettePanel::removeColour(int row)
{
    if (!m_palette || row < 0 || static_cast<std::size_t>(row) >= m_palette->entries.size())
        return fail(QStringLiteral("No colour is selected."));
    Palette changed = *m_palette;
    changed.entries.erase(changed.entries.begin() + row);
    // One change to a screen reader: the colour now in the removed one's place.
    const ColourList::Rebuild rebuild(*m_colours);
    if (!store(changed))
        return false;
    m_colours->setCurrentRow(std::min(row, m_colours->count() - 1));
    return true;
}

void PalettePanel::useColour(int row)
{
    if (!m_palette || row < 0 || static_cast<std::size_t>(row) >= m_palette->entries.size())
        return;
    emit colourUsed(colourOf(m_palette->entries[static_cast<std::size_t>(row)]));
}

void PalettePanel::askNew()
{
    bool ok = false;
    const QString name = QInputDialog::getText(window(), QStringLiteral("New Palette"),
                                               QStringLiteral("Name:"), QLineEdit::Normal, {}, &ok);
    if (ok && !newPalette(name))
        report();
}

void PalettePanel::askRename()
{
    bool ok = false;
    const QString name =
        QInputDialog::getText(window(), QStringLiteral("Rename Palette"), QStringLiteral("Name:"),
                              QLineEdit::Normal, currentName(), &ok);
    if (ok && !renamePalette(name))
        report();
}

void PalettePanel::askDelete()
{
    if (!m_palette)
        return;
    const auto answer = QMessageBox::question(
        window(), QStringLiteral("Prismal"),
        QStringLiteral("Delete the palette \"%1\" and its file?").arg(currentName()));
    if (answer == QMessageBox::Yes && !deletePalette())
        report();
}

void PalettePanel::askImport()
{
    QStringList patterns;
    for (const palette::PaletteFormatInfo &info : palette::paletteFormats())
        if (!info.importPatterns.empty())
            patterns << QString::fromLatin1(info.importPatterns);
    patterns << imagefile::imageFilePatterns();
    const QString path =
        QFileDialog::getOpenFileName(window(), QStringLiteral("Import Palette"), {},
                                     QStringLiteral("Palettes and images (%1);;All files (*)")
                                         .arg(patterns.join(QLatin1Char(' '))));
    if (!path.isEmpty() && !importFile(path))
        report();
}

void PalettePanel::askExport()
{
    if (!m_palette)
        return;
    // One filter a format of the table, in its order; the chosen filter names the format. An
    // .ase file can also carry the CMYK of the printer profile chosen in Print Colour.
    struct Choice
    {
        QString format;
        bool withPressCmyk;
    };
    QStringList filters;
    std::vector<Choice> choices;
    const print::IccProfile *press = m_press ? m_press->currentProfile() : nullptr;
    for (const palette::PaletteFormatInfo &info : palette::paletteFormats()) {
        const QString name = QString::fromLatin1(info.name);
        const QString extension = QString::fromLatin1(info.extension);
        filters << QStringLiteral("%1 (*.%2)").arg(QString::fromLatin1(info.caption), extension);
        choices.push_back({name, false});
        if (info.format == palette::PaletteFormat::Ase && press) {
            // The description comes from the profile's file: a ";;" in it would split the
            // dialog's list of filters.
            const QString description =
                QString::fromStdString(press->description()).replace(u';', u',');
            filters << QStringLiteral("%1, CMYK for \u201c%2\u201d (*.%3)")
                           .arg(QString::fromLatin1(info.caption), description, extension);
            choices.push_back({name, true});
        }
    }
    QString filter = filters.front();
    const QString extension = QString::fromLatin1(palette::paletteFormats().front().extension);
    QString path = QFileDialog::getSaveFileName(window(), QStringLiteral("Export Palette"),
                                                currentName() + u'.' + extension,
                                                filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    const auto at = static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(filter)));
    if (!exportFile(path, choices[at].format, choices[at].withPressCmyk))
        report();
}

void PalettePanel::askRenameColour()
{
    const int row = m_colours->currentRow();
    if (!m_palette || row < 0)
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(
        window(), QStringLiteral("Rename Colour"), QStringLiteral("Name:"), QLineEdit::Normal,
        QString::fromStdString(m_palette->entries[static_cast<std::size_t>(row)].name), &ok);
    if (ok && !renameColour(row, name))
        report();
}

} // namespace prismal
