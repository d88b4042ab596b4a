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

using detail::hostsUtterances;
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

void sayNow(QWidget *control, const QString &text)
{
    if (!screenReaderListens() || control != QApplication::focusWidget())
        return;
    QWidget *host = hostsUtterances(control) ? control : control->window();
    if (!hostsUtterances(host))
        return;
    if (host != control) {
        static QSet<const QObject *> watched;
        if (!watched.contains(host)) {
            watched.insert(host);
            QObject::connect(host, &QObject::destroyed, [host] {
                watched.remove(host);
                forget(host);
            });
        }
    }
    // Only the newest is kept: each says its text once, as it takes the focus.
    forget(host);
    if (speechObserver())
        speechObserver()(control, text);
    auto *utterance = new Utterance(host, control, text);
    utterances().insert(host, QAccessible::registerAccessibleInterface(utterance));
    QAccessibleEvent event(utterance, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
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
    if (!pending.lastSaid.isValid() || pending.lastSaid.elapsed() >= kSpeechIntervalMs) {
        pending.lastSaid.start();
        sayNow(control, text);
        return;
    }
    pending.timerRunning = true;
    const QPointer<QWidget> guard(control);
    QTimer::singleShot(kSpeechIntervalMs - int(pending.lastSaid.elapsed()), control, [guard] {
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

void announceInWindow(QWidget *widget, const QString &text)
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

} // namespace prismal::forms
