// SPDX-License-Identifier: MIT
#include "colourswindow.h"

#include "colourlist.h"
#include "fieldset.h"
#include "historystore.h"
#include "palettepanel.h"
#include "qtcolour.h"
#include "screenreader.h"
#include "session.h"
#include "settings.h"
#include "stylecache.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace prismal {

namespace {

const QString kHistoryKeys =
    QStringLiteral("Colours picked, entered, chosen and copied, newest first. Enter uses a "
                   "colour, Delete removes it.");

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

ColoursWindow::ColoursWindow(Session &session, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(session.history()), m_fields(session.fields())
{
    setObjectName(QStringLiteral("colours"));
    setWindowTitle(QStringLiteral("Colours"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The style's pictures of this window's controls, and its swatches' icons, are keyed by
    // what each new window makes anew: once it has gone they would only fill the cache.
    forms::dropStylePicturesWhenGone(this);

    auto *label = new QLabel(QStringLiteral("&History"), this);
    m_history = new ColourList(this);
    m_history->setObjectName(QStringLiteral("history"));
    m_history->setAccessibleName(QStringLiteral("History"));
    label->setBuddy(m_history);
    m_history->acceptColourDrops(true);
    m_palette = new PalettePanel(session.palettes(), session.fields(), session.scheme(), this);
    m_palette->setPress(session.print());

    m_use = button(QStringLiteral("&Use"), "use", this);
    m_use->setToolTip(QStringLiteral("Make the selected colour the current colour (Enter)"));
    m_pin = button(QStringLiteral("&Pin"), "pin", this);
    m_pin->setToolTip(QStringLiteral("Keep the selected colour however long the history grows"));
    m_delete = button(QStringLiteral("&Delete"), "delete", this);
    m_delete->setToolTip(QStringLiteral("Remove the selected colour from the history (Delete)"));
    m_clear = button(QStringLiteral("C&lear All"), "clearAll", this);
    m_undo = button(QStringLiteral("Und&o Clear"), "undoClear", this);
    m_undo->setToolTip(QStringLiteral("Bring back what Clear All removed"));

    auto *keptLabel = new QLabel(QStringLiteral("Colours &kept:"), this);
    m_kept = new QSpinBox(this);
    m_kept->setObjectName(QStringLiteral("kept"));
    m_kept->setRange(History::kMinCapacity, History::kMaxCapacity);
    // Typing 500 must not pass through 5, which would let all but five colours go.
    m_kept->setKeyboardTracking(false);
    m_kept->setAccessibleName(QStringLiteral("Colours kept"));
    m_kept->setToolTip(QStringLiteral("How many colours the history keeps besides pinned ones"));
    keptLabel->setBuddy(m_kept);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));

    // Two columns of the same build, the history's and the palette's: a list over its buttons,
    // so that the window stays narrow enough for a small screen at twice the scale.
    auto *buttons = new QGridLayout;
    buttons->addWidget(m_use, 0, 0);
    buttons->addWidget(m_pin, 0, 1);
    buttons->addWidget(m_delete, 0, 2);
    buttons->addWidget(m_clear, 1, 0);
    buttons->addWidget(m_undo, 1, 1);
    auto *kept = new QHBoxLayout;
    kept->addWidget(keptLabel);
    kept->addWidget(m_kept);
    kept->addStretch();
    kept->addWidget(m_status);

    auto *history = new QVBoxLayout;
    history->addWidget(label);
    history->addWidget(m_history, 1);
    history->addLayout(buttons);
    history->addLayout(kept);
    auto *columns = new QHBoxLayout(this);
    columns->addLayout(history, 1);
    columns->addWidget(m_palette, 1);

    setTabOrder(m_history, m_use);
    setTabOrder(m_use, m_pin);
    setTabOrder(m_pin, m_delete);
    setTabOrder(m_delete, m_clear);
    setTabOrder(m_clear, m_undo);
    setTabOrder(m_undo, m_kept);
    setTabOrder(m_kept, m_palette->paletteChoice());

    // Roomy at first, within the screen it opens on.
    QSize first = sizeHint().expandedTo(QSize(620, 440));
    if (const QScreen *shown = screen())
        first = first.boundedTo(shown->availableSize());
    resize(first);
    restoreGeometry(Settings::value(Setting::ColoursGeometry).toByteArray());

    refresh();
    m_kept->setValue(m_store.history().capacity());
    if (m_history->count() > 0)
        m_history->setCurrentRow(0);
    m_history->setFocus();
    updateButtons();

    connect(&m_store, &HistoryStore::changed, this, &ColoursWindow::refresh);
    connect(m_history, &ColourList::activatedColour, this, [this] { useSelected(); });
    connect(m_history, &ColourList::deleteRequested, this, &ColoursWindow::deleteSelected);
    connect(m_history, &ColourList::colourDropped, this, [this](PackedColour colour) {
        m_store.record(colour, ColourSource::Pasted);
        forms::announceInWindow(this, QStringLiteral("Added ") + hexName(colour));
    });
    connect(m_palette, &PalettePanel::colourUsed, this, [this](PackedColour colour) {
        m_fields.takeColour(colour, ColourSource::FromPalette);
        forms::announceInWindow(this, QStringLiteral("Current colour ") + hexName(colour));
    });
    connect(m_history, &QListWidget::currentRowChanged, this, &ColoursWindow::updateButtons);
    connect(m_use, &QPushButton::clicked, this, &ColoursWindow::useSelected);
    connect(m_pin, &QPushButton::clicked, this, &ColoursWindow::togglePinSelected);
    connect(m_delete, &QPushButton::clicked, this, &ColoursWindow::deleteSelected);
    connect(m_clear, &QPushButton::clicked, this, &ColoursWindow::clearAll);
    connect(m_undo, &QPushButton::clicked, this, &ColoursWindow::undoClear);
    connect(m_kept, &QSpinBox::valueChanged, this,
            [this](int count) { m_store.setCapacity(count); });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void ColoursWindow::refresh()
{
    const History &history = m_store.history();
    const PackedColour selected =
        m_history->currentItem() ? m_history->colourAt(m_history->currentRow()) : -1;
    {
        const QSignalBlocker blocker(m_history);
        const ColourList::Rebuild rebuild(*m_history);
        m_history->clear();
        for (const HistoryEntry &entry : history.entries())
            m_history->addColour(entry.colour, QString::fromUtf8(sourceCaption(entry.source)),
                                 entry.pinned);
        if (const auto at = history.indexOf(selected))
            m_history->setCurrentRow(static_cast<int>(*at));
        else if (m_history->count() > 0)
            m_history->setCurrentRow(0);
    }
    const auto count = history.entries().size();
    m_status->setText(count == 0   ? QStringLiteral("No colours yet.")
                      : count == 1 ? QStringLiteral("1 colour")
                                   : QStringLiteral("%1 colours").arg(count));
    // An empty list says so as it gets the focus, as the pane shows it.
    const QString empty = QStringLiteral("No colours yet. Colours you pick, enter, choose or copy "
                                         "are kept here.");
    m_history->setEmptyText(count == 0 ? empty : QString());
    m_history->setAccessibleDescription(count == 0 ? empty + QLatin1Char(' ') + kHistoryKeys
                                                   : kHistoryKeys);
    updateButtons();
}

void ColoursWindow::updateButtons()
{
    const HistoryEntry *entry = selectedEntry();
    for (QPushButton *b : {m_use, m_pin, m_delete})
        b->setEnabled(entry != nullptr);
    m_pin->setText(entry && entry->pinned ? QStringLiteral("Un&pin") : QStringLiteral("&Pin"));
    const auto &entries = m_store.history().entries();
    m_clear->setEnabled(std::any_of(entries.begin(), entries.end(),
                                    [](const HistoryEntry &e) { return !e.pinned; }));
    m_undo->setEnabled(!m_cleared.empty());
}

const HistoryEntry *ColoursWindow::selectedEntry()
{
    const int row = m_history->currentRow();
    const auto &entries = m_store.history().entries();
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return nullptr;
    return &entries[static_cast<std::size_t>(row)];
}

void ColoursWindow::useSelected()
{
    if (const HistoryEntry *entry = selectedEntry())
        useColour(entry->colour);
}

void ColoursWindow::useColour(PackedColour colour)
{
    m_fields.takeColour(colour, ColourSource::Recalled);
    forms::announceInWindow(this, QStringLiteral("Current colour ") + hexName(colour));
}

void ColoursWindow::deleteSelected()
{
    const HistoryEntry *entry = selectedEntry();
    if (!entry)
        return;
    const PackedColour colour = entry->colour;
    const int row = m_history->currentRow();
    const bool fromList = m_history->hasFocus();
    // The button disables itself with the last colour gone: the keyboard goes to the list
    // (which says it is empty) before that, rather than wherever the toolkit would send it.
    if (m_delete->hasFocus() && m_history->count() == 1)
        m_history->setFocus(Qt::OtherFocusReason);
    {
        // One change to a screen reader: the colour now in the deleted one's place.
        const ColourList::Rebuild rebuild(*m_history);
        m_store.remove(colour);
        m_history->setCurrentRow(std::min(row, m_history->count() - 1));
    }
    // In the list the colour now selected is said; from the button, what went.
    if (!fromList)
        forms::announceInWindow(this, QStringLiteral("Deleted ") + hexName(colour));
}

void ColoursWindow::togglePinSelected()
{
    const HistoryEntry *entry = selectedEntry();
    if (!entry)
        return;
    const PackedColour colour = entry->colour;
    const bool pin = !entry->pinned;
    m_store.setPinned(colour, pin);
    // The button's new caption alone is not said (the toolkit's name change carries no text).
    forms::announceInWindow(this, (pin ? QStringLiteral("Pinned ") : QStringLiteral("Unpinned ")) +
                                      hexName(colour));
}

void ColoursWindow::clearAll()
{
    const auto &entries = m_store.history().entries();
    std::vector<HistoryEntry> unpinned;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(unpinned),
                 [](const HistoryEntry &e) { return !e.pinned; });
    if (unpinned.empty())
        return;
    const bool pinsLeft = unpinned.size() < entries.size();
    // The button disables itself once only pins are left: the keyboard goes on to its undo
    // first, rather than past it to wherever the toolkit would send it.
    if (m_clear->hasFocus()) {
        m_cleared = unpinned;
        updateButtons();
        m_undo->setFocus(Qt::OtherFocusReason);
    }
    m_cleared = m_store.clear();
    updateButtons();
    const auto count = m_cleared.size();
    forms::announceInWindow(this,
                            (count == 1 ? QStringLiteral("Cleared 1 colour")
                                        : QStringLiteral("Cleared %1 colours").arg(count)) +
                                (pinsLeft ? QStringLiteral(", pinned ones kept") : QString()));
}

void ColoursWindow::undoClear()
{
    if (m_cleared.empty())
        return;
    const auto count = m_cleared.size();
    // As with Clear All: the undo disables itself, and the keyboard goes back to Clear All.
    if (m_undo->hasFocus()) {
        m_clear->setEnabled(true);
        m_clear->setFocus(Qt::OtherFocusReason);
    }
    m_store.restore(std::exchange(m_cleared, {}));
    updateButtons();
    forms::announceInWindow(this, count == 1
                                      ? QStringLiteral("Brought back 1 colour")
                                      : QStringLiteral("Brought back %1 colours").arg(count));
}

ColoursWindow::~ColoursWindow()
{
    // Here rather than on closing: Exit ends the program with this window still open.
    Settings::setValue(Setting::ColoursGeometry, saveGeometry());
}

} // namespace prismal
