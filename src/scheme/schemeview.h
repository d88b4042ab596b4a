// SPDX-License-Identifier: MIT
#pragma once

#include "pagescheme.h"

#include <QGroupBox>
#include <array>

class QButtonGroup;
class QRadioButton;

namespace prismal {

// The frame that previews the page scheme: its face shows the background, each option's
// caption its attribute's colour. The option group is the scheme's selection.
class SchemeView : public QGroupBox
{
    Q_OBJECT
public:
    explicit SchemeView(PageScheme &scheme, QWidget *parent = nullptr);

    // Repaints every colour, and the selection, from the scheme.
    void refresh();
    QRadioButton *option(int attribute) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PageScheme &m_scheme;
    std::array<QRadioButton *, PageScheme::kAttributes> m_options{};
    QButtonGroup *m_group = nullptr;
    QColor m_systemCaption;
};

} // namespace prismal
