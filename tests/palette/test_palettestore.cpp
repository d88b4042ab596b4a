// SPDX-License-Identifier: MIT
// The palettes on disk, in a folder of the test's own.
#include "gimppalette.h"
#include "palettestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace prismal::palette;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const Palette kWarm{"Warm", 2, "", {{255, 128, 0, "Orange", false}, {200, 0, 0, "Red", false}}};

} // namespace

TEST(PaletteStore, FolderFollowsXdgDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(PaletteStore::defaultFolder(), QStringLiteral("/data/home/prismal/palettes"));
    // A relative or empty value does not count, as the base directory rules say.
    for (const char *ignored : {"relative/dir", ""}) {
        qputenv("XDG_DATA_HOME", ignored);
        EXPECT_EQ(PaletteStore::defaultFolder(),
                  QDir::homePath() + QStringLiteral("/.local/share/prismal/palettes"));
    }
    qputenv("XDG_DATA_HOME", saved);
}

TEST(PaletteStore, AddsListsAndFindsAsGimpPalettes)
{
    QTemporaryDir dir;
    PaletteStore store(dir.filePath(QStringLiteral("a/b"))); // made on the first write
    EXPECT_TRUE(store.list().empty());
    const PaletteStore::Saved saved = store.add(kWarm);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(saved.name, QStringLiteral("Warm"));
    EXPECT_EQ(saved.path, dir.filePath(QStringLiteral("a/b/Warm.gpl")));
    EXPECT_EQ(contents(saved.path), QByteArray("GIMP Palette\nName: Warm\nColumns: 2\n#\n"
                                               "255 128   0\tOrange\n200   0   0\tRed\n"));
    const auto all = store.list();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].palette, kWarm);
    EXPECT_EQ(store.find(QStringLiteral("Warm")).palette, kWarm);
    EXPECT_FALSE(store.find(QStringLiteral("Cold")).palette.has_value());
    EXPECT_EQ(store.find(QStringLiteral("Cold")).error,
              QStringLiteral("there is no palette named 'Cold'"));
}

TEST(PaletteStore, AClashGetsANumberedNameAndReplacesNothing)
{
    QTemporaryDir dir;
    PaletteStore store(dir.path());
    ASSERT_TRUE(store.add(kWarm).ok);
    Palette other = kWarm;
    other.entries.pop_back();
    const PaletteStore::Saved second = store.add(other);
    EXPECT_EQ(second.name, QStringLiteral("Warm (2)"));
    EXPECT_EQ(store.add(other).name, QStringLiteral("Warm (3)"));
    EXPECT_EQ(store.find(QStringLiteral("Warm")).palette, kWarm);
    EXPECT_EQ(store.find(QStringLiteral("Warm (2)")).palette->entries.size(), 1u);
    // Two names that make the same file name: the second is numbered too.
    ASSERT_EQ(store.add(Palette{"a/b", {}, "", {}}).path, dir.filePath(QStringLiteral("a_b.gpl")));
    const PaletteStore::Saved sameFile = store.add(Palette{"a_b", {}, "", {}});
    EXPECT_EQ(sameFile.name, QStringLiteral("a_b (2)"));
    EXPECT_EQ(store.list().size(), 5u);
    // A name too long for a file name: cut, and numbered after the cut.
    const Palette longName{std::string(300, 'x'), {}, "", {}};
    const PaletteStore::Saved first = store.add(longName);
    const PaletteStore::Saved again = store.add(longName);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(again.name, QString(300, u'x') + QStringLiteral(" (2)"));
    EXPECT_EQ(QFileInfo(first.path).fileName(), QString(200, u'x') + QStringLiteral(".gpl"));
    EXPECT_EQ(QFileInfo(again.path).fileName(), QString(196, u'x') + QStringLiteral(" (2).gpl"));
}

TEST(PaletteStore, FileNamesAreSafe)
{
    for (const auto &[name, file] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("Sommer Blüten"), QStringLiteral("Sommer Blüten")},
             {QStringLiteral("../../etc/passwd"), QStringLiteral("_._etc_passwd")},
             {QStringLiteral(".."), QStringLiteral("palette")},
             {QStringLiteral(" . "), QStringLiteral("palette")},
             {QStringLiteral(".hidden"), QStringLiteral("hidden")},
             {QStringLiteral("a..b\\c"), QStringLiteral("a.b_c")},
             {QStringLiteral("tab\there\nnew\u0085line"), QStringLiteral("tab_here_new_line")},
         })
        EXPECT_EQ(PaletteStore::fileNameFor(name), file) << name.toStdString();
    const QString longName = QString(150, QChar(0x00e9)) + QStringLiteral("\U0001F3A8");
    const QString cut = PaletteStore::fileNameFor(longName + longName);
    EXPECT_LE(cut.toUtf8().size(), 200);
    EXPECT_FALSE(cut.back().isHighSurrogate());
    // The 200-byte cut landing inside a four-byte character (a surrogate pair): the character
    // goes whole, never half of it. With 196 bytes before it, it fits exactly.
    const QString art = QStringLiteral("\U0001F3A8");
    for (const int before : {196, 197, 198, 199}) {
        const QString name = QString(before, u'a') + art + QStringLiteral("tail");
        const QString expected = QString(before, u'a') + (before == 196 ? art : QString());
        EXPECT_EQ(PaletteStore::fileNameFor(name), expected) << before;
    }
}

TEST(PaletteStore, AFileThatDoesNotParseIsReportedNeverOverwritten)
{
    QTemporaryDir dir;
    PaletteStore store(dir.path());
    const QString broken = dir.filePath(QStringLiteral("Warm.gpl"));
    const QByteArray garbage("GIMP Palette\nName: Warm\n1 2 three\n");
    put(broken, garbage);
    const auto all = store.list();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all[0].palette.has_value());
    EXPECT_EQ(all[0].error, broken + QStringLiteral(": line 3: expected a colour: three numbers "
                                                    "of 0 to 255 and a name"));
    const PaletteStore::Saved saved = store.save(kWarm);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.endsWith(QStringLiteral("; it is left as it is")));
    EXPECT_FALSE(store.remove(QStringLiteral("Warm")));
    // Adding goes beside it.
    EXPECT_EQ(store.add(kWarm).name, QStringLiteral("Warm (2)"));
    EXPECT_EQ(contents(broken), garbage);
}

TEST(PaletteStore, SaveReplacesWholeAndRemoveDeletes)
{
    QTemporaryDir dir;
    PaletteStore store(dir.path());
    const QString path = store.add(kWarm).path;
    Palette changed = kWarm;
    changed.entries[0].name = "Amber";
    const PaletteStore::Saved saved = store.save(changed);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.path, path);
    EXPECT_EQ(store.find(QStringLiteral("Warm")).palette, changed);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Warm.gpl")});
    QString error;
    EXPECT_TRUE(store.remove(QStringLiteral("Warm"), &error));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(store.remove(QStringLiteral("Warm"), &error));
    EXPECT_EQ(error, QStringLiteral("there is no palette named 'Warm'"));
}

TEST(PaletteStore, RenameMovesTheFileAndRefusesATakenName)
{
    QTemporaryDir dir;
    PaletteStore store(dir.path());
    const QString old = store.add(kWarm).path;
    ASSERT_TRUE(store.add(Palette{"Cold", {}, "", {}}).ok);
    EXPECT_FALSE(store.rename(QStringLiteral("Warm"), QStringLiteral("Cold")).ok);
    EXPECT_FALSE(store.rename(QStringLiteral("Warm"), QStringLiteral("  ")).ok);
    EXPECT_FALSE(store.rename(QStringLiteral("Nope"), QStringLiteral("Other")).ok);
    const PaletteStore::Saved renamed =
        store.rename(QStringLiteral("Warm"), QStringLiteral("Hot/Warm"));
    ASSERT_TRUE(renamed.ok) << renamed.error.toStdString();
    EXPECT_EQ(renamed.path, dir.filePath(QStringLiteral("Hot_Warm.gpl")));
    EXPECT_FALSE(QFile::exists(old));
    Palette expected = kWarm;
    expected.name = "Hot/Warm";
    EXPECT_EQ(store.find(QStringLiteral("Hot/Warm")).palette, expected);
    // A name that makes the same file name: the same file, rewritten.
    ASSERT_TRUE(store.rename(QStringLiteral("Hot/Warm"), QStringLiteral("Hot_Warm")).ok);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("Cold.gpl"), QStringLiteral("Hot_Warm.gpl")}));
}

TEST(PaletteStore, FilesFromAnywhereInAnyFormat)
{
    QTemporaryDir dir;
    const QString ase = dir.filePath(QStringLiteral("x.ase"));
    EXPECT_EQ(PaletteStore::writeFile(kWarm, PaletteFormat::Ase, ase), QString());
    const PaletteStore::Stored back = PaletteStore::readFile(ase);
    ASSERT_TRUE(back.palette.has_value()) << back.error.toStdString();
    EXPECT_EQ(back.palette->name, "Warm");
    EXPECT_EQ(back.palette->entries, kWarm.entries);
    // Far larger than a palette may be: refused after reading no more than the limit.
    const QString huge = dir.filePath(QStringLiteral("huge.gpl"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{1} << 40)); // sparse: a terabyte that takes no room
    }
    const PaletteStore::Stored refused = PaletteStore::readFile(huge);
    EXPECT_FALSE(refused.palette.has_value());
    EXPECT_EQ(refused.error, huge + QStringLiteral(": offset 16777216: the file is larger than "
                                                   "16 MiB, more than any palette needs"));
    EXPECT_TRUE(PaletteStore::writeFile(kWarm, PaletteFormat::Gpl,
                                        dir.filePath(QStringLiteral("no/such/dir/x.gpl")))
                    .contains(QStringLiteral("no/such/dir/x.gpl")));
}

namespace {

// An .ase file of CMYK swatches, in the format's published big-endian layout.
QByteArray cmykSwatches(const std::vector<std::array<float, 4>> &inks)
{
    QByteArray out("ASEF\0\1\0\0", 8);
    const auto be16 = [&](quint16 v) {
        out.append(char(v >> 8));
        out.append(char(v & 0xff));
    };
    const auto be32 = [&](quint32 v) {
        be16(quint16(v >> 16));
        be16(quint16(v & 0xffff));
    };
    be32(quint32(inks.size()));
    for (const auto &ink : inks) {
        be16(0x0001);
        be32(2 + 2 + 4 + 16 + 2); // an empty name (its terminator), the model, four floats, kind
        be16(1);
        be16(0);
        out.append("CMYK");
        for (const float v : ink)
            be32(std::bit_cast<quint32>(v));
        be16(2);
    }
    return out;
}

} // namespace

TEST(PaletteStore, AnImportedCmykSwatchIsTheDefaultPrinterProfilesColour)
{
    // What the program that wrote the swatch meant: inks on the press of this desktop's first
    // printer profile (Ghostscript's default_cmyk.icc), as LittleCMS's transicc converts them,
    // relative colorimetric.
    const char *profile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
    ASSERT_TRUE(QFileInfo::exists(QString::fromLatin1(profile))) << "libgs-common is needed";
    const std::vector<std::array<float, 4>> inks{
        {0.5f, 0.0f, 0.0f, 0.5f},  {0, 0, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0.6f, 0.4f, 0.4f, 1},
        {0.1f, 0.8f, 0.3f, 0.05f},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("inks.ase"));
    put(file, cmykSwatches(inks));
    const PaletteStore::Stored read = PaletteStore::readFile(file);
    ASSERT_TRUE(read.palette.has_value()) << read.error.toStdString();
    ASSERT_EQ(read.palette->entries.size(), inks.size());

    std::string rows;
    for (const auto &ink : inks)
        rows += std::to_string(ink[0] * 100) + ' ' + std::to_string(ink[1] * 100) + ' ' +
                std::to_string(ink[2] * 100) + ' ' + std::to_string(ink[3] * 100) + '\n';
    const QString input = dir.filePath(QStringLiteral("inks.txt"));
    put(input, QByteArray::fromStdString(rows));
    const std::string command = "transicc -n -t1 -i '" + std::string(profile) + "' -o '*sRGB' < '" +
                                input.toStdString() + "' 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    for (const PaletteEntry &entry : read.palette->entries) {
        double r = 0, g = 0, b = 0;
        ASSERT_EQ(std::fscanf(pipe, "%lf %lf %lf", &r, &g, &b), 3) << "transicc (liblcms2-utils)";
        const auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
        EXPECT_EQ(entry.rgb(), (prismal::Rgb{byte(r), byte(g), byte(b)}));
        EXPECT_TRUE(entry.converted);
    }
    EXPECT_EQ(pclose(pipe), 0);
}

// What stands in a palette file's place, or is handed to an import: nothing blocks on a FIFO,
// no link out of the folder is read as ours, and nothing is written through a link.
TEST(PaletteStore, HostileFilesAreRefusedAndNothingIsWrittenThroughALink)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("palettes"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QDir().mkpath(folder);
    QDir().mkpath(outside);
    const QByteArray outsidePalette = "GIMP Palette\nName: Outside\n#\n1 2 3\tOne\n";
    put(outside + QStringLiteral("/outside.gpl"), outsidePalette);
    PaletteStore store(folder);

    // An import of a FIFO is refused, not waited on.
    const QString fifo = dir.filePath(QStringLiteral("import.gpl"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const PaletteStore::Stored imported = PaletteStore::readFile(fifo);
    EXPECT_FALSE(imported.palette);
    EXPECT_TRUE(imported.error.contains(QStringLiteral("not a regular file (a FIFO)")))
        << imported.error.toStdString();

    // A FIFO in the folder under the name the export looks for.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder + QStringLiteral("/Piped.gpl")).constData(), 0600),
              0);
    EXPECT_FALSE(store.find(QStringLiteral("Piped")).palette);

    // A link out of the folder to a palette is not listed as ours; one inside it is.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/outside.gpl"),
                            folder + QStringLiteral("/Outside.gpl")));
    put(folder + QStringLiteral("/real.gpl"), "GIMP Palette\nName: Inside\n#\n4 5 6\tFour\n");
    ASSERT_TRUE(QFile::link(QStringLiteral("real.gpl"), folder + QStringLiteral("/Inside.gpl")));
    int inside = 0;
    bool outsideRefused = false;
    for (const PaletteStore::Stored &stored : store.list()) {
        if (stored.palette) {
            EXPECT_NE(stored.palette->name, "Outside");
            inside += stored.palette->name == "Inside" ? 1 : 0;
        } else {
            outsideRefused |= stored.error.contains(QStringLiteral("a link out of its folder"));
        }
    }
    EXPECT_EQ(inside, 2); // the file and the link to it
    EXPECT_TRUE(outsideRefused);
    EXPECT_FALSE(store.save(Palette{"Outside", {}, "", {}}).ok);

    // A dangling link where a new palette would go: the palette goes elsewhere, nothing is
    // made outside.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/planted.gpl"),
                            folder + QStringLiteral("/Evil.gpl")));
    const PaletteStore::Saved evil = store.add(Palette{"Evil", {}, "", {}});
    ASSERT_TRUE(evil.ok) << evil.error.toStdString();
    EXPECT_NE(evil.path, folder + QStringLiteral("/Evil.gpl"));
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/planted.gpl")));
    EXPECT_FALSE(store.save(Palette{"Evil", {}, "", {}}).ok);
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/planted.gpl")));
    EXPECT_EQ(contents(outside + QStringLiteral("/outside.gpl")), outsidePalette);
}

// No usable home: the palettes live in memory for the run, and nothing is written anywhere.
TEST(PaletteStore, WithoutAHomeThePalettesStayInMemory)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    const bool rootHadIt = QFileInfo::exists(QStringLiteral("/.local/share/prismal"));
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(PaletteStore::defaultFolder().isEmpty());
    PaletteStore store;
    EXPECT_TRUE(store.keptInMemory());
    ASSERT_TRUE(store.add(kWarm).ok);
    ASSERT_TRUE(store.add(kWarm).ok);
    ASSERT_TRUE(store.rename(QStringLiteral("Warm (2)"), QStringLiteral("Hot")).ok);
    EXPECT_FALSE(store.rename(QStringLiteral("Hot"), QStringLiteral("Warm")).ok);
    const auto all = store.list();
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0].palette->name, "Hot");
    EXPECT_EQ(all[1].palette->name, "Warm");
    EXPECT_TRUE(store.remove(QStringLiteral("Hot")));
    EXPECT_EQ(store.list().size(), 1U);
    EXPECT_TRUE(store.noHome().contains(QStringLiteral("HOME is not set")));
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", data);
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/.local/share/prismal")), rootHadIt);
}

// Listed by name with case set aside, in the file system's order nowhere: the same list in
// every language and on every file system (a name differing in case only comes after).
TEST(PaletteStore, ListsByNameWithoutRegardToCase)
{
    QTemporaryDir dir;
    PaletteStore store(dir.path());
    for (const char *name : {"cherry", "Banana", "apple", "Apple", "banana split"})
        ASSERT_TRUE(store.add(Palette{name, {}, "", {}}).ok) << name;
    std::vector<std::string> names;
    for (const PaletteStore::Stored &stored : store.list())
        names.push_back(stored.palette->name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Apple", "apple", "Banana", "banana split", "cherry"}));
}

TEST(PaletteStore, AnImportedCssListReadsEveryFormPasteColourReads)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("brand.css"));
    put(file, ":root {\n"
              "    --blue-500: oklch(62.3% 0.214 259.815);\n"
              "    --mix: color-mix(in srgb, red, blue);\n"
              "    --lighter: rgb(from #336699 calc(r + 10) g b);\n"
              "    --green-p3: color(display-p3 0 1 0);\n"
              "}\n");
    const PaletteStore::Stored read = PaletteStore::readFile(file);
    ASSERT_TRUE(read.palette.has_value()) << read.error.toStdString();
    const auto &e = read.palette->entries;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].name, "blue-500");
    EXPECT_EQ(hexText(e[1]), "#800080");
    EXPECT_EQ(hexText(e[2]), "#3D6699");
    EXPECT_FALSE(e[1].converted);
    EXPECT_TRUE(e[3].converted) << "brought into sRGB: a stand-in, marked";

    put(file, "--ok: #fff;\n--bad: rgb(1 2;\n");
    const PaletteStore::Stored refused = PaletteStore::readFile(file);
    EXPECT_FALSE(refused.palette.has_value());
    EXPECT_TRUE(refused.error.contains(QStringLiteral(": line 2: not a colour: at character")))
        << refused.error.toStdString();
}
