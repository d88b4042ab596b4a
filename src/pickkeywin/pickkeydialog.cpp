// SPDX-License-Identifier: MIT
#include "pickkeydialog.h"

#include "pickkeycontrol.h"
#include "screenreader.h"
#include "settings.h"
#include "x11keygrab.h"

#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace prismal {

namespace {

QString text(const pickkey::KeyChord &chord)
{
    return QString::fromStdString(pickkey::keyChordText(chord));
}

// The chord as the toolkit writes keys: Super is its "Meta", and a few keys have short names.
QKeySequence sequenceOf(const pickkey::KeyChord &chord)
{
    QString portable = text(chord);
    portable.replace(QStringLiteral("Super"), QStringLiteral("Meta"));
    portable.replace(QStringLiteral("PageUp"), QStringLiteral("PgUp"));
    portable.replace(QStringLiteral("PageDown"), QStringLiteral("PgDown"));
    portable.replace(QStringLiteral("Insert"), QStringLiteral("Ins"));
    portable.replace(QStringLiteral("Delete"), QStringLiteral("Del"));
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

// Qt writes Super as "Meta", which the key's text also reads.
std::optional<pickkey::KeyChord> chordOf(const QKeySequence &sequence)
{
    if (sequence.isEmpty())
        return std::nullopt;
    return pickkey::parseKeyChord(
        QKeySequence(sequence[0]).toString(QKeySequence::PortableText).toStdString());
}

} // namespace

pickkey::KeyChord storedPickKey()
{
    const auto chord =
        pickkey::parseKeyChord(Settings::value(Setting::PickKey).toString().toStdString());
    return chord ? *chord : pickkey::defaultKeyChord();
}

PickKeyDialog::PickKeyDialog(QWidget *parent) : QDialog(parent), m_current(storedPickKey())
{
    setWindowTitle(QStringLiteral("Pick Key"));
    auto *layout = new QVBoxLayout(this);
    // The status changes length as keys are tried: the dialog grows with it, never cuts it.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto *prompt = new QLabel(QStringLiteral("Press the key that picks a colour anywhere on the "
                                             "screen: a letter, a digit or Space with Ctrl, Alt "
                                             "or Super, or a key such as F12 or Print."),
                              this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    m_edit = new QKeySequenceEdit(sequenceOf(m_current), this);
    m_edit->setAccessibleName(QStringLiteral("Pick key"));
    prompt->setBuddy(m_edit);
    layout->addWidget(m_edit);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_status->setAccessibleName(QStringLiteral("Pick key status"));
    layout->addWidget(m_status);

    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    m_chosen = m_current;
    check();

    connect(m_edit, &QKeySequenceEdit::keySequenceChanged, this, &PickKeyDialog::check);
    connect(buttons, &QDialogButtonBox::accepted, this, &PickKeyDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PickKeyDialog::reject);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { m_edit->setKeySequence(sequenceOf(pickkey::defaultKeyChord())); });
}

void PickKeyDialog::check()
{
    // One key, not a sequence of them: the last one pressed counts.
    const QKeySequence pressed = m_edit->keySequence();
    if (pressed.count() > 1) {
        m_edit->setKeySequence(QKeySequence(pressed[static_cast<uint>(pressed.count() - 1)]));
        return; // checked again as the edit tells of the change
    }
    m_chosen = chordOf(pressed);
    if (pressed.isEmpty()) {
        m_status->setText(QStringLiteral("Press the new pick key."));
    } else if (!m_chosen) {
        m_status->setText(QStringLiteral("%1 is no pick key: it would type in every program.")
                              .arg(pressed.toString(QKeySequence::NativeText)));
    } else if (*m_chosen == m_current) {
        m_status->setText(QStringLiteral("%1 is the pick key.").arg(text(*m_chosen)));
    } else {
        // Held for a moment on a connection of its own, to see whether another program has it.
        const std::unique_ptr<platform::X11KeyGrab> trial = platform::X11KeyGrab::open({});
        const auto outcome =
            trial ? trial->grab(*m_chosen) : platform::X11KeyGrab::Outcome::Grabbed;
        if (outcome == platform::X11KeyGrab::Outcome::Taken) {
            m_status->setText(QStringLiteral("%1 is already taken by another program; choose "
                                             "another.")
                                  .arg(text(*m_chosen)));
            m_chosen.reset();
        } else if (outcome == platform::X11KeyGrab::Outcome::NotOnKeyboard) {
            m_status->setText(QStringLiteral("The keyboard has no key for %1; choose another.")
                                  .arg(text(*m_chosen)));
            m_chosen.reset();
        } else {
            m_status->setText(QStringLiteral("%1 will pick a colour.").arg(text(*m_chosen)));
        }
    }
    m_ok->setEnabled(m_chosen.has_value());
    // Said by the key field, which has the focus while keys are tried.
    forms::announce(m_edit, m_status->text());
}

void PickKeyDialog::accept()
{
    if (!m_chosen)
        return;
    if (*m_chosen != m_current) {
        Settings::setValue(Setting::PickKey, text(*m_chosen));
        pickkey::reloadListener();
    }
    QDialog::accept();
}

} // namespace prismal
