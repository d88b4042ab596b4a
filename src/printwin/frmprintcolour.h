// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"
#include "printconverter.h"

#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace prismal {

class FieldSet;
class PrintColourSession;

// "Print Colour": the current colour for a press, through the press's ICC profile. It shows
// the CMYK values to send, the colour beside its soft proof, their difference and whether the
// press can print it; and it turns CMYK values typed for the press into the current colour.
// It follows the current colour as long as it is open.
class FrmPrintColour : public QWidget
{
    Q_OBJECT
public:
    FrmPrintColour(PrintColourSession &session, FieldSet &fields, QWidget *parent = nullptr);
    ~FrmPrintColour() override;

    // The current colour changed: shows it for the press.
    void followColour();

    // What the window shows, for tests and benchmarks.
    const std::optional<print::PrintResult> &result() const { return m_result; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Never shorter than the layout needs at the window's width, within the screen.
    void fitHeight();
    void buildControls();
    void fillProfiles();
    void profileChosen(int index);
    void openProfile();
    void entryChanged();
    void useEntry();
    void copyText(QWidget *button, const QString &text);
    print::Cmyk entry() const;
    // The verdict and the difference of the print as a screen reader says them; empty without
    // a profile.
    QString printSpeech() const;

    PrintColourSession &m_session;
    FieldSet &m_fields;
    std::optional<print::PrintResult> m_result;
    PackedColour m_shown = -1;
    // Set while a colour this window made is taken: it says the new colour itself.
    bool m_quiet = false;

    QComboBox *m_cboProfile = nullptr;
    QComboBox *m_cboIntent = nullptr;
    QPushButton *m_cmdOpenProfile = nullptr;
    QLabel *m_lblNoProfile = nullptr;
    QWidget *m_values = nullptr;
    QLabel *m_swatchColour = nullptr;
    QLabel *m_swatchProof = nullptr;
    QCheckBox *m_chkSimulatePaper = nullptr;
    QLineEdit *m_txtIccCmyk = nullptr;
    QLabel *m_lblDeltaE = nullptr;
    QLabel *m_lblTotalInk = nullptr;
    QLabel *m_lblGamut = nullptr;
    QPushButton *m_cmdCopyCss = nullptr;
    QPushButton *m_cmdCopyNumbers = nullptr;
    QWidget *m_entryBox = nullptr;
    std::array<QDoubleSpinBox *, 4> m_spnInk{};
    QLabel *m_swatchEntry = nullptr;
    QPushButton *m_cmdUseEntry = nullptr;
    QPushButton *m_cmdClose = nullptr;
};

} // namespace prismal
