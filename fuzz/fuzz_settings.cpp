// SPDX-License-Identifier: MIT
// libFuzzer target over the settings file as a user or another program may leave it: any bytes
// in prismal.conf give each setting a value inside its bounds, and the user's templates only
// templates that pass their own check (the others come back as problems), each of which fills
// in for a colour.
#include "colourtemplate.h"
#include "history.h"
#include "settings.h"
#include "templatesettings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

using namespace prismal;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A folder of this process's own for the settings; nothing of the user's is read or written.
QString settingsFile()
{
    static const QString file = [] {
        const QString base =
            QDir::tempPath() +
            QStringLiteral("/prismal-fuzz-settings-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(base + QStringLiteral("/prismal"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(base));
        return base + QStringLiteral("/prismal/prismal.conf");
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = settingsFile();
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    // The toolkit reads a settings file again only when its time or size changed: a new time
    // for every input.
    static long long tick = 0;
    const timespec times[2] = {{++tick, 0}, {tick, 0}};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);

    const int length = Settings::historyLength();
    require(length >= History::kMinCapacity && length <= History::kMaxCapacity);
    static_cast<void>(Settings::lastPalette());
    static_cast<void>(Settings::value(Setting::ColoursGeometry).toByteArray());

    const formats::UserTemplates loaded = formats::loadUserTemplates();
    // Each usable template fills in as the menus and --format fill it in.
    for (const formats::ColourTemplate &t : loaded.templates) {
        require(formats::templateProblem(t).empty());
        static_cast<void>(formats::expandTemplate(t.text, Rgb{10, 200, 5}));
    }
    return 0;
}
