// SPDX-License-Identifier: MIT
#include "pickkeymenu.h"

#include "fieldmenu.h"
#include "messagebox.h"
#include "pickkeybackend.h"
#include "pickkeycontrol.h"
#include "pickkeydialog.h"
#include "x11keygrab.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace prismal {

namespace {

QString keyText(const pickkey::KeyChord &chord)
{
    return QString::fromStdString(pickkey::keyChordText(chord));
}

// Starts the pick key now, unless one listens already; on X11 a key another program holds is
// said here, where the user sees it (the listener's own sentence would go to no terminal).
void startNow(QWidget &window)
{
    if (pickkey::runningListener() > 0)
        return;
    if (platform::pickKeyHolder() == platform::PickKeyHolder::OwnGrab) {
        const pickkey::KeyChord key = storedPickKey();
        const std::unique_ptr<platform::X11KeyGrab> trial = platform::X11KeyGrab::open({});
        if (trial && trial->grab(key) == platform::X11KeyGrab::Outcome::Taken) {
            forms::openMessage(&window,
                               QStringLiteral("%1 is already taken by another program, so it "
                                              "cannot be the pick key; choose another with "
                                              "\"Pick Key…\".")
                                   .arg(keyText(key)),
                               forms::MessageIcon::Information);
            return;
        }
    }
    if (!pickkey::startListener(QCoreApplication::applicationFilePath()))
        forms::openMessage(&window, QStringLiteral("The pick key could not be started."),
                           forms::MessageIcon::Information);
}

void setStartWithDesktop(QWidget &window, bool on)
{
    const QString error = pickkey::setStartWithDesktop(on, QCoreApplication::applicationFilePath());
    if (!error.isEmpty()) {
        forms::openMessage(&window, error.at(0).toUpper() + error.mid(1) + QLatin1Char('.'),
                           forms::MessageIcon::Information);
        return;
    }
    if (on)
        startNow(window);
    else
        pickkey::stopListener();
}

void changeKey(QWidget &window)
{
    if (platform::pickKeyHolder() == platform::PickKeyHolder::OwnGrab) {
        static QPointer<PickKeyDialog> dialog;
        if (!dialog) {
            dialog = new PickKeyDialog(&window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
        }
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    if (!pickkey::askListenerForNewKey())
        forms::openMessage(&window,
                           QStringLiteral("On this desktop the pick key is the desktop's: start "
                                          "the pick key, then change it in the desktop's "
                                          "shortcut settings."),
                           forms::MessageIcon::Information);
}

} // namespace

void installPickKeyMenu(const MainWindowParts &parts)
{
    QWidget &mainWindow = parts.window;
    QWidget *swatch = parts.field(Field::txtCOLOR);
    if (swatch == nullptr)
        return;
    forms::addMenuEntries(swatch, [&mainWindow, swatch](QMenu &menu) {
        QAction *autostart = menu.addAction(QStringLiteral("Start the Pick Key with the Desktop"));
        autostart->setObjectName(QStringLiteral("pickKeyAutostart"));
        autostart->setCheckable(true);
        autostart->setChecked(pickkey::startsWithDesktop());
        QObject::connect(autostart, &QAction::toggled, swatch,
                         [&mainWindow](bool on) { setStartWithDesktop(mainWindow, on); });
        QAction *key = menu.addAction(QStringLiteral("Pick Key…"));
        key->setObjectName(QStringLiteral("pickKey"));
        QObject::connect(key, &QAction::triggered, swatch,
                         [&mainWindow] { changeKey(mainWindow); });
    });
}

} // namespace prismal
