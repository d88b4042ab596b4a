// SPDX-License-Identifier: MIT
// The Colours window opened and closed again and again, as a user does over a day: what the
// process keeps of each window, in resident memory, after a warm-up of 50 openings.
//   QT_QPA_PLATFORM=offscreen bench_colours_memory [OPENINGS]
#include "colourswindow.h"
#include "session.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLong() * 4;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int openings = argc > 1 ? std::atoi(argv[1]) : 300;
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    prismal::Session session(prismal::HistoryFile(dir.filePath(QStringLiteral("h.json"))),
                             prismal::palette::PaletteStore(dir.filePath(QStringLiteral("p"))));
    for (int i = 0; i < 20; ++i)
        session.fields().applyColour(i, 200, 5, prismal::ColourSource::Picker);
    long warm = 0;
    for (int i = 0; i < openings; ++i) {
        if (i == 50)
            warm = residentKiB();
        auto *window = new prismal::ColoursWindow(session);
        window->show();
        static_cast<void>(window->grab());
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    const long last = residentKiB();
    std::printf("Colours window, %d openings: resident %ld KiB after 50, %ld KiB after all "
                "(+%ld KiB, %.2f KiB an opening)\n",
                openings, warm, last, last - warm,
                double(last - warm) / std::max(1, openings - 50));
    return 0;
}
