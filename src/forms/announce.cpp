// SPDX-License-Identifier: MIT
// What a control says to a screen reader beyond its name and value: announce().
#include "screenreader.h"
#include "screenreaderparts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace prismal::forms {

namespace detail {

// What announce() last said for a control, as the control's last accessible child (see
// Utterance below).
QHash<const QObject *, QAccessible::Id> &utterances()
{
    static QHash<const QObject *, QAccessible::Id> all;
    return all;
}

QAccessibleInterface *utteranceOf(const QObject *control)
{
    const auto found = utterances().constFind(control);
    QAccessibleInterface *utterance =
        found == utterances().cend() ? nullptr : QAccessible::accessibleInterface(*found);
    // One whose control has gone is no child any more.
    return utterance && utterance->isValid() ? utterance : nullptr;
}

} // namespace detail

SpeechObserver &speechObserver()
{
    static SpeechObserver observer;
    return observer;
}

using detail::utterances;

namespace {

// How long after a window has the keyboard again (a popup menu over it closed, it was opened or
// come back to) what it says waits.
constexpr int kWindowReturnWaitMs = 500;

struct Pending
{
    QString text;
    QElapsedTimer lastSaid;
    bool timerRunning = false;
};

QHash<QWidget *, Pending> &pendingAnnouncements()
{
    static QHash<QWidget *, Pending> pending;
    return pending;
}

// What announce() says, as a short-lived child that takes the focus for the screen reader: Qt
// 6.4's bridge sends a name change without the new name, and a focused picture has no value a
// screen reader reads out, but a newly focused object is always spoken. Its parent is the
// control where the control's accessible interface is one of ours, which counts it among its
// children; otherwise (a button, a combo box: Qt's own) the control's window, since a screen
// reader takes a child its parent does not count for one that has gone, and says nothing.
class Utterance : public QAccessibleInterface
{
public:
    Utterance(QWidget *host, QWidget *control, const QString &text)
        : m_host(host), m_control(control), m_text(text)
    {}

    // The object whose last child it is: the control, or its window (see sayNow).
    void setHost(QWidget *host) { m_host = host; }

    bool isValid() const override { return !m_control.isNull() && !m_host.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_control ? m_control->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return m_host ? QAccessible::queryAccessibleInterface(m_host.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        return m_control ? QRect(m_control->mapToGlobal(QPoint(0, 0)), m_control->size()) : QRect();
    }
    // A client area: screen readers say its text alone, no role after it.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = true;
        return s;
    }

private:
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_control;
    QString m_text;
};

void forget(const QObject *host)
{
    if (const auto old = utterances().take(host); old && QAccessible::accessibleInterface(old))
        QAccessible::deleteAccessibleInterface(old);
}

// Whether the host's interface counts the utterance among its children: a screen reader takes
// an object its parent does not count for one that is gone, and says nothing of it.
bool hosts(QWidget *host, Utterance *utterance, QAccessible::Id id)
{
    forget(host);
    utterances().insert(host, id);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(host);
    // Asked as its last child: Qt's lists warn when asked the index of what is not a cell.
    if (face && face->childCount() > 0 && face->child(face->childCount() - 1) == utterance)
        return true;
    utterances().remove(host);
    return false;
}

void sayNow(QWidget *control, const QString &text)
{
    if (!screenReaderListens() || control != QApplication::focusWidget())
        return;
    // Only the newest is kept: each says its text once, as it takes the focus. Our own
    // interfaces count it as the control's last child; Qt's (a button's, a list's) do not, and
    // there it is the window's, which is ours.
    auto *utterance = new Utterance(control, control, text);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(utterance);
    if (!hosts(control, utterance, id)) {
        QWidget *window = control->window();
        utterance->setHost(window);
        if (!hosts(window, utterance, id)) {
            QAccessible::deleteAccessibleInterface(id);
            return;
        }
        static QSet<const QObject *> watched;
        if (!watched.contains(window)) {
            watched.insert(window);
            QObject::connect(window, &QObject::destroyed, [window] {
                watched.remove(window);
                forget(window);
            });
        }
    }
    if (speechObserver())
        speechObserver()(control, text);
    QAccessibleEvent event(utterance, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// When the keyboard focus last moved: what follows a move is said once the screen reader has
// taken the move, which it drops when another focus comes before it has.
QElapsedTimer &focusMoved()
{
    static QElapsedTimer moved;
    return moved;
}

} // namespace

void detail::followFocusMoves()
{
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        QObject::connect(application, &QApplication::focusChanged, [] { focusMoved().start(); });
}

namespace {

// How long after a focus move announce() waits.
constexpr int kAfterFocusMs = 200;

int waitBeforeSaying(const Pending &pending)
{
    int wait = 0;
    if (pending.lastSaid.isValid())
        wait = kSpeechIntervalMs - int(pending.lastSaid.elapsed());
    if (focusMoved().isValid())
        wait = std::max(wait, kAfterFocusMs - int(focusMoved().elapsed()));
    return wait;
}

} // namespace

void announce(QWidget *control, const QString &text)
{
    auto &all = pendingAnnouncements();
    if (!all.contains(control))
        QObject::connect(control, &QObject::destroyed, [control] {
            pendingAnnouncements().remove(control);
            forget(control);
        });
    Pending &pending = all[control];
    pending.text = text;
    if (pending.timerRunning)
        return;
    const int wait = waitBeforeSaying(pending);
    if (wait <= 0) {
        pending.lastSaid.start();
        sayNow(control, text);
        return;
    }
    pending.timerRunning = true;
    const QPointer<QWidget> guard(control);
    QTimer::singleShot(wait, control, [guard] {
        if (!guard)
            return;
        Pending &later = pendingAnnouncements()[guard.data()];
        later.timerRunning = false;
        later.lastSaid.start();
        sayNow(guard.data(), later.text);
    });
}

bool screenReaderListens()
{
    return speechObserver() || QAccessible::isActive();
}

void setSpeechObserverForTesting(SpeechObserver observer)
{
    speechObserver() = std::move(observer);
}

void announceOnReturn(QWidget *widget, const QString &text)
{
    QWidget *window = widget;
    while (window && window->isWindow() && window->windowType() == Qt::Popup)
        window = window->parentWidget();
    if (window)
        window = window->window();
    if (!window || text.isEmpty() || !screenReaderListens())
        return;
    // After a moment: a screen reader reads the focus that the window's return gave it some time
    // after it was told, and a newer focus told before then (this text's) makes it drop that
    // one unread.
    const QPointer<QWidget> guard(window);
    QTimer::singleShot(kWindowReturnWaitMs, window, [guard, text] {
        QWidget *focus = QApplication::focusWidget();
        if (guard && focus && focus->window() == guard && !QApplication::activePopupWidget())
            announce(focus, text);
    });
}

void announceInWindow(QWidget *window, const QString &text)
{
    QWidget *top = window->window();
    if (QWidget *focus = QApplication::focusWidget()) {
        // In another window the user has gone on elsewhere: nothing to say there.
        if (focus->window() == top)
            announce(focus, text);
        return;
    }
    auto *waiting = new QObject(top);
    QTimer::singleShot(3000, waiting, &QObject::deleteLater);
    QObject::connect(qApp, &QApplication::focusChanged, waiting,
                     [waiting, top, text](QWidget *, QWidget *now) {
                         if (!now || now->window() != top)
                             return;
                         // Qt reports the focus itself only after this signal.
                         QTimer::singleShot(0, now, [now = QPointer<QWidget>(now), text] {
                             if (now)
                                 announce(now, text);
                         });
                         waiting->disconnect();
                         waiting->deleteLater();
                     });
}

} // namespace prismal::forms
