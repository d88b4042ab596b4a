// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QMessageBox>
#include <memory>

namespace prismal::forms {

namespace {

QMessageBox *newMessage(QWidget *parent, const QString &text, MessageIcon icon)
{
    auto *box = new QMessageBox(icon == MessageIcon::Information ? QMessageBox::Information
                                                                 : QMessageBox::NoIcon,
                                QStringLiteral("Prismal"), text, QMessageBox::Ok, parent);
    // The text is shown as given: one that happens to look like HTML is not rendered as such.
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace

void showMessage(QWidget *parent, const QString &text, MessageIcon icon)
{
    const std::unique_ptr<QMessageBox> box(newMessage(parent, text, icon));
    box->exec();
}

void openMessage(QWidget *parent, const QString &text, MessageIcon icon)
{
    QMessageBox *box = newMessage(parent, text, icon);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace prismal::forms
