// SPDX-License-Identifier: MIT
#include "copyascss.h"

#include "clipboard.h"
#include "fieldmenu.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace prismal {

// Adds a menu entry that calls css at each click, so the clipboard gets the text of that moment.
// With edit as context, the connection ends when the field is destroyed.
void addCopyAsCss(QPlainTextEdit *edit, std::function<QString()> css)
{
    forms::addMenuEntries(edit, [edit, css = std::move(css)](QMenu &menu) {
        QAction *copy = menu.addAction(QStringLiteral("Copy as CSS"));
        copy->setObjectName(QStringLiteral("copyAsCss"));
        QObject::connect(copy, &QAction::triggered, edit, [css] {
            platform::clearClipboard();
            platform::placeClipboardText(css());
        });
    });
}

} // namespace prismal
