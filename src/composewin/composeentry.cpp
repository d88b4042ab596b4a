// SPDX-License-Identifier: MIT
#include "composeentry.h"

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

const QKeySequence kComposeKey(Qt::CTRL | Qt::SHIFT | Qt::Key_M);

// The one Compose window, made on first use; it deletes itself when closed.
class ComposeOpener : public QObject
{
public:
    ComposeOpener(QWidget &mainWindow, Session &session, FrmCompose::CopyAsMenu copyAs,
                  std::function<void()> schemeAssigned)
        : QObject(&mainWindow), m_mainWindow(mainWindow), m_session(session),
          m_copyAs(std::move(copyAs)), m_schemeAssigned(std::move(schemeAssigned))
    {
        setObjectName(QStringLiteral("composeOpener"));
    }
    ~ComposeOpener() override { delete m_window.data(); }

    FrmCompose *open()
    {
        if (!m_window) {
            m_window = new FrmCompose(m_session, m_copyAs, m_schemeAssigned);
            // Beside the main window, as the other tool windows open, never over it.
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
    FrmCompose::CopyAsMenu m_copyAs;
    std::function<void()> m_schemeAssigned;
    QPointer<FrmCompose> m_window;
};

} // namespace

void installCompose(const MainWindowParts &parts, FrmCompose::CopyAsMenu copyAs,
                    std::function<void()> schemeAssigned)
{
    auto *opener = new ComposeOpener(parts.window, parts.session, std::move(copyAs),
                                     std::move(schemeAssigned));
    auto *shortcut = new QShortcut(kComposeKey, &parts.window);
    shortcut->setObjectName(QStringLiteral("composeShortcut"));
    QObject::connect(shortcut, &QShortcut::activated, opener, &ComposeOpener::open);
    QLineEdit *swatch = parts.field(Field::txtCOLOR);
    if (!swatch)
        return;
    forms::addMenuEntries(swatch, [opener](QMenu &menu) {
        QAction *open = menu.addAction(QStringLiteral("Compose…"));
        open->setObjectName(QStringLiteral("compose"));
        open->setShortcut(kComposeKey);
        open->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(open, &QAction::triggered, opener, &ComposeOpener::open);
    });
}

FrmCompose *openCompose(QWidget &mainWindow)
{
    auto *opener = mainWindow.findChild<ComposeOpener *>(QStringLiteral("composeOpener"),
                                                         Qt::FindDirectChildrenOnly);
    return opener ? opener->open() : nullptr;
}

} // namespace prismal
