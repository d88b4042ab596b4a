// SPDX-License-Identifier: MIT
// The accessibility events in the order screen readers expect.
#include "screenreaderparts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace prismal::forms::detail {

namespace {

// The event order screen readers expect. A line edit that gets the focus moves its caret and
// selects its text before Qt reports the focus; one that loses it drops its selection after
// the next control has it. A screen reader takes the first as the focus moving (and then does
// not announce the focus, or announces it twice) and the second as "unselected". So caret and
// selection events of a line edit pass only once its focus has been reported (the others are
// dropped: a screen reader reads the caret and selection as the focus arrives); everything else
// passes as it came.
QPointer<QObject> g_reportedFocus;

bool dropped(const QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        break;
    default:
        return false;
    }
    QObject *object = event->object();
    if (!qobject_cast<QLineEdit *>(object))
        return false;
    return object != g_reportedFocus || object != QApplication::focusWidget();
}

} // namespace

void orderedUpdate(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        g_reportedFocus = event->object();
    // Qt has already given a table's model change to the table before this handler; passing it
    // on again would give it twice, and Qt 6.4's bridge has nothing to send for it.
    if (dropped(event) || event->type() == QAccessible::TableModelChanged)
        return;
    // On to the platform's bridge: without a handler of ours, Qt hands the event to it.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(orderedUpdate);
}

} // namespace prismal::forms::detail
