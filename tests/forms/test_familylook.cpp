// SPDX-License-Identifier: MIT
// The look the whole family of windows shares: the designed face of type and one focus ring.
#include "familylook.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using prismal::forms::focusRingColour;

class FamilyLook : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { prismal::forms::installFamilyLook(*qApp); }
};

TEST_F(FamilyLook, ApplicationFontIsTheDesignedFace)
{
    // What a window of our own, a menu and a tool tip take when they name no font.
    QWidget window;
    QMenu menu;
    for (const QWidget *widget : std::initializer_list<const QWidget *>{&window, &menu}) {
        const QFontInfo info(widget->font());
        EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 8.0);
    }
}

// How much of the middle line of the band round the control, in its parent, is in the ring's
// colour (0 to 1). Read in device pixels, so that it holds at any scale.
double ringCover(QWidget &window, const QWidget *control)
{
    const QImage image = window.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const qreal out = prismal::forms::kFocusRingGap + prismal::forms::kFocusRingWidth / 2.0;
    const QRectF box(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()));
    const QRectF middle = box.adjusted(-out, -out, out, out);
    const QRect device(QPoint(qRound(middle.left() * ratio), qRound(middle.top() * ratio)),
                       QPoint(qRound(middle.right() * ratio), qRound(middle.bottom() * ratio)));
    int inRing = 0;
    int all = 0;
    const auto look = [&](int x, int y) {
        ++all;
        if (image.valid(x, y) && image.pixelColor(x, y) == focusRingColour())
            ++inRing;
    };
    for (int x = device.left(); x <= device.right(); ++x) {
        look(x, device.top());
        look(x, device.bottom());
    }
    for (int y = device.top(); y <= device.bottom(); ++y) {
        look(device.left(), y);
        look(device.right(), y);
    }
    return static_cast<double>(inRing) / all;
}

TEST_F(FamilyLook, FocusRingGoesRoundEveryKindOfControl)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    layout->setSpacing(12);
    layout->setContentsMargins(12, 12, 12, 12);
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    auto *field = new QLineEdit(&window);
    auto *list = new QListWidget(&window);
    list->addItem(QStringLiteral("one"));
    auto *spin = new QSpinBox(&window);
    auto *combo = new QComboBox(&window);
    combo->addItem(QStringLiteral("two"));
    auto *label = new QLabel(QStringLiteral("no focus"), &window);
    // A field in a row that fits it tightly: the ring must not be cut off by the row.
    auto *row = new QWidget(&window);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *tight = new QLineEdit(row);
    rowLayout->addWidget(tight);
    for (QWidget *w :
         std::initializer_list<QWidget *>{button, field, list, spin, combo, label, row})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (QWidget *control :
         std::initializer_list<QWidget *>{button, field, list, spin, combo, tight}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // All round the control.
        EXPECT_GE(ringCover(window, control), 0.98);
        // Nowhere else: the ring follows the focus.
        for (QWidget *other :
             std::initializer_list<QWidget *>{button, field, list, spin, combo, label}) {
            if (other != control) {
                EXPECT_EQ(ringCover(window, other), 0.0)
                    << "also round " << other->metaObject()->className();
            }
        }
    }
}

TEST_F(FamilyLook, AMenuIsAsWideAsItsEntriesNeed)
{
    // Entries with a second text in the shortcuts' column, as Copy As has them: the widest
    // caption and the widest value side by side, with the menu's own margins, and no more.
    QMenu menu;
    const QString caption = QStringLiteral("Display P3 colour");
    const QString value = QStringLiteral("color(display-p3 0.2301 0.3962 0.5873)");
    menu.addAction(caption + u'\t' + QStringLiteral("#336699"));
    menu.addAction(QStringLiteral("Hex") + u'\t' + value);
    const QFontMetrics metrics(menu.font());
    const int entries = metrics.horizontalAdvance(caption) + metrics.horizontalAdvance(value);
    const int width = menu.sizeHint().width();
    EXPECT_GE(width, entries);
    // The margins, the check column and the gap between the two texts come to a few lines'
    // height; the value column counted twice would add the whole value again.
    EXPECT_LE(width, entries + 6 * metrics.height());
}

} // namespace
