// SPDX-License-Identifier: MIT
// Opening profiles: what is not a usable CMYK printer profile gets a sentence and never a
// crash; the folders a desktop keeps its profiles in; finding a profile by name.
#include "iccprofile.h"
#include "printconverter.h"
#include "profilecatalogue.h"
#include "testprofile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace prismal::print;
using prismal::print::fixtures::TempDir;
namespace fs = std::filesystem;

namespace {

const fs::path kGhostscript = "/usr/share/color/icc/ghostscript";

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void put32(std::string &bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// The tag table follows the 128-byte header: a count, then signature, offset, size for each.
constexpr std::size_t kTagCount = 128;
std::size_t tagEntry(std::size_t index)
{
    return kTagCount + 4 + 12 * index;
}

// Opens the bytes and builds the converter, as every user of a profile does; the sentence of
// whichever step refused them, or nothing.
std::string refusal(const std::string &bytes)
{
    const IccProfile::Opened opened = IccProfile::fromMemory(bytes, "press.icc");
    if (!opened.profile)
        return opened.error;
    const PrintConverter::Created created = PrintConverter::create(opened.profile);
    if (!created.converter)
        return created.error;
    // Whatever a profile holds, converting with it must not go wrong.
    for (const Intent intent : kIntents)
        static_cast<void>(created.converter->convert({10, 200, 5}, intent));
    return {};
}

struct Hostile
{
    const char *name;
    std::function<std::string()> bytes;
    const char *sentence; // a part of what the user is told
};

} // namespace

TEST(HostileProfiles, GetASentenceAndNoCrash)
{
    const std::string good = readFile(kGhostscript / "default_cmyk.icc");
    ASSERT_GT(good.size(), 1000u) << "libgs-common's profiles are missing";
    const auto patched = [&](const std::function<void(std::string &)> &change) {
        return [good, change] {
            std::string bytes = good;
            change(bytes);
            return bytes;
        };
    };
    const Hostile cases[] = {
        {"empty", [] { return std::string(); }, "is not an ICC colour profile"},
        {"text", [] { return std::string(400, 'x'); }, "is not an ICC colour profile"},
        {"header only", [&] { return good.substr(0, 128); }, "is not an ICC colour profile"},
        {"truncated in its tags", [&] { return good.substr(0, good.size() / 3); },
         "is damaged: it ends after 62494 of its 187484 bytes"},
        {"tag count beyond the file",
         patched([](std::string &b) { put32(b, kTagCount, 0xFFFFFF); }),
         "damaged: its table of contents"},
        {"every tag offset beyond the file", patched([](std::string &b) {
             for (std::size_t i = 0; i < 10; ++i)
                 put32(b, tagEntry(i) + 4, 0x7FFFFFF0);
         }),
         "is damaged: a colour table lies outside the file"},
        {"tag sizes lying", patched([](std::string &b) {
             for (std::size_t i = 0; i < 10; ++i)
                 put32(b, tagEntry(i) + 8, 0xFFFFFFF0);
         }),
         "is damaged: a colour table lies outside the file"},
        {"tables overwritten with noise", patched([](std::string &b) {
             std::uint32_t x = 12345;
             for (std::size_t i = 1024; i < b.size(); ++i) {
                 x = x * 1103515245 + 12345;
                 b[i] = static_cast<char>(x >> 24);
             }
         }),
         ""},
        {"50 MiB", [&] { return good + std::string((std::size_t{50} << 20) - good.size(), '\0'); },
         "is larger than 32 MiB"},
        {"display class", [] { return readFile(kGhostscript / "srgb.icc"); },
         "is a display profile, not a printer profile"},
        {"printer class for RGB", patched([](std::string &b) { b.replace(16, 4, "RGB "); }),
         "is a printer profile, but not for CMYK"},
        {"device link", patched([](std::string &b) { b.replace(12, 4, "link"); }),
         "is a device link"},
        {"Lab colour space profile", [] { return readFile(kGhostscript / "lab.icc"); },
         "colour space profile"},
        {"no table into CMYK", [] { return fixtures::makeCmykProfile("One way", false); },
         "lacks the tables"},
    };
    for (const Hostile &hostile : cases) {
        const std::string sentence = refusal(hostile.bytes());
        if (std::string_view(hostile.sentence).empty()) {
            // Noise may still read as tables; what matters is a clean answer either way.
            EXPECT_TRUE(sentence.empty() || sentence.ends_with(".")) << hostile.name;
            continue;
        }
        EXPECT_NE(sentence.find(hostile.sentence), std::string::npos)
            << hostile.name << ": " << sentence;
        // Named by the file's own label, whatever else the profile calls itself.
        EXPECT_TRUE(sentence.starts_with("\u201cpress.icc\u201d "))
            << hostile.name << ": " << sentence;
    }
}

// A tag other than the colour tables that lies outside the file is left out, as LittleCMS
// leaves it out: profiles like that are in use, and print as well without their description.
TEST(HostileProfiles, ATagBesideTheTablesLyingIsDoneWithout)
{
    std::string bytes = readFile(kGhostscript / "default_cmyk.icc");
    ASSERT_GT(bytes.size(), 1000u);
    bool patched = false;
    for (std::size_t i = 0; i < 20 && !patched; ++i) {
        if (bytes.compare(tagEntry(i), 4, "desc") == 0) {
            put32(bytes, tagEntry(i) + 8, 0xFFFFFF00);
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
    EXPECT_EQ(refusal(bytes), "");
    EXPECT_EQ(IccProfile::fromMemory(bytes, "press.icc").profile->description(), "press.icc");
}

TEST(HostileProfiles, FilesThatAreNotProfileFiles)
{
    const TempDir dir;
    const fs::path big = dir.path() / "big.icc";
    {
        std::ofstream out(big, std::ios::binary);
        out.seekp((std::streamoff{50} << 20) - 1);
        out.put('\0');
    }
    EXPECT_NE(IccProfile::fromFile(big).error.find("\u201cbig.icc\u201d is larger than 32 MiB"),
              std::string::npos);
    EXPECT_NE(IccProfile::fromFile(dir.path() / "none.icc").error.find("There is no file"),
              std::string::npos);
    EXPECT_NE(IccProfile::fromFile(dir.path()).error.find("is not a file"), std::string::npos);
    EXPECT_NE(IccProfile::fromFile("/dev/zero").error.find("is not a file"), std::string::npos);
}

TEST(ProfileCatalogue, FindsPrinterProfilesInOrderAndOnlyThose)
{
    const TempDir dir;
    const fs::path system = dir.path() / "system";
    const fs::path user = dir.path() / "user";
    writeFile(system / "b" / "second.ICM", fixtures::makeCmykProfile("Second press"));
    writeFile(system / "a" / "deep" / "first.icc", fixtures::makeCmykProfile("First press"));
    writeFile(system / "screen.icc", readFile(kGhostscript / "srgb.icc"));
    writeFile(system / "notes.txt", fixtures::makeCmykProfile("Not a profile's name"));
    writeFile(system / "broken.icc", "garbage");
    writeFile(user / "mine.icc", fixtures::makeCmykProfile("  My\tpress\n"));
    // The same file reached twice is listed once; a linked folder is followed, a loop ends.
    fs::create_symlink(system / "b" / "second.ICM", user / "again.icc");
    fs::create_directories(dir.path() / "collection");
    writeFile(dir.path() / "collection" / "linked.icc", fixtures::makeCmykProfile("Linked press"));
    fs::create_directory_symlink(dir.path() / "collection", user / "collection");
    fs::create_directory_symlink(user, user / "loop");

    const ProfileCatalogue catalogue =
        ProfileCatalogue::scan({system, dir.path() / "missing", user});
    std::vector<std::string> names;
    for (const auto &profile : catalogue.profiles())
        names.push_back(profile->description());
    EXPECT_EQ(names, (std::vector<std::string>{"First press", "Second press", "Linked press",
                                               "My press"}));
    EXPECT_EQ(catalogue.defaultProfile()->description(), "First press");

    EXPECT_EQ(catalogue.open("second press").profile->description(), "Second press");
    EXPECT_EQ(catalogue.open("FIRST").profile->description(), "First press");
    EXPECT_EQ(catalogue.open("mine.icc").profile->description(), "My press");
    EXPECT_EQ(catalogue.open((user / "mine.icc").string()).profile->description(), "My press");
    EXPECT_EQ(catalogue.open("Third press").error,
              "No CMYK printer profile named \u201cThird press\u201d was found.");
    EXPECT_NE(catalogue.open((system / "screen.icc").string()).error.find("display profile"),
              std::string::npos);

    EXPECT_TRUE(ProfileCatalogue::scan({dir.path() / "missing"}).profiles().empty());
    EXPECT_EQ(ProfileCatalogue::scan({}).defaultProfile(), nullptr);
}

TEST(ProfileCatalogue, AddsAnOpenedFileOnce)
{
    const TempDir dir;
    writeFile(dir.path() / "p.icc", fixtures::makeCmykProfile("Opened press"));
    ProfileCatalogue catalogue;
    const auto first = IccProfile::fromFile(dir.path() / "p.icc").profile;
    const auto again = IccProfile::fromFile(dir.path() / "." / "p.icc").profile;
    EXPECT_EQ(catalogue.add(first), 0u);
    EXPECT_EQ(catalogue.add(again), 0u);
    EXPECT_EQ(catalogue.profiles().size(), 1u);
}

TEST(ProfileCatalogue, StandardFoldersFollowTheEnvironment)
{
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char *dataHome = std::getenv("XDG_DATA_HOME");
    const std::string savedDataHome = dataHome ? dataHome : "";

    setenv("HOME", "/home/u", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(ProfileCatalogue::standardFolders(),
              (std::vector<fs::path>{"/usr/share/color/icc", "/usr/local/share/color/icc",
                                     "/data/icc", "/home/u/.color/icc"}));
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(ProfileCatalogue::standardFolders()[2], fs::path("/home/u/.local/share/icc"));

    setenv("HOME", home.c_str(), 1);
    if (dataHome)
        setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(ProfileCatalogue, GhostscriptsDefaultComesFirstOnThisDesktop)
{
    const ProfileCatalogue catalogue = ProfileCatalogue::scan({"/usr/share/color/icc"});
    ASSERT_TRUE(catalogue.defaultProfile());
    EXPECT_EQ(catalogue.defaultProfile()->path(), kGhostscript / "default_cmyk.icc");
}

// A folder of any size is listed whole, and a folder reached again through a link that loops
// is not walked again: every profile once, by its shortest path.
TEST(ProfileCatalogue, ListsCrowdedFoldersWholeAndLoopsOnceByTheShortestPath)
{
    const TempDir dir;
    const fs::path crowded = dir.path() / "crowded";
    fs::create_directories(crowded / "others");
    for (int i = 0; i < 30000; ++i)
        std::ofstream(crowded / "others" / ("other-" + std::to_string(i) + ".txt")) << "x";
    const std::string press = fixtures::makeCmykProfile("Press");
    for (int i = 0; i < 20; ++i)
        writeFile(crowded / "presses" / ("press-" + std::to_string(i) + ".icc"), press);
    fs::create_directory_symlink(crowded, crowded / "presses" / "loop");
    // A FIFO named as a profile is passed over in the folder and refused when named.
    ASSERT_EQ(mkfifo((crowded / "piped.icc").c_str(), 0600), 0);

    const ProfileCatalogue catalogue = ProfileCatalogue::scan({crowded});
    ASSERT_EQ(catalogue.profiles().size(), 20U);
    for (const auto &profile : catalogue.profiles())
        EXPECT_EQ(profile->path().parent_path(), crowded / "presses") << profile->path();
    EXPECT_NE(IccProfile::fromFile(crowded / "piped.icc").error.find("is not a file"),
              std::string::npos);
}

// The ink limit is the profile's where it says one, in its characterisation data (the keyword
// profiling tools write) or in its description; else the usual 300 %. Numbers that are not a
// total of ink (a version, "100% K", a part of a word) are none.
TEST(InkLimit, FromTheProfileWhereItSaysElseTheUsualOne)
{
    struct Case
    {
        const char *description;
        const char *characterisation;
        double limit; // 0: the profile states none
    };
    const Case cases[] = {
        {"ISO Coated v2 300% (ECI)", "", 300.0},
        {"Newsprint 240 %", "", 240.0},
        {"Press TAC 320", "", 320.0},
        {"Press (TAC: 280.5)", "", 280.5},
        {"SWOP Coated v2", "", 0.0},
        {"Gray to 100% K", "", 0.0},
        {"Press v2300%", "", 0.0},
        {"Press 500%", "", 0.0},
        {"Press TACK 320", "", 0.0},
        {"Press", "CTI3\nDESCRIPTOR \"Argyll\"\nTOTAL_INK_LIMIT \"285.0\"\nNUMBER_OF_FIELDS 8\n",
         285.0},
        // The measured data wins over the description.
        {"Press 300%", "CGATS.17\r\nTOTAL_INK_LIMIT 260\r\n", 260.0},
        {"Press", "TOTAL_INK_LIMIT \"lots\"\n", 0.0},
        {"Press", "TOTAL_INK_LIMITS 250\nTOTAL_INK_LIMIT\n", 0.0},
        {"Press", "TOTAL_INK_LIMIT 9999\n", 0.0},
    };
    for (const Case &c : cases) {
        const std::string bytes =
            fixtures::makeCmykProfile(c.description, true, c.characterisation);
        const IccProfile::Opened opened = IccProfile::fromMemory(bytes, "press.icc");
        ASSERT_TRUE(opened.profile) << opened.error;
        EXPECT_EQ(opened.profile->statesInkLimit(), c.limit > 0.0) << c.description;
        EXPECT_EQ(opened.profile->inkLimit(), c.limit > 0.0 ? c.limit : kDefaultInkLimit)
            << c.description << " / " << c.characterisation;
    }
}

// Debian's printer profiles (Ghostscript's, libgs-common) state no limit: the usual one holds,
// which is what their separations keep to (LittleCMS's estimate, cmsDetectTAC, is 299.4 % and
// 299.3 %).
TEST(InkLimit, GhostscriptsProfilesStateNone)
{
    for (const char *name : {"default_cmyk.icc", "ps_cmyk.icc"}) {
        const IccProfile::Opened opened = IccProfile::fromFile(kGhostscript / name);
        ASSERT_TRUE(opened.profile) << opened.error;
        EXPECT_FALSE(opened.profile->statesInkLimit()) << name;
        EXPECT_EQ(opened.profile->inkLimit(), 300.0) << name;
    }
}
