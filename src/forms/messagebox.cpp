// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QGridLayout>
#include <QMessageBox>
#include <memory>

namespace prismal::forms {

namespace {

// A line may break after a hyphen: a package's or an option's name ("xdg-desktop-portal") would
// be split over two lines. A word joiner after each hyphen keeps such a word whole; it is not
// drawn, and a screen reader passes over it.
QString withWholeHyphenatedWords(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('-'), QStringLiteral("-\u2060"));
    return shown;
}

// Qt keeps an indent where the icon would be, even for a box without one: the text is then
// set in from the button below it for nothing. Without that column the text starts at the
// box's margin, as the button does.
void dropIconColumn(QMessageBox *box)
{
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    auto *text = box->findChild<QWidget *>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !text || grid->indexOf(text) < 0)
        return;
    for (int i = grid->count() - 1; i >= 0; --i) {
        if (QLayoutItem *item = grid->itemAt(i); item->spacerItem()) {
            grid->removeItem(item);
            delete item;
        }
    }
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(grid->indexOf(text), &row, &column, &rows, &columns);
    grid->removeWidget(text);
    grid->addWidget(text, row, 0, rows, column + columns);
}

QMessageBox *newMessage(QWidget *parent, const QString &text, MessageIcon icon)
{
    const bool withIcon = icon == MessageIcon::Information;
    auto *box = new QMessageBox(withIcon ? QMessageBox::Information : QMessageBox::NoIcon,
                                QStringLiteral("Prismal"), withWholeHyphenatedWords(text),
                                QMessageBox::Ok, parent);
    // The text is shown as given: one that happens to look like HTML is not rendered as such.
    box->setTextFormat(Qt::PlainText);
    // In the font of the window it speaks for (a window does not pass its font on to a
    // dialog of its own); without one, in that of the main window.
    box->setFont(parent ? parent->window()->font() : QFont(QStringLiteral("Arial"), 8));
    if (!withIcon)
        dropIconColumn(box);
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
