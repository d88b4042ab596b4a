// SPDX-License-Identifier: MIT
#pragma once

#include "colourvision.h"
#include "packedcolour.h"

#include <QWidget>

namespace prismal {

// A live sample of a pair: body text at 16 px, large text at 24 px and at 18.66 px bold, a
// button's outline and an icon, in the text colour on the background, seen through a
// colour-vision view.
class ContrastSample : public QWidget
{
    Q_OBJECT
public:
    explicit ContrastSample(QWidget *parent = nullptr);

    void setColours(PackedColour text, PackedColour background);
    void setVision(Vision vision);
    Vision vision() const { return m_vision; }

    // The two colours as the view shows them.
    PackedColour shownText() const;
    PackedColour shownBackground() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PackedColour m_text = kBlack;
    PackedColour m_background = kWhite;
    Vision m_vision = Vision::Normal;
};

} // namespace prismal
