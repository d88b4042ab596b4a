// SPDX-License-Identifier: MIT
#pragma once

// What the parts of the screen-reader layer share, inside src/forms only.

#include <QAccessible>
#include <QHash>
#include <optional>

class QAction;

namespace prismal::forms::detail {

inline constexpr char kRoleProperty[] = "prismalAccessibleRole";
inline constexpr char kStatusProperty[] = "prismalAccessibleStatus";

// The role setAccessibleRole() gave the object, if any.
std::optional<QAccessible::Role> roleOf(const QObject *object);

// What announce() last said for a control, as the control's last accessible child (see
// announce.cpp).
QHash<const QObject *, QAccessible::Id> &utterances();
QAccessibleInterface *utteranceOf(const QObject *control);

// A caption as it is read: the "&" that marks its mnemonic left out ("&&" reads as "&").
QString withoutMnemonic(const QString &text);

// An entry of a popup menu (see menuentryaccessible.cpp); null for an action shown in no menu.
QAccessibleInterface *menuEntryAccessible(QAction *action);

// The parts that installScreenReaderSupport() puts in place.
QAccessibleInterface *screenReaderFactory(const QString &key, QObject *object);
void orderedUpdate(QAccessibleEvent *event);
QObject *newMenuOpening(QObject *parent);
// Makes the window with the desktop's focus active when Qt lost track of it (activation.cpp).
QObject *newFocusFollower(QObject *parent);
// Notes each move of the keyboard focus, which what announce() says waits for (announce.cpp).
void followFocusMoves();

} // namespace prismal::forms::detail
