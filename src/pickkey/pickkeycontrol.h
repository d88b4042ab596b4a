// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <sys/types.h>

namespace prismal::pickkey {

// The XDG autostart entry that starts the pick key with the desktop session:
// $XDG_CONFIG_HOME/autostart/example.larkwell.Prismal.PickKey.desktop. It exists only when the
// user asked for it.
QString autostartPath();
bool startsWithDesktop();
// The entry's text, starting PROGRAM --pick-key (the program's path quoted as the desktop
// entry format wants it).
QString autostartEntry(const QString &program);
// Writes (atomically) or removes the entry; empty on success, else the sentence saying why not.
QString setStartWithDesktop(bool on, const QString &program);

// The listener of this display, 0 when none runs.
pid_t runningListener();
// Tells the running listener that the key changed (it starts afresh with the settings), that
// the user wants to change it in the desktop's settings (Wayland), or to stop. False when none
// runs.
bool reloadListener();
bool askListenerForNewKey();
bool stopListener();
// Starts PROGRAM --pick-key on its own, detached from this process; false when it could not.
bool startListener(const QString &program);

} // namespace prismal::pickkey
