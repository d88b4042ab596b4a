// SPDX-License-Identifier: MIT
#include "compositorplacement.h"

#include "windowflags.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace prismal::platform {

namespace {

// What sway's tree says of one window of ours.
struct SwayWindow
{
    qint64 id = 0;
    QRect rect;
    QRect workspace;
};

QRect rectOf(const QJsonObject &node)
{
    const QJsonObject r = node.value(QStringLiteral("rect")).toObject();
    return {r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
            r.value(QStringLiteral("width")).toInt(), r.value(QStringLiteral("height")).toInt()};
}

// The window of this process with that title, in the tree sway printed.
std::optional<SwayWindow> findWindow(const QJsonObject &node, const QString &title,
                                     const QRect &workspace = QRect())
{
    const QRect here = node.value(QStringLiteral("type")).toString() == QLatin1String("workspace")
                           ? rectOf(node)
                           : workspace;
    if (node.value(QStringLiteral("pid")).toInteger() == QCoreApplication::applicationPid() &&
        node.value(QStringLiteral("name")).toString() == title)
        return SwayWindow{node.value(QStringLiteral("id")).toInteger(), rectOf(node), here};
    for (const QString &key : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")})
        for (const QJsonValue &child : node.value(key).toArray())
            if (auto found = findWindow(child.toObject(), title, here))
                return found;
    return std::nullopt;
}

// The floating windows of this process but the two given, as sway's tree has them.
void othersOfOurs(const QJsonObject &node, qint64 shown, qint64 other, QList<QRect> &taken)
{
    const qint64 id = node.value(QStringLiteral("id")).toInteger();
    if (node.value(QStringLiteral("type")).toString() == QLatin1String("floating_con") &&
        node.value(QStringLiteral("pid")).toInteger() == QCoreApplication::applicationPid() &&
        id != shown && id != other)
        taken.append(rectOf(node));
    for (const QString &key : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")})
        for (const QJsonValue &child : node.value(key).toArray())
            othersOfOurs(child.toObject(), shown, other, taken);
}

// Asks the window's place of sway, and moves it once sway has it: a window is in sway's tree
// only from its first frame on, some time after it is shown.
class SwayPlacer : public QObject
{
public:
    SwayPlacer(QWidget *window, const QWidget *other, BesidePlace where, QString swaymsg)
        : QObject(window), m_window(window), m_other(other), m_where(std::move(where)),
          m_swaymsg(std::move(swaymsg))
    {
        connect(&m_timer, &QTimer::timeout, this, &SwayPlacer::look);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The size it opens at, laid out and before sway's tile (if any) changes it.
        if (watched == m_window && event->type() == QEvent::Show && !m_timer.isActive()) {
            m_size = m_window->size();
            m_timer.start(100);
        }
        return false;
    }

private:
    // A short blocking call: sway answers in milliseconds; one that does not is given up.
    std::optional<QByteArray> ask(const QStringList &arguments) const
    {
        QProcess process;
        process.start(m_swaymsg, arguments);
        if (!process.waitForFinished(1000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            process.kill();
            process.waitForFinished(100);
            return std::nullopt;
        }
        return process.readAllStandardOutput();
    }

    void look()
    {
        // About three seconds: a window not mapped by then is left where sway put it.
        if (!m_window || !m_other || ++m_looks > 30) {
            deleteLater();
            return;
        }
        const auto tree =
            ask({QStringLiteral("-t"), QStringLiteral("get_tree"), QStringLiteral("-r")});
        if (!tree) {
            deleteLater();
            return;
        }
        const QJsonObject root = QJsonDocument::fromJson(*tree).object();
        const auto shown = findWindow(root, m_window->windowTitle());
        const auto other = findWindow(root, m_other->windowTitle());
        if (!shown || !other)
            return;
        m_timer.stop();
        QList<QRect> taken;
        othersOfOurs(root, shown->id, other->id, taken);
        const QRect placed = m_where(m_size, other->rect, other->workspace, taken);
        ask({QStringLiteral("[con_id=%1] floating enable, resize set %2 %3, move absolute "
                            "position %4 %5")
                 .arg(shown->id)
                 .arg(placed.width())
                 .arg(placed.height())
                 .arg(placed.x())
                 .arg(placed.y())});
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QPointer<const QWidget> m_other;
    BesidePlace m_where;
    QString m_swaymsg;
    QSize m_size;
    QTimer m_timer;
    int m_looks = 0;
};

} // namespace

void floatBesideOnCompositor(QWidget *window, const QWidget *other, BesidePlace where)
{
    if (!window || !other || !runsOnWayland() || qEnvironmentVariableIsEmpty("SWAYSOCK"))
        return;
    const QString swaymsg = QStandardPaths::findExecutable(QStringLiteral("swaymsg"));
    if (swaymsg.isEmpty())
        return;
    new SwayPlacer(window, other, std::move(where), swaymsg);
}

} // namespace prismal::platform
