// SPDX-License-Identifier: MIT
// Every caption of every window whole: each label's, option's and button's text advance, and an
// option's indicator, against the room the control gives it, and no control cut off by its
// parent or covering another's caption. Run at scale factors 1, 1.5 and 2, with Liberation Sans and
// with DejaVu Sans as the only font (see CMakeLists.txt).
#include "fittext.h"
#include "windows.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>
#include <iostream>

using namespace prismal;

namespace {

QString describe(const QWidget *control)
{
    return control->objectName() + QStringLiteral(" \"") +
           (qobject_cast<const QLabel *>(control)
                ? static_cast<const QLabel *>(control)->text()
                : static_cast<const QAbstractButton *>(control)->text()) +
           QStringLiteral("\"");
}

QStyleOptionButton buttonOption(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (const auto *push = qobject_cast<const QPushButton *>(button))
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    return option;
}

// The room the control leaves its caption (in its own coordinates), and what the caption needs.
void expectWhole(const QWidget *control)
{
    SCOPED_TRACE(describe(control).toStdString());
    const QFontMetrics metrics = control->fontMetrics();
    const QStyle *style = control->style();
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const QRect room = label->contentsRect();
        EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width());
        EXPECT_LE(metrics.height(), room.height());
    } else if (const auto *option = qobject_cast<const QRadioButton *>(control)) {
        const QStyleOptionButton styleOption = buttonOption(option);
        const QRect text =
            style->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
        const QRect indicator =
            style->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, option);
        EXPECT_LE(metrics.horizontalAdvance(option->text()), text.width());
        EXPECT_LE(metrics.height(), option->height());
        EXPECT_TRUE(option->rect().contains(indicator))
            << "indicator " << indicator.width() << "x" << indicator.height() << " at "
            << indicator.y() << " in a box " << option->height() << " high";
    } else if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        const QStyleOptionButton styleOption = buttonOption(button);
        const QRect room =
            style->subElementRect(QStyle::SE_PushButtonContents, &styleOption, button);
        EXPECT_LE(metrics.horizontalAdvance(button->text()), room.width());
        EXPECT_LE(metrics.height(), room.height());
    }
}

bool hasCaption(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return !label->text().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return !button->text().isEmpty();
    return false;
}

QRect inWindow(const QWidget *control)
{
    return QRect(control->mapTo(control->window(), QPoint()), control->size());
}

TEST(Captions, RunInTheFontTheyAskFor)
{
    // The run's font is really there: a missing font would make every other check vacuous.
    const QByteArray expected = qgetenv("PRISMAL_EXPECT_FAMILY");
    ASSERT_FALSE(expected.isEmpty()) << "the test's environment names the font it runs with";
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QString::fromUtf8(expected));
}

TEST(Captions, AreWholeInEveryWindow)
{
    test::withEveryWindow([](const char *windowName, QWidget *window) {
        SCOPED_TRACE(windowName);
        std::vector<const QWidget *> captioned;
        std::vector<const QWidget *> pictures;
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (const QWidget *control : all) {
            if (!control->isVisibleTo(window) || control->isWindow())
                continue;
            if (const auto *label = qobject_cast<const QLabel *>(control);
                label && !label->pixmap().isNull())
                pictures.push_back(control);
            if (!hasCaption(control))
                continue;
            captioned.push_back(control);
            expectWhole(control);
            // In the font the boxes are designed for, every caption keeps its size; another
            // font may need a smaller one where a box cannot grow.
            if (qgetenv("PRISMAL_EXPECT_FAMILY") == "Liberation Sans")
                EXPECT_FALSE(forms::captionMadeSmaller(control)) << describe(control).toStdString();
            else if (forms::captionMadeSmaller(control))
                std::cout << windowName << ": " << describe(control).toStdString() << " at "
                          << control->font().pointSizeF() << " pt\n";
            // Nothing of it outside its parent, which would cut it off.
            const QWidget *parent = control->parentWidget();
            EXPECT_TRUE(parent->rect().contains(control->geometry()))
                << describe(control).toStdString() << " runs out of "
                << parent->objectName().toStdString();
        }
        // No caption covers another, or a picture.
        for (std::size_t i = 0; i < captioned.size(); ++i) {
            for (std::size_t j = i + 1; j < captioned.size(); ++j)
                EXPECT_FALSE(inWindow(captioned[i]).intersects(inWindow(captioned[j])))
                    << describe(captioned[i]).toStdString() << " covers "
                    << describe(captioned[j]).toStdString();
            for (const QWidget *picture : pictures)
                EXPECT_FALSE(inWindow(captioned[i]).intersects(inWindow(picture)))
                    << describe(captioned[i]).toStdString() << " covers the picture "
                    << picture->objectName().toStdString();
        }
    });
}

} // namespace

namespace {

// The logo is the one picture of the windows: drawn from its rendering at the screen's ratio,
// at its own logical size.
TEST(Scaled, LogoIsDrawnAtTheScreensPixelRatio)
{
    const qreal ratio = qApp->devicePixelRatio();
    test::withEveryWindow([ratio](const char *windowName, QWidget *window) {
        for (const char *name : {"Image1", "imgLogo"}) {
            auto *picture = window->findChild<QLabel *>(QString::fromLatin1(name));
            if (!picture)
                continue;
            SCOPED_TRACE(windowName);
            const QPixmap logo = picture->pixmap();
            EXPECT_DOUBLE_EQ(logo.devicePixelRatio(), ratio > 1 ? 2.0 : 1.0);
            EXPECT_EQ(logo.deviceIndependentSize(), QSizeF(150, 99));
        }
    });
}

} // namespace
