// SPDX-License-Identifier: MIT
#include "pickkeycommand.h"

#include "commandline.h"
#include "keychord.h"
#include "messagetext.h"
#include "pickkeycontrol.h"
#include "settings.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace prismal::cli {

namespace {

void say(const QString &sentence)
{
    std::fprintf(stderr, "prismal: %s\n", sentence.toLocal8Bit().constData());
}

std::filesystem::path self()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

// Installed: the program's private folder, found from the program's own. Built: beside it.
std::filesystem::path listenerProgram(const std::filesystem::path &program)
{
    const std::array<std::filesystem::path, 2> candidates{
        program.parent_path() / PRISMAL_PICK_KEY_DIR / "prismal-pick-key",
        program.parent_path() / "prismal-pick-key",
    };
    for (const auto &candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

} // namespace

int runPickKey(const std::optional<QString> &autostart)
{
    if (autostart && *autostart != QStringLiteral("on") && *autostart != QStringLiteral("off")) {
        std::fprintf(stderr,
                     "prismal: --autostart takes on or off, not '%s'\nTry 'prismal --help' for "
                     "more information.\n",
                     qPrintable(cleanForMessage(*autostart)));
        return kExitUsage;
    }
    const std::filesystem::path program = self();
    if (program.empty()) {
        say(QStringLiteral("cannot find where the program lives (/proc is needed)"));
        return 1;
    }
    const QString programPath = QString::fromStdString(program.string());
    if (autostart) {
        const bool on = *autostart == QStringLiteral("on");
        const QString error = pickkey::setStartWithDesktop(on, programPath);
        if (!error.isEmpty()) {
            say(error);
            return 1;
        }
        if (!on) {
            const bool stopped = pickkey::stopListener();
            say(stopped ? QStringLiteral("the pick key no longer starts with the desktop, and "
                                         "the one listening has stopped.")
                        : QStringLiteral("the pick key no longer starts with the desktop."));
            return 0;
        }
        say(QStringLiteral("the pick key now starts with the desktop (%1).")
                .arg(pickkey::autostartPath()));
    }

    std::string key = Settings::value(Setting::PickKey).toString().trimmed().toStdString();
    std::string note;
    if (key.empty()) {
        key = pickkey::kDefaultPickKey;
    } else if (const auto chord = pickkey::parseKeyChord(key)) {
        key = pickkey::keyChordText(*chord);
    } else {
        note = "the pick key '" + cleanForMessage(QString::fromStdString(key)).toStdString() +
               "' in the settings is no key Prismal can use, so " +
               std::string(pickkey::kDefaultPickKey) + " is used instead.";
        key = pickkey::kDefaultPickKey;
    }

    const std::filesystem::path listener = listenerProgram(program);
    if (listener.empty()) {
        say(QStringLiteral("the pick key's listener (prismal-pick-key) is not installed beside "
                           "the program."));
        return 1;
    }
    std::string name = "prismal-pick-key", programOption = "--program", keyOption = "--key",
                noteOption = "--note", programText = program.string();
    std::vector<char *> argv{name.data(), programOption.data(), programText.data(),
                             keyOption.data(), key.data()};
    if (!note.empty()) {
        argv.push_back(noteOption.data());
        argv.push_back(note.data());
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv(listener.c_str(), argv.data());
    say(QStringLiteral("the pick key's listener could not be started: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return 1;
}

} // namespace prismal::cli
