// SPDX-License-Identifier: MIT
#include "colourlist.h"

#include "qtcolour.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTimer>

namespace prismal {

QString hexText(PackedColour colour)
{
    return hexName(colour);
}

ColourList::ColourList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // A colour dragged out is copied, never taken out of the list.
    setDefaultDropAction(Qt::CopyAction);
    setIconSize(QSize(32, 20));
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        emit activatedColour(item->data(kColourRole).value<PackedColour>());
    });
}

void ColourList::addColour(PackedColour colour, const QString &name, bool pinned)
{
    QPixmap swatch(iconSize() * devicePixelRatioF());
    swatch.setDevicePixelRatio(devicePixelRatioF());
    swatch.fill(toQColor(colour));
    {
        QPainter painter(&swatch);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawRect(QRect(QPoint(0, 0), iconSize() - QSize(1, 1)));
    }
    QString text = hexText(colour) + QStringLiteral("  ") + name;
    if (pinned)
        text += QStringLiteral(" (pinned)");
    // The swatch shows its true colour when selected too, not tinted by the highlight.
    QIcon icon(swatch);
    icon.addPixmap(swatch, QIcon::Selected);
    auto *item = new QListWidgetItem(icon, text, this);
    item->setData(kColourRole, colour);
}

PackedColour ColourList::colourAt(int row) const
{
    const QListWidgetItem *item = this->item(row);
    return item ? item->data(kColourRole).value<PackedColour>() : kBlack;
}

QMimeData *ColourList::mimeData(const QList<QListWidgetItem *> &items) const
{
    if (items.isEmpty())
        return nullptr;
    return dragData(items.front()->data(kColourRole).value<PackedColour>());
}

QMimeData *ColourList::dragData(PackedColour colour)
{
    auto *mime = new QMimeData;
    mime->setText(hexText(colour));
    mime->setColorData(toQColor(colour));
    return mime;
}

std::optional<PackedColour> ColourList::droppedColour(const QMimeData *mime)
{
    if (!mime)
        return std::nullopt;
    if (mime->hasColor()) {
        const QColor colour = qvariant_cast<QColor>(mime->colorData());
        if (colour.isValid())
            return fromQColor(colour);
    }
    if (mime->hasText()) {
        static const QRegularExpression kHex(QStringLiteral("^\\s*#?([0-9A-Fa-f]{6})\\s*$"));
        const auto match = kHex.match(mime->text());
        if (match.hasMatch()) {
            const uint value = match.captured(1).toUInt(nullptr, 16);
            return PackColour(static_cast<int>((value >> 16) & 0xFF),
                              static_cast<int>((value >> 8) & 0xFF),
                              static_cast<int>(value & 0xFF));
        }
    }
    return std::nullopt;
}

void ColourList::acceptColourDrops(bool accept)
{
    m_acceptsDrops = accept;
    setAcceptDrops(accept);
    viewport()->setAcceptDrops(accept);
    setDragDropMode(accept ? QAbstractItemView::DragDrop : QAbstractItemView::DragOnly);
    setDropIndicatorShown(false);
}

bool ColourList::takes(const QDropEvent *event) const
{
    // Its own entries dragged onto itself are not new colours.
    return m_acceptsDrops && event->source() != this && droppedColour(event->mimeData());
}

void ColourList::dragEnterEvent(QDragEnterEvent *event)
{
    if (takes(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ColourList::dragMoveEvent(QDragMoveEvent *event)
{
    if (takes(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ColourList::dropEvent(QDropEvent *event)
{
    if (!takes(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit colourDropped(*droppedColour(event->mimeData()));
}

void ColourList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QListWidgetItem *item = currentItem()) {
            emit activatedColour(item->data(kColourRole).value<PackedColour>());
            return;
        }
        break;
    case Qt::Key_Delete:
        emit deleteRequested();
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste) && m_acceptsDrops) {
        pasteColour();
        return;
    }
    QListWidget::keyPressEvent(event);
}

bool ColourList::pasteColour()
{
    const auto colour = droppedColour(QApplication::clipboard()->mimeData());
    if (colour)
        emit colourDropped(*colour);
    return colour.has_value();
}

std::optional<PackedColour> ColourList::currentColour() const
{
    if (const QListWidgetItem *item = currentItem())
        return item->data(kColourRole).value<PackedColour>();
    return std::nullopt;
}

ColourList::Rebuild::Rebuild(ColourList &list, Speech speech)
    : m_list(list), m_before(list.currentColour()), m_speech(speech)
{
    ++m_list.m_rebuilding;
}

ColourList::Rebuild::~Rebuild()
{
    if (--m_list.m_rebuilding == 0 && m_speech == SayNewCurrent && m_list.hasFocus() &&
        m_list.currentColour() != m_before)
        m_list.sayCurrent();
}

bool ColourList::heard() const
{
    return m_rebuilding == 0 && hasFocus();
}

// Qt's list reports its current entry as focused, and its selection, whether or not the list
// has the focus: a screen reader then takes the focus to be on an entry while the keyboard is
// on the button that changed the list, and the button's own news is lost.
void ColourList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (heard())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void ColourList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (heard())
        QListWidget::selectionChanged(selected, deselected);
    else
        QAbstractItemView::selectionChanged(selected, deselected);
}

void ColourList::sayCurrent()
{
    if (!QAccessible::isActive() || !currentItem())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(currentRow());
    QAccessible::updateAccessibility(&event);
}

void ColourList::focusInEvent(QFocusEvent *event)
{
    {
        // The toolkit may make an entry current on the way in, before the list itself is
        // reported focused: that entry is said after the list, below.
        ++m_rebuilding;
        QListWidget::focusInEvent(event);
        --m_rebuilding;
    }
    // A screen reader names the list as it gets the focus, but not the colour chosen in it:
    // that is said once the list's own focus has been reported.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            sayCurrent();
    });
    viewport()->update();
}

void ColourList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void ColourList::initViewItemOption(QStyleOptionViewItem *option) const
{
    QListWidget::initViewItemOption(option);
    if (hasFocus())
        return;
    // Without the focus the selection is quieter: a tint of the highlight over the list's
    // ground, under the ordinary text, so that the list the keys go to stands out.
    const QColor ground = option->palette.color(QPalette::Base);
    const QColor mark = option->palette.color(QPalette::Highlight);
    constexpr int kTintPercent = 30;
    const auto tint = [](int from, int to) { return from + (to - from) * kTintPercent / 100; };
    const QColor quiet(tint(ground.red(), mark.red()), tint(ground.green(), mark.green()),
                       tint(ground.blue(), mark.blue()));
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        option->palette.setColor(group, QPalette::Highlight, quiet);
        option->palette.setColor(group, QPalette::HighlightedText,
                                 option->palette.color(group, QPalette::Text));
    }
}

void ColourList::setEmptyText(const QString &text)
{
    m_emptyText = text;
    viewport()->update();
}

void ColourList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (count() > 0 || m_emptyText.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().averageCharWidth();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
}

} // namespace prismal
