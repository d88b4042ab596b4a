// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using prismal::forms::MessageIcon;
using prismal::forms::showMessage;

// What the modal box looked like while it was up.
struct Seen
{
    bool found = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QList<QMessageBox::StandardButton> buttons;
    bool modal = false;
    QWidget *parent = nullptr;
};

QList<QMessageBox::StandardButton> standardButtons(const QMessageBox &box)
{
    QList<QMessageBox::StandardButton> result;
    const QList<QAbstractButton *> buttons = box.buttons();
    for (QAbstractButton *button : buttons)
        result.append(box.standardButton(button));
    return result;
}

// Shows the message and, from inside its modal loop, records the box and presses its OK.
Seen showAndDismiss(QWidget *parent, const QString &text, MessageIcon icon)
{
    Seen seen;
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {true,        box->windowTitle(),    box->text(),    box->textFormat(),
                box->icon(), standardButtons(*box), box->isModal(), box->parentWidget()};
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
    });
    // Should the box never be found, do not hang: close whatever modal widget is up.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    failsafe.start(10000);
    showMessage(parent, text, icon);
    return seen;
}

struct MessageCase
{
    const char16_t *text;
    MessageIcon icon;
    QMessageBox::Icon expectedIcon;
};

class Message : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(Message, IsModalWithTitleTextIconAndOneOk)
{
    QWidget parent;
    const QString text = QString::fromUtf16(GetParam().text);
    const Seen seen = showAndDismiss(&parent, text, GetParam().icon);

    ASSERT_TRUE(seen.found) << "no modal message box was up";
    EXPECT_EQ(seen.title, QStringLiteral("Prismal"));
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, GetParam().expectedIcon);
    EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.parent, &parent);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box outlived the call";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Message,
    ::testing::Values(MessageCase{u"Please check a unit which you wish to convert.",
                                  MessageIcon::None, QMessageBox::NoIcon},
                      MessageCase{u"Please select an attribute to color.", MessageIcon::Information,
                                  QMessageBox::Information},
                      // Shown as typed, not rendered: a message is never markup.
                      MessageCase{u"<b>not bold</b> & <i>not italic</i>", MessageIcon::None,
                                  QMessageBox::NoIcon}));

TEST(MessageWithoutParent, StillShowsAndReturns)
{
    const Seen seen = showAndDismiss(nullptr, QStringLiteral("alone"), MessageIcon::Information);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.title, QStringLiteral("Prismal"));
    EXPECT_EQ(seen.parent, nullptr);
}

// The box as laid out on screen, with the text shown and where its parts are.
struct Laid
{
    QFont textFont;
    QString shownText;
    int textWidth = 0;
    int textLeft = 0;
    int iconRight = -1; // none shown
    int buttonsLeft = 0;
};

Laid layOut(QWidget *parent, const QString &text, MessageIcon icon)
{
    Laid laid;
    QTimer::singleShot(0, [&laid] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        const auto *buttons = box->findChild<QDialogButtonBox *>();
        if (!label || !buttons)
            return;
        laid.textFont = label->font();
        laid.shownText = label->text();
        laid.textWidth = label->contentsRect().width();
        laid.textLeft = label->geometry().left();
        // The button sits inside its box's own margin.
        laid.buttonsLeft = buttons->geometry().left();
        for (const QLabel *other : box->findChildren<QLabel *>())
            if (other != label && other->isVisible() && !other->pixmap().isNull())
                laid.iconRight = other->geometry().right();
        box->close();
    });
    showMessage(parent, text, icon);
    return laid;
}

// The lines the text is broken into at the given width, as a label wraps it.
QStringList linesAt(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

TEST(MessageLayout, InTheWindowsFontWithTheTextAtTheMarginWhenThereIsNoIcon)
{
    QWidget window;
    window.setFont(QFont(QStringLiteral("DejaVu Serif"), 11));
    QWidget child(&window); // a message is often raised from a control of the window

    const Laid plain = layOut(&child, QStringLiteral("Please check a unit."), MessageIcon::None);
    EXPECT_EQ(plain.textFont.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(plain.textFont.pointSize(), 11);
    EXPECT_EQ(plain.iconRight, -1);
    // No column kept for an icon: the text starts where the buttons do.
    EXPECT_EQ(plain.textLeft, plain.buttonsLeft);

    const Laid withIcon =
        layOut(&window, QStringLiteral("Please select."), MessageIcon::Information);
    EXPECT_EQ(withIcon.textFont.family(), QStringLiteral("DejaVu Serif"));
    ASSERT_GE(withIcon.iconRight, 0);
    EXPECT_GT(withIcon.textLeft, withIcon.iconRight);

    // Without a window, in the main window's: Arial at 8 points.
    const Laid alone = layOut(nullptr, QStringLiteral("alone"), MessageIcon::None);
    EXPECT_EQ(alone.textFont.family(), QStringLiteral("Arial"));
    EXPECT_EQ(alone.textFont.pointSize(), 8);
}

TEST(MessageLayout, AHyphenatedNameIsNeverSplitOverTwoLines)
{
    QWidget window;
    window.setFont(QFont(QStringLiteral("Arial"), 8));
    const QString text =
        QStringLiteral("Nothing was captured: this desktop has no screenshot portal; install "
                       "xdg-desktop-portal and the portal backend of your desktop.");
    const Laid laid = layOut(&window, text, MessageIcon::None);
    ASSERT_FALSE(laid.shownText.isEmpty());
    // What the box's width does, and any other width would.
    for (int width = 40; width <= 600; width += 3) {
        const QStringList lines = linesAt(laid.shownText, laid.textFont, width);
        for (const QString &line : lines)
            EXPECT_FALSE(line.trimmed().endsWith(QLatin1Char('-')) ||
                         line.trimmed().endsWith(QStringLiteral("-\u2060")))
                << "at " << width << ": " << lines.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(linesAt(laid.shownText, laid.textFont, laid.textWidth)
                    .join(QString())
                    .contains(QStringLiteral("desktop-\u2060portal")));
}

} // namespace
