// SPDX-License-Identifier: MIT
#include "copyascss.h"

#include "clipboard.h"

#include <QMenu>
#include <QPlainTextEdit>

namespace prismal {

void addCopyAsCss(QPlainTextEdit *edit, std::function<QString()> css)
{
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, edit,
                     [edit, css = std::move(css)](const QPoint &position) {
                         QMenu *menu = edit->createStandardContextMenu();
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->addSeparator();
                         QAction *copy = menu->addAction(QStringLiteral("Copy as CSS"));
                         copy->setObjectName(QStringLiteral("copyAsCss"));
                         QObject::connect(copy, &QAction::triggered, edit, [css] {
                             platform::clearClipboard();
                             platform::placeClipboardText(css());
                         });
                         // A scroll area reports the position in its viewport.
                         menu->popup(edit->viewport()->mapToGlobal(position));
                     });
}

} // namespace prismal
