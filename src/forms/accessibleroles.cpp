// SPDX-License-Identifier: MIT
// The accessible interfaces of our controls: roles of our own, line edits read whole, options
// of a titled group read by their own captions.
#include "screenreader.h"
#include "screenreaderparts.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <QWindow>

namespace prismal::forms {

namespace detail {

std::optional<QAccessible::Role> roleOf(const QObject *object)
{
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid())
        return std::nullopt;
    return static_cast<QAccessible::Role>(role.toInt());
}

QString withoutMnemonic(const QString &text)
{
    // "&&" is a literal ampersand; any other "&" marks the mnemonic.
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain;
}

} // namespace detail

namespace {

using detail::kStatusProperty;
using detail::roleOf;
using detail::utteranceOf;
using detail::withoutMnemonic;

// A widget whose role is ours to give (a window, a picture box, the swatch).
class RoleAccessible : public QAccessibleWidget
{
public:
    RoleAccessible(QWidget *widget, QAccessible::Role fallback)
        : QAccessibleWidget(widget, fallback), m_fallback(fallback)
    {}

    QAccessible::Role role() const override { return roleOf(object()).value_or(m_fallback); }

    QString text(QAccessible::Text t) const override
    {
        QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Description)
            return own;
        const QString status = object()->property(kStatusProperty).toString();
        if (status.isEmpty())
            return own;
        return own.isEmpty() ? status : status + QStringLiteral(". ") + own;
    }

    int childCount() const override
    {
        return QAccessibleWidget::childCount() + (utteranceOf(object()) ? 1 : 0);
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index == QAccessibleWidget::childCount())
            return utteranceOf(object());
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child == utteranceOf(object()))
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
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

// An option in a titled group: Qt reports the group's title as the option's label, and a screen
// reader then says the group's name again on every arrow key within it. The group is said once,
// as the focus enters it (it is the option's parent); the option is read by its own caption.
class GroupedOptionAccessible : public QAccessibleWidget
{
public:
    explicit GroupedOptionAccessible(QRadioButton *option)
        : QAccessibleWidget(option, QAccessible::RadioButton)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && option()->accessibleName().isEmpty())
            return withoutMnemonic(option()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = option()->isChecked();
        return s;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto all = QAccessibleWidget::relations(match);
        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(option()->parent());
        all.removeIf([group](const auto &pair) {
            return pair.first == group && (pair.second & QAccessible::Label);
        });
        return all;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (option()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == toggleAction() || action == pressAction()) {
            if (option()->isEnabled())
                option()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton *option() const { return static_cast<QRadioButton *>(object()); }
};

bool inTitledGroup(const QWidget *widget)
{
    const auto *group = qobject_cast<const QGroupBox *>(widget->parentWidget());
    return group && !group->title().isEmpty();
}

bool isOurWindow(const QWidget *widget)
{
    return widget->isWindow() &&
           QByteArray(widget->metaObject()->className()).startsWith("prismal::");
}

} // namespace

QAccessibleInterface *detail::screenReaderFactory(const QString &, QObject *object)
{
    if (auto *action = qobject_cast<QAction *>(object))
        return detail::menuEntryAccessible(action);
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return new LineEditAccessible(edit);
    if (const auto role = roleOf(widget))
        return new RoleAccessible(widget, *role);
    if (auto *option = qobject_cast<QRadioButton *>(widget); option && inTitledGroup(option))
        return new GroupedOptionAccessible(option);
    // Qt gives a window that is a plain widget the role of a client area ("filler"), which
    // screen readers take for no window at all: our windows are frames, or dialogs where made so.
    if (isOurWindow(widget))
        return new RoleAccessible(widget, QAccessible::Window);
    return nullptr;
}

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    widget->setProperty(detail::kRoleProperty, static_cast<int>(role));
}

void setAccessibleStatus(QWidget *widget, const QString &status)
{
    widget->setProperty(kStatusProperty, status);
}

} // namespace prismal::forms
