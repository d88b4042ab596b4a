// SPDX-License-Identifier: MIT
#include "frmprintcolour.h"

#include "clipboard.h"
#include "fieldset.h"
#include "keyboard.h"
#include "printcoloursession.h"
#include "printtext.h"
#include "qtcolour.h"
#include "screenreader.h"
#include "settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace prismal {

using namespace print;

namespace {

struct IntentChoice
{
    Intent intent;
    const char *caption;
};
constexpr IntentChoice kIntentChoices[] = {
    {Intent::Relative, "Relative colorimetric, black-point compensation"},
    {Intent::Perceptual, "Perceptual"},
    {Intent::Saturation, "Saturation"},
    {Intent::Absolute, "Absolute colorimetric (paper white)"},
};

constexpr const char *kInkNames[] = {"Cyan", "Magenta", "Yellow", "Black"};

QLabel *makeSwatch(QWidget *parent, const char *objectName, const char *accessibleName)
{
    auto *swatch = new QLabel(parent);
    swatch->setObjectName(QString::fromLatin1(objectName));
    swatch->setAccessibleName(QString::fromLatin1(accessibleName));
    swatch->setMinimumSize(96, 56);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    return swatch;
}

void paintSwatch(QLabel *swatch, PackedColour colour)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    swatch->setPalette(palette);
    const QString hex = hexName(colour);
    swatch->setToolTip(hex);
    swatch->setAccessibleDescription(hex);
}

QLabel *captionFor(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

FrmPrintColour::FrmPrintColour(PrintColourSession &session, FieldSet &fields, QWidget *parent)
    : QWidget(parent, Qt::Window), m_session(session), m_fields(fields)
{
    setObjectName(QStringLiteral("frmPrintColour"));
    setWindowTitle(QStringLiteral("Print Colour"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A profile file dropped on the window is opened as "Open Profile..." opens it.
    setAcceptDrops(true);
    buildControls();
    // Where the user left it last time; the first time, beside the main window (see its opener).
    restoreGeometry(Settings::value(Setting::PrintColourGeometry).toByteArray());
    fillProfiles();
    entryChanged();
    followColour();

    // What each chooser holds, told with it: Orca reads a Qt combo box's label and role on
    // its focus but not the choice in it.
    for (QComboBox *combo : {m_cboProfile, m_cboIntent}) {
        connect(combo, &QComboBox::currentTextChanged, combo, &QWidget::setAccessibleDescription);
        // Orca drops Qt's event for a new choice as redundant: the choice is said as it is made.
        connect(combo, &QComboBox::activated, combo,
                [combo] { forms::announce(combo, combo->currentText()); });
    }
    connect(m_cboProfile, &QComboBox::activated, this, &FrmPrintColour::profileChosen);
    connect(m_cboIntent, &QComboBox::activated, this,
            [this](int index) { m_session.setIntent(kIntentChoices[index].intent); });
    connect(m_chkSimulatePaper, &QCheckBox::toggled, this, [this](bool on) {
        m_session.setProofView(on ? ProofView::SimulatePaper : ProofView::PaperAsWhite);
    });
    connect(&m_session, &PrintColourSession::changed, this, [this] {
        fillProfiles();
        m_shown = -1;
        followColour();
        entryChanged();
    });
    connect(m_cmdOpenProfile, &QPushButton::clicked, this, &FrmPrintColour::openProfile);
    connect(m_cmdCopyCss, &QPushButton::clicked, this, [this] {
        if (m_result)
            copyText(m_cmdCopyCss, QString::fromStdString(cmykCss(m_result->cmyk)));
    });
    connect(m_cmdCopyNumbers, &QPushButton::clicked, this, [this] {
        if (m_result)
            copyText(m_cmdCopyNumbers, QString::fromStdString(cmykNumbers(m_result->cmyk)));
    });
    for (QDoubleSpinBox *spin : m_spnInk)
        connect(spin, &QDoubleSpinBox::valueChanged, this, &FrmPrintColour::entryChanged);
    connect(m_cmdUseEntry, &QPushButton::clicked, this, &FrmPrintColour::useEntry);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    forms::enterPressesButtons(this);
    forms::escapePresses(this, m_cmdClose);
}

void FrmPrintColour::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *choosers = new QFormLayout;
    m_cboProfile = new QComboBox(this);
    m_cboProfile->setObjectName(QStringLiteral("cboProfile"));
    m_cboProfile->setAccessibleName(QStringLiteral("Printer profile"));
    m_cboProfile->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cboProfile->setMinimumContentsLength(24);
    m_cmdOpenProfile = new QPushButton(QStringLiteral("&Open Profile..."), this);
    m_cmdOpenProfile->setObjectName(QStringLiteral("cmdOpenProfile"));
    m_cmdOpenProfile->setAccessibleDescription(
        QStringLiteral("Open an ICC printer profile file (.icc, .icm)"));
    auto *profileRow = new QHBoxLayout;
    profileRow->addWidget(m_cboProfile, 1);
    profileRow->addWidget(m_cmdOpenProfile);
    auto *profileLabel = new QLabel(QStringLiteral("&Profile:"), this);
    profileLabel->setBuddy(m_cboProfile);
    choosers->addRow(profileLabel, profileRow);
    m_cboIntent = new QComboBox(this);
    m_cboIntent->setObjectName(QStringLiteral("cboIntent"));
    m_cboIntent->setAccessibleName(QStringLiteral("Rendering intent"));
    for (const IntentChoice &choice : kIntentChoices)
        m_cboIntent->addItem(QString::fromLatin1(choice.caption));
    choosers->addRow(QStringLiteral("&Intent:"), m_cboIntent);
    layout->addLayout(choosers);

    m_lblNoProfile = new QLabel(
        QStringLiteral("No CMYK printer profile was found on this computer. Open a printer "
                       "profile (.icc) from your print shop to see colours as the press prints "
                       "them."),
        this);
    m_lblNoProfile->setObjectName(QStringLiteral("lblNoProfile"));
    m_lblNoProfile->setWordWrap(true);
    layout->addWidget(m_lblNoProfile);

    auto *values = new QGroupBox(QStringLiteral("The current colour on the press"), this);
    values->setObjectName(QStringLiteral("grpPrint"));
    m_values = values;
    auto *valuesLayout = new QVBoxLayout(values);
    auto *swatches = new QGridLayout;
    m_swatchColour = makeSwatch(values, "swatchColour", "Current colour");
    m_swatchProof = makeSwatch(values, "swatchProof", "Soft proof");
    swatches->addWidget(m_swatchColour, 0, 0);
    swatches->addWidget(m_swatchProof, 0, 1);
    swatches->addWidget(captionFor(values, QStringLiteral("On screen"), m_swatchColour), 1, 0);
    swatches->addWidget(captionFor(values, QStringLiteral("As printed"), m_swatchProof), 1, 1);
    valuesLayout->addLayout(swatches);
    m_chkSimulatePaper = new QCheckBox(QStringLiteral("Simu&late paper and black ink"), values);
    m_chkSimulatePaper->setObjectName(QStringLiteral("chkSimulatePaper"));
    m_chkSimulatePaper->setAccessibleDescription(
        QStringLiteral("As printed shows the paper's own white and the press's darkest black"));
    valuesLayout->addWidget(m_chkSimulatePaper);

    auto *numbers = new QFormLayout;
    numbers->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_txtIccCmyk = new QLineEdit(values);
    m_txtIccCmyk->setObjectName(QStringLiteral("txtIccCmyk"));
    m_txtIccCmyk->setReadOnly(true);
    m_txtIccCmyk->setAccessibleName(QStringLiteral("ICC CMYK"));
    // The widest inks whole, at whatever size the font is.
    m_txtIccCmyk->setMinimumWidth(
        m_txtIccCmyk->fontMetrics().horizontalAdvance(
            QString::fromStdString(inkText({100.0, 100.0, 100.0, 100.0}))) +
        4 * m_txtIccCmyk->fontMetrics().averageCharWidth());
    m_txtIccCmyk->setAccessibleDescription(
        QStringLiteral("Cyan, magenta, yellow and black in percent, for the press"));
    auto *cmykLabel = new QLabel(QStringLiteral("Inks:"), values);
    cmykLabel->setBuddy(m_txtIccCmyk);
    numbers->addRow(cmykLabel, m_txtIccCmyk);
    m_lblTotalInk = new QLabel(values);
    m_lblTotalInk->setObjectName(QStringLiteral("lblTotalInk"));
    m_lblTotalInk->setTextInteractionFlags(Qt::TextSelectableByMouse);
    numbers->addRow(QStringLiteral("Total ink:"), m_lblTotalInk);
    m_lblDeltaE = new QLabel(values);
    m_lblDeltaE->setObjectName(QStringLiteral("lblDeltaE"));
    m_lblDeltaE->setTextInteractionFlags(Qt::TextSelectableByMouse);
    numbers->addRow(QStringLiteral("Difference of the print (\u0394E 2000):"), m_lblDeltaE);
    valuesLayout->addLayout(numbers);

    m_lblGamut = new QLabel(values);
    m_lblGamut->setObjectName(QStringLiteral("lblGamut"));
    // Read out by its text, which is the warning itself. Room for two lines is kept whatever
    // the verdict, so that the controls under it stay where they are.
    m_lblGamut->setWordWrap(true);
    m_lblGamut->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblGamut->setMinimumHeight(2 * m_lblGamut->fontMetrics().lineSpacing());
    valuesLayout->addWidget(m_lblGamut);

    auto *copies = new QHBoxLayout;
    m_cmdCopyCss = new QPushButton(QStringLiteral("Copy as C&SS"), values);
    m_cmdCopyCss->setObjectName(QStringLiteral("cmdCopyCss"));
    m_cmdCopyCss->setAccessibleDescription(QStringLiteral("Copies cmyk(C% M% Y% K%)"));
    m_cmdCopyNumbers = new QPushButton(QStringLiteral("Copy &Numbers"), values);
    m_cmdCopyNumbers->setObjectName(QStringLiteral("cmdCopyNumbers"));
    m_cmdCopyNumbers->setAccessibleDescription(QStringLiteral("Copies C,M,Y,K"));
    copies->addWidget(m_cmdCopyCss);
    copies->addWidget(m_cmdCopyNumbers);
    copies->addStretch();
    valuesLayout->addLayout(copies);
    layout->addWidget(values);

    auto *entry = new QGroupBox(QStringLiteral("Inks typed for the press"), this);
    entry->setObjectName(QStringLiteral("grpEntry"));
    m_entryBox = entry;
    auto *entryLayout = new QGridLayout(entry);
    for (int i = 0; i < 4; ++i) {
        auto *spin = new QDoubleSpinBox(entry);
        const QString ink = QString::fromLatin1(kInkNames[i]);
        spin->setObjectName(QStringLiteral("spn") + ink);
        // Named by its label, the ink alone: "Cyan", not the label and a name of its own.
        spin->setRange(0.0, 100.0);
        spin->setDecimals(1);
        spin->setSuffix(QStringLiteral(" %"));
        spin->setSingleStep(1.0);
        spin->setKeyboardTracking(false);
        auto *label = new QLabel(QStringLiteral("&") + ink, entry);
        label->setBuddy(spin);
        entryLayout->addWidget(label, 0, i);
        entryLayout->addWidget(spin, 1, i);
        m_spnInk[static_cast<std::size_t>(i)] = spin;
    }
    m_swatchEntry = makeSwatch(entry, "swatchEntry", "Typed inks as printed");
    m_swatchEntry->setMinimumSize(48, 32);
    entryLayout->addWidget(m_swatchEntry, 0, 4, 2, 1);
    entryLayout->addWidget(captionFor(entry, QStringLiteral("As printed"), m_swatchEntry), 2, 4);
    m_cmdUseEntry = new QPushButton(QStringLiteral("&Use as Current Colour"), entry);
    m_cmdUseEntry->setObjectName(QStringLiteral("cmdUseEntry"));
    m_cmdUseEntry->setAccessibleDescription(
        QStringLiteral("The colour these inks print as becomes the current colour"));
    entryLayout->addWidget(m_cmdUseEntry, 2, 0, 1, 4, Qt::AlignLeft);
    layout->addWidget(entry);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    m_cmdClose = new QPushButton(QStringLiteral("Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    bottom->addWidget(m_cmdClose);
    layout->addLayout(bottom);
}

void FrmPrintColour::fillProfiles()
{
    const QSignalBlocker blocker(m_cboProfile);
    m_cboProfile->clear();
    const int count = static_cast<int>(m_session.catalogue().profiles().size());
    for (int i = 0; i < count; ++i) {
        m_cboProfile->addItem(m_session.label(i));
        const auto &path = m_session.catalogue().profiles()[static_cast<std::size_t>(i)]->path();
        m_cboProfile->setItemData(i, QString::fromStdString(path.string()), Qt::ToolTipRole);
    }
    m_cboProfile->setCurrentIndex(m_session.currentIndex());
    for (int i = 0; i < m_cboIntent->count(); ++i)
        if (kIntentChoices[i].intent == m_session.intent())
            m_cboIntent->setCurrentIndex(i);
    {
        // The absolute intent always shows the paper: the choice is shown made, and kept for
        // the other intents.
        const bool absolute = m_session.intent() == Intent::Absolute;
        const QSignalBlocker quiet(m_chkSimulatePaper);
        m_chkSimulatePaper->setChecked(absolute ||
                                       m_session.proofView() == ProofView::SimulatePaper);
        m_chkSimulatePaper->setEnabled(!absolute);
    }

    const bool usable = m_session.currentIndex() >= 0;
    m_cboProfile->setEnabled(count > 0);
    m_cboIntent->setEnabled(usable);
    m_lblNoProfile->setVisible(!usable);
    // Filled before the choosers' own changes are followed, and the profiles with their
    // signals blocked.
    for (QComboBox *combo : {m_cboProfile, m_cboIntent})
        combo->setAccessibleDescription(combo->currentText());
    fitHeight();
    m_values->setEnabled(usable);
    m_entryBox->setEnabled(usable);
}

void FrmPrintColour::followColour()
{
    const PackedColour colour = m_fields.colour(Field::txtCOLOR);
    // The field set tells of every field it writes; one colour is converted once.
    if (colour == m_shown)
        return;
    m_shown = colour;
    const QString said = printSpeech();
    paintSwatch(m_swatchColour, colour);
    m_result = m_session.convert(colour);
    if (!m_result) {
        m_txtIccCmyk->clear();
        m_lblDeltaE->clear();
        m_lblTotalInk->clear();
        m_lblGamut->clear();
        paintSwatch(m_swatchProof, colour);
        return;
    }
    m_txtIccCmyk->setText(QString::fromStdString(inkText(m_result->cmyk)));
    const double total = totalInk(m_result->cmyk);
    const QString totalText = QString::fromStdString(percentText(total)) + QStringLiteral(" %");
    const IccProfile *profile = m_session.currentProfile();
    const double limit = profile ? profile->inkLimit() : kDefaultInkLimit;
    const QString limitText = QString::number(limit);
    m_lblTotalInk->setToolTip(
        profile && profile->statesInkLimit()
            ? QStringLiteral("The profile's paper takes %1 % of ink at most.").arg(limitText)
            : QStringLiteral("The profile states no ink limit: %1 %, the usual one, holds.")
                  .arg(limitText));
    if (total > limit + 0.05) {
        m_lblTotalInk->setText(QStringLiteral("\u26A0 %1: more ink than the paper takes (%2 % at "
                                              "most)")
                                   .arg(totalText, limitText));
        m_lblTotalInk->setStyleSheet(QStringLiteral("color: #A00000; font-weight: bold;"));
    } else {
        m_lblTotalInk->setText(totalText);
        m_lblTotalInk->setStyleSheet(QString());
    }
    const Rgb &proof = m_result->proof;
    paintSwatch(m_swatchProof, PackColour(proof));
    m_lblDeltaE->setText(QString::fromStdString(deltaEText(m_result->deltaE)));
    QString verdict;
    if (!m_result->outOfGamut)
        verdict = QStringLiteral("In gamut: the press prints this colour as it looks.");
    else if (m_result->darkerThanPress)
        verdict = QStringLiteral("\u26A0 Out of gamut: darker than the press can print.");
    else
        verdict = QStringLiteral("\u26A0 Out of gamut: the press cannot print this colour as it "
                                 "looks.");
    m_lblGamut->setStyleSheet(
        m_result->outOfGamut ? QStringLiteral("color: #A00000; font-weight: bold;") : QString());
    m_lblGamut->setText(verdict);
    // The verdict and the difference are shown in labels only: a change of them is said, once,
    // to whoever has the keyboard in this window (a colour changed from the main window is
    // said on the return here).
    if (const QString now = printSpeech(); !said.isEmpty() && now != said && !m_quiet)
        if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == this)
            forms::announce(focus, now);
    fitHeight();
}

void FrmPrintColour::fitHeight()
{
    // The gamut warning and the missing-profile note wrap, and what a wrapped text needs in
    // height depends on the width: the toolkit counts it neither in a window's minimum size
    // nor, beyond two thirds of the screen, in a new window's size. Short of it, the layout
    // squeezes the swatches under their captions.
    if (!isVisible() || !layout() || !layout()->hasHeightForWidth())
        return;
    int needed = layout()->totalHeightForWidth(width());
    if (const QScreen *monitor = screen()) {
        const int frame = frameGeometry().height() - height();
        needed = std::min(needed, monitor->availableGeometry().height() - frame);
    }
    setMinimumHeight(std::max(needed, layout()->totalMinimumSize().height()));
    if (height() < needed)
        resize(width(), needed);
}

FrmPrintColour::~FrmPrintColour()
{
    // Here rather than on closing: Exit ends the program with this window still open.
    Settings::setValue(Setting::PrintColourGeometry, saveGeometry());
}

QString FrmPrintColour::printSpeech() const
{
    if (!m_result)
        return {};
    QString verdict = m_lblGamut->text();
    // The warning sign is for the eye; the words are the warning.
    verdict.remove(QStringLiteral("\u26A0 "));
    return verdict + QStringLiteral(" Difference of the print (\u0394E 2000) ") +
           m_lblDeltaE->text();
}

void FrmPrintColour::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Opened or come back to: the verdict and the difference for the colour shown now, after
    // the control that has the keyboard.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        forms::announceOnReturn(this, printSpeech());
}

void FrmPrintColour::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitHeight();
}

void FrmPrintColour::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        fitHeight();
}

void FrmPrintColour::profileChosen(int index)
{
    const QString error = m_session.choose(index);
    if (!error.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), error);
        fillProfiles();
    }
}

void FrmPrintColour::openProfile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open Printer Profile"), QString(),
        QStringLiteral("ICC profiles (*.icc *.icm *.ICC *.ICM);;All files (*)"));
    if (path.isEmpty())
        return;
    const QString error = m_session.openFile(path);
    if (!error.isEmpty())
        QMessageBox::warning(this, windowTitle(), error);
}

Cmyk FrmPrintColour::entry() const
{
    return {m_spnInk[0]->value(), m_spnInk[1]->value(), m_spnInk[2]->value(), m_spnInk[3]->value()};
}

void FrmPrintColour::entryChanged()
{
    if (const auto printed = m_session.printedColour(entry()))
        paintSwatch(m_swatchEntry, *printed);
}

void FrmPrintColour::useEntry()
{
    const auto printed = m_session.printedColour(entry());
    if (!printed)
        return;
    {
        // Said here with the new colour, not once more as the window follows it.
        const QScopedValueRollback quiet(m_quiet, true);
        m_fields.takeColour(*printed, ColourSource::ValueEntry); // inks typed for the press
    }
    forms::announce(m_cmdUseEntry, QStringLiteral("Current colour ") +
                                       toQColor(*printed).name(QColor::HexRgb).toUpper() +
                                       QStringLiteral(". ") + printSpeech());
}

void FrmPrintColour::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void FrmPrintColour::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString error = m_session.openFile(urls.first().toLocalFile());
    if (!error.isEmpty())
        QMessageBox::warning(this, windowTitle(), error);
}

void FrmPrintColour::copyText(QWidget *button, const QString &text)
{
    platform::clearClipboard();
    platform::placeClipboardText(text);
    // Nothing on the window shows a copy: the button that made it says it.
    forms::announce(button, QStringLiteral("Copied ") + text);
}

} // namespace prismal
