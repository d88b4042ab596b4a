// SPDX-License-Identifier: MIT
#pragma once

#include "packedcolour.h"
#include "palette.h"
#include "printconverter.h"
#include "profilecatalogue.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace prismal {

// The press the session prints for: the profiles found (looked for at the first use, not at
// start-up), the one chosen and the intent, and a converter for each profile used, kept for the
// rest of the run so that its transforms are built once.
class PrintColourSession : public QObject
{
    Q_OBJECT
public:
    explicit PrintColourSession(QObject *parent = nullptr);
    ~PrintColourSession() override;

    // The folders looked through at the first use; tests give their own.
    void setFolders(std::vector<std::filesystem::path> folders);

    const print::ProfileCatalogue &catalogue();
    // -1 while there is no profile.
    int currentIndex();
    const print::IccProfile *currentProfile();
    // Chooses a listed profile; a sentence when it cannot be used (the choice stays as it was).
    QString choose(int index);
    // Opens a file, adds it to the list and chooses it; a sentence when it is refused.
    QString openFile(const QString &path);

    print::Intent intent() const { return m_intent; }
    void setIntent(print::Intent intent);

    // How "As printed" is shown: the paper as white, or the press's paper white and black ink
    // simulated. Kept between runs.
    print::ProofView proofView();
    void setProofView(print::ProofView view);

    // The CMYK of each colour for the press chosen, with the intent chosen, as a palette file
    // carries it; empty without a usable profile. It holds while the profiles found stay
    // (until setFolders()): an export uses it at once.
    palette::CmykSeparation separation();

    // The colour for the press chosen; nothing without a usable profile.
    std::optional<print::PrintResult> convert(PackedColour colour);
    // CMYK values as they print with the profile chosen.
    std::optional<PackedColour> printedColour(const print::Cmyk &cmyk);

    // What the list shows for a profile: its description, and its file's name when another
    // profile has the same description.
    QString label(int index);

signals:
    // The profile, the intent or the proof's view changed, or the list did.
    void changed();

private:
    void ensureScanned();
    print::PrintConverter *currentConverter();
    print::PrintConverter *converterFor(const std::shared_ptr<const print::IccProfile> &profile,
                                        QString *error);

    std::optional<std::vector<std::filesystem::path>> m_folders;
    std::optional<print::ProfileCatalogue> m_catalogue;
    std::map<const print::IccProfile *, std::unique_ptr<print::PrintConverter>> m_converters;
    int m_current = -1;
    print::Intent m_intent = print::Intent::Relative;
    // Read from the settings at the first use, not at start-up.
    std::optional<print::ProofView> m_view;
};

} // namespace prismal
