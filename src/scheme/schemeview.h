// SPDX-License-Identifier: MIT
#pragma once

#include "colourvision.h"
#include "contrast.h"
#include "pagescheme.h"

#include <QGroupBox>
#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace prismal {

// The frame that previews the page scheme: its face shows the background, each option's
// caption its attribute's colour. The option group is the scheme's selection. Beside the
// captions of text and links, badges tell how well each reads on the background; the frame's
// context menu shows the preview as a person with a colour-vision deficiency sees it.
class SchemeView : public QGroupBox
{
    Q_OBJECT
public:
    explicit SchemeView(PageScheme &scheme, QWidget *parent = nullptr);

    // Repaints every colour, and the selection, from the scheme.
    void refresh();
    QRadioButton *option(int attribute) const;

    // The vision the preview is painted for. Only the painting changes: the scheme, and the
    // badges' ratios, stay those of the real colours.
    Vision vision() const { return m_vision; }
    void setVision(Vision vision);
    // A further way to paint the preview, offered in the context menu after the visions (an
    // extension's: a print proof). The filter maps each real colour to the colour painted;
    // `available` says whether the entry can be chosen now. Choosing a vision ends it.
    using PaintFilter = std::function<PackedColour(PackedColour)>;
    void addPaintChoice(const QString &name, PaintFilter filter, std::function<bool()> available);
    // The paint choice in use, -1 for none (a vision paints the preview).
    int paintChoice() const { return m_paintChoice; }
    void setPaintChoice(int index);
    // The contrast check shown beside an attribute's caption (empty for the background).
    const ContrastCheck &check(int attribute) const;
    // The frame caption as drawn: the designed caption, and which vision the preview shows.
    QString caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void paintBadges(QPainter &painter);

    PageScheme &m_scheme;
    Vision m_vision = Vision::Normal;
    struct PaintChoice
    {
        QString name;
        PaintFilter filter;
        std::function<bool()> available;
    };
    std::vector<PaintChoice> m_paintChoices;
    int m_paintChoice = -1;
    std::array<ContrastCheck, PageScheme::kAttributes> m_checks{};
    std::array<QRadioButton *, PageScheme::kAttributes> m_options{};
    QButtonGroup *m_group = nullptr;
    QColor m_systemCaption;
};

} // namespace prismal
