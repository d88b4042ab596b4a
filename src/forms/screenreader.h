// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QWidget;

// What a screen reader hears, beyond the names of accessible.h: the roles of our windows and
// picture boxes, line edits that report their whole text, and the accessibility events in the
// order screen readers expect. Qt 6.4's own line-edit interface reports empty text-attribute
// runs (Orca then drops a value's last character), and Qt sends a field's caret and selection
// events before its focus event (Orca then takes the focus without announcing it).
namespace prismal::forms {

// Installs our accessible interfaces and event order, once; before the first window is made
// (setUpWindow calls it), since Qt keeps an object's interface once it has made one.
void installScreenReaderSupport();

// The role assistive technology gives a control or window: our windows are frames unless made
// dialogs here, a picture box or swatch is a graphic. Read whenever the role is asked for.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// What a control with such a role shows now ("#0AC805, x 0, y 0"), said before its description
// when it gets the focus; empty for none.
void setAccessibleStatus(QWidget *widget, const QString &status);

// Says a short text now, for the control that has the focus: a viewer's new read point, say.
// Texts asked for faster than a screen reader can speak them are coalesced: the latest one is
// said once the last was given kSpeechIntervalMs, the ones in between are dropped. Nothing when
// the control does not have the focus.
inline constexpr int kSpeechIntervalMs = 250;
void announce(QWidget *control, const QString &text);

// Says a short text for whatever has the focus in the window of widget (for a popup menu, the
// window it was opened from) once that window has the keyboard again: what an entry of a menu
// did, said after the screen reader has told where the focus went back to.
void announceOnReturn(QWidget *widget, const QString &text);

// Whether a screen reader listens: what is said only for one (announce(), a context menu's
// first entry highlighted as it opens) is left out otherwise.
bool screenReaderListens();
// Tests without a desktop's accessibility bus (where Qt tells no screen reader anything) stand
// in for one: the observer is told each text announce() says, and for which control, as the
// screen reader is; an empty one ends that.
using SpeechObserver = std::function<void(QWidget *control, const QString &text)>;
void setSpeechObserverForTesting(SpeechObserver observer);

// Says a short text for whichever control of the window has the focus: at once, or, while a
// dialog of the window's has just closed and the desktop has yet to give the focus back, as
// soon as it has (after the control's own focus has been reported). Dropped when the focus
// is in another window, or not back within a few seconds.
void announceInWindow(QWidget *window, const QString &text);

} // namespace prismal::forms
