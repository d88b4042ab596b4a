// SPDX-License-Identifier: MIT
// The Colours window's export of a palette with the CMYK of the press chosen in Print Colour
// (Ghostscript's profiles, libgs-common): the file carries the inks the press is sent, for the
// profile and intent chosen.
#include "colourswindow.h"
#include "paletteformat.h"
#include "palettepanel.h"
#include "printcoloursession.h"
#include "session.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace prismal {
namespace {

const std::filesystem::path kGhostscript = "/usr/share/color/icc/ghostscript";

// The inks each swatch of an .ase file holds, as fractions.
std::vector<std::array<double, 4>> inksOf(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<std::array<double, 4>> inks;
    const palette::ReadResult read = palette::readPalette(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), "x.ase",
        {[&inks](double c, double m, double y, double k) {
             inks.push_back({c, m, y, k});
             return Rgb{};
         },
         {}});
    EXPECT_TRUE(read.palette) << read.error;
    return inks;
}

TEST(PressCmyk, TheExportCarriesTheChosenPressesInksOrSaysThereIsNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    Session session(HistoryFile(dir.filePath(QStringLiteral("h.json"))),
                    palette::PaletteStore(dir.filePath(QStringLiteral("palettes"))));
    session.print().setFolders({kGhostscript});
    ColoursWindow window(session);
    PalettePanel *panel = window.palettePanel();
    ASSERT_TRUE(panel->newPalette(QStringLiteral("Press")));
    ASSERT_TRUE(panel->addColour(PackColour(0, 0, 0), QStringLiteral("Black")));
    ASSERT_TRUE(panel->addColour(PackColour(114, 200, 5), QStringLiteral("Green")));

    const QString file = dir.filePath(QStringLiteral("press.ase"));
    ASSERT_TRUE(panel->exportFile(file, QStringLiteral("ase"), true))
        << panel->lastError().toStdString();
    // transicc -t1 -b to default_cmyk.icc: 72.3079 67.6936 67.1016 88.6015 and
    // 58.3566 0 100 0.
    auto inks = inksOf(file);
    ASSERT_EQ(inks.size(), 2U);
    EXPECT_NEAR(inks[0][0], 0.723079, 1e-5);
    EXPECT_NEAR(inks[0][3], 0.886015, 1e-5);
    EXPECT_NEAR(inks[1][0], 0.583566, 1e-5);
    EXPECT_NEAR(inks[1][2], 1.0, 1e-5);
    const QLabel *message = window.findChild<QLabel *>(QStringLiteral("paletteMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().endsWith(
        QStringLiteral(", with the CMYK of \u201cArtifex CMYK SWOP Profile\u201d.")))
        << message->text().toStdString();

    // The intent chosen in Print Colour is the one the inks are separated with.
    session.print().setIntent(print::Intent::Perceptual);
    ASSERT_TRUE(panel->exportFile(file, QStringLiteral("ase"), true));
    inks = inksOf(file);
    ASSERT_EQ(inks.size(), 2U);
    EXPECT_GT(std::abs(inks[1][0] - 0.583566), 1e-3) << "the perceptual separation differs";

    // Without any profile an export with CMYK is refused, and says why; one without is RGB.
    const QTemporaryDir none;
    session.print().setFolders({none.path().toStdString()});
    EXPECT_FALSE(panel->exportFile(file, QStringLiteral("ase"), true));
    EXPECT_EQ(panel->lastError(),
              QStringLiteral("No printer profile is chosen: open one in Print Colour."));
    ASSERT_TRUE(panel->exportFile(file, QStringLiteral("ase")));
    EXPECT_TRUE(inksOf(file).empty());
}

} // namespace
} // namespace prismal
