// SPDX-License-Identifier: MIT
// Capture, pick and transfer, over and over, in one process with the real main window and
// picker: what picker_soak.sh measures the memory of. Run under an X server with a window to
// capture (the script gives it an xterm); the capture wait is shortened, nothing else.
//
//   bench_picker_soak --windows
// shows the main window and waits, for picker_soak.sh to drive with real input; SIGUSR1 ends it
// at once.
//   bench_picker_soak CYCLES [--abandon]
// prints "cycle N: heap B bytes, rss K KiB" at cycle 1 and every 25th. --abandon ends the process
// at once after the last cycle, so that a heap profiler (heaptrack) counts everything still held
// as leaked: two runs of different lengths then differ by what each cycle kept.
#include "capturewait.h"
#include "frmprismal.h"
#include "frmscreen.h"
#include "picturebox.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

long rssKib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Runs the event loop until the condition holds; false after ten seconds.
template <typename Condition> bool settle(Condition done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 300;
    prismal::platform::setCaptureWaitForTesting(std::chrono::milliseconds(50));

    prismal::FrmPrismal main;
    main.Form_Load();
    prismal::connectWindows(main);
    main.show();
    settle([&main] { return main.isVisible(); });
    if (argc > 1 && std::string(argv[1]) == "--windows") {
        // SIGUSR1 ends the process at once, holding all it holds (see picker_soak.sh).
        std::signal(SIGUSR1, [](int) { std::_Exit(0); });
        return QApplication::exec();
    }

    int failures = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        main.cmdFrScr_Click();
        auto *picker = qobject_cast<prismal::FrmScreen *>(main.pickerWindow());
        if (!picker) {
            std::fputs("picker_soak: From Screen opened no picker\n", stderr);
            return 1;
        }
        picker->cmdActWin_Click();
        settle([picker] { return picker->isVisible(); });
        if (picker->viewer()->picture().isNull())
            ++failures;
        picker->Picture2_MouseMove(QPointF(10 + cycle % 20, 10));
        picker->Picture2_DblClick();
        picker->Command1_Click();
        settle([&main] { return main.isVisible() && !main.pickerWindow(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (cycle == 1 || cycle % 25 == 0) {
            const struct mallinfo2 heap = mallinfo2();
            std::printf("cycle %d: heap %zu bytes, rss %ld KiB\n", cycle, heap.uordblks, rssKib());
            std::fflush(stdout);
        }
    }
    if (failures > 0)
        std::fprintf(stderr, "picker_soak: %d captures came back empty\n", failures);
    if (argc > 2 && std::string(argv[2]) == "--abandon")
        std::_Exit(0);
    return 0;
}
