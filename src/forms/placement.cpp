// SPDX-License-Identifier: MIT
#include "placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace prismal::forms {

namespace {

// Qt sends the show event before the window is mapped, so a move made here is where the window
// first appears.
class OnFirstShow : public QObject
{
public:
    OnFirstShow(QWidget *window, std::function<void(QWidget *)> action)
        : QObject(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched == parent()) {
            m_action(static_cast<QWidget *>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void(QWidget *)> m_action;
};

// A window the window manager placed is asked for that place as it hides, so that it comes back
// there: a pick hides every window, and openbox would otherwise place each anew as it returns.
class PlaceKeeper : public QObject
{
public:
    explicit PlaceKeeper(QApplication &app) : QObject(&app)
    {
        setObjectName(QStringLiteral("prismalPlaceKeeper"));
        app.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            // Dialogs are centred on their parent by Qt at each showing; popups are placed by
            // whoever opens them, every time.
            if (window->windowType() == Qt::Window && !window->testAttribute(Qt::WA_Moved) &&
                window->testAttribute(Qt::WA_WState_Created))
                window->move(window->pos());
        }
        return false;
    }
};

} // namespace

void centreOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void centreOnFirstShow(QWidget *window)
{
    if (window)
        new OnFirstShow(window, &centreOnScreen);
}

QRect besideFrame(QSize frame, const QRect &other, const QRect &area, const QList<QRect> &taken)
{
    // A little space between the two frames, so that their edges do not merge.
    constexpr int kGap = 8;
    const std::array<QPoint, 4> wishes{{
        {other.right() + 1 + kGap, other.top()},
        {other.left() - kGap - frame.width(), other.top()},
        {other.left(), other.bottom() + 1 + kGap},
        {other.left(), other.top() - kGap - frame.height()},
    }};
    const auto inside = [&area, frame](QPoint at) {
        // Slid along the side it lies on, into the area where it can be.
        const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - frame.width()));
        const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - frame.height()));
        return QRect(QPoint(x, y), frame);
    };
    std::optional<QRect> firstFit;
    for (std::size_t i = 0; i < wishes.size(); ++i) {
        const QRect placed = inside(wishes[i]);
        // The slide is along the side only: across it, the window would cover the other.
        const bool across = i < 2 ? placed.x() != wishes[i].x() : placed.y() != wishes[i].y();
        if (across || placed.intersects(other))
            continue;
        const bool clear = std::none_of(taken.begin(), taken.end(),
                                        [&placed](const QRect &t) { return placed.intersects(t); });
        if (clear)
            return placed;
        if (!firstFit)
            firstFit = placed;
    }
    return firstFit ? *firstFit : inside(QPoint(area.right() + 1 - frame.width(), other.top()));
}

void placeBesideOnFirstShow(QWidget *window, const QWidget *other)
{
    if (!window || !other)
        return;
    QPointer<const QWidget> beside(other);
    new OnFirstShow(window, [beside](QWidget *shown) {
        // A place of its own already (restored), or nothing to stand beside.
        if (shown->testAttribute(Qt::WA_Moved) || !beside || !beside->isVisible())
            return;
        const QScreen *screen = beside->screen() ? beside->screen() : shown->screen();
        if (!screen)
            return;
        const QRect otherFrame = beside->frameGeometry();
        const QSize border = otherFrame.size() - beside->size();
        QList<QRect> taken;
        for (const QWidget *open : QApplication::topLevelWidgets())
            if (open != shown && open != beside && open->isVisible() &&
                open->windowType() == Qt::Window)
                taken.append(open->frameGeometry());
        const QRect placed =
            besideFrame(shown->size() + border, otherFrame, screen->availableGeometry(), taken);
        shown->move(placed.topLeft());
    });
}

void keepPlacesWhileHidden(QApplication &app)
{
    if (!app.findChild<QObject *>(QStringLiteral("prismalPlaceKeeper"), Qt::FindDirectChildrenOnly))
        new PlaceKeeper(app);
}

} // namespace prismal::forms
