// SPDX-License-Identifier: MIT
#include "platformplugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace prismal::cli {

namespace {

void addPluginsIn(const QString &folder, QStringList &names)
{
    const QDir dir(folder);
    for (const QString &file : dir.entryList(QDir::Files)) {
        const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
        for (const auto key : meta.value(QStringLiteral("MetaData"))
                                  .toObject()
                                  .value(QStringLiteral("Keys"))
                                  .toArray())
            names << key.toString().toLower();
    }
}

} // namespace

QStringList platformPluginNames(const std::string &pluginPathArgument)
{
    QStringList names;
    QString given = QString::fromLocal8Bit(pluginPathArgument);
    if (given.isEmpty())
        given = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!given.isEmpty())
        addPluginsIn(given, names);
    for (const QString &path : QCoreApplication::libraryPaths())
        addPluginsIn(path + QStringLiteral("/platforms"), names);
    names.removeAll(QString());
    names.sort();
    names.removeDuplicates();
    return names;
}

QStringList missingPlatforms(const std::string &platforms, const QStringList &pluginNames)
{
    QStringList missing;
    for (const QString &entry : QString::fromLocal8Bit(platforms).split(QLatin1Char(';'))) {
        // What follows a colon is the plugin's own arguments.
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        if (name.isEmpty())
            continue;
        if (pluginNames.contains(name))
            return {};
        missing << name;
    }
    // A text that names no platform at all (blank, or only separators) has no plugin either:
    // Qt looks for one of that name and aborts.
    if (missing.isEmpty())
        missing << QString();
    return missing;
}

} // namespace prismal::cli
