// SPDX-License-Identifier: MIT
// The print conversions against LittleCMS's own command-line tool, transicc, run as a process
// on the same profiles and intents: the CMYK values to one decimal, the soft proof, the
// printed colour of typed CMYK and the colour difference.
#include "printconverter.h"
#include "printtext.h"
#include "testprofile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace prismal::print;
using prismal::Rgb;
using prismal::print::fixtures::TempDir;
namespace fs = std::filesystem;

namespace {

const fs::path kGhostscript = "/usr/share/color/icc/ghostscript";

using Rows = std::vector<std::vector<double>>;

// transicc with the given options over the rows, one colour a line; its answers, one a line.
Rows transicc(const std::string &options, const Rows &rows)
{
    const TempDir dir;
    const fs::path input = dir.path() / "in.txt";
    {
        std::ofstream out(input);
        out.precision(17);
        for (const auto &row : rows) {
            for (const double v : row)
                out << v << ' ';
            out << '\n';
        }
    }
    const std::string command =
        "transicc -n " + options + " < '" + input.string() + "' 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("transicc did not start");
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    if (pclose(pipe) != 0)
        throw std::runtime_error("transicc failed: " + command);

    Rows answers;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream numbers(line);
        std::vector<double> row;
        for (double v; numbers >> v;)
            row.push_back(v);
        if (!row.empty())
            answers.push_back(row);
    }
    if (answers.size() != rows.size())
        throw std::runtime_error("transicc gave " + std::to_string(answers.size()) +
                                 " answers for " + std::to_string(rows.size()) + " colours");
    return answers;
}

std::string intentOptions(Intent intent)
{
    switch (intent) {
    case Intent::Relative:
        return "-t1 -b";
    case Intent::Perceptual:
        return "-t0";
    case Intent::Saturation:
        return "-t2";
    case Intent::Absolute:
        return "-t3";
    }
    return {};
}

// transicc prints four decimals; a value within their rounding of a one-decimal boundary may
// fall either side of it.
bool sameToOneDecimal(double ours, double theirs)
{
    const double ourTenths = std::round(ours * 10.0);
    const double theirTenths = std::round(theirs * 10.0);
    if (ourTenths == theirTenths)
        return true;
    const double boundary = (std::min(ourTenths, theirTenths) + 0.5) / 10.0;
    return std::abs(ourTenths - theirTenths) == 1.0 && std::abs(theirs - boundary) < 1e-4;
}

struct PressProfile
{
    std::string name;
    fs::path path;
};

class AgainstTransicc : public ::testing::TestWithParam<int>
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new TempDir;
        const fs::path made = s_dir->path() / "made.icc";
        std::ofstream(made, std::ios::binary) << fixtures::makeCmykProfile("Prismal test press");
        s_profiles = {{"default_cmyk", kGhostscript / "default_cmyk.icc"},
                      {"ps_cmyk", kGhostscript / "ps_cmyk.icc"},
                      {"made", made}};
    }
    static void TearDownTestSuite() { delete s_dir; }

    const PressProfile &press() const { return s_profiles[static_cast<std::size_t>(GetParam())]; }

    std::unique_ptr<PrintConverter> converter() const
    {
        IccProfile::Opened opened = IccProfile::fromFile(press().path);
        EXPECT_TRUE(opened.profile) << opened.error;
        PrintConverter::Created created = PrintConverter::create(opened.profile);
        EXPECT_TRUE(created.converter) << created.error;
        return std::move(created.converter);
    }

    inline static TempDir *s_dir = nullptr;
    inline static std::vector<PressProfile> s_profiles;
};

// Primaries, greys, the darkest and lightest, and colours from the README and the designed
// examples.
const std::vector<Rgb> kTable{
    {0, 0, 0},       {255, 255, 255}, {128, 128, 128}, {1, 1, 1},     {254, 254, 254},
    {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {0, 255, 255}, {255, 0, 255},
    {255, 255, 0},   {10, 200, 5},    {114, 200, 5},   {128, 0, 0},   {7, 195, 194},
    {200, 150, 100}, {40, 60, 90},    {250, 240, 230}, {18, 52, 86},  {171, 205, 239},
};

std::vector<Rgb> randomColours(std::size_t count)
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<Rgb> colours;
    for (std::size_t i = 0; i < count; ++i)
        colours.push_back({byte(random), byte(random), byte(random)});
    return colours;
}

Rows rowsOf(const std::vector<Rgb> &colours)
{
    Rows rows;
    for (const Rgb &c : colours)
        rows.push_back({double(c.red), double(c.green), double(c.blue)});
    return rows;
}

} // namespace

TEST_P(AgainstTransicc, CmykToOneDecimalForTheTableAndTenThousandRandomColours)
{
    const auto converter = this->converter();
    ASSERT_TRUE(converter);
    std::vector<Rgb> colours = kTable;
    const std::vector<Rgb> random = randomColours(10000);
    colours.insert(colours.end(), random.begin(), random.end());

    for (const Intent intent : kIntents) {
        const Rows theirs =
            transicc(intentOptions(intent) + " -i'*sRGB' -o'" + press().path.string() + "'",
                     rowsOf(colours));
        int wrong = 0;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const Cmyk ours = converter->convert(colours[i], intent).cmyk;
            const double values[4] = {ours.c, ours.m, ours.y, ours.k};
            for (int ink = 0; ink < 4; ++ink) {
                if (sameToOneDecimal(values[ink], theirs[i][static_cast<std::size_t>(ink)]))
                    continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << press().name << " " << intentName(intent) << " colour "
                                  << colours[i].red << "," << colours[i].green << ","
                                  << colours[i].blue << " ink " << ink << ": "
                                  << percentText(values[ink]) << " against "
                                  << theirs[i][static_cast<std::size_t>(ink)];
            }
        }
        EXPECT_EQ(wrong, 0) << press().name << " " << intentName(intent);
    }
}

// On the profile the tests make, transicc itself prints the perceptual and the saturation
// intents differently: the comparison above can tell the two intents apart.
TEST(MadeProfile, ItsPerceptualAndSaturationIntentsDiffer)
{
    const TempDir dir;
    const fs::path made = dir.path() / "made.icc";
    std::ofstream(made, std::ios::binary) << fixtures::makeCmykProfile("Prismal test press");
    const std::string to = " -i'*sRGB' -o'" + made.string() + "'";
    const Rows perceptual = transicc("-t0" + to, rowsOf(kTable));
    const Rows saturation = transicc("-t2" + to, rowsOf(kTable));
    ASSERT_EQ(perceptual.size(), kTable.size());
    ASSERT_EQ(saturation.size(), kTable.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < kTable.size(); ++i)
        differ += perceptual[i] != saturation[i] ? 1U : 0U;
    EXPECT_GE(differ, kTable.size() / 2);
}

TEST_P(AgainstTransicc, ProofAndColourDifferenceForTheTable)
{
    const auto converter = this->converter();
    ASSERT_TRUE(converter);
    const std::string file = "'" + press().path.string() + "'";
    for (const Intent intent : kIntents) {
        std::vector<PrintResult> results;
        Rows inks;
        for (const Rgb &c : kTable) {
            results.push_back(converter->convert(c, intent));
            const Cmyk &k = results.back().cmyk;
            inks.push_back({k.c, k.m, k.y, k.k});
        }
        // The way back is colorimetric: relative, or absolute for the absolute intent.
        const std::string back = intent == Intent::Absolute ? "-t3" : "-t1";
        const Rows proofs = transicc(back + " -i" + file + " -o'*sRGB'", inks);
        const Rows printedLab = transicc(back + " -i" + file + " -o'*Lab'", inks);
        const Rows wantedLab = transicc("-t1 -i'*sRGB' -o'*Lab'", rowsOf(kTable));
        for (std::size_t i = 0; i < kTable.size(); ++i) {
            const auto &proof = proofs[i];
            const Rgb expected{int(std::lround(std::clamp(proof[0], 0.0, 255.0))),
                               int(std::lround(std::clamp(proof[1], 0.0, 255.0))),
                               int(std::lround(std::clamp(proof[2], 0.0, 255.0)))};
            const Rgb &ours = results[i].proof;
            EXPECT_LE(std::abs(ours.red - expected.red) + std::abs(ours.green - expected.green) +
                          std::abs(ours.blue - expected.blue),
                      1)
                << press().name << " " << intentName(intent) << " row " << i;
            const cmsCIELab wanted{wantedLab[i][0], wantedLab[i][1], wantedLab[i][2]};
            const cmsCIELab printed{printedLab[i][0], printedLab[i][1], printedLab[i][2]};
            const double deltaE = cmsCIE2000DeltaE(&wanted, &printed, 1, 1, 1);
            EXPECT_NEAR(results[i].deltaE, deltaE, 0.05)
                << press().name << " " << intentName(intent) << " row " << i;
        }
    }
}

// The gamut verdict is LittleCMS's gamut check for the profile and intent, as transicc's soft
// proof marks it (-g: an out-of-gamut colour comes out as a negative lightness): the greys
// that black-point compensation moves stay in gamut, the screen's black does not.
TEST_P(AgainstTransicc, GamutVerdictIsLittleCmssGamutCheck)
{
    const auto converter = this->converter();
    ASSERT_TRUE(converter);
    std::vector<Rgb> colours = kTable;
    for (const int grey : {16, 32, 64, 96, 128, 160, 192, 224})
        colours.push_back({grey, grey, grey});
    colours.push_back({51, 102, 153});
    const std::vector<Rgb> random = randomColours(2000);
    colours.insert(colours.end(), random.begin(), random.end());
    const std::string file = "'" + press().path.string() + "'";
    for (const Intent intent : kIntents) {
        const std::string proofIntent = intent == Intent::Absolute ? " -m3" : " -m1";
        const Rows marked =
            transicc(intentOptions(intent) + " -i'*sRGB' -o'*Lab' -g -p" + file + proofIntent,
                     rowsOf(colours));
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const bool theirs = marked[i][0] < 0.0;
            if (converter->convert(colours[i], intent).outOfGamut != theirs && ++wrong <= 5)
                ADD_FAILURE() << press().name << " " << intentName(intent) << " colour "
                              << colours[i].red << "," << colours[i].green << "," << colours[i].blue
                              << ": LittleCMS says " << (theirs ? "out of" : "in") << " gamut";
        }
        EXPECT_EQ(wrong, 0U) << press().name << " " << intentName(intent);
    }
}

// "Simulate paper and black ink" is LittleCMS's soft proof with the paper's white simulated
// (cmsFLAGS_SOFTPROOFING, absolute colorimetric as the proofing intent; transicc -p PROFILE -m3),
// whatever the intent the colour is sent with; without it, the proof is the relative one
// (-m1). The inks, the verdict and the difference of the print stay as they are.
TEST_P(AgainstTransicc, SimulatedPaperAndBlackInkIsLittleCmssSoftProofWithPaperWhite)
{
    const auto converter = this->converter();
    ASSERT_TRUE(converter);
    std::vector<Rgb> colours = kTable;
    for (const int grey : {32, 64, 96, 160, 192, 224})
        colours.push_back({grey, grey, grey});
    const std::string file = "'" + press().path.string() + "'";
    for (const Intent intent : kIntents) {
        for (const ProofView view : {ProofView::PaperAsWhite, ProofView::SimulatePaper}) {
            const bool paper = view == ProofView::SimulatePaper || intent == Intent::Absolute;
            const Rows proofs = transicc(intentOptions(intent) + " -i'*sRGB' -o'*sRGB' -p" + file +
                                             (paper ? " -m3" : " -m1"),
                                         rowsOf(colours));
            for (std::size_t i = 0; i < colours.size(); ++i) {
                const PrintResult ours = converter->convert(colours[i], intent, view);
                const PrintResult plain = converter->convert(colours[i], intent);
                int off = 0;
                const int channels[3] = {ours.proof.red, ours.proof.green, ours.proof.blue};
                for (std::size_t c = 0; c < 3; ++c)
                    off += std::abs(channels[c] -
                                    int(std::lround(std::clamp(proofs[i][c], 0.0, 255.0))));
                EXPECT_LE(off, 1) << press().name << " " << intentName(intent)
                                  << (paper ? " paper" : " white") << " colour " << colours[i].red
                                  << "," << colours[i].green << "," << colours[i].blue;
                EXPECT_EQ(ours.cmyk.c, plain.cmyk.c);
                EXPECT_EQ(ours.cmyk.k, plain.cmyk.k);
                EXPECT_EQ(ours.outOfGamut, plain.outOfGamut);
                EXPECT_EQ(ours.deltaE, plain.deltaE);
            }
        }
    }
    // Ghostscript's SWOP press and the made one print on a paper darker than the screen's white
    // (their PS profile's paper is the white of the PCS), so there the two views differ.
    const Rgb paper =
        converter->convert({255, 255, 255}, Intent::Relative, ProofView::SimulatePaper).proof;
    if (press().name != "ps_cmyk") {
        EXPECT_LT(paper.red + paper.green + paper.blue, 3 * 250) << press().name;
    }
}

// Only what lies below the press's darkest ink is "darker than the press can print": the
// screen's black on the SWOP press under every intent (its darkest is L* 17 or so; the PS
// profile's black is L* 3, and LittleCMS finds the screen's black printable there), never a
// colour the press has ink for, nor one outside the gamut for its hue (saturated blue and
// green), nor a grey well above the press's black (L* 27).
TEST_P(AgainstTransicc, OnlyWhatLiesBelowThePressesBlackIsDarkerThanItCanPrint)
{
    const auto converter = this->converter();
    ASSERT_TRUE(converter);
    for (const Intent intent : kIntents) {
        const PrintResult black = converter->convert({0, 0, 0}, intent);
        EXPECT_TRUE(!black.darkerThanPress || black.outOfGamut);
        if (press().name == "default_cmyk") {
            EXPECT_TRUE(black.outOfGamut && black.darkerThanPress) << intentName(intent);
        }
        for (const Rgb colour : {Rgb{64, 64, 64}, Rgb{128, 128, 128}, Rgb{255, 255, 255},
                                 Rgb{0, 0, 255}, Rgb{0, 255, 0}, Rgb{255, 0, 0}})
            EXPECT_FALSE(converter->convert(colour, intent).darkerThanPress)
                << press().name << " " << intentName(intent) << " colour " << colour.red << ","
                << colour.green << "," << colour.blue;
    }
}

TEST_P(AgainstTransicc, TypedCmykPrintsAsTransiccSays)
{
    const auto converter = this->converter();
    ASSERT_TRUE(converter);
    const Rows inks{{0, 0, 0, 0},    {100, 100, 100, 100}, {72.1, 0, 98.3, 0}, {0, 0, 0, 100},
                    {50, 10, 20, 5}, {0, 100, 100, 0},     {100, 0, 0, 0},     {12.5, 33.3, 0, 7}};
    struct Way
    {
        Intent intent;
        ProofView view;
        const char *back;
    };
    for (const Way way : {Way{Intent::Relative, ProofView::PaperAsWhite, "-t1"},
                          Way{Intent::Absolute, ProofView::PaperAsWhite, "-t3"},
                          Way{Intent::Perceptual, ProofView::SimulatePaper, "-t3"}}) {
        const Rows theirs =
            transicc(std::string(way.back) + " -i'" + press().path.string() + "' -o'*sRGB'", inks);
        for (std::size_t i = 0; i < inks.size(); ++i) {
            const Rgb ours = converter->printedColour(
                {inks[i][0], inks[i][1], inks[i][2], inks[i][3]}, way.intent, way.view);
            EXPECT_NEAR(ours.red, std::clamp(theirs[i][0], 0.0, 255.0), 0.5 + 1e-3) << i;
            EXPECT_NEAR(ours.green, std::clamp(theirs[i][1], 0.0, 255.0), 0.5 + 1e-3) << i;
            EXPECT_NEAR(ours.blue, std::clamp(theirs[i][2], 0.0, 255.0), 0.5 + 1e-3) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, AgainstTransicc, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int> &param) {
                             return std::string(param.param == 0   ? "default_cmyk"
                                                : param.param == 1 ? "ps_cmyk"
                                                                   : "made");
                         });
