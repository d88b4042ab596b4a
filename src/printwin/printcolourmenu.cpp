// SPDX-License-Identifier: MIT
#include "printcolourmenu.h"

#include "colourobserver.h"
#include "compositorplacement.h"
#include "fieldmenu.h"
#include "fieldset.h"
#include "frmprintcolour.h"
#include "placement.h"
#include "printcoloursession.h"
#include "schemeview.h"
#include "session.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

namespace prismal {

namespace {

// What the main window holds for print colour: the session and the one window.
class PrintColourHolder : public QObject
{
public:
    PrintColourHolder(QWidget &mainWindow, FieldSet &fields, PrintColourSession &session)
        : QObject(&mainWindow), m_mainWindow(mainWindow), m_fields(fields), m_session(session)
    {
        setObjectName(QStringLiteral("printColour"));
    }

    FrmPrintColour *window() const { return m_window; }

    FrmPrintColour *open()
    {
        if (!m_window) {
            m_window = new FrmPrintColour(m_session, m_fields, &m_mainWindow);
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
    FieldSet &m_fields;
    PrintColourSession &m_session;
    QPointer<FrmPrintColour> m_window;
};

PrintColourHolder *holderOf(QWidget &mainWindow)
{
    return mainWindow.findChild<PrintColourHolder *>(QStringLiteral("printColour"),
                                                     Qt::FindDirectChildrenOnly);
}

} // namespace

void installPrintColour(const MainWindowParts &parts)
{
    QWidget &mainWindow = parts.window;
    FieldSet &fields = parts.session.fields();
    QLineEdit *txtPANT = parts.field(Field::txtPANT);
    SchemeView *schemeView = parts.scheme;
    auto *holder = new PrintColourHolder(mainWindow, fields, parts.session.print());
    forms::followSettledColour(*holder, fields, [holder](PackedColour, ColourSource) {
        if (holder->window())
            holder->window()->followColour();
    });

    if (txtPANT) {
        // The key is told where a screen reader looks for it, after what others told there.
        const QString description = txtPANT->accessibleDescription();
        const QString key = QStringLiteral("Ctrl+Shift+K opens Print Colour.");
        txtPANT->setAccessibleDescription(description.isEmpty() ? key : description + u' ' + key);
        forms::addMenuEntries(txtPANT, [holder](QMenu &menu) {
            QAction *open = menu.addAction(QStringLiteral("Print Colour..."));
            open->setObjectName(QStringLiteral("openPrintColour"));
            open->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+K")));
            QObject::connect(open, &QAction::triggered, holder, [holder] { holder->open(); });
        });
    }
    auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+K")), &mainWindow);
    shortcut->setObjectName(QStringLiteral("printColourShortcut"));
    QObject::connect(shortcut, &QShortcut::activated, holder, [holder] { holder->open(); });

    if (schemeView) {
        PrintColourSession *session = &parts.session.print();
        schemeView->addPaintChoice(
            QStringLiteral("Soft-proof for print"),
            [session](PackedColour colour) {
                const auto result = session->convert(colour);
                if (!result)
                    return colour;
                return PackColour(result->proof);
            },
            [session] { return session->currentIndex() >= 0; });
        // A proof shown follows the profile and intent chosen in the window.
        QObject::connect(session, &PrintColourSession::changed, schemeView, [schemeView] {
            if (schemeView->paintChoice() >= 0)
                schemeView->refresh();
        });
    }
}

QWidget *openPrintColour(QWidget &mainWindow)
{
    PrintColourHolder *holder = holderOf(mainWindow);
    return holder ? holder->open() : nullptr;
}

} // namespace prismal
