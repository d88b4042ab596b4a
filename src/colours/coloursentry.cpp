// SPDX-License-Identifier: MIT
#include "coloursentry.h"

#include "colourswindow.h"
#include "compositorplacement.h"
#include "fieldmenu.h"
#include "messagebox.h"
#include "palettepanel.h"
#include "placement.h"
#include "session.h"
#include "settings.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <utility>

namespace prismal {

namespace {

// The one Colours window, made on first use; it deletes itself when closed.
class ColoursOpener : public QObject
{
public:
    ColoursOpener(QWidget &mainWindow, Session &session)
        : QObject(&mainWindow), m_mainWindow(mainWindow), m_session(session)
    {}
    ~ColoursOpener() override { delete m_window.data(); }

    void open()
    {
        if (!m_window) {
            m_window = new ColoursWindow(m_session);
            forms::placeBesideOnFirstShow(m_window, &m_mainWindow);
            platform::floatBesideOnCompositor(m_window, &m_mainWindow, &forms::besideFrame);
        }
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        // Without a home folder the palettes live only as long as the run: said once.
        if (m_session.palettes().keptInMemory() && !std::exchange(m_toldInMemory, true)) {
            const QString text =
                QStringLiteral("The palettes are kept in memory only (%1); they are gone when "
                               "Prismal ends.")
                    .arg(palette::PaletteStore::noHome());
            QTimer::singleShot(0, m_window, [window = m_window, text] {
                if (window)
                    forms::openMessage(window, text, forms::MessageIcon::Information);
            });
        }
    }

    // The current colour at the end of the palette shown last (a new palette when there is
    // none yet); the window shows it when it is open.
    void addToPalette()
    {
        const PackedColour colour = m_session.fields().colour(Field::txtCOLOR);
        if (m_window) {
            if (!m_window->palettePanel()->addColour(colour))
                tell(m_window->palettePanel()->lastError());
            return;
        }
        palette::PaletteStore &store = m_session.palettes();
        auto shown = store.find(Settings::lastPalette());
        palette::Palette kept;
        if (shown.palette)
            kept = std::move(*shown.palette);
        else
            kept.name = "My colours";
        kept.entries.push_back(palette::PaletteEntry::of(SplitColour(colour)));
        const auto saved = shown.palette ? store.save(kept) : store.add(std::move(kept));
        if (!saved.ok) {
            tell(saved.error);
            return;
        }
        Settings::setValue(Setting::LastPalette, saved.name);
    }

private:
    void tell(const QString &text)
    {
        forms::openMessage(&m_mainWindow, text, forms::MessageIcon::Information);
    }

    QWidget &m_mainWindow;
    Session &m_session;
    QPointer<ColoursWindow> m_window;
    bool m_toldInMemory = false;
};

} // namespace

void installColoursEntry(const MainWindowParts &parts)
{
    QWidget &mainWindow = parts.window;
    Session &session = parts.session;
    QLineEdit *swatch = parts.field(Field::txtCOLOR);
    auto *opener = new ColoursOpener(mainWindow, session);
    auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+H")), &mainWindow);
    QObject::connect(shortcut, &QShortcut::activated, opener, &ColoursOpener::open);
    if (swatch) {
        forms::addMenuEntries(swatch, [opener](QMenu &menu) {
            QAction *open = menu.addAction(QStringLiteral("History and Palettes…"));
            open->setObjectName(QStringLiteral("historyAndPalettes"));
            open->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
            QObject::connect(open, &QAction::triggered, opener, &ColoursOpener::open);
            QAction *add = menu.addAction(QStringLiteral("Add to Palette"));
            add->setObjectName(QStringLiteral("addToPalette"));
            QObject::connect(add, &QAction::triggered, opener, &ColoursOpener::addToPalette);
        });
    }
    // A save that fails is tried again with the next change; the user hears of it once.
    QObject::connect(&session.history(), &HistoryStore::saveFailed, &mainWindow,
                     [&mainWindow, told = false](const QString &reason) mutable {
                         if (std::exchange(told, true))
                             return;
                         const QString text =
                             QStringLiteral("The colour history could not be saved (%1). "
                                            "Prismal keeps trying as colours are added.")
                                 .arg(reason);
                         QTimer::singleShot(0, &mainWindow, [&mainWindow, text] {
                             forms::openMessage(&mainWindow, text, forms::MessageIcon::Information);
                         });
                     });
    // The history is read whenever it is first needed, which may be in the middle of a
    // colour's change: the message waits until that is over.
    QObject::connect(&session.history(), &HistoryStore::setAside, &mainWindow,
                     [&mainWindow](const QString &aside, const QString &reason) {
                         const QString text =
                             QStringLiteral(
                                 "The colour history could not be read (%1). It was kept as %2, "
                                 "and a new history was started.")
                                 .arg(reason, aside);
                         QTimer::singleShot(0, &mainWindow, [&mainWindow, text] {
                             forms::openMessage(&mainWindow, text, forms::MessageIcon::Information);
                         });
                     });
}

} // namespace prismal
