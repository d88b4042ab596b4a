// SPDX-License-Identifier: MIT
#pragma once

#include "fieldset.h"
#include "suggestions.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace prismal {

class ContrastSample;
class SchemePairs;
class Session;

// "Contrast": can people read this text colour on that background? Holds the two colours, shows
// their ratio and the verdict for each success criterion over a live sample, and offers the
// nearest colours that pass a level. Each colour can be taken from the current colour, picked
// anywhere on the screen, pasted, typed in any notation or dropped; each change of either is
// one settled change, kept in the history with its source.
class FrmContrast : public QWidget
{
    Q_OBJECT
public:
    // Picks one colour anywhere on the screen and hands it to `picked`; nothing on a cancel.
    using ColourPicker =
        std::function<void(QWidget *window, std::function<void(PackedColour)> picked)>;

    // `schemeAssigned` is told when a suggestion of the Page Scheme view was assigned to the
    // page scheme, for whoever shows the scheme.
    FrmContrast(Session &session, ColourPicker picker, std::function<void()> schemeAssigned = {},
                QWidget *parent = nullptr);
    ~FrmContrast() override;

    void setColour(contrast::Side side, PackedColour colour, ColourSource source);
    PackedColour colour(contrast::Side side) const;
    void swapColours();
    // The first pick takes the text, the second the background.
    void pickBoth();

    const contrast::Judgement &judgement() const { return m_judgement; }
    // What the window says when the pair changes: the ratio and the verdicts.
    QString summary() const;
    // The suggestions shown, for the chosen level.
    const std::vector<contrast::Suggestion> &suggestions() const { return m_suggestions; }

protected:
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Row
    {
        QLabel *swatch = nullptr;
        QLineEdit *entry = nullptr;
        QPushButton *current = nullptr;
        QPushButton *pick = nullptr;
        QPushButton *paste = nullptr;
    };

    void buildControls();
    QWidget *buildRow(contrast::Side side, const QString &caption);
    void entryDone(contrast::Side side);
    void pasteInto(contrast::Side side);
    void pickInto(contrast::Side side, std::function<void()> then = {});
    // Reads a colour text; says why not, or what was left out, in the note line.
    std::optional<PackedColour> readColour(contrast::Side side, const QString &text);
    void showPair();
    void showSuggestions();
    void showScheme();
    Row &row(contrast::Side side) { return m_rows[static_cast<std::size_t>(side)]; }

    Session &m_session;
    FieldSet &m_fields;
    ColourPicker m_picker;
    FieldSet::ObserverId m_follow = 0;
    std::array<PackedColour, 2> m_colours{kBlack, kWhite};
    contrast::Judgement m_judgement;
    std::vector<contrast::Suggestion> m_suggestions;
    bool m_suggestionsDue = false;
    bool m_following = false; // the text is being set to the current colour

    std::array<Row, 2> m_rows;
    QCheckBox *m_chkFollow = nullptr;
    QPushButton *m_cmdSwap = nullptr;
    QPushButton *m_cmdPickBoth = nullptr;
    QLabel *m_lblNote = nullptr;
    QLabel *m_lblRatio = nullptr;
    std::array<QLabel *, contrast::kLevelCount> m_lblVerdicts{};
    ContrastSample *m_sample = nullptr;
    QComboBox *m_cboVision = nullptr;
    QComboBox *m_cboLevel = nullptr;
    QGroupBox *m_grpSuggestions = nullptr;
    QVBoxLayout *m_suggestionList = nullptr;
    QPointer<QWidget> m_suggestionBox; // made anew for each pair
    QTabWidget *m_tabs = nullptr;
    SchemePairs *m_schemePairs = nullptr;
    std::function<void()> m_schemeAssigned;
    QPushButton *m_cmdClose = nullptr;
};

} // namespace prismal
