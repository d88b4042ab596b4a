// SPDX-License-Identifier: MIT
#include "frmsplash.h"

#include "accessible.h"
#include "artwork.h"
#include "fittext.h"
#include "formparts.h"
#include "placement.h"
#include "screenreader.h"
#include "twips.h"
#include "windowflags.h"

#include <QColor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <utility>

namespace prismal {

using namespace forms;

namespace {

const QColor windowFace(255, 255, 0);
const QColor frameFace(255, 255, 128);

} // namespace

FrmSplash::FrmSplash(QWidget *parent) : QWidget(parent)
{
    setUpWindow(this, {"frmSplash", nullptr, windowFace, arial(8.25)});
    // No caption, as designed; screen readers still say which program greets them.
    setAccessibleName(QStringLiteral("Prismal"));
    setAccessibleRole(this, QAccessible::Dialog);
    // A splash-type window: no decorations, so no title bar, no close box and nothing to drag
    // it by, and most task bars leave it out.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(twips(7380), twips(4245));

    m_Frame1 = new QFrame(this);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    m_Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_Frame1->setGeometry(twipsRect(150, 60, 7080, 4050));
    setFace(m_Frame1, frameFace);

    auto *imgLogo = new QLabel(m_Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(startup::logoPixmap());
    imgLogo->setScaledContents(true);
    imgLogo->setGeometry(twipsRect(1680, 960, 2655, 2280));

    const LabelSpec labels[] = {
        {QStringLiteral("lblCompanyProduct"), QStringLiteral("Larkwell presents"),
         twipsRect(240, 480, 3195, 435), arial(18, true), Qt::AlignLeft, true},
        {QStringLiteral("lblPlatform"), QStringLiteral("Windows 95/NT"),
         twipsRect(4530, 2340, 2325, 360), arial(15.75, true), Qt::AlignRight, true},
        {QStringLiteral("lblVersion"), QStringLiteral("Version 1.5"),
         twipsRect(5580, 2700, 1275, 285), arial(12, true), Qt::AlignRight, true},
        {QStringLiteral("lblCopyright"), QStringLiteral("Copyright © 2026 Larkwell"),
         twipsRect(2280, 3360, 2415, 255), arial(8.25), Qt::AlignLeft, false},
        {QStringLiteral("lblWarning"), QStringLiteral("Visit Larkwell at www.larkwell.example"),
         twipsRect(150, 3660, 6855, 195), arial(8.25), Qt::AlignHCenter, false},
    };
    for (const LabelSpec &row : labels) {
        setFace(addLabel(m_Frame1, row), frameFace);
    }

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(twipsRect(5880, 3120, 1095, 375));
    m_cmdOK->raise();
    connect(m_cmdOK, &QPushButton::clicked, this, &FrmSplash::cmdOK_Click);

    static constexpr AccessibleText kAccessibleNames[] = {{"imgLogo", "Prismal logo"}};
    nameControls(this, kAccessibleNames);
    fitTexts(this);

    // Key preview: a key reaches the window before the control with the focus sees it.
    installEventFilter(this);
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        child->installEventFilter(this);
    }

    // Qt sets no skip-taskbar state on X11, and some task bars list splash windows regardless.
    prismal::platform::setSkipTaskbar(this);

    centreOnFirstShow(this);
}

void FrmSplash::cmdOK_Click()
{
    close();
}

void FrmSplash::Form_KeyPress(char16_t /*keyAscii*/)
{
    close();
}

void FrmSplash::Frame1_Click()
{
    close();
}

bool FrmSplash::onFrameFace(const QPoint &pos) const
{
    // A click on a label or the logo reaches the frame too, passed up by the child that
    // ignored it; only a point that no child covers is the frame's own face.
    return m_Frame1->rect().contains(pos) && m_Frame1->childAt(pos) == nullptr;
}

bool FrmSplash::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty()) {
            Form_KeyPress(text.front().unicode());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (watched == m_Frame1) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton) {
                break;
            }
            const bool onFace = onFrameFace(mouse->position().toPoint());
            if (event->type() == QEvent::MouseButtonPress) {
                m_frame1Pressed = onFace;
            } else if (std::exchange(m_frame1Pressed, false) && onFace) {
                Frame1_Click();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Window managers do not all focus a splash window by themselves (openbox does not), and
    // without the focus no key press would reach it.
    activateWindow();
}

} // namespace prismal
