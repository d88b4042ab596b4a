// SPDX-License-Identifier: MIT
#include "frmconvert.h"

#include "accessible.h"
#include "conversion.h"
#include "fittext.h"
#include "formparts.h"
#include "keyboard.h"
#include "placement.h"
#include "screenreader.h"
#include "twips.h"
#include "windowflags.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace prismal {

using forms::twipsRect;

namespace {

// What the window frame takes of the outer widths the modes ask for: the difference between
// the designed client width and the RGB mode's outer width.
constexpr int kFrameTwips = 2640 - 2505;

struct ModeLayout
{
    const char *caption;
    int outerWidth;
    int buttonLeft;
    const char *button;
    std::array<const char *, 4> labels; // nullptr: hidden
};

constexpr ModeLayout kLayouts[] = {
    {"RGB", 2640, 360, "Convert RGB", {"Red", "Green", "Blue", nullptr}},
    {"HEX", 2640, 360, "Convert HEX", {"HEX", nullptr, nullptr, nullptr}},
    {"CMYK", 3405, 720, "Convert CMYK", {"Cyan", "Magenta", "Yellow", "Black"}},
};

// What a screen reader calls the fields in each mode: their labels, and for the pairs of HEX,
// which share one label, the colour of each pair.
constexpr std::array<const char *, 4> kEntryNames[] = {
    {"Red", "Green", "Blue", nullptr},
    {"HEX red", "HEX green", "HEX blue", nullptr},
    {"Cyan", "Magenta", "Yellow", "Black"},
};

} // namespace

FrmConvert::FrmConvert(FieldSet &fields, QWidget *parent)
    : QWidget(parent, Qt::Window), m_fields(fields)
{
    // The main window's font: the labels' boxes are sized for it ("Magenta" fills its own).
    // The caption is the mode's.
    forms::setUpWindow(
        this, {"frmConvert", nullptr, QColor(192, 255, 255), QFont(QStringLiteral("Arial"), 8)});
    forms::setAccessibleRole(this, QAccessible::Dialog);
    resize(forms::twipsSize(2505, 1305));
    // Centred at the width of the mode it is opened in.
    forms::centreOnFirstShow(this);

    static const int kLeft[] = {120, 960, 1800, 2520};
    for (std::size_t i = 0; i < 4; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("lbl%1").arg(i + 1));
        label->setGeometry(twipsRect(kLeft[i], 120, 615, 255));
        m_labels[i] = label;
    }
    m_Command1 = new QPushButton(QStringLiteral("Command1"), this);
    m_Command1->setObjectName(QStringLiteral("Command1"));
    m_Command1->setGeometry(twipsRect(360, 840, 1815, 375));
    m_Command1->setDefault(true);
    for (std::size_t i = 0; i < 4; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txt%1").arg(i + 1));
        edit->setGeometry(twipsRect(kLeft[i], 480, 615, 285));
        m_entries[i] = edit;
    }
    // The fourth field and its label are there only for CMYK.
    m_labels[3]->hide();
    m_entries[3]->hide();

    setTabOrder(m_Command1, m_entries[0]);
    for (std::size_t i = 1; i < 4; ++i)
        setTabOrder(m_entries[i - 1], m_entries[i]);
    m_Command1->setFocus();
    // The button keeps the focus it opens with (Enter and the space bar press it), but what is
    // typed there goes to the first field: the values can be typed as soon as the dialog opens.
    m_Command1->installEventFilter(this);

    connect(m_Command1, &QPushButton::clicked, this, &FrmConvert::Command1_Click);
    // Enter in a field converts, as the default button would in a dialog; Escape closes as the
    // close box does, converting nothing.
    for (QLineEdit *edit : m_entries)
        connect(edit, &QLineEdit::returnPressed, m_Command1, &QPushButton::click);
    forms::escapePresses(this);
    static constexpr forms::LabelFor kLabelsFor[] = {
        {"lbl1", "txt1"}, {"lbl2", "txt2"}, {"lbl3", "txt3"}, {"lbl4", "txt4"}};
    forms::setBuddies(this, kLabelsFor);
}

bool FrmConvert::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Command1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool typed =
            !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() &&
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
        if (typed) {
            m_entries[0]->setFocus(Qt::OtherFocusReason);
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), text,
                            key->isAutoRepeat(), static_cast<ushort>(key->count()));
            QCoreApplication::sendEvent(m_entries[0], &again);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmConvert::setMode(Mode mode)
{
    if (mode == Mode::None)
        return;
    m_mode = mode;
    const ModeLayout &layout = kLayouts[static_cast<int>(mode)];
    setWindowTitle(QString::fromLatin1(layout.caption));
    // Resizable as designed; on Wayland of the size designed, so that a tiling compositor
    // floats the dialog rather than stretching it.
    const QSize designed(forms::twips(layout.outerWidth - kFrameTwips), height());
    if (platform::runsOnWayland())
        setFixedSize(designed);
    else
        resize(designed);
    m_Command1->move(forms::twips(layout.buttonLeft), m_Command1->y());
    m_Command1->setText(QString::fromLatin1(layout.button));
    for (std::size_t i = 0; i < 4; ++i) {
        const char *caption = layout.labels[i];
        if (caption)
            m_labels[i]->setText(QString::fromLatin1(caption));
        // The second and third labels stay as designed (shown, empty) unless a caption is given;
        // the fourth label and field come only with a caption.
        if (i == 3) {
            m_labels[i]->setVisible(caption != nullptr);
            m_entries[i]->setVisible(caption != nullptr);
        } else if (!caption) {
            m_labels[i]->hide();
        }
        if (const char *name = kEntryNames[static_cast<int>(mode)][i])
            m_entries[i]->setAccessibleName(QString::fromLatin1(name));
    }
    forms::fitTexts(this);
}

void FrmConvert::Command1_Click()
{
    std::array<std::string, 4> typed;
    for (std::size_t i = 0; i < 4; ++i)
        typed[i] = m_entries[i]->text().toStdString();

    // Each entry shows its corrected text before it is converted.
    const auto correct = [this, &typed](std::size_t count, std::string (*rule)(std::string_view)) {
        for (std::size_t i = 0; i < count; ++i) {
            typed[i] = rule(typed[i]);
            m_entries[i]->setText(QString::fromStdString(typed[i]));
        }
    };
    switch (m_mode) {
    case Mode::Hex:
        correct(3, entryRuleHex);
        m_fields.ConvertHex(typed[0], typed[1], typed[2]);
        break;
    case Mode::Rgb:
        correct(3, entryRuleRgb);
        m_fields.ConvertRgbEntry(typed[0], typed[1], typed[2]);
        break;
    case Mode::Cmyk:
        correct(4, entryRuleCmyk);
        m_fields.ConvertCmyk(typed[0], typed[1], typed[2], typed[3]);
        break;
    case Mode::None:
        break;
    }
    close();
}

} // namespace prismal
