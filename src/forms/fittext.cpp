// SPDX-License-Identifier: MIT
#include "fittext.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace prismal::forms {

namespace {

// Remembered on the control at its first fit, so that a later fit starts from the design again.
constexpr char kDesignBox[] = "prismalDesignBox";
constexpr char kFittedFrom[] = "prismalFittedFrom"; // the font a fit made smaller

// The smallest a fitted caption is made, as a share of its designed size: below that it would
// no longer be legible, and a clipped caption is the lesser fault.
constexpr double kSmallestShare = 0.7;
constexpr double kFontStep = 0.25; // points

bool sizedToText(const QWidget *control)
{
    return control->property("prismalSizedToText").toBool();
}

bool anchoredRight(const QWidget *control)
{
    const auto *label = qobject_cast<const QLabel *>(control);
    return label && (label->alignment() & Qt::AlignRight);
}

QSize pushButtonNeeds(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault() || button->isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QStyle *style = button->style();
    // The room the style leaves the caption inside the button's bevel, and the margin it keeps
    // either side of a caption when it sizes a button to one.
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QSize frame = button->size() - contents.size();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    return QSize(metrics.horizontalAdvance(button->text()) + margin + frame.width(),
                 metrics.height() + frame.height());
}

QSize labelNeeds(const QLabel *label)
{
    // A caption's text with the label's margins and indent; a picture needs nothing.
    return label->pixmap().isNull() ? label->sizeHint() : QSize();
}

QRect anchored(const QRect &design, QSize size, bool right)
{
    QRect box(design.topLeft(), size);
    if (right)
        box.moveRight(design.right());
    return box;
}

// Where the control may spread: its parent, less every other control of the window
// that its designed box does not already overlap (a label designed over a picture keeps that).
struct Room
{
    QRect inside;                 // in the parent's coordinates
    std::vector<QRect> obstacles; // in the parent's coordinates
};

Room roomFor(const QWidget *control, const QRect &design)
{
    const QWidget *parent = control->parentWidget();
    const QWidget *window = control->window();
    // The whole parent, not its contents rectangle: a group box's leaves out its title's band,
    // where its first option may well stand.
    Room room{parent->rect(), {}};
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (const QWidget *other : all) {
        if (other == control || other->isAncestorOf(control) || control->isAncestorOf(other) ||
            other->isWindow() || !other->isVisibleTo(window))
            continue;
        const QRect box(parent->mapFrom(window, other->mapTo(window, QPoint())), other->size());
        if (!box.isEmpty() && !box.intersects(design))
            room.obstacles.push_back(box);
    }
    return room;
}

bool clear(const QRect &box, const Room &room)
{
    if (!room.inside.contains(box))
        return false;
    return std::none_of(room.obstacles.begin(), room.obstacles.end(),
                        [&box](const QRect &other) { return other.intersects(box); });
}

void fit(QWidget *control)
{
    if (!control->property(kDesignBox).isValid())
        control->setProperty(kDesignBox, control->geometry());
    const QRect design = control->property(kDesignBox).toRect();
    // A caption made smaller by an earlier fit starts again from its designed font.
    const QVariant fittedFrom = control->property(kFittedFrom);
    if (fittedFrom.isValid()) {
        control->setFont(fittedFrom.value<QFont>());
        control->setProperty(kFittedFrom, QVariant());
    }

    const bool toText = sizedToText(control);
    const bool right = anchoredRight(control);
    const auto boxFor = [&](QSize needs) {
        if (toText)
            return anchored(design, needs, right);
        return anchored(design, design.size().expandedTo(needs), right);
    };
    const QSize needs = textNeeds(control);
    if (needs.isEmpty())
        return;
    QRect box = boxFor(needs);
    // A box that holds its caption as designed stays as designed, overlaps and all.
    if (!toText && box == design) {
        control->setGeometry(design);
        return;
    }

    const Room room = roomFor(control, design);
    const QFont designFont = control->font();
    const qreal points = designFont.pointSizeF();
    if (!clear(box, room) && points > 0) {
        // Smaller captions until one fits its room; the smallest tried, if none does.
        control->setProperty(kFittedFrom, control->testAttribute(Qt::WA_SetFont)
                                              ? QVariant(designFont)
                                              : QVariant(QFont()));
        for (qreal size = points - kFontStep; size >= points * kSmallestShare; size -= kFontStep) {
            QFont smaller = designFont;
            smaller.setPointSizeF(size);
            control->setFont(smaller);
            box = boxFor(textNeeds(control));
            if (clear(box, room))
                break;
        }
    }
    control->setGeometry(box);
}

} // namespace

QSize textNeeds(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text().isEmpty() ? QSize() : labelNeeds(label);
    if (const auto *option = qobject_cast<const QRadioButton *>(control))
        return option->sizeHint();
    if (const auto *button = qobject_cast<const QPushButton *>(control))
        return button->text().isEmpty() ? QSize() : pushButtonNeeds(button);
    return {};
}

bool captionMadeSmaller(const QWidget *control)
{
    return control->property(kFittedFrom).isValid();
}

void fitTexts(QWidget *window)
{
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls)
        if (!control->isWindow() &&
            (qobject_cast<QLabel *>(control) || qobject_cast<QRadioButton *>(control) ||
             qobject_cast<QPushButton *>(control)))
            fit(control);
}

} // namespace prismal::forms
