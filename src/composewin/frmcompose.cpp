// SPDX-License-Identifier: MIT
#include "frmcompose.h"

#include "blend.h"
#include "codeliteral.h"
#include "colourobserver.h"
#include "contrastlevels.h"
#include "hextext.h"
#include "keyboard.h"
#include "pagescheme.h"
#include "qtcolour.h"
#include "screenreader.h"
#include "session.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace prismal {

namespace {

// A scale's eleven steps side by side; longer blends wrap.
constexpr int kColumns = 11;

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

PackedColour packedOf(Rgb rgb)
{
    return PackColour(rgb.red, rgb.green, rgb.blue);
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel *note(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // It may quote what was typed: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    // A stop of Tab, so that a screen reader can read it again.
    label->setFocusPolicy(Qt::TabFocus);
    label->hide();
    return label;
}

void showNote(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
    label->setVisible(!text.isEmpty());
    // A wrapped label asks its layout for one line's height only: the lines it wraps to are
    // its least, so that the window makes room for them.
    if (label->wordWrap())
        label->setMinimumHeight(text.isEmpty() ? 0 : label->heightForWidth(label->width()));
}

// Orca reads a Qt combo box's label and role on its focus but not the choice in it, and takes
// what is announced for it (a child of the combo box that Qt's own interface does not list) for
// a thing gone: the chooser gets the program's own interface, which lists it, and its choice is
// told in its description. Before anything asks for its interface, which Qt keeps once made.
void chooserHeard(QComboBox *combo)
{
    forms::setAccessibleRole(combo, QAccessible::ComboBox);
    combo->setAccessibleDescription(combo->currentText());
    QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                     &QWidget::setAccessibleDescription);
}

constexpr std::array<const char *, compose::kSchemeColours> kSchemeNames{
    "background", "text", "link", "active link", "visited link"};

} // namespace

FrmCompose::FrmCompose(Session &session, CopyAsMenu copyAs, std::function<void()> schemeAssigned,
                       QWidget *parent)
    : QWidget(parent, Qt::Window), m_session(session), m_fields(session.fields()),
      m_copyAs(std::move(copyAs)), m_schemeAssigned(std::move(schemeAssigned))
{
    setObjectName(QStringLiteral("frmCompose"));
    setWindowTitle(QStringLiteral("Compose"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_base = m_fields.colour(Field::txtCOLOR);
    buildControls();
    rebuild();
    m_cboRule->setFocus();

    forms::followSettledColour(*this, m_fields, [this](PackedColour colour, ColourSource) {
        if (!m_taking)
            setBase(colour);
    });
    connect(m_cboRule, &QComboBox::activated, this, &FrmCompose::chooseRule);
    connect(m_txtSecond, &QLineEdit::returnPressed, this, &FrmCompose::secondDone);
    connect(m_txtSecond, &QLineEdit::editingFinished, this, &FrmCompose::secondDone);
    connect(m_spnSteps, &QSpinBox::valueChanged, this, [this] {
        rebuild();
        say(m_spnSteps, spokenRow(request(), m_row));
    });
    connect(m_cboSpace, &QComboBox::activated, this, [this] {
        rebuild();
        say(m_cboSpace, spokenRow(request(), m_row));
    });
    connect(m_cmdAddAll, &QPushButton::clicked, this, &FrmCompose::askAndAddAll);
    connect(m_cmdPageScheme, &QPushButton::clicked, this, &FrmCompose::useAsPageScheme);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    forms::enterPressesButtons(this);
    forms::escapePresses(this, m_cmdClose);
}

void FrmCompose::buildControls()
{
    auto *outer = new QVBoxLayout(this);

    auto *rule = new QGroupBox(QStringLiteral("Made from"), this);
    auto *form = new QFormLayout(rule);
    m_lblBase = new QLabel(rule);
    m_lblBase->setObjectName(QStringLiteral("lblBase"));
    m_lblBase->setFocusPolicy(Qt::TabFocus);
    form->addRow(QStringLiteral("Base:"), m_lblBase);
    m_cboRule = new QComboBox(rule);
    m_cboRule->setObjectName(QStringLiteral("cboRule"));
    chooserHeard(m_cboRule);
    m_cboRule->setAccessibleName(QStringLiteral("Rule"));
    for (const RowChoice &choice : rowChoices())
        m_cboRule->addItem(choice.caption);
    auto *ruleLabel = new QLabel(QStringLiteral("&Rule:"), rule);
    ruleLabel->setBuddy(m_cboRule);
    form->addRow(ruleLabel, m_cboRule);

    m_blendRow = new QWidget(rule);
    auto *blend = new QHBoxLayout(m_blendRow);
    blend->setContentsMargins(0, 0, 0, 0);
    m_txtSecond = new QLineEdit(hexName(m_second), m_blendRow);
    m_txtSecond->setObjectName(QStringLiteral("txtSecond"));
    m_txtSecond->setAccessibleName(QStringLiteral("Second colour"));
    m_txtSecond->setAccessibleDescription(
        QStringLiteral("The blend's other end, in any notation: #RRGGBB, rgb(), oklch(), a name. "
                       "Enter takes it."));
    auto *secondLabel = new QLabel(QStringLiteral("&Second colour:"), m_blendRow);
    secondLabel->setBuddy(m_txtSecond);
    m_spnSteps = new QSpinBox(m_blendRow);
    m_spnSteps->setObjectName(QStringLiteral("spnSteps"));
    m_spnSteps->setAccessibleName(QStringLiteral("Steps"));
    m_spnSteps->setRange(static_cast<int>(compose::kMinBlendSteps),
                         static_cast<int>(compose::kMaxBlendSteps));
    m_spnSteps->setValue(5);
    auto *stepsLabel = new QLabel(QStringLiteral("S&teps:"), m_blendRow);
    stepsLabel->setBuddy(m_spnSteps);
    m_cboSpace = new QComboBox(m_blendRow);
    m_cboSpace->setObjectName(QStringLiteral("cboSpace"));
    chooserHeard(m_cboSpace);
    m_cboSpace->setAccessibleName(QStringLiteral("Space"));
    for (const compose::BlendSpaceInfo &info : compose::blendSpaces())
        m_cboSpace->addItem(qs(info.caption));
    auto *spaceLabel = new QLabel(QStringLiteral("S&pace:"), m_blendRow);
    spaceLabel->setBuddy(m_cboSpace);
    blend->addWidget(secondLabel);
    blend->addWidget(m_txtSecond, 1);
    blend->addWidget(stepsLabel);
    blend->addWidget(m_spnSteps);
    blend->addWidget(spaceLabel);
    blend->addWidget(m_cboSpace);
    form->addRow(m_blendRow);
    outer->addWidget(rule);

    auto *colours = new QGroupBox(QStringLiteral("Colours"), this);
    auto *coloursLayout = new QVBoxLayout(colours);
    m_scroll = new QScrollArea(colours);
    m_scroll->setObjectName(QStringLiteral("swatchScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_swatchBox = new QWidget(m_scroll);
    m_swatchGrid = new QGridLayout(m_swatchBox);
    m_swatchGrid->setContentsMargins(0, 0, 0, 0);
    m_swatchGrid->setSpacing(2);
    m_scroll->setWidget(m_swatchBox);
    coloursLayout->addWidget(m_scroll, 1);
    m_lblNote = note(QStringLiteral("lblNote"), colours);
    m_lblNote->setWordWrap(false);
    coloursLayout->addWidget(m_lblNote);
    outer->addWidget(colours, 1);

    m_lblOutcome = note(QStringLiteral("lblOutcome"), this);
    outer->addWidget(m_lblOutcome);

    auto *bottom = new QHBoxLayout;
    m_cmdAddAll =
        button(QStringLiteral("&Add All to Palette\u2026"), QStringLiteral("cmdAddAll"), this);
    m_cmdAddAll->setToolTip(QStringLiteral("Store the row's colours as a new palette"));
    m_cmdPageScheme =
        button(QStringLiteral("&Use as Page Scheme"), QStringLiteral("cmdPageScheme"), this);
    m_cmdClose = button(QStringLiteral("Close"), QStringLiteral("cmdClose"), this);
    bottom->addWidget(m_cmdAddAll);
    bottom->addWidget(m_cmdPageScheme);
    bottom->addStretch();
    bottom->addWidget(m_cmdClose);
    outer->addLayout(bottom);
}

RowRequest FrmCompose::request() const
{
    const auto space = static_cast<std::size_t>(std::max(0, m_cboSpace->currentIndex()));
    const compose::BlendSpaceInfo &info = compose::blendSpaces()[space];
    return {rowChoices()[static_cast<std::size_t>(std::max(0, m_cboRule->currentIndex()))],
            SplitColour(m_base),
            SplitColour(m_second),
            static_cast<std::size_t>(m_spnSteps->value()),
            info.space,
            qs(info.caption)};
}

void FrmCompose::chooseRule(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= rowChoices().size())
        return;
    m_cboRule->setCurrentIndex(index);
    rebuild();
    say(m_cboRule, spokenRow(request(), m_row));
}

void FrmCompose::setBase(PackedColour colour)
{
    if (colour == m_base)
        return;
    m_base = colour;
    rebuild();
}

void FrmCompose::rebuild()
{
    const RowRequest asked = request();
    m_row = composeRow(asked);
    m_blendRow->setEnabled(asked.choice.kind == RowKind::Blend);
    showRow();
}

void FrmCompose::showRow()
{
    const QString base = hexName(m_base);
    m_lblBase->setText(base);
    m_lblBase->setAccessibleName(QStringLiteral("Base ") + base);
    QPixmap chip(16, 16);
    chip.fill(toQColor(m_base));
    // The swatches are made once and shown again: following a slider makes none anew.
    const std::size_t count = m_row.swatches.size();
    const bool resized = m_swatches.size() != count;
    while (m_swatches.size() > count) {
        delete m_swatches.back();
        m_swatches.pop_back();
    }
    while (m_swatches.size() < count) {
        const std::size_t index = m_swatches.size();
        auto *swatch = new ComposeSwatch(m_swatchBox);
        connect(swatch, &ComposeSwatch::taken, this, [this, index] { take(index); });
        connect(swatch, &ComposeSwatch::menuAsked, this,
                [this, index](const QPoint &at) { openMenu(index, at); });
        connect(swatch, &ComposeSwatch::moveAsked, this,
                [this, index](int key) { moveFocus(index, key); });
        m_swatchGrid->addWidget(swatch, static_cast<int>(index) / kColumns,
                                static_cast<int>(index) % kColumns);
        swatch->show();
        m_swatches.push_back(swatch);
    }
    for (std::size_t i = 0; i < count; ++i)
        m_swatches[i]->setShown(m_row.swatches[i]);
    // One note a line, none wrapped: the row's notes are short.
    const QString notes = m_row.notes.join(u'\n');
    const bool noteChanged = notes != m_lblNote->text();
    showNote(m_lblNote, notes);
    const bool five = count == compose::kSchemeColours;
    m_cmdPageScheme->setEnabled(five);
    m_cmdPageScheme->setToolTip(
        five ? QStringLiteral("Make the five colours the page scheme, the most readable way round")
             : QStringLiteral("Needs five colours: a harmony, or a blend of five steps"));
    if (resized) {
        // A row of eleven fits whole, and up to three rows show before the row scrolls.
        const QSize one = m_swatches.empty() ? QSize() : m_swatches.front()->sizeHint();
        const int spacing = m_swatchGrid->spacing();
        const auto rows = static_cast<int>((count + kColumns - 1) / kColumns);
        m_scroll->setMinimumWidth(kColumns * (one.width() + spacing) +
                                  m_scroll->verticalScrollBar()->sizeHint().width());
        m_scroll->setMinimumHeight(std::min(rows, 3) * (one.height() + spacing));
        // The swatches, made after the buttons, stand between the rule and the buttons for Tab.
        QWidget *previous = m_cboSpace;
        for (ComposeSwatch *swatch : m_swatches) {
            setTabOrder(previous, swatch);
            previous = swatch;
        }
        setTabOrder(previous, m_lblNote);
        setTabOrder(m_lblNote, m_lblOutcome);
        setTabOrder(m_lblOutcome, m_cmdAddAll);
    }
    if (resized || noteChanged)
        growToFit();
}

void FrmCompose::growToFit()
{
    // A row of other heights or a note wrapped onto more lines needs more room than the window
    // was given: it grows, never shrinks under the user's hands.
    QLayout *outer = layout();
    outer->activate();
    const int needed = outer->hasHeightForWidth() ? outer->totalHeightForWidth(width())
                                                  : outer->totalSizeHint().height();
    if (height() < needed)
        resize(width(), needed);
}

void FrmCompose::moveFocus(std::size_t index, int key)
{
    if (m_swatches.empty())
        return;
    const auto last = static_cast<long>(m_swatches.size()) - 1;
    long to = static_cast<long>(index);
    switch (key) {
    case Qt::Key_Left:
        to -= 1;
        break;
    case Qt::Key_Right:
        to += 1;
        break;
    case Qt::Key_Up:
        to -= kColumns;
        break;
    case Qt::Key_Down:
        to += kColumns;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        return;
    }
    // At an end of the row the focus stays where it is, as in a list.
    if (to < 0 || to > last)
        return;
    ComposeSwatch *swatch = m_swatches[static_cast<std::size_t>(to)];
    m_scroll->ensureWidgetVisible(swatch);
    swatch->setFocus(Qt::OtherFocusReason);
}

std::vector<ComposeSwatch *> FrmCompose::swatches() const
{
    return m_swatches;
}

void FrmCompose::say(QWidget *control, const QString &text)
{
    m_lastSaid = text;

    QWidget *focus = QApplication::focusWidget();
    forms::announce(focus && isAncestorOf(focus) ? focus : control, text);
}

void FrmCompose::secondDone()
{
    const QString text = m_txtSecond->text().trimmed();
    if (text == hexName(m_second))
        return;
    const formats::CssParse parsed = formats::parseColourText(text.toStdString());
    if (!parsed.colour) {
        const QString why =
            QStringLiteral("\"%1\" is not a colour: %2.").arg(text.left(40), qs(parsed.reason()));
        showNote(m_lblOutcome, why);
        growToFit();
        say(m_txtSecond, why);
        return;
    }
    m_second = packedOf(parsed.colour->rgb);
    m_txtSecond->setText(hexName(m_second));
    showNote(m_lblOutcome,
             parsed.colour->mapped
                 ? QStringLiteral("The second colour lies outside sRGB and was brought into it.")
                 : QString());
    rebuild();
    say(m_txtSecond, spokenRow(request(), m_row) + u' ' + m_lblOutcome->text());
}

void FrmCompose::take(std::size_t index)
{
    if (index >= m_swatches.size())
        return;
    const PackedColour colour = m_swatches[index]->packed();
    m_taking = true;
    m_fields.takeColour(colour, ColourSource::Composed);
    m_taking = false;
    say(m_swatches[index], QStringLiteral("%1 is the current colour.").arg(hexName(colour)));
}

void FrmCompose::openMenu(std::size_t index, const QPoint &globalPosition)
{
    if (index >= m_swatches.size())
        return;
    const PackedColour colour = m_swatches[index]->packed();
    // Popped up, not run in a loop of its own: the window goes on while it is open.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("swatchMenu"));
    QAction *take = menu->addAction(QStringLiteral("Make It the &Current Colour"));
    take->setObjectName(QStringLiteral("takeColour"));
    connect(take, &QAction::triggered, this, [this, index] { this->take(index); });
    QAction *from = menu->addAction(QStringLiteral("Compose &From This Colour"));
    from->setObjectName(QStringLiteral("composeFrom"));
    connect(from, &QAction::triggered, this, [this, colour] {
        setBase(colour);
        say(m_swatches.empty() ? static_cast<QWidget *>(this) : m_swatches.front(),
            spokenRow(request(), m_row));
    });
    if (m_copyAs) {
        QMenu *copy = menu->addMenu(QStringLiteral("Copy &As"));
        copy->setObjectName(QStringLiteral("copyAsMenu"));
        m_copyAs(*copy, colour);
    }
    menu->popup(globalPosition);
}

palette::PaletteStore::Saved FrmCompose::addAllToPalette(const QString &name)
{
    palette::PaletteStore::Saved saved;
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        saved.error = QStringLiteral("A palette needs a name: nothing was stored.");
    } else {
        palette::Palette made;
        made.name = wanted.toStdString();
        made.comment = "Made by Prismal: " + m_row.title.toStdString();
        for (const ComposeSwatch::Shown &s : m_row.swatches)
            made.entries.push_back(palette::PaletteEntry::of(s.colour, s.name.toStdString()));
        saved = m_session.palettes().add(std::move(made));
    }
    QString text;
    if (!saved.ok)
        text = saved.error;
    else if (saved.name != wanted)
        text = QStringLiteral("A palette named \"%1\" exists already: the %2 colours were stored "
                              "as \"%3\".")
                   .arg(wanted)
                   .arg(m_row.swatches.size())
                   .arg(saved.name);
    else
        text = QStringLiteral("The %1 colours were stored as the palette \"%2\".")
                   .arg(m_row.swatches.size())
                   .arg(saved.name);
    if (saved.ok && m_session.palettes().keptInMemory())
        text += QStringLiteral(" It is kept for this run only: ") + palette::PaletteStore::noHome();
    showNote(m_lblOutcome, text);
    growToFit();
    say(m_cmdAddAll, text);
    return saved;
}

void FrmCompose::askAndAddAll()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Add All to Palette"),
                                               QStringLiteral("&Palette name:"), QLineEdit::Normal,
                                               m_row.title, &ok);
    if (ok)
        addAllToPalette(name);
}

compose::SchemeFill FrmCompose::useAsPageScheme()
{
    if (m_row.swatches.size() != compose::kSchemeColours)
        return {};
    std::array<Rgb, compose::kSchemeColours> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = m_row.swatches[i].colour;
    const compose::SchemeFill fill = compose::fillPageScheme(colours);
    PageScheme &scheme = m_session.scheme();
    // Assigned as "Assign Current Color" assigns; the attribute the user had chosen for that
    // stays chosen.
    const int chosen = scheme.selected();
    QStringList parts;
    for (std::size_t i = 0; i < fill.colours.size(); ++i) {
        const Rgb c = fill.colours[i];
        const std::string hex = colour::hexText(c);
        const QString rgb = QStringLiteral("%1,%2,%3")
                                .arg(c.red, 3, 10, QLatin1Char('0'))
                                .arg(c.green, 3, 10, QLatin1Char('0'))
                                .arg(c.blue, 3, 10, QLatin1Char('0'));
        scheme.select(static_cast<int>(i));
        scheme.assign(hex, rgb.toStdString());
        parts << QString::fromLatin1(kSchemeNames[i]) + u' ' + QString::fromStdString(hex);
    }
    scheme.select(chosen);
    if (m_schemeAssigned)
        m_schemeAssigned();
    const QString weakest = qs(contrast::ratioText(fill.leastRatio));
    QString text = QStringLiteral("Page scheme: ") + parts.join(QStringLiteral(", ")) + u'.';
    text += fill.everyPairAA
                ? QStringLiteral(" The text and every link reach AA on the background; the "
                                 "weakest is %1.")
                      .arg(weakest)
                : QStringLiteral(" No assignment of these colours gives the text and every link "
                                 "AA (4.5:1) on the background; the weakest pair is %1.")
                      .arg(weakest);
    showNote(m_lblOutcome, text);
    growToFit();
    say(m_cmdPageScheme, text);
    return fill;
}

} // namespace prismal
