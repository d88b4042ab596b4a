// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

namespace prismal {

// A line shape: a one-pixel vertical line in a settable colour.
class ColourLine : public QWidget
{
    Q_OBJECT
public:
    explicit ColourLine(QWidget *parent = nullptr);
    void setColour(const QColor &colour);
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour = Qt::black;
};

} // namespace prismal
