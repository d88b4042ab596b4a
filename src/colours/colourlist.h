// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <QListWidget>
#include <optional>

namespace prismal {

// A list of colour swatches, each with its HEX and a name. Dragging an entry out gives the
// colour as other programs take one: its HEX as plain text and as application/x-color.
class ColourList : public QListWidget
{
    Q_OBJECT
public:
    explicit ColourList(QWidget *parent = nullptr);

    static constexpr int kColourRole = Qt::UserRole;
    void addColour(PackedColour colour, const QString &name, bool pinned);
    PackedColour colourAt(int row) const;
    // What dragging a colour out carries.
    static QMimeData *dragData(PackedColour colour);
    // The colour a drop carries: an application/x-color, or a text "#RRGGBB" / "RRGGBB".
    static std::optional<PackedColour> droppedColour(const QMimeData *mime);
    // Whether colours dragged from elsewhere (the other list, another program) may be dropped.
    void acceptColourDrops(bool accept);
    // Shown in the list while it holds no colour.
    void setEmptyText(const QString &text);
    // Pastes the clipboard's colour (as a drop would give it); false when it holds none.
    bool pasteColour();

    // While one lives, the list is being filled anew (cleared, filled, its current entry set
    // again): a screen reader hears none of the steps. When it ends, a list with the focus
    // says its current entry if that is another colour than before, and nothing otherwise
    // (nothing at all when quiet: the caller says what changed).
    class Rebuild
    {
    public:
        enum Speech
        {
            SayNewCurrent,
            Quiet
        };
        explicit Rebuild(ColourList &list, Speech speech = SayNewCurrent);
        ~Rebuild();
        Rebuild(const Rebuild &) = delete;
        Rebuild &operator=(const Rebuild &) = delete;

    private:
        ColourList &m_list;
        std::optional<PackedColour> m_before;
        Speech m_speech;
    };

signals:
    void activatedColour(PackedColour colour);
    void deleteRequested();
    void colourDropped(PackedColour colour);

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void initViewItemOption(QStyleOptionViewItem *option) const override;

private:
    std::optional<PackedColour> currentColour() const;
    // Tells a screen reader the current entry has the focus.
    void sayCurrent();
    // Whether the toolkit's own accessibility events for the current entry and selection go
    // out: only while the list has the focus and is not being rebuilt.
    bool heard() const;
    int m_rebuilding = 0;
    QString m_emptyText;
    bool takes(const QDropEvent *event) const;
    bool m_acceptsDrops = false;
};

// "#RRGGBB" of a colour.
QString hexText(PackedColour colour);

} // namespace prismal
