// SPDX-License-Identifier: MIT
#include "frmprismal.h"

#include "accessible.h"
#include "buttongroup.h"
#include "clipboard.h"
#include "colourline.h"
#include "copyascss.h"
#include "fittext.h"
#include "formparts.h"
#include "frmconvert.h"
#include "keyboard.h"
#include "messagebox.h"
#include "pagecss.h"
#include "placement.h"
#include "qtcolour.h"
#include "schemeview.h"
#include "screenreader.h"
#include "twips.h"
#include "windowreturn.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>
#include <vector>

namespace prismal {

using forms::addButton;
using forms::addLabel;
using forms::twipsRect;
using forms::utf8;

namespace {

const QColor kFace(255, 224, 192);

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

struct TextFieldPlace
{
    Field field;
    const char *name;
    int left, top, width, height;
};

// Initial texts come from the field set's design state.
constexpr TextFieldPlace kTextFields[] = {
    {Field::txtRGB1, "txtRGB1", 1800, 120, 615, 375},
    {Field::txtRGB2, "txtRGB2", 2640, 120, 615, 375},
    {Field::txtRGB3, "txtRGB3", 3480, 120, 615, 375},
    {Field::txtHEX1, "txtHEX1", 1800, 600, 615, 375},
    {Field::txtHEX2, "txtHEX2", 2640, 600, 615, 375},
    {Field::txtHEX3, "txtHEX3", 3480, 600, 615, 375},
    {Field::txtC, "txtC", 1800, 1080, 495, 375},
    {Field::txtM, "txtM", 2400, 1080, 495, 375},
    {Field::txtY, "txtY", 3000, 1080, 495, 375},
    {Field::txtK, "txtK", 3600, 1080, 495, 375},
    {Field::txtRGBLast, "txtRGBLast", 1440, 1560, 1335, 375},
    {Field::txtHEXLast, "txtHEXLast", 1440, 2040, 1335, 375},
    {Field::txtPANT, "txtPANT", 1440, 2520, 1335, 375},
};

struct ButtonDesign
{
    QPushButton *FrmPrismal::*member;
    const char *name;
    const char *caption;
    const char *toolTip;
    int left, top, width, height;
};

struct LabelDesign
{
    const char *name;
    const char *caption;
    int left, top;
    QColor colour;
};

// What a screen reader calls the controls whose captions do not say it; every other control is
// known by its caption. The swatch's description is the colour, kept up to date by mirror().
constexpr forms::AccessibleText kAccessibleNames[] = {
    {"txtRGB1", "Red"},          {"txtRGB2", "Green"},           {"txtRGB3", "Blue"},
    {"vscRed", "Red slider"},    {"vscGreen", "Green slider"},   {"vscBlue", "Blue slider"},
    {"txtHEX1", "Hex red"},      {"txtHEX2", "Hex green"},       {"txtHEX3", "Hex blue"},
    {"txtC", "Cyan percent"},    {"txtM", "Magenta percent"},    {"txtY", "Yellow percent"},
    {"txtK", "Black percent"},   {"txtRGBLast", "RGB summary"},  {"txtHEXLast", "HEX summary"},
    {"txtPANT", "CMYK summary"}, {"txtCOLOR", "Current colour"}, {"txtCode", "Page tag"},
    {"cmdCopyRGB", "Copy RGB"},  {"cmdCopyHex", "Copy HEX"},     {"cmdCopyCMYK", "Copy CMYK"},
};

constexpr forms::LabelFor kLabelsFor[] = {
    {"lblRGBLast", "txtRGBLast"}, {"lblHEXFinal", "txtHEXLast"}, {"lblPANT", "txtPANT"},
    {"lblRSl", "vscRed"},         {"lblSlG", "vscGreen"},        {"lblSlB", "vscBlue"},
};

} // namespace

FrmPrismal::FrmPrismal(QWidget *parent) : FrmPrismal(std::make_unique<OwnModels>(), parent) {}

FrmPrismal::FrmPrismal(std::unique_ptr<OwnModels> own, QWidget *parent)
    : FrmPrismal(own->fields, own->scheme, parent)
{
    m_own = std::move(own);
}

FrmPrismal::FrmPrismal(FieldSet &fields, PageScheme &scheme, QWidget *parent)
    : QWidget(parent), m_fields(fields), m_scheme(scheme)
{
    forms::setUpWindow(this, {"frmPrismal", "Prismal", kFace, QFont(QStringLiteral("Arial"), 8)});
    // The main window lives from start to exit, whatever closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Fixed: nothing in it follows a resize, and a tiling compositor floats a window of a fixed
    // size at that size instead of stretching it over the screen.
    setFixedSize(forms::twipsSize(6120, 6945));
    forms::centreOnFirstShow(this);

    buildControls();
    setTabOrderFromTable();
    forms::nameControls(this, kAccessibleNames);
    forms::setBuddies(this, kLabelsFor);
    forms::enterPressesButtons(this);
    forms::arrowsSelect(m_optSelfGroup);
    forms::fitTexts(this);
    for (const auto &entry : kTextFields)
        mirror(entry.field);
    for (int channel = 0; channel < 3; ++channel)
        mirror(FieldSet::sliderField(channel));
    mirror(Field::txtCOLOR);
    mirror(Field::Line2);
    mirror(Field::optSelf);
    // The controls show each change once it has settled, never a colour on the way: one pick
    // writes the three RGB texts in turn, and a screen reader would read each step.
    m_mirrorObserver = m_fields.addObserver([this](Field field) { mirrorWhenSettled(field); });
    m_settledMirror = m_fields.addSettledObserver([this](PackedColour, ColourSource) {
        for (const Field field : std::exchange(m_unmirrored, {}))
            mirror(field);
    });
    connectControls();
    m_texts[static_cast<std::size_t>(Field::txtRGB1)]->setFocus();
}

FrmPrismal::~FrmPrismal()
{
    // The field set may outlive this window: neither the model's notices nor the controls'
    // last signals (a field losing the focus as the window goes) may reach it once it is gone.
    m_fields.removeObserver(m_mirrorObserver);
    m_fields.removeObserver(m_settledMirror);
    for (QObject *control : findChildren<QObject *>())
        QObject::disconnect(control, nullptr, this, nullptr);
    // The secondary windows are top-level: nothing else would take them down with this one.
    delete m_about.data();
    delete m_picker.data();
    delete m_convert.data();
}

QLineEdit *FrmPrismal::textField(Field field) const
{
    if (field == Field::txtCOLOR)
        return m_txtCOLOR;
    const auto index = static_cast<std::size_t>(field);
    return index < m_texts.size() ? m_texts[index] : nullptr;
}

void FrmPrismal::buildControls()
{
    static const char *const kOptSelfCaptions[] = {"RGB Values", "HEX Values", "CMYK Values"};
    static const char *const kOptSelfTips[] = {
        "Set this as the value to convert to HEX and CMYK",
        "Select this as the value to convert to RGB and CMYK",
        "Select this as the value to convert to RGB and HEX"};
    static const int kOptSelfGeometry[][4] = {
        {360, 120, 1215, 255}, {360, 600, 1215, 255}, {360, 1080, 1335, 255}};
    m_optSelfGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *opt = new QRadioButton(utf8(kOptSelfCaptions[i]), this);
        opt->setObjectName(QStringLiteral("optSelf%1").arg(i));
        opt->setToolTip(utf8(kOptSelfTips[i]));
        const auto *g = kOptSelfGeometry[i];
        opt->setGeometry(twipsRect(g[0], g[1], g[2], g[3]));
        m_optSelfGroup->addButton(opt, i);
        m_optSelf[static_cast<std::size_t>(i)] = opt;
    }

    for (const auto &entry : kTextFields) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(entry.name));
        edit->setGeometry(twipsRect(entry.left, entry.top, entry.width, entry.height));
        m_texts[static_cast<std::size_t>(entry.field)] = edit;
    }

    m_txtCOLOR = new QLineEdit(this);
    m_txtCOLOR->setObjectName(QStringLiteral("txtCOLOR"));
    // It shows the colour (its description names it): a picture, not a field to type in.
    forms::setAccessibleRole(m_txtCOLOR, QAccessible::Graphic);
    m_txtCOLOR->setGeometry(twipsRect(2880, 1560, 1215, 1335));

    // The line runs from (4320, 3720) up to (4320, 600).
    m_Line2 = new ColourLine(this);
    m_Line2->setObjectName(QStringLiteral("Line2"));
    m_Line2->setGeometry(twipsRect(4320, 600, 15, 3120));

    const LabelDesign labels[] = {
        {"lblRGBLast", "RGB: ", 960, 1560, {}},
        {"lblHEXFinal", "HEX: ", 960, 2040, {}},
        {"lblPANT", "CMYK: ", 840, 2520, {}},
        {"lbl0", "  0", 4200, 360, {}},
        {"lbl255", "255", 4200, 3840, {}},
        {"lblRSl", "Red", 4560, 120, QColor(255, 0, 0)},
        {"lblSlG", "Green", 5040, 120, QColor(0, 128, 0)},
        {"lblSlB", "Blue", 5760, 120, QColor(0, 0, 255)},
    };
    for (const auto &entry : labels) {
        addLabel(this, {.name = QString::fromLatin1(entry.name),
                        .caption = utf8(entry.caption),
                        .box = twipsRect(entry.left, entry.top, 0, 0),
                        .sizedToText = true,
                        .colour = entry.colour});
    }

    static const char *const kSliderNames[] = {"vscRed", "vscGreen", "vscBlue"};
    static const int kSliderLeft[] = {4560, 5160, 5760};
    for (int i = 0; i < 3; ++i) {
        auto *bar = new QScrollBar(Qt::Vertical, this);
        bar->setObjectName(QString::fromLatin1(kSliderNames[i]));
        bar->setRange(0, 255);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->setTracking(false); // a drag converts once, on release
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setGeometry(twipsRect(kSliderLeft[i], 360, 255, 3615));
        m_sliders[static_cast<std::size_t>(i)] = bar;
    }

    m_frmLink = new SchemeView(m_scheme, this);
    m_frmLink->setGeometry(twipsRect(120, 3000, 3975, 2055));

    m_txtCode = new QPlainTextEdit(this);
    m_txtCode->setObjectName(QStringLiteral("txtCode"));
    m_txtCode->setGeometry(twipsRect(120, 5640, 3975, 735));
    m_txtCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtCode->setTabChangesFocus(true);
    // The scheme as it stands, not as the field shows it.
    addCopyAsCss(m_txtCode, [this] { return qs(pageCss(m_scheme)); });

    const ButtonDesign buttons[] = {
        {&FrmPrismal::m_cmdCopyRGB, "cmdCopyRGB", "Copy", "Copy the RGB Value to the clipboard",
         120, 1560, 615, 255},
        {&FrmPrismal::m_cmdCopyHex, "cmdCopyHex", "Copy", "Copy the HEX Value to the clipboard",
         120, 2040, 615, 255},
        {&FrmPrismal::m_cmdCopyCMYK, "cmdCopyCMYK", "Copy", "Copy the CMYK Value to the clipboard",
         120, 2520, 615, 255},
        {&FrmPrismal::m_cmdSelf, "cmdSelf", "Enter Values",
         "Calculate the entered values based on the selected value of RGB, HEX, or CMYK", 4560,
         4080, 1455, 375},
        {&FrmPrismal::m_cmdClear, "cmdClear", "Reset Values", "Reset all values to 0", 4560, 4560,
         1455, 375},
        {&FrmPrismal::m_cmdFrScr, "cmdFrScr", "From Screen", nullptr, 4560, 5040, 1455, 375},
        {&FrmPrismal::m_cmdCnvrt, "cmdCnvrt", "Windows Colors",
         "Pick a value from the Windows pallette", 4560, 5520, 1455, 375},
        {&FrmPrismal::m_cmdExit, "cmdExit", "Exit", nullptr, 4560, 6000, 1455, 375},
        {&FrmPrismal::m_cmdAbout, "cmdAbout", "About", nullptr, 4560, 6480, 1455, 375},
        {&FrmPrismal::m_cmdCpLink, "cmdCpLink", "Assign Current Color",
         "Assigns the current color to the selected tag", 120, 5160, 1935, 375},
        {&FrmPrismal::m_cmdCode, "cmdCode", "Generate Code", "Generates HTML code for the tags",
         2160, 5160, 1935, 375},
        {&FrmPrismal::m_cmdCopy, "cmdCopy", "Copy Code To The Clipboard",
         "Copies the HTML code to the clipboard so that it can be pasted into an HTML document",
         120, 6480, 3975, 375},
    };
    for (const auto &entry : buttons) {
        QPushButton *button =
            addButton(this, {entry.name, entry.caption, entry.toolTip,
                             twipsRect(entry.left, entry.top, entry.width, entry.height)});
        button->setAutoDefault(false);
        this->*entry.member = button;
    }
}

void FrmPrismal::setTabOrderFromTable()
{
    const auto text = [this](Field f) -> QWidget * { return m_texts[static_cast<std::size_t>(f)]; };
    std::vector<std::pair<int, QWidget *>> order = {
        {0, text(Field::txtRGB1)},
        {1, text(Field::txtRGB2)},
        {2, text(Field::txtRGB3)},
        {3, text(Field::txtHEX1)},
        {4, text(Field::txtHEX2)},
        {5, text(Field::txtHEX3)},
        {6, text(Field::txtRGBLast)},
        {7, text(Field::txtHEXLast)},
        {8, text(Field::txtPANT)},
        {12, m_txtCOLOR},
        {13, m_cmdExit},
        {14, text(Field::txtC)},
        {15, text(Field::txtM)},
        {16, text(Field::txtY)},
        {17, text(Field::txtK)},
        {18, m_cmdClear},
        {19, m_cmdCnvrt},
        {20, m_optSelf[0]},
        {21, m_optSelf[1]},
        {22, m_optSelf[2]},
        {23, m_cmdSelf},
        {24, m_cmdCopyHex},
        {25, m_cmdCopyRGB},
        {26, m_cmdCopyCMYK},
        {27, m_cmdAbout},
        {28, m_sliders[0]},
        {29, m_sliders[2]},
        {30, m_sliders[1]},
        {36, m_cmdFrScr},
        {38, m_frmLink->option(3)},
        {39, m_frmLink->option(1)},
        {40, m_frmLink->option(2)},
        {41, m_frmLink->option(0)},
        {42, m_frmLink->option(4)},
        {43, m_cmdCpLink},
        {44, m_cmdCode},
        {45, m_txtCode},
        {46, m_cmdCopy},
    };
    std::sort(order.begin(), order.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1].second, order[i].second);
}

void FrmPrismal::connectControls()
{
    for (int channel = 0; channel < 3; ++channel) {
        QScrollBar *bar = m_sliders[static_cast<std::size_t>(channel)];
        connect(bar, &QScrollBar::valueChanged, this, [this, channel](int value) {
            m_fields.setValue(FieldSet::sliderField(channel), value);
        });
    }

    for (const auto &entry : kTextFields) {
        const Field field = entry.field;
        QLineEdit *edit = m_texts[static_cast<std::size_t>(field)];
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) {
            m_fields.setText(field, text.toStdString());
        });
    }
    // A text the slider cannot take is brought into range when the user is done with the field.
    for (int channel = 0; channel < 3; ++channel) {
        QLineEdit *edit = m_texts[static_cast<std::size_t>(FieldSet::rgbField(channel))];
        connect(edit, &QLineEdit::editingFinished, this,
                [this, channel] { m_fields.normaliseRgbField(channel); });
    }

    connect(m_optSelfGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_fields.setOptSelf(id);
    });

    connect(m_cmdClear, &QPushButton::clicked, this, &FrmPrismal::cmdClear_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &FrmPrismal::cmdExit_Click);
    connect(m_cmdAbout, &QPushButton::clicked, this, &FrmPrismal::cmdAbout_Click);
    connect(m_cmdFrScr, &QPushButton::clicked, this, &FrmPrismal::cmdFrScr_Click);
    connect(m_cmdCopyRGB, &QPushButton::clicked, this, &FrmPrismal::cmdCopyRGB_Click);
    connect(m_cmdCopyHex, &QPushButton::clicked, this, &FrmPrismal::cmdCopyHex_Click);
    connect(m_cmdCopyCMYK, &QPushButton::clicked, this, &FrmPrismal::cmdCopyCMYK_Click);
    connect(m_cmdSelf, &QPushButton::clicked, this, &FrmPrismal::cmdSelf_Click);
    connect(m_cmdCnvrt, &QPushButton::clicked, this, &FrmPrismal::cmdCnvrt_Click);
    for (const auto &entry : kTextFields)
        if (notationOf(entry.field))
            m_texts[static_cast<std::size_t>(entry.field)]->installEventFilter(this);
    connect(m_cmdCpLink, &QPushButton::clicked, this, &FrmPrismal::cmdCpLink_Click);
    connect(m_cmdCode, &QPushButton::clicked, this, &FrmPrismal::cmdCode_Click);
    connect(m_cmdCopy, &QPushButton::clicked, this, &FrmPrismal::cmdCopy_Click);
}

void FrmPrismal::mirrorWhenSettled(Field field)
{
    if (!m_fields.changing())
        mirror(field);
    else if (std::find(m_unmirrored.begin(), m_unmirrored.end(), field) == m_unmirrored.end())
        m_unmirrored.push_back(field);
}

void FrmPrismal::mirror(Field field)
{
    const auto index = static_cast<std::size_t>(field);
    if (index < kTextFieldCount) {
        QLineEdit *edit = m_texts[index];
        const QString text = qs(m_fields.text(field));
        // Leave a field the user is typing in alone when it already shows the text, so that
        // the cursor does not jump.
        if (edit->text() != text) {
            const QSignalBlocker blocker(edit);
            edit->setText(text);
        }
        if (field == Field::txtHEXLast)
            m_txtCOLOR->setAccessibleDescription(text);
        return;
    }
    switch (field) {
    case Field::vscRed:
    case Field::vscGreen:
    case Field::vscBlue: {
        for (int channel = 0; channel < 3; ++channel)
            if (FieldSet::sliderField(channel) == field) {
                QScrollBar *bar = m_sliders[static_cast<std::size_t>(channel)];
                const QSignalBlocker blocker(bar);
                bar->setValue(m_fields.value(field));
            }
        break;
    }
    case Field::txtCOLOR: {
        QPalette pal = m_txtCOLOR->palette();
        const QColor colour = toQColor(m_fields.colour(Field::txtCOLOR));
        pal.setColor(QPalette::Base, colour);
        // The text caret is drawn in the text colour: in the area's own colour it never shows.
        // The focus ring tells that the swatch has the focus; a caret would only mislead.
        pal.setColor(QPalette::Text, colour);
        m_txtCOLOR->setPalette(pal);
        break;
    }
    case Field::Line2:
        m_Line2->setColour(toQColor(m_fields.colour(Field::Line2)));
        break;
    case Field::optSelf:
        forms::showChoice(m_optSelfGroup, m_fields.optSelf());
        break;
    default:
        break;
    }
}

void FrmPrismal::Form_Load()
{
    m_fields.load();
    m_scheme.load();
    m_frmLink->refresh();
}

void FrmPrismal::cmdClear_Click()
{
    m_fields.reset();
}

void FrmPrismal::cmdExit_Click()
{
    // Ends the program at once: no window's closing handling runs.
    QCoreApplication::exit(0);
}

template <class Window>
Window *FrmPrismal::openOwned(QPointer<Window> &slot, const std::function<Window *()> &factory)
{
    if (!slot) {
        slot = factory();
        forms::returnOnClose(slot, this);
    }
    return slot;
}

bool FrmPrismal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (const auto &entry : kTextFields)
            if (watched == m_texts[static_cast<std::size_t>(entry.field)]) {
                if (const auto notation = notationOf(entry.field))
                    fieldDoubleClicked(*notation);
                break;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmPrismal::fieldDoubleClicked(Notation notation)
{
    // A double-click chooses the field's notation, then enters a value in it.
    m_fields.setNotation(notation);
    cmdSelf_Click();
}

void FrmPrismal::cmdSelf_Click()
{
    const Notation notation = m_fields.notation();
    if (notation == Notation::None) {
        forms::showMessage(this, QStringLiteral("Please check a unit which you wish to convert."),
                           forms::MessageIcon::None);
        return;
    }
    hide();
    // The dialog deletes itself when closed, so this always makes a fresh one.
    FrmConvert *dialog =
        openOwned<FrmConvert>(m_convert, [this] { return new FrmConvert(m_fields); });
    dialog->setMode(notation);
    dialog->show();
}

void FrmPrismal::cmdCnvrt_Click()
{
    m_fields.setNotation(Notation::None);
    QColorDialog dialog(toQColor(m_fields.colour(Field::txtCOLOR)), this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    // A cancelled dialog leaves the colour as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_fields.takeColour(fromQColor(dialog.selectedColor()), ColourSource::ColourDialog);
}

void FrmPrismal::cmdAbout_Click()
{
    if (!m_aboutFactory)
        return;
    hide();
    if (QWidget *about = openOwned(m_about, m_aboutFactory))
        about->show();
    else
        show();
}

void FrmPrismal::cmdFrScr_Click()
{
    if (!m_pickerFactory)
        return;
    // The picker is created (and loads) while this window is still visible, then this hides.
    QWidget *picker = openOwned(m_picker, m_pickerFactory);
    if (!picker)
        return;
    picker->show();
    hide();
}

void FrmPrismal::copySummary(Field summary)
{
    platform::clearClipboard();
    platform::placeClipboardText(qs(m_fields.text(summary)));
    emit colourCopied(m_fields.colour(Field::txtCOLOR));
}

void FrmPrismal::cmdCopyRGB_Click()
{
    copySummary(Field::txtRGBLast);
}
void FrmPrismal::cmdCopyHex_Click()
{
    copySummary(Field::txtHEXLast);
}
void FrmPrismal::cmdCopyCMYK_Click()
{
    copySummary(Field::txtPANT);
}

void FrmPrismal::cmdCpLink_Click()
{
    // The scheme takes the colour as the summaries show it, hand edits included.
    if (!m_scheme.assign(m_fields.text(Field::txtHEXLast), m_fields.text(Field::txtRGBLast))) {
        forms::showMessage(this, QStringLiteral("Please select an attribute to color."),
                           forms::MessageIcon::Information);
        return;
    }
    m_frmLink->refresh();
}

void FrmPrismal::cmdCode_Click()
{
    m_txtCode->setPlainText(qs(m_scheme.bodyTag()));
}

void FrmPrismal::cmdCopy_Click()
{
    platform::clearClipboard();
    platform::placeClipboardText(m_txtCode->toPlainText());
}

} // namespace prismal
