// SPDX-License-Identifier: MIT
#include "contrastentry.h"

#include "compositorplacement.h"
#include "fieldmenu.h"
#include "placement.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

namespace prismal {

namespace {

const QKeySequence kContrastKey(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

// The one Contrast window, made on first use; it deletes itself when closed.
class ContrastOpener : public QObject
{
public:
    ContrastOpener(QWidget &mainWindow, Session &session, FrmContrast::ColourPicker picker,
                   std::function<void()> schemeAssigned)
        : QObject(&mainWindow), m_mainWindow(mainWindow), m_session(session),
          m_picker(std::move(picker)), m_schemeAssigned(std::move(schemeAssigned))
    {
        setObjectName(QStringLiteral("contrastOpener"));
    }
    ~ContrastOpener() override { delete m_window.data(); }

    FrmContrast *open()
    {
        if (!m_window) {
            m_window = new FrmContrast(m_session, m_picker, m_schemeAssigned);
            forms::placeBesideOnFirstShow(m_window, &m_mainWindow);
            platform::floatBesideOnCompositor(m_window, &m_mainWindow, &forms::besideFrame);
        }
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return m_window;
    }

private:
    QWidget &m_mainWindow;
    Session &m_session;
    FrmContrast::ColourPicker m_picker;
    std::function<void()> m_schemeAssigned;
    QPointer<FrmContrast> m_window;
};

} // namespace

void installContrast(const MainWindowParts &parts, FrmContrast::ColourPicker picker,
                     std::function<void()> schemeAssigned)
{
    QWidget &mainWindow = parts.window;
    Session &session = parts.session;
    QLineEdit *swatch = parts.field(Field::txtCOLOR);
    auto *opener =
        new ContrastOpener(mainWindow, session, std::move(picker), std::move(schemeAssigned));
    auto *shortcut = new QShortcut(kContrastKey, &mainWindow);
    shortcut->setObjectName(QStringLiteral("contrastShortcut"));
    QObject::connect(shortcut, &QShortcut::activated, opener, &ContrastOpener::open);
    if (!swatch)
        return;
    forms::addMenuEntries(swatch, [opener](QMenu &menu) {
        QAction *open = menu.addAction(QStringLiteral("Check Contrast…"));
        open->setObjectName(QStringLiteral("checkContrast"));
        open->setShortcut(kContrastKey);
        open->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(open, &QAction::triggered, opener, &ContrastOpener::open);
    });
}

FrmContrast *openContrast(QWidget &mainWindow)
{
    auto *opener = mainWindow.findChild<ContrastOpener *>(QStringLiteral("contrastOpener"),
                                                          Qt::FindDirectChildrenOnly);
    return opener ? opener->open() : nullptr;
}

} // namespace prismal
