// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <string>

namespace prismal::cli {

// The names of the Qt platform plugins this program could start on (xcb, wayland, offscreen,
// ...), found the way Qt finds them: the plugin folder given (-platformpluginpath, else
// QT_QPA_PLATFORM_PLUGIN_PATH) and the "platforms" folder of each library path. Read from
// each plugin's metadata without loading it. Sorted, without repeats.
QStringList platformPluginNames(const std::string &pluginPathArgument);

// The platforms of a "-platform" or QT_QPA_PLATFORM text ("wayland;xcb", "vnc:size=800x600")
// of which none has a plugin: Qt would abort on them ("" for a text that names none). Empty
// when one of them has a plugin.
QStringList missingPlatforms(const std::string &platforms, const QStringList &pluginNames);

} // namespace prismal::cli
