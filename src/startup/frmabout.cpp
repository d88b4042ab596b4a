// SPDX-License-Identifier: MIT
#include "frmabout.h"

#include "accessible.h"
#include "artwork.h"
#include "fittext.h"
#include "formparts.h"
#include "keyboard.h"
#include "placement.h"
#include "screenreader.h"
#include "twips.h"
#include "windowflags.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

namespace prismal {

using namespace forms;

FrmAbout::FrmAbout(QWidget *parent) : QWidget(parent, Qt::Window)
{
    const QColor face(255, 192, 128);
    setUpWindow(this, {"frmAbout", "About Prismal", face, arial(8.25)});
    // A dialog: screen readers read its texts (product, version, address) as it opens.
    setAccessibleRole(this, QAccessible::Dialog);
    setWindowIcon(startup::appIcon());
    // Of the size designed; fixed on Wayland, so that a tiling compositor floats the window
    // rather than stretching it over a tile with the content in its corner.
    const QSize designed(twips(5595), twips(1785));
    if (platform::runsOnWayland())
        setFixedSize(designed);
    else
        resize(designed);

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(startup::logoPixmap());
    image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1->setGeometry(twipsRect(120, 120, 2250, 1485));

    const LabelSpec labels[] = {
        {QStringLiteral("lblCC"), QStringLiteral("Prismal 1.5"), twipsRect(3000, 120, 1830, 240),
         arial(9.75, true), Qt::AlignLeft, true},
        {QStringLiteral("lblF"), QStringLiteral("for Windows 95/NT"),
         twipsRect(3120, 360, 1605, 225), arial(9, true), Qt::AlignLeft, true},
        {QStringLiteral("lblG"), QStringLiteral("Another fine product from Larkwell"),
         twipsRect(2520, 720, 2610, 210), std::nullopt, Qt::AlignLeft, true},
        {QStringLiteral("lblV"), QStringLiteral("www.larkwell.example"),
         twipsRect(2520, 960, 3015, 210), std::nullopt, Qt::AlignLeft, true},
    };
    for (const LabelSpec &row : labels) {
        setFace(addLabel(this, row), face);
    }
    // A screen reader reads a dialog's texts of three words or more as it opens: the product
    // and the address are named so that they are among them.
    static constexpr AccessibleText kLongerNames[] = {
        {"lblCC", "Prismal version 1.5"},
        {"lblV", "Web address www.larkwell.example"},
    };
    nameControls(this, kLongerNames);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setFont(arial(9.75, true));
    m_cmdOK->setGeometry(twipsRect(3360, 1200, 1215, 375));
    // Enter presses the focused button as the space bar does, though this is no dialog.
    m_cmdOK->setAutoDefault(true);
    m_cmdOK->setFocus();
    connect(m_cmdOK, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);
    escapePresses(this, m_cmdOK);

    static constexpr AccessibleText kAccessibleNames[] = {{"Image1", "Prismal logo"}};
    nameControls(this, kAccessibleNames);
    fitTexts(this);
    centreOnFirstShow(this);
}

void FrmAbout::cmdOK_Click()
{
    close();
}

} // namespace prismal
