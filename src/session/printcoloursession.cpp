// SPDX-License-Identifier: MIT
#include "printcoloursession.h"

#include "printercmyk.h"
#include "settings.h"

#include <QFile>

namespace prismal {

using namespace print;

PrintColourSession::PrintColourSession(QObject *parent) : QObject(parent) {}

PrintColourSession::~PrintColourSession() = default;

void PrintColourSession::setFolders(std::vector<std::filesystem::path> folders)
{
    m_folders = std::move(folders);
    m_catalogue.reset();
    m_converters.clear();
    m_current = -1;
}

void PrintColourSession::ensureScanned()
{
    if (m_catalogue)
        return;
    m_catalogue =
        ProfileCatalogue::scan(m_folders ? *m_folders : ProfileCatalogue::standardFolders());
    // The default is the first profile that can be used.
    for (std::size_t i = 0; i < m_catalogue->profiles().size() && m_current < 0; ++i)
        if (converterFor(m_catalogue->profiles()[i], nullptr))
            m_current = static_cast<int>(i);
}

const ProfileCatalogue &PrintColourSession::catalogue()
{
    ensureScanned();
    return *m_catalogue;
}

int PrintColourSession::currentIndex()
{
    ensureScanned();
    return m_current;
}

const IccProfile *PrintColourSession::currentProfile()
{
    ensureScanned();
    return m_current < 0 ? nullptr
                         : m_catalogue->profiles()[static_cast<std::size_t>(m_current)].get();
}

PrintConverter *PrintColourSession::converterFor(const std::shared_ptr<const IccProfile> &profile,
                                                 QString *error)
{
    auto found = m_converters.find(profile.get());
    if (found != m_converters.end())
        return found->second.get();
    PrintConverter::Created created = PrintConverter::create(profile);
    if (!created.converter) {
        if (error)
            *error = QString::fromStdString(created.error);
        return nullptr;
    }
    return m_converters.emplace(profile.get(), std::move(created.converter)).first->second.get();
}

QString PrintColourSession::choose(int index)
{
    ensureScanned();
    if (index < 0 || index >= static_cast<int>(m_catalogue->profiles().size()))
        return {};
    QString error;
    if (!converterFor(m_catalogue->profiles()[static_cast<std::size_t>(index)], &error))
        return error;
    if (index != m_current) {
        m_current = index;
        emit changed();
    }
    return {};
}

QString PrintColourSession::openFile(const QString &path)
{
    ensureScanned();
    IccProfile::Opened opened = IccProfile::fromFile(QFile::encodeName(path).toStdString());
    if (!opened.profile)
        return QString::fromStdString(opened.error);
    QString error;
    if (!converterFor(opened.profile, &error))
        return error;
    const int before = static_cast<int>(m_catalogue->profiles().size());
    const int index = static_cast<int>(m_catalogue->add(opened.profile));
    if (index < before) {
        // The file was listed already, as another object: its converter is there too.
        m_converters.erase(opened.profile.get());
    }
    m_current = index;
    emit changed();
    return {};
}

void PrintColourSession::setIntent(Intent intent)
{
    if (intent == m_intent)
        return;
    m_intent = intent;
    emit changed();
}

ProofView PrintColourSession::proofView()
{
    if (!m_view)
        m_view = Settings::value(Setting::PrintSimulatePaper).toBool() ? ProofView::SimulatePaper
                                                                       : ProofView::PaperAsWhite;
    return *m_view;
}

void PrintColourSession::setProofView(ProofView view)
{
    if (view == proofView())
        return;
    m_view = view;
    Settings::setValue(Setting::PrintSimulatePaper, view == ProofView::SimulatePaper);
    emit changed();
}

palette::CmykSeparation PrintColourSession::separation()
{
    const PrintConverter *converter = currentConverter();
    if (!converter)
        return {};
    return palette::separationThrough(*converter, m_intent);
}

PrintConverter *PrintColourSession::currentConverter()
{
    ensureScanned();
    if (m_current < 0)
        return nullptr;
    return converterFor(m_catalogue->profiles()[static_cast<std::size_t>(m_current)], nullptr);
}

std::optional<PrintResult> PrintColourSession::convert(PackedColour colour)
{
    PrintConverter *converter = currentConverter();
    if (!converter)
        return std::nullopt;
    return converter->convert(SplitColour(colour), m_intent, proofView());
}

std::optional<PackedColour> PrintColourSession::printedColour(const Cmyk &cmyk)
{
    PrintConverter *converter = currentConverter();
    if (!converter)
        return std::nullopt;
    return PackColour(converter->printedColour(cmyk, m_intent, proofView()));
}

QString PrintColourSession::label(int index)
{
    ensureScanned();
    const auto &profiles = m_catalogue->profiles();
    if (index < 0 || index >= static_cast<int>(profiles.size()))
        return {};
    const IccProfile &profile = *profiles[static_cast<std::size_t>(index)];
    QString text = QString::fromStdString(profile.description());
    int same = 0;
    for (const auto &other : profiles)
        same += other->description() == profile.description() ? 1 : 0;
    if (same > 1 && !profile.path().empty())
        text +=
            QStringLiteral(" (%1)").arg(QString::fromStdString(profile.path().filename().string()));
    return text;
}

} // namespace prismal
