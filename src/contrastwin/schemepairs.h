// SPDX-License-Identifier: MIT
#pragma once

#include "contrastlevels.h"

#include <QGroupBox>
#include <QPointer>
#include <functional>

class QGridLayout;
class QVBoxLayout;

namespace prismal {

class PageScheme;

// "Page Scheme": every pair of the page's five colours that must read, with its ratio and
// verdict: the text and each link colour on the background (at the level chosen), and each
// link colour against the text (3:1). A failing pair offers the nearest colour by lightness
// that passes; applying it assigns it to the scheme, as "Assign Current Color" does, and
// nothing else of the scheme changes.
class SchemePairs : public QGroupBox
{
    Q_OBJECT
public:
    SchemePairs(PageScheme &scheme, std::function<void()> assigned, QWidget *parent = nullptr);

    // Shows the scheme as it stands now, judged on the background at that level.
    void refresh(contrast::Level level);

    // Its stops of Tab, in their order.
    QList<QWidget *> stops() const { return m_stops; }

private:
    void apply(int attribute, PackedColour colour);

    PageScheme &m_scheme;
    std::function<void()> m_assigned;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_box; // made anew at each refresh
    QGridLayout *m_grid = nullptr;
    contrast::Level m_level = contrast::Level::AA;
    QList<QWidget *> m_stops;
};

} // namespace prismal
