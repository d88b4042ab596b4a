// SPDX-License-Identifier: MIT
// One slider move through the real main window, as a user's release of the red slider makes
// it: the scroll bar's valueChanged writes the field set, whose cascade converts and mirrors
// every changed field back into its widget. Run on the offscreen platform, so no X server is
// needed and the figure leaves out the display's own cost.
#include "fieldset.h"
#include "frmprismal.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace prismal;

namespace {

// Counts the paint events a window's widgets receive, to show that the repainting variant
// really repaints rather than finding nothing to do.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

struct LoadedWindow
{
    FrmPrismal window;
    QScrollBar *vscRed = nullptr;

    LoadedWindow()
    {
        window.Form_Load();
        window.show();
        QApplication::processEvents(); // the first layout and paint are not part of a move
        vscRed = window.findChild<QScrollBar *>(QStringLiteral("vscRed"));
    }

    bool usable(benchmark::State &state) const
    {
        if (vscRed && !vscRed->signalsBlocked())
            return true;
        state.SkipWithError("no unblocked vscRed scroll bar");
        return false;
    }
};

// Steps of 37 visit all 256 values before repeating and never write the value already held,
// which would emit nothing and convert nothing.
int nextValue(int value)
{
    return (value + 37) % 256;
}

bool cascadeReached(const FrmPrismal &window, const QScrollBar &bar)
{
    const auto *rgb1 = window.findChild<QLineEdit *>(QStringLiteral("txtRGB1"));
    return window.fields().value(Field::vscRed) == bar.value() && rgb1 &&
           rgb1->text().toInt() == bar.value();
}

// The synchronous part: model, cascade and widget updates, up to the repaint they schedule.
void BM_SliderMove(benchmark::State &state)
{
    LoadedWindow w;
    if (!w.usable(state))
        return;
    int value = w.vscRed->value();
    for (auto _ : state) {
        value = nextValue(value);
        w.vscRed->setValue(value);
    }
    if (!cascadeReached(w.window, *w.vscRed))
        state.SkipWithError("the move did not reach the field set and the RGB field");
}
BENCHMARK(BM_SliderMove);

// The same move with the repaint it schedules carried out, as the event loop would after it.
void BM_SliderMoveAndRepaint(benchmark::State &state)
{
    LoadedWindow w;
    if (!w.usable(state))
        return;
    PaintCounter paints;
    for (QWidget *child : w.window.findChildren<QWidget *>())
        child->installEventFilter(&paints);
    int value = w.vscRed->value();
    for (auto _ : state) {
        value = nextValue(value);
        w.vscRed->setValue(value);
        QApplication::processEvents();
    }
    if (!cascadeReached(w.window, *w.vscRed))
        state.SkipWithError("the move did not reach the field set and the RGB field");
    state.counters["paints_per_move"] =
        benchmark::Counter(paints.count, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SliderMoveAndRepaint);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
