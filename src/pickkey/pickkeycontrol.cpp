// SPDX-License-Identifier: MIT
#include "pickkeycontrol.h"

#include "listenerlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <csignal>

namespace prismal::pickkey {

namespace {

// The characters after which the desktop entry format wants the argument quoted.
bool needsQuotes(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    for (const QChar c : argument)
        if (reserved.contains(c))
            return true;
    return argument.isEmpty();
}

QString execArgument(const QString &argument)
{
    QString out = argument;
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (needsQuotes(argument)) {
        QString quoted;
        for (const QChar c : out) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        out = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    // The value of a key is itself escaped: a backslash is written twice.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

bool signalListener(int signal)
{
    const pid_t pid = runningListener();
    return pid > 0 && ::kill(pid, signal) == 0;
}

} // namespace

QString autostartPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/example.larkwell.Prismal.PickKey.desktop");
}

bool startsWithDesktop()
{
    return QFileInfo(autostartPath()).isFile();
}

QString autostartEntry(const QString &program)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Prismal Pick Key\n"
                          "Comment=Pick a colour anywhere on the screen with a key\n"
                          "Exec=%1 --pick-key\n"
                          "Icon=example.larkwell.Prismal\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execArgument(program));
}

QString setStartWithDesktop(bool on, const QString &program)
{
    const QString path = autostartPath();
    if (!on) {
        QFile entry(path);
        if (!entry.exists() && !QFileInfo(path).isSymLink())
            return {};
        // A link is removed itself, never what it points at.
        return entry.remove()
                   ? QString()
                   : QStringLiteral("%1 could not be removed: %2").arg(path, entry.errorString());
    }
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 could not be made").arg(folder);
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly) || entry.write(autostartEntry(program).toUtf8()) < 0 ||
        !entry.commit())
        return QStringLiteral("%1 could not be written: %2").arg(path, entry.errorString());
    return {};
}

pid_t runningListener()
{
    return ListenerLock::holder(ListenerLock::path());
}

bool reloadListener()
{
    return signalListener(SIGHUP);
}

bool askListenerForNewKey()
{
    return signalListener(SIGUSR1);
}

bool stopListener()
{
    return signalListener(SIGTERM);
}

bool startListener(const QString &program)
{
    return QProcess::startDetached(program, {QStringLiteral("--pick-key")});
}

} // namespace prismal::pickkey
