// SPDX-License-Identifier: MIT
#include "frmhelp.h"

#include "accessible.h"
#include "fittext.h"
#include "formparts.h"
#include "keyboard.h"
#include "placement.h"
#include "screenreader.h"
#include "twips.h"
#include "windowflags.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace prismal {

using forms::twipsRect;

// The controls are built first, then filled by Form_Load(), and named and fitted last, because
// those final steps work on children that must already exist. FrmScreen passes no parent and
// deletes the window in its own destructor.
FrmHelp::FrmHelp(QWidget *parent) : QWidget(parent, Qt::Window)
{
    forms::setUpWindow(this, {"frmHelp", "How to use Screen Capture", QColor(192, 255, 192),
                              QFont(QStringLiteral("Arial"), 8)});
    forms::setAccessibleRole(this, QAccessible::Dialog);
    // Fixed on Wayland, so that a tiling compositor floats the window at the size designed.
    const QSize designed = forms::twipsSize(6345, 3105);
    if (platform::runsOnWayland())
        setFixedSize(designed);
    else
        resize(designed);
    forms::centreOnFirstShow(this);

    m_Text1 = new QPlainTextEdit(this);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    // Text and button share a right edge: 120 + 6135 and 5160 + 1095 both give 6255 twips, so
    // widening one means moving the other.
    m_Text1->setGeometry(twipsRect(120, 120, 6135, 2415));
    m_Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal bar switched off, wrapping is what keeps the long paragraph readable.
    m_Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text is editable, so Tab would otherwise insert a tab character and never reach OK.
    m_Text1->setTabChangesFocus(true);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(twipsRect(5160, 2640, 1095, 375));
    // Outside a QDialog this is off by default, and Enter would not press the focused button.
    m_cmdOK->setAutoDefault(true);

    setTabOrder(m_Text1, m_cmdOK);
    Form_Load();
    m_Text1->setFocus();
    connect(m_cmdOK, &QPushButton::clicked, this, &FrmHelp::cmdOK_Click);
    forms::escapePresses(this, m_cmdOK);

    static constexpr forms::AccessibleText kAccessibleNames[] = {{"Text1", "Help"}};
    forms::nameControls(this, kAccessibleNames);
    forms::fitTexts(this);
}

QString FrmHelp::helpText()
{
    // The pieces are joined with nothing between them, so each one but the last ends in its own
    // space: "window " and "to the viewer" give "window to the viewer".
    static const char *const kPieces[] = {
        "Screen Capture will capture an image of the currently active window ",
        "to the viewer box on the screen.  If no windows are open or active, ",
        "then either no image or a previous image will show on the screen.  ",
        "If you wish to match a color from a web browser or a program screen, ",
        "open the application from which you wish to convert a color.  It is ",
        "recommended that the window NOT be maximized as there is only so much ",
        "desktop in which to show the captured image.  Once you have the preferred ",
        "image, the color over which the mouse moves is highlighted as the CURRENT COLOR.  ",
        "To select a color to copy, double-click the mouse when you have the desired ",
        "color showing in CURRENT COLOR.  The color will then be visible in the ",
        "CURRENT SELECTED COLOR box.  This is the color which will be transferred ",
        "to the main Prismal program and will have the associated RGB, HEX and CMYK values ",
        "assigned to it.",
    };
    QString text = QStringLiteral("How to use Screen Capture\r\n\r\n");
    // Read as Latin-1, one byte to a character, so a UTF-8 accent or dash in a piece would come
    // out garbled.
    for (const char *piece : kPieces)
        text += QString::fromLatin1(piece);
    return text;
}

void FrmHelp::Form_Load()
{
    // Replaces the whole content, so calling this again discards whatever the user typed.
    m_Text1->setPlainText(helpText());
}

void FrmHelp::cmdOK_Click()
{
    // FrmScreen hides itself and registers returnOnClose() on this window, so OK must really close
    // it, not just hide it.
    close();
}

} // namespace prismal
