// SPDX-License-Identifier: MIT
#include "accessible.h"

#include "twips.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace prismal::forms {

namespace {

constexpr char kTwipsSlider[] = "prismalTwipsSlider";

class TwipsSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TwipsSliderAccessible(QAbstractSlider *slider)
        : QAccessibleWidget(slider, QAccessible::ScrollBar)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(pixels(slider()->value()));
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return pixels(slider()->value()); }
    void setCurrentValue(const QVariant &value) override
    {
        bool ok = false;
        const double wanted = value.toDouble(&ok);
        if (!ok || !std::isfinite(wanted))
            return;
        const double inTwips = std::round(wanted * kTwipsPerPixel);
        const double lowest = slider()->minimum(), highest = slider()->maximum();
        slider()->setValue(static_cast<int>(std::clamp(inTwips, lowest, highest)));
    }
    QVariant maximumValue() const override { return pixels(slider()->maximum()); }
    QVariant minimumValue() const override { return pixels(slider()->minimum()); }
    // Whole pixels: a screen reader gives as many decimals as the step has ("372.07" for a
    // fifteenth), and what the user sees change is the window by whole pixels.
    QVariant minimumStepSize() const override { return 1.0; }

private:
    QAbstractSlider *slider() const { return static_cast<QAbstractSlider *>(object()); }
    static double pixels(int twipsValue) { return double(twipsValue) / kTwipsPerPixel; }
};

QAccessibleInterface *twipsSliderFactory(const QString &, QObject *object)
{
    if (!object || !object->property(kTwipsSlider).toBool())
        return nullptr;
    if (auto *slider = qobject_cast<QAbstractSlider *>(object))
        return new TwipsSliderAccessible(slider);
    return nullptr;
}

} // namespace

void nameControls(QWidget *window, std::span<const AccessibleText> table)
{
    for (const AccessibleText &entry : table) {
        auto *control = window->findChild<QWidget *>(QString::fromLatin1(entry.control));
        if (!control) {
            qWarning("nameControls: %s has no control %s", qPrintable(window->objectName()),
                     entry.control);
            continue;
        }
        control->setAccessibleName(QString::fromUtf8(entry.name));
        if (entry.description)
            control->setAccessibleDescription(QString::fromUtf8(entry.description));
    }
}

void setBuddies(QWidget *window, std::span<const LabelFor> pairs)
{
    for (const LabelFor &pair : pairs) {
        auto *label = window->findChild<QLabel *>(QString::fromLatin1(pair.label));
        auto *control = window->findChild<QWidget *>(QString::fromLatin1(pair.control));
        if (!label || !control) {
            qWarning("setBuddies: %s has no %s or no %s", qPrintable(window->objectName()),
                     pair.label, pair.control);
            continue;
        }
        label->setBuddy(control);
    }
}

void reportTwipsAsPixels(QAbstractSlider *slider)
{
    static const bool installed = [] {
        QAccessible::installFactory(twipsSliderFactory);
        return true;
    }();
    (void)installed;
    slider->setProperty(kTwipsSlider, true);
}

} // namespace prismal::forms
