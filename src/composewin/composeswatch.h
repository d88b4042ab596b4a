// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <optional>

class QMimeData;

namespace prismal {

// One colour of the Compose window's row: a focusable picture of the colour with its name and
// hex under it (and, for a scale's step, its contrast as text on white and on black). Enter or
// a double click takes it, a drag carries it as every colour drag of the program does, the
// context menu is its owner's.
class ComposeSwatch : public QWidget
{
    Q_OBJECT
public:
    struct Shown
    {
        Rgb colour;
        QString name;      // "Triadic 2", "500", "25%": for screen readers and palettes
        QString label;     // what the swatch shows under the colour: "2", "500", "25%"
        bool base = false; // the colour the row was made from
        bool mapped = false;
        std::optional<double> onWhite; // a scale's step: its contrast as text on white, on black
        std::optional<double> onBlack;
    };

    explicit ComposeSwatch(QWidget *parent = nullptr);

    void setShown(const Shown &shown);
    const Shown &shown() const { return m_shown; }
    PackedColour packed() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // What a drag of the colour carries: its hex as text, and the colour itself.
    static QMimeData *dragData(PackedColour colour);

signals:
    void taken();
    void menuAsked(const QPoint &globalPosition);
    // An arrow key, Home or End: its owner moves the focus along the row.
    void moveAsked(int key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    Shown m_shown;
    std::optional<QPoint> m_pressedAt;
};

} // namespace prismal
