// SPDX-License-Identifier: MIT
#pragma once

#include "composerow.h"
#include "palettestore.h"
#include "schemefill.h"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace prismal {

class FieldSet;
class Session;

// "Compose": colours made from the current colour by a rule (the harmonies, the 50 to 950
// scale, a blend with a second colour), shown as a row of swatches. Each swatch can be made the
// current colour, dragged to a palette or copied in any notation; the whole row can be stored as
// a palette, and five of them made into the page scheme. The row follows the current colour,
// except for the colour taken from the row itself, which would otherwise turn the row under the
// user's hands.
class FrmCompose : public QWidget
{
    Q_OBJECT
public:
    // Fills a menu with the program's "Copy As" entries for a colour.
    using CopyAsMenu = std::function<void(QMenu &menu, PackedColour colour)>;

    // `schemeAssigned` is told when the row was made the page scheme, for whoever shows it.
    FrmCompose(Session &session, CopyAsMenu copyAs, std::function<void()> schemeAssigned = {},
               QWidget *parent = nullptr);

    // The rule chooser's entry (an index of rowChoices()), as the user chooses it.
    void chooseRule(int index);
    // The colour the row is made from; the current colour unless the user chose another.
    void setBase(PackedColour colour);
    PackedColour base() const { return m_base; }

    const ComposedRow &row() const { return m_row; }
    std::vector<ComposeSwatch *> swatches() const;

    // The row's colour made the current colour.
    void take(std::size_t index);
    // Stores the row as a new palette (numbered when the name is taken) and says so.
    palette::PaletteStore::Saved addAllToPalette(const QString &name);
    // Asks for the palette's name, then stores it.
    void askAndAddAll();
    // The five colours of the row assigned to the page scheme, the most readable way round.
    compose::SchemeFill useAsPageScheme();

    // What the window last said to a screen reader.
    const QString &lastSaid() const { return m_lastSaid; }

private:
    void buildControls();
    void rebuild();
    void showRow();
    void growToFit();
    void say(QWidget *control, const QString &text);
    void secondDone();
    void openMenu(std::size_t index, const QPoint &globalPosition);
    // The focus from swatch index to the one the key goes to, as a grid of kColumns.
    void moveFocus(std::size_t index, int key);
    RowRequest request() const;

    Session &m_session;
    FieldSet &m_fields;
    CopyAsMenu m_copyAs;
    std::function<void()> m_schemeAssigned;
    PackedColour m_base = kBlack;
    PackedColour m_second = kWhite; // a blend's other end
    bool m_taking = false;          // a colour of the row is being made the current colour
    ComposedRow m_row;
    QString m_lastSaid;

    QComboBox *m_cboRule = nullptr;
    QLabel *m_lblBase = nullptr;
    QLineEdit *m_txtSecond = nullptr;
    QSpinBox *m_spnSteps = nullptr;
    QComboBox *m_cboSpace = nullptr;
    QWidget *m_blendRow = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_swatchBox = nullptr;
    QGridLayout *m_swatchGrid = nullptr;
    std::vector<ComposeSwatch *> m_swatches;
    QLabel *m_lblNote = nullptr;    // what goes with the row
    QLabel *m_lblOutcome = nullptr; // what the last action did
    QPushButton *m_cmdAddAll = nullptr;
    QPushButton *m_cmdPageScheme = nullptr;
    QPushButton *m_cmdClose = nullptr;
};

} // namespace prismal
