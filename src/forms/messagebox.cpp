// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QMessageBox>

namespace prismal::forms {

void showMessage(QWidget *parent, const QString &text, MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information
                                                     : QMessageBox::NoIcon,
                    QStringLiteral("Prismal"), text, QMessageBox::Ok, parent);
    // The text is shown as given: one that happens to look like HTML is not rendered as such.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace prismal::forms
