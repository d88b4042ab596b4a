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

private:
    QString m_emptyText;
    bool takes(const QDropEvent *event) const;
    bool m_acceptsDrops = false;
};

// "#RRGGBB" of a colour.
QString hexText(PackedColour colour);

} // namespace prismal
