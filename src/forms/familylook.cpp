// SPDX-License-Identifier: MIT
#include "familylook.h"

#include "formparts.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace prismal::forms {

namespace {

// The application's own style with the focus ring added; everything else is the base style's.
class FamilyStyle : public QProxyStyle
{
public:
    explicit FamilyStyle(const QString &base) : QProxyStyle(base) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return kFocusRingWidth + kFocusRingGap;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Drawn in the nearest scroll area or the window, above the controls there: in the
        // control's own parent a row or cell that fits it tightly would cut the ring off.
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        if (hint == SH_FocusFrame_Mask) {
            // Only the band itself is the frame's: the control inside it takes the clicks and
            // is painted as it is.
            if (auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returnData);
                mask && widget) {
                const int margin = kFocusRingWidth + kFocusRingGap;
                mask->region = QRegion(widget->rect()) -
                               QRegion(widget->rect().adjusted(margin, margin, -margin, -margin));
            }
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        // A menu adds the column of its entries' second texts (shortcuts, or the Copy As
        // values) to its width itself; the base style adds it to every entry as well, so that a
        // menu with such a column was as much too wide again (280 pixels of nothing in Copy As).
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            type == CT_MenuItem && item) {
            QStyleOptionMenuItem once(*item);
            once.reservedShortcutWidth = 0;
            return QProxyStyle::sizeFromContents(type, &once, size, widget);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element != CE_FocusFrame) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // Four fills rather than a stroke: a fill covers whole device pixels at any scale.
        const QRect r = option->rect;
        const int w = kFocusRingWidth;
        painter->fillRect(QRect(r.left(), r.top(), r.width(), w), focusRingColour());
        painter->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), focusRingColour());
        painter->fillRect(QRect(r.left(), r.top(), w, r.height()), focusRingColour());
        painter->fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), focusRingColour());
    }
};

// One ring for the whole application, moved to whichever control takes the focus. Qt's own
// focus frame draws outside the control, in its parent, stacked just under it, lets every
// click through and is left out of what screen readers see.
class FocusRing : public QObject
{
public:
    explicit FocusRing(QApplication &app) : QObject(&app)
    {
        setObjectName(QStringLiteral("prismalFocusRing"));
        connect(&app, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { follow(now); });
    }

private:
    void follow(QWidget *focused)
    {
        QWidget *target = focusRingTarget(focused);
        if (!target) {
            if (m_frame)
                m_frame->setWidget(nullptr);
            return;
        }
        // The frame lives in the window it is drawn in, and goes with it: made anew then.
        if (!m_frame)
            m_frame = new QFocusFrame(target);
        m_frame->setWidget(target);
    }

    QPointer<QFocusFrame> m_frame;
};

} // namespace

QWidget *focusRingTarget(QWidget *focused)
{
    QWidget *target = focused;
    while (target && !target->isWindow() && target->parentWidget() &&
           target->parentWidget()->focusProxy() == target)
        target = target->parentWidget();
    if (!target || target->isWindow() || !target->parentWidget())
        return nullptr;
    return target;
}

void installFamilyLook(QApplication &app)
{
    QApplication::setFont(arial(8));
    QApplication::setStyle(new FamilyStyle(QApplication::style()->name()));
    if (!app.findChild<QObject *>(QStringLiteral("prismalFocusRing"), Qt::FindDirectChildrenOnly))
        new FocusRing(app);
}

} // namespace prismal::forms
