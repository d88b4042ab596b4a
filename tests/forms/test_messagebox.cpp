// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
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

} // namespace
