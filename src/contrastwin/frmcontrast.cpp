// SPDX-License-Identifier: MIT
#include "frmcontrast.h"

#include "clipboard.h"
#include "codeliteral.h"
#include "contrast.h"
#include "contrastsample.h"
#include "historystore.h"
#include "keyboard.h"
#include "qtcolour.h"
#include "schemepairs.h"
#include "screenreader.h"
#include "session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace prismal {

using namespace contrast;

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString hexOf(PackedColour colour)
{
    return hexName(colour);
}

Rgb rgbOf(PackedColour colour)
{
    return SplitColour(colour);
}

PackedColour packedOf(Rgb rgb)
{
    return PackColour(rgb.red, rgb.green, rgb.blue);
}

QString sideCaption(Side side)
{
    return side == Side::Text ? QStringLiteral("Text") : QStringLiteral("Background");
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void paintSwatch(QLabel *swatch, PackedColour colour)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    swatch->setPalette(palette);
    swatch->setToolTip(hexOf(colour));
    swatch->setAccessibleDescription(hexOf(colour));
}

std::optional<PackedColour> droppedColour(const QMimeData *mime)
{
    if (!mime)
        return std::nullopt;
    if (mime->hasColor())
        return fromQColor(qvariant_cast<QColor>(mime->colorData()));
    if (mime->hasText()) {
        const formats::CssParse parsed = formats::parseColourText(mime->text().toStdString());
        if (parsed.colour)
            return packedOf(parsed.colour->rgb);
    }
    return std::nullopt;
}

} // namespace

FrmContrast::FrmContrast(Session &session, ColourPicker picker,
                         std::function<void()> schemeAssigned, QWidget *parent)
    : QWidget(parent, Qt::Window), m_session(session), m_fields(session.fields()),
      m_picker(std::move(picker)), m_schemeAssigned(std::move(schemeAssigned))
{
    setObjectName(QStringLiteral("frmContrast"));
    setWindowTitle(QStringLiteral("Contrast"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    m_colours[static_cast<std::size_t>(Side::Text)] = m_fields.colour(Field::txtCOLOR);
    buildControls();
    // The text's field first, not the tab bar that comes first in the window.
    row(Side::Text).entry->setFocus();
    showPair();
    showSuggestions();

    // The text follows the current colour, once per settled change, while the box is ticked.
    m_follow = m_fields.addSettledObserver([this](PackedColour colour, ColourSource) {
        if (!m_chkFollow->isChecked())
            return;
        m_following = true;
        setColour(Side::Text, colour, ColourSource::Program);
        m_following = false;
    });
    connect(m_cmdSwap, &QPushButton::clicked, this, &FrmContrast::swapColours);
    connect(m_cmdPickBoth, &QPushButton::clicked, this, &FrmContrast::pickBoth);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cboVision, &QComboBox::activated, this, [this](int index) {
        m_sample->setVision(kVisionChoices[index].vision);
        m_cboVision->setAccessibleDescription(m_cboVision->currentText());
    });
    connect(m_cboLevel, &QComboBox::activated, this, [this] {
        m_cboLevel->setAccessibleDescription(m_cboLevel->currentText());
        showSuggestions();
        showScheme();
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, &FrmContrast::showScheme);
    // A key for each pick, as the main window has one for its own.
    const auto pickKey = [this](const char *key, auto action) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), this);
        shortcut->setObjectName(QStringLiteral("pickKey ") + QString::fromLatin1(key));
        shortcut->setEnabled(static_cast<bool>(m_picker));
        connect(shortcut, &QShortcut::activated, this, action);
    };
    pickKey("Ctrl+Shift+T", [this] { pickInto(Side::Text); });
    pickKey("Ctrl+Shift+B", [this] { pickInto(Side::Background); });
    pickKey("Ctrl+Shift+P", [this] { pickBoth(); });
    forms::enterPressesButtons(this);
    forms::escapePresses(this, m_cmdClose);
}

FrmContrast::~FrmContrast()
{
    m_fields.removeObserver(m_follow);
    // An entry that loses the focus as the window goes would tell a window half gone.
    for (const Row &r : m_rows)
        r.entry->disconnect(this);
}

void FrmContrast::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    outer->addWidget(m_tabs);
    auto *pairPage = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(pairPage);
    m_tabs->addTab(pairPage, QStringLiteral("Two Colou&rs"));
    m_schemePairs = new SchemePairs(m_session.scheme(), [this] {
        if (m_schemeAssigned)
            m_schemeAssigned();
    });
    m_tabs->addTab(m_schemePairs, QStringLiteral("Page Sc&heme"));

    auto *colours = new QGroupBox(QStringLiteral("Colours"), this);
    auto *coloursLayout = new QVBoxLayout(colours);
    coloursLayout->addWidget(buildRow(Side::Text, QStringLiteral("&Text:")));
    coloursLayout->addWidget(buildRow(Side::Background, QStringLiteral("&Background:")));
    auto *pairButtons = new QHBoxLayout;
    m_cmdSwap = button(QStringLiteral("S&wap"), QStringLiteral("cmdSwap"), colours);
    m_cmdSwap->setToolTip(QStringLiteral("Exchange the text and background colours"));
    m_cmdPickBoth = button(QStringLiteral("Pick B&oth"), QStringLiteral("cmdPickBoth"), colours);
    m_cmdPickBoth->setToolTip(
        QStringLiteral("Pick from the screen: the first click takes the text, the second the "
                       "background (Ctrl+Shift+P)"));
    m_cmdPickBoth->setEnabled(static_cast<bool>(m_picker));
    m_chkFollow = new QCheckBox(QStringLiteral("Text &follows the current colour"), colours);
    m_chkFollow->setObjectName(QStringLiteral("chkFollow"));
    pairButtons->addWidget(m_cmdSwap);
    pairButtons->addWidget(m_cmdPickBoth);
    pairButtons->addStretch();
    pairButtons->addWidget(m_chkFollow);
    coloursLayout->addLayout(pairButtons);
    m_lblNote = new QLabel(colours);
    m_lblNote->setObjectName(QStringLiteral("lblNote"));
    m_lblNote->setWordWrap(true);
    // It quotes what was typed or pasted: shown as written, never as markup.
    m_lblNote->setTextFormat(Qt::PlainText);
    m_lblNote->hide();
    coloursLayout->addWidget(m_lblNote);
    layout->addWidget(colours);

    auto *verdicts = new QGroupBox(QStringLiteral("Contrast (WCAG 2.2)"), this);
    auto *verdictsLayout = new QGridLayout(verdicts);
    m_lblRatio = new QLabel(verdicts);
    m_lblRatio->setObjectName(QStringLiteral("lblRatio"));
    m_lblRatio->setFocusPolicy(Qt::TabFocus);
    QFont big = m_lblRatio->font();
    big.setPointSizeF(big.pointSizeF() * 2.0);
    big.setBold(true);
    m_lblRatio->setFont(big);
    verdictsLayout->addWidget(m_lblRatio, 0, 0, Qt::AlignLeft);
    for (const LevelInfo &info : levels()) {
        const auto i = static_cast<std::size_t>(info.level);
        auto *label = new QLabel(verdicts);
        label->setObjectName(QStringLiteral("lblVerdict_") + qs(info.name));
        // Each verdict is its own stop for Tab, so that a screen reader reads them one by one.
        label->setFocusPolicy(Qt::TabFocus);
        label->setToolTip(qs(info.criterion));
        verdictsLayout->addWidget(label, static_cast<int>(i) + 1, 0);
        m_lblVerdicts[i] = label;
    }
    verdictsLayout->setRowStretch(static_cast<int>(kLevelCount) + 1, 1);
    // The verdicts beside the sample they speak of.
    auto *judged = new QHBoxLayout;
    judged->addWidget(verdicts);

    auto *sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    m_sample = new ContrastSample(sampleBox);
    m_sample->setAccessibleName(QStringLiteral("Sample in the two colours"));
    forms::setAccessibleRole(m_sample, QAccessible::Graphic);
    sampleLayout->addWidget(m_sample);
    auto *visionRow = new QFormLayout;
    m_cboVision = new QComboBox(sampleBox);
    m_cboVision->setObjectName(QStringLiteral("cboVision"));
    m_cboVision->setAccessibleName(QStringLiteral("Seen with"));
    for (const VisionChoice &choice : kVisionChoices)
        m_cboVision->addItem(QString::fromLatin1(choice.name));
    m_cboVision->setAccessibleDescription(m_cboVision->currentText());
    auto *visionLabel = new QLabel(QStringLiteral("&Seen with:"), sampleBox);
    visionLabel->setBuddy(m_cboVision);
    visionRow->addRow(visionLabel, m_cboVision);
    sampleLayout->addLayout(visionRow);
    judged->addWidget(sampleBox, 1);
    layout->addLayout(judged);

    m_grpSuggestions = new QGroupBox(QStringLiteral("Suggestions that pass"), this);
    m_grpSuggestions->setObjectName(QStringLiteral("grpSuggestions"));
    auto *suggestionsLayout = new QVBoxLayout(m_grpSuggestions);
    auto *levelRow = new QFormLayout;
    m_cboLevel = new QComboBox(m_grpSuggestions);
    m_cboLevel->setObjectName(QStringLiteral("cboLevel"));
    m_cboLevel->setAccessibleName(QStringLiteral("Level to reach"));
    for (const LevelInfo &info : levels())
        m_cboLevel->addItem(qs(info.caption) + QStringLiteral(" (") +
                            qs(thresholdText(info.threshold)) + u')');
    m_cboLevel->setAccessibleDescription(m_cboLevel->currentText());
    auto *levelLabel = new QLabel(QStringLiteral("&Level:"), m_grpSuggestions);
    levelLabel->setBuddy(m_cboLevel);
    levelRow->addRow(levelLabel, m_cboLevel);
    suggestionsLayout->addLayout(levelRow);
    m_suggestionList = new QVBoxLayout;
    suggestionsLayout->addLayout(m_suggestionList);
    layout->addWidget(m_grpSuggestions);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    m_cmdClose = button(QStringLiteral("Close"), QStringLiteral("cmdClose"), this);
    bottom->addWidget(m_cmdClose);
    outer->addLayout(bottom);
}

QWidget *FrmContrast::buildRow(Side side, const QString &caption)
{
    auto *box = new QWidget(this);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    const QString name = side == Side::Text ? QStringLiteral("Text") : QStringLiteral("Background");
    Row &r = row(side);
    auto *label = new QLabel(caption, box);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Background:")));
    r.swatch = new QLabel(box);
    r.swatch->setObjectName(QStringLiteral("swatch") + name);
    r.swatch->setAccessibleName(sideCaption(side) + QStringLiteral(" colour"));
    r.swatch->setFrameShape(QFrame::Box);
    r.swatch->setAutoFillBackground(true);
    r.swatch->setMinimumSize(40, 24);
    r.entry = new QLineEdit(box);
    r.entry->setObjectName(QStringLiteral("txt") + name);
    r.entry->setAccessibleName(sideCaption(side));
    r.entry->setAccessibleDescription(
        QStringLiteral("A colour in any notation: #RRGGBB, rgb(), hsl(), oklch(), a name. Enter "
                       "takes it."));
    label->setBuddy(r.entry);
    r.current = button(QStringLiteral("Current"), QStringLiteral("cmdCurrent") + name, box);
    r.current->setToolTip(QStringLiteral("Take the main window's current colour"));
    r.current->setAccessibleName(sideCaption(side) + QStringLiteral(" from the current colour"));
    r.pick = button(QStringLiteral("Pick"), QStringLiteral("cmdPick") + name, box);
    r.pick->setToolTip(QStringLiteral("Pick the colour anywhere on the screen (%1)")
                           .arg(side == Side::Text ? QStringLiteral("Ctrl+Shift+T")
                                                   : QStringLiteral("Ctrl+Shift+B")));
    r.pick->setAccessibleName(sideCaption(side) + QStringLiteral(" picked from the screen"));
    r.pick->setEnabled(static_cast<bool>(m_picker));
    r.paste = button(QStringLiteral("Paste"), QStringLiteral("cmdPaste") + name, box);
    r.paste->setToolTip(QStringLiteral("Read the colour from the clipboard's text"));
    r.paste->setAccessibleName(sideCaption(side) + QStringLiteral(" pasted"));
    line->addWidget(label);
    line->addWidget(r.swatch);
    line->addWidget(r.entry, 1);
    line->addWidget(r.current);
    line->addWidget(r.pick);
    line->addWidget(r.paste);

    connect(r.entry, &QLineEdit::returnPressed, this, [this, side] { entryDone(side); });
    connect(r.entry, &QLineEdit::editingFinished, this, [this, side] { entryDone(side); });
    connect(r.current, &QPushButton::clicked, this, [this, side] {
        setColour(side, m_fields.colour(Field::txtCOLOR), ColourSource::Program);
    });
    connect(r.pick, &QPushButton::clicked, this, [this, side] { pickInto(side); });
    connect(r.paste, &QPushButton::clicked, this, [this, side] { pasteInto(side); });
    return box;
}

PackedColour FrmContrast::colour(Side side) const
{
    return m_colours[static_cast<std::size_t>(side)];
}

void FrmContrast::setColour(Side side, PackedColour colour, ColourSource source)
{
    // A text colour from anywhere else ends the following.
    if (side == Side::Text && !m_following)
        m_chkFollow->setChecked(false);
    row(side).entry->setText(hexOf(colour));
    if (colour == this->colour(side))
        return;
    m_colours[static_cast<std::size_t>(side)] = colour;
    // Colours that came in from outside are kept, as every colour from outside is.
    if (source != ColourSource::Program)
        m_session.history().record(colour, source);
    showPair();
    showSuggestions();
    QWidget *focus = QApplication::focusWidget();
    forms::announce(focus && isAncestorOf(focus) ? focus : this, summary());
}

void FrmContrast::swapColours()
{
    m_chkFollow->setChecked(false);
    std::swap(m_colours[0], m_colours[1]);
    for (const Side side : {Side::Text, Side::Background})
        row(side).entry->setText(hexOf(colour(side)));
    showPair();
    showSuggestions();
    forms::announce(m_cmdSwap, summary());
}

std::optional<PackedColour> FrmContrast::readColour(Side side, const QString &text)
{
    const formats::CssParse parsed = formats::parseColourText(text.toStdString());
    if (!parsed.colour) {
        m_lblNote->setText(
            QStringLiteral("\"%1\" is not a colour: %2.").arg(text.left(40), qs(parsed.reason())));
        m_lblNote->show();
        return std::nullopt;
    }
    const QString which = sideCaption(side).toLower();
    QStringList notes;
    if (parsed.colour->alpha < 1.0)
        notes << QStringLiteral("The %1 colour's alpha is left out: Prismal's colours are opaque.")
                     .arg(which);
    if (parsed.colour->mapped)
        notes << QStringLiteral("The %1 colour lies outside sRGB and was brought into it.")
                     .arg(which);
    m_lblNote->setText(notes.join(u' '));
    m_lblNote->setVisible(!notes.isEmpty());
    return packedOf(parsed.colour->rgb);
}

void FrmContrast::entryDone(Side side)
{
    QLineEdit *entry = row(side).entry;
    if (entry->text().trimmed() == hexOf(colour(side)))
        return;
    if (const auto read = readColour(side, entry->text()))
        setColour(side, *read, ColourSource::Typed);
}

void FrmContrast::pasteInto(Side side)
{
    const QString text = platform::clipboardText();
    if (text.trimmed().isEmpty()) {
        m_lblNote->setText(QStringLiteral("The clipboard holds no text to read a colour from."));
        m_lblNote->show();
        return;
    }
    if (const auto read = readColour(side, text.trimmed()))
        setColour(side, *read, ColourSource::Pasted);
}

void FrmContrast::pickInto(Side side, std::function<void()> then)
{
    if (!m_picker)
        return;
    const QPointer<FrmContrast> self(this);
    m_picker(this, [self, side, then](PackedColour picked) {
        if (!self)
            return;
        self->setColour(side, picked, ColourSource::PickAnywhere);
        if (then)
            then();
    });
}

void FrmContrast::pickBoth()
{
    const QPointer<FrmContrast> self(this);
    // The second pick starts once the first overlay has gone.
    pickInto(Side::Text, [self] {
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->pickInto(Side::Background);
        });
    });
}

QString FrmContrast::summary() const
{
    QStringList passes;
    QStringList fails;
    for (const LevelInfo &info : levels())
        (m_judgement.passesLevel(info.level) ? passes : fails) << qs(info.caption);
    QString text = QStringLiteral("Contrast %1.").arg(qs(ratioText(m_judgement.ratio)));
    if (!passes.isEmpty())
        text += QStringLiteral(" Passes %1.").arg(passes.join(QStringLiteral(", ")));
    if (!fails.isEmpty())
        text += QStringLiteral(" Fails %1.").arg(fails.join(QStringLiteral(", ")));
    return text;
}

void FrmContrast::showPair()
{
    const PackedColour text = colour(Side::Text);
    const PackedColour background = colour(Side::Background);
    for (const Side side : {Side::Text, Side::Background}) {
        paintSwatch(row(side).swatch, colour(side));
        row(side).entry->setText(hexOf(colour(side)));
    }
    m_judgement = judge(rgbOf(text), rgbOf(background));
    const QString ratio = qs(ratioText(m_judgement.ratio));
    m_lblRatio->setText(ratio);
    m_lblRatio->setToolTip(qs(preciseRatioText(m_judgement.ratio)));
    m_lblRatio->setAccessibleName(QStringLiteral("Contrast ratio ") + ratio);
    for (const LevelInfo &info : levels()) {
        const bool passes = m_judgement.passesLevel(info.level);
        QLabel *label = m_lblVerdicts[static_cast<std::size_t>(info.level)];
        const QString criterion =
            qs(info.caption) + QStringLiteral(" (") + qs(thresholdText(info.threshold)) + u')';
        label->setText(criterion + (passes ? QStringLiteral(": \u2714 pass")
                                           : QStringLiteral(": \u2718 fail")));
        label->setStyleSheet(passes ? QStringLiteral("color: #006400;")
                                    : QStringLiteral("color: #A00000; font-weight: bold;"));
        label->setAccessibleName(criterion +
                                 (passes ? QStringLiteral(": passes") : QStringLiteral(": fails")));
    }
    m_sample->setColours(text, background);
}

void FrmContrast::showSuggestions()
{
    // The searches take a few milliseconds: they run once the window has shown the new pair,
    // and a burst of changes runs them once.
    if (m_suggestionsDue)
        return;
    m_suggestionsDue = true;
    QTimer::singleShot(0, this, [this] {
        m_suggestionsDue = false;
        // A suggestion applied from the keyboard goes with the old list: the focus then moves
        // to the new list's first stop, not out of the window.
        QWidget *focus = QApplication::focusWidget();
        const bool hadFocus = focus && m_grpSuggestions->isAncestorOf(focus) && focus != m_cboLevel;
        // A list of its own each time, which takes its keys (and their filters) with it.
        delete m_suggestionBox;
        m_suggestionBox = new QWidget(m_grpSuggestions);
        auto *list = new QVBoxLayout(m_suggestionBox);
        list->setContentsMargins(0, 0, 0, 0);
        m_suggestionList->addWidget(m_suggestionBox);
        QList<QWidget *> stops;
        const auto say = [this, list, &stops](const QString &text) {
            auto *label = new QLabel(text, m_suggestionBox);
            // A stop of Tab, so that a screen reader reads it in its turn.
            label->setFocusPolicy(Qt::TabFocus);
            list->addWidget(label);
            stops << label;
            return label;
        };
        const LevelInfo &info = levels()[static_cast<std::size_t>(m_cboLevel->currentIndex())];
        m_suggestions =
            suggest(rgbOf(colour(Side::Text)), rgbOf(colour(Side::Background)), info.level);
        if (m_suggestions.empty())
            say(QStringLiteral("The pair passes %1.").arg(qs(info.caption)))
                ->setObjectName(QStringLiteral("lblPasses"));
        for (std::size_t i = 0; i < m_suggestions.size(); ++i) {
            const Suggestion &s = m_suggestions[i];
            const QString side = sideCaption(s.change);
            if (!s.colour) {
                if (s.method == Method::Lightness)
                    say(QStringLiteral("No %1 colour reaches %2 against this %3.")
                            .arg(side.toLower(), qs(thresholdText(info.threshold)),
                                 s.change == Side::Text ? QStringLiteral("background")
                                                        : QStringLiteral("text")));
                continue;
            }
            // Both methods may find the same colour: one button then.
            if (s.method == Method::Nearest && i > 0 && m_suggestions[i - 1].colour == s.colour)
                continue;
            const PackedColour colour = packedOf(*s.colour);
            auto *b =
                button(QStringLiteral("%1 %2 passes %3, %4")
                           .arg(side, hexOf(colour), qs(info.brief), qs(formatRatio(s.ratio, 1))),
                       QStringLiteral("cmdSuggestion"), m_suggestionBox);
            b->setToolTip(s.method == Method::Lightness
                              ? QStringLiteral("Keeps the colour's hue and chroma (OKLCH) and "
                                               "changes its lightness only")
                              : QStringLiteral("The nearest of all colours (\u0394E OK)"));
            QPixmap chip(16, 16);
            chip.fill(toQColor(colour));
            b->setIcon(QIcon(chip));
            const Side change = s.change;
            connect(b, &QPushButton::clicked, this,
                    [this, change, colour] { setColour(change, colour, ColourSource::Program); });
            list->addWidget(b);
            stops << b;
        }
        forms::enterPressesButtons(m_suggestionBox);
        // Made after the window's other controls, they would come last for Tab: they follow
        // the level they are for.
        QWidget *previous = m_cboLevel;
        for (QWidget *stop : stops) {
            setTabOrder(previous, stop);
            previous = stop;
        }
        if (hadFocus && !stops.isEmpty())
            stops.front()->setFocus();
    });
}

void FrmContrast::showScheme()
{
    if (m_tabs->currentWidget() != m_schemePairs)
        return;
    m_schemePairs->refresh(levels()[static_cast<std::size_t>(m_cboLevel->currentIndex())].level);
    // Its controls, made anew, follow the tabs for Tab.
    QWidget *previous = m_tabs->tabBar();
    for (QWidget *stop : m_schemePairs->stops()) {
        setTabOrder(previous, stop);
        previous = stop;
    }
}

void FrmContrast::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The scheme may have been assigned to in the main window meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showScheme();
}

void FrmContrast::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedColour(event->mimeData()))
        event->acceptProposedAction();
}

void FrmContrast::dropEvent(QDropEvent *event)
{
    const auto dropped = droppedColour(event->mimeData());
    if (!dropped)
        return;
    event->acceptProposedAction();
    // Dropped on the background's row it is the background; anywhere else the text.
    QWidget *target = childAt(event->position().toPoint());
    const Side side = target && (target == row(Side::Background).swatch ||
                                 row(Side::Background).entry->parentWidget()->isAncestorOf(target))
                          ? Side::Background
                          : Side::Text;
    setColour(side, *dropped, ColourSource::Recalled);
}

} // namespace prismal
