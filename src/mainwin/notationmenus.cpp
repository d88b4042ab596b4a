// SPDX-License-Identifier: MIT
#include "notationmenus.h"

#include "clipboard.h"
#include "codeliteral.h"
#include "colourobserver.h"
#include "fieldmenu.h"
#include "messagebox.h"
#include "namedcolours.h"
#include "notation.h"
#include "qtcolour.h"
#include "screenreader.h"
#include "session.h"
#include "templatesettings.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

namespace prismal {

namespace {

using namespace prismal::formats;
// The core has a Notation of its own: the designed three a colour is entered in.
using formats::Notation;

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

Rgb rgbOf(PackedColour colour)
{
    return SplitColour(colour);
}

void addCopyEntry(QMenu &menu, const QString &caption, const QString &text,
                  const QString &objectName)
{
    // The text itself beside the caption, in the column menus keep for shortcuts.
    QAction *action = menu.addAction(caption + u'\t' + text);
    action->setObjectName(objectName);
    QObject::connect(action, &QAction::triggered, &menu, [&menu, text] {
        platform::clearClipboard();
        platform::placeClipboardText(text);
        // Nothing on the window shows a copy: it is said where the focus goes back to.
        forms::announceOnReturn(&menu, QStringLiteral("Copied ") + text);
    });
}

// What a message shows of a pasted text: one line, not too long.
QString shown(const QString &text)
{
    QString line = text.simplified();
    if (line.size() > 40)
        line = line.left(40) + QStringLiteral("...");
    return line;
}

} // namespace

void fillCopyAsMenu(QMenu &menu, PackedColour colour)
{
    const Rgb rgb = rgbOf(colour);
    const bool exactName = nearestName(rgb).exact;
    for (const NotationInfo &info : notations()) {
        QString caption = qs(std::string(info.caption));
        if (info.notation == formats::Notation::Name && exactName)
            caption += QStringLiteral(" (exact)");
        addCopyEntry(menu, caption, qs(formatAs(info.notation, rgb)),
                     QStringLiteral("copyAs-") + qs(std::string(info.name)));
    }
    // Read when the menu opens, so that a template added to the settings shows at once.
    const UserTemplates user = loadUserTemplates();
    if (!user.templates.empty())
        menu.addSeparator();
    for (const ColourTemplate &t : user.templates)
        addCopyEntry(menu, qs(t.name), qs(expandTemplate(t.text, rgb)),
                     QStringLiteral("copyAs-") + qs(t.name));
}

void pasteColour(QWidget &window, FieldSet &fields)
{
    const QString text = platform::clipboardText();
    if (text.trimmed().isEmpty()) {
        forms::openMessage(&window,
                           QStringLiteral("The clipboard holds no text to read a colour from."),
                           forms::MessageIcon::Information);
        return;
    }
    const CssParse parsed = parseColourText(text.toStdString());
    if (!parsed.colour) {
        forms::openMessage(
            &window,
            QStringLiteral("\"%1\" is not a colour: %2.").arg(shown(text), qs(parsed.reason())),
            forms::MessageIcon::Information);
        return;
    }
    const CssColour &c = *parsed.colour;
    fields.takeColour(PackColour(c.rgb), ColourSource::Pasted);

    QStringList notes;
    if (c.alpha < 1.0)
        notes << QStringLiteral("Its alpha (%1) is left out: Prismal's colours are opaque.")
                     .arg(qs(decimal(c.alpha, 3)));
    if (c.mapped)
        notes << QStringLiteral("It lies outside sRGB and was brought into it.");
    if (!notes.isEmpty()) {
        forms::openMessage(&window, QStringLiteral("The colour was pasted. ") + notes.join(u' '),
                           forms::MessageIcon::Information);
        return;
    }
    // The message says so where there is one; otherwise only the fields show it.
    forms::announceOnReturn(&window, QStringLiteral("Pasted ") + hexName(PackColour(c.rgb)));
}

QString nearestNameTip(PackedColour colour)
{
    const NearestName nearest = nearestName(rgbOf(colour));
    return QStringLiteral("Nearest colour name: ") + qs(std::string(nearest.name)) +
           (nearest.exact ? QStringLiteral(" (exact)") : QString());
}

void installNotationMenus(const MainWindowParts &parts)
{
    QWidget *window = &parts.window;
    FieldSet *fields = &parts.session.fields();
    for (const Field field :
         {Field::txtCOLOR, Field::txtRGBLast, Field::txtHEXLast, Field::txtPANT}) {
        QLineEdit *edit = parts.field(field);
        if (edit == nullptr)
            continue;
        forms::addMenuEntries(edit, [window, fields](QMenu &menu) {
            QMenu *copyAs = menu.addMenu(QStringLiteral("Copy As"));
            copyAs->setObjectName(QStringLiteral("copyAs"));
            fillCopyAsMenu(*copyAs, fields->colour(Field::txtCOLOR));
            QAction *paste = menu.addAction(QStringLiteral("Paste Colour"));
            paste->setObjectName(QStringLiteral("pasteColour"));
            paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
            QObject::connect(paste, &QAction::triggered, window,
                             [window, fields] { pasteColour(*window, *fields); });
        });
    }

    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), window);
    shortcut->setObjectName(QStringLiteral("pasteColourShortcut"));
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [window, fields] { pasteColour(*window, *fields); });

    // The swatch has no tool tip of its own in the design; its accessible description already
    // carries the HEX summary.
    if (QLineEdit *swatch = parts.field(Field::txtCOLOR)) {
        swatch->setToolTip(nearestNameTip(fields->colour(Field::txtCOLOR)));
        forms::followSettledColour(*swatch, *fields, [swatch](PackedColour colour, ColourSource) {
            swatch->setToolTip(nearestNameTip(colour));
        });
    }
}

} // namespace prismal
