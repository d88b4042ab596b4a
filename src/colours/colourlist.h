// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <QListWidget>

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

signals:
    void activatedColour(PackedColour colour);
    void deleteRequested();

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    void keyPressEvent(QKeyEvent *event) override;
};

// "#RRGGBB" of a colour.
QString hexText(PackedColour colour);

} // namespace prismal
