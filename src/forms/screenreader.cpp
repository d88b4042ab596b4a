// SPDX-License-Identifier: MIT
#include "screenreader.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace prismal::forms {

namespace {

constexpr char kRoleProperty[] = "prismalAccessibleRole";
// While set on a control, the text its name change announces (see announce()).
constexpr char kAnnouncementProperty[] = "prismalAnnouncement";

std::optional<QAccessible::Role> roleOf(const QObject *object)
{
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid())
        return std::nullopt;
    return static_cast<QAccessible::Role>(role.toInt());
}

// A widget whose role is ours to give (a window, a picture box, the swatch). Its name can stand
// in for a moment for a text to announce.
class RoleAccessible : public QAccessibleWidget
{
public:
    RoleAccessible(QWidget *widget, QAccessible::Role fallback)
        : QAccessibleWidget(widget, fallback), m_fallback(fallback)
    {}

    QAccessible::Role role() const override { return roleOf(object()).value_or(m_fallback); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QVariant announcement = object()->property(kAnnouncementProperty);
            if (announcement.isValid())
                return announcement.toString();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A swatch made of a line edit shows a colour: nothing can be typed into it.
        if (role() == QAccessible::Graphic)
            s.editable = false;
        return s;
    }

private:
    QAccessible::Role m_fallback;
};

// A line edit read as screen readers expect: its whole text in one attribute run, its own name
// before a label's caption.
// A line edit made a graphic (the swatch) is no text field at all.
class LineEditAccessible : public RoleAccessible,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *edit) : RoleAccessible(edit, QAccessible::EditableText)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (!isText())
            return QAccessibleWidget::interface_cast(type);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && isText())
            return shownText();
        return RoleAccessible::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && isText() && !edit()->isReadOnly())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = RoleAccessible::state();
        if (!isText())
            return s;
        s.selectableText = true;
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    // A control with a name of its own is read by that name: a screen reader that sees a label
    // relation reads the label's caption instead ("HEX" for "Hex red", "RGB: " for "RGB
    // summary"), so that relation is left out then.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto all = QAccessibleWidget::relations(match);
        if (edit()->accessibleName().isEmpty())
            return all;
        all.removeIf([](const auto &pair) { return pair.second & QAccessible::Label; });
        return all;
    }

    // Selection and cursor
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + edit()->selectionLength();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int start = clampOffset(startOffset), end = clampOffset(endOffset);
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        edit()->setCursorPosition(clampOffset(position));
    }

    // Text
    QString text(int startOffset, int endOffset) const override
    {
        const int start = clampOffset(startOffset), end = clampOffset(endOffset);
        return shownText().mid(start, std::max(0, end - start));
    }
    int characterCount() const override { return int(shownText().size()); }

    QRect characterRect(int offset) const override
    {
        const QString shown = shownText();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(edit()->font());
        const QRect inside = textArea();
        const int whole = metrics.horizontalAdvance(shown);
        int left = inside.left();
        const Qt::Alignment horizontal = QStyle::visualAlignment(
            edit()->layoutDirection(), edit()->alignment() & Qt::AlignHorizontal_Mask);
        if (horizontal & Qt::AlignRight)
            left = inside.right() - whole;
        else if (horizontal & Qt::AlignHCenter)
            left = inside.left() + (inside.width() - whole) / 2;
        left += metrics.horizontalAdvance(shown.left(offset));
        const int top = inside.top() + (inside.height() - metrics.height()) / 2;
        const QRect local(left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(clampOffset(endIndex));
        edit()->setCursorPosition(clampOffset(startIndex));
    }
    // One run, the whole text, with no attributes of its own: Qt's own line edits report an
    // empty run at each offset, and a screen reader joining the runs loses the last character.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        (void)offset;
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Editing, for assistive technology that types for the user.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (edit()->isReadOnly())
            return;
        const int start = clampOffset(startOffset), end = std::max(start, clampOffset(endOffset));
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(object()); }
    bool isText() const { return role() == QAccessible::EditableText; }
    QString shownText() const
    {
        return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText();
    }
    int clampOffset(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QRect textArea() const
    {
        QStyleOptionFrame option;
        option.initFrom(edit());
        option.lineWidth =
            edit()->hasFrame()
                ? edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit())
                : 0;
        const QRect inside =
            edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit());
        return inside.marginsRemoved(edit()->textMargins());
    }
};

bool isOurWindow(const QWidget *widget)
{
    return widget->isWindow() &&
           QByteArray(widget->metaObject()->className()).startsWith("prismal::");
}

QAccessibleInterface *screenReaderFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return new LineEditAccessible(edit);
    if (const auto role = roleOf(widget))
        return new RoleAccessible(widget, *role);
    // Qt gives a window that is a plain widget the role of a client area ("filler"), which
    // screen readers take for no window at all: our windows are frames, or dialogs where made so.
    if (isOurWindow(widget))
        return new RoleAccessible(widget, QAccessible::Window);
    return nullptr;
}

// The event order screen readers expect. A line edit that gets the focus moves its caret and
// selects its text before Qt reports the focus; one that loses it drops its selection after
// the next control has it. A screen reader takes the first as the focus moving (and then does
// not announce the focus, or announces it twice) and the second as "unselected". So caret and
// selection events of a line edit pass only once its focus has been reported; everything else
// passes as it came.
QObject *g_reportedFocus = nullptr;

bool heldBack(const QAccessibleEvent *event)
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

void orderedUpdate(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        g_reportedFocus = event->object();
    if (heldBack(event))
        return;
    // On to the platform's bridge: without a handler of ours, Qt hands the event to it.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(orderedUpdate);
}

} // namespace

void installScreenReaderSupport()
{
    static const bool installed = [] {
        QAccessible::installFactory(screenReaderFactory);
        // Only over Qt's own path to the bridge; a handler someone else installed (a test
        // recording events) is left alone.
        if (QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(orderedUpdate))
            QAccessible::installUpdateHandler(previous);
        return true;
    }();
    (void)installed;
}

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

namespace {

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

void sayNow(QWidget *control, const QString &text)
{
    if (!QAccessible::isActive() || control != QApplication::focusWidget())
        return;
    // A name change of the focused control is spoken as the new name; the name is the control's
    // own again straight after.
    control->setProperty(kAnnouncementProperty, text);
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    control->setProperty(kAnnouncementProperty, QVariant());
}

} // namespace

void announce(QWidget *control, const QString &text)
{
    auto &all = pendingAnnouncements();
    if (!all.contains(control))
        QObject::connect(control, &QObject::destroyed,
                         [control] { pendingAnnouncements().remove(control); });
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

} // namespace prismal::forms
