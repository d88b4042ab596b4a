// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QMessageBox>

namespace prismal::platform {

// Shows a modal box with one OK button and returns only after it is closed; only Information gets
// an icon.
void showMessage(QWidget *parent, const QString &text, MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information
                                                     : QMessageBox::NoIcon,
                    QStringLiteral("Prismal"), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace prismal::platform
