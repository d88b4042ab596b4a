// SPDX-License-Identifier: MIT
// `prismal --convert … --profile` and `--list-profiles` as whole processes: the designed lines
// stay as they are, the ICC line follows them with transicc's CMYK for the same profile and
// intent, profiles are found by file and by name, and every refusal is one sentence and code 2.
#include "packedcolour.h"
#include "swatchexchange.h"
#include "testprofile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <vector>

namespace {

const QString kDefaultCmyk = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");

struct ProgramRun
{
    int exitCode = -1;
    QString out, err;
    QByteArray bytes; // standard output as it came
};

ProgramRun runProgram(const QStringList &arguments, const QString &home = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
        environment.remove(QString::fromLatin1(name));
    if (!home.isEmpty())
        environment.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PRISMAL_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(10000));
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitCode(), QString::fromUtf8(out),
            QString::fromUtf8(process.readAllStandardError()), out};
}

// What transicc answers for one line of values, with the given options.
std::vector<double> transicc(const QStringList &options, const QString &values)
{
    QProcess process;
    QStringList arguments{QStringLiteral("-n")};
    arguments += options;
    process.start(QStringLiteral("transicc"), arguments);
    process.write(values.toUtf8() + '\n');
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(10000));
    std::vector<double> out;
    for (const QString &v :
         QString::fromUtf8(process.readAllStandardOutput())
             .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        out.push_back(v.toDouble());
    return out;
}

// transicc's CMYK for one colour, rounded to one decimal and joined as the ICC line joins it.
QString transiccCmyk(const QString &profile, const QString &intentOptions, int r, int g, int b)
{
    QStringList options{QStringLiteral("-i*sRGB"), QStringLiteral("-o") + profile};
    options += intentOptions.split(QLatin1Char(' '));
    QStringList rounded;
    for (const double v : transicc(options, QStringLiteral("%1 %2 %3").arg(r).arg(g).arg(b)))
        rounded << QString::number(std::round(v * 10.0) / 10.0, 'f', 1);
    return rounded.join(QLatin1Char(','));
}

// The colour difference of the print, worked out by LittleCMS's own tools rather than by the
// program: the colour's Lab against the Lab of the inks printed (colorimetric, or absolute for
// the absolute intent), as CIEDE2000.
double transiccDeltaE(const QString &profile, bool absolute, int r, int g, int b,
                      const QString &inks)
{
    const std::vector<double> wanted =
        transicc({QStringLiteral("-t1"), QStringLiteral("-i*sRGB"), QStringLiteral("-o*Lab")},
                 QStringLiteral("%1 %2 %3").arg(r).arg(g).arg(b));
    const std::vector<double> printed =
        transicc({absolute ? QStringLiteral("-t3") : QStringLiteral("-t1"),
                  QStringLiteral("-i") + profile, QStringLiteral("-o*Lab")},
                 QString(inks).replace(QLatin1Char(','), QLatin1Char(' ')));
    EXPECT_EQ(wanted.size(), 3U);
    EXPECT_EQ(printed.size(), 3U);
    if (wanted.size() != 3 || printed.size() != 3)
        return -1;
    const cmsCIELab a{wanted[0], wanted[1], wanted[2]};
    const cmsCIELab p{printed[0], printed[1], printed[2]};
    return cmsCIE2000DeltaE(&a, &p, 1.0, 1.0, 1.0);
}

} // namespace

TEST(PrintCommand, AddsTheIccLineAfterTheDesignedLines)
{
    struct Case
    {
        QString colour;
        QString intent;
        QString transiccOptions;
        QString verdict; // "in" or "out of" gamut
    };
    const Case cases[] = {
        {QStringLiteral("10,200,5"), QString(), QStringLiteral("-t1 -b"), QStringLiteral("out of")},
        {QStringLiteral("#336699"), QStringLiteral("perceptual"), QStringLiteral("-t0"),
         QStringLiteral("in")},
        // The paper's own white, printed as it is: no ink reaches beyond the paper, so LittleCMS's
        // gamut check finds it printable; the paper's tint shows in the difference of the print.
        {QStringLiteral("255,255,255"), QStringLiteral("absolute"), QStringLiteral("-t3"),
         QStringLiteral("in")},
        {QStringLiteral("0,0,0"), QStringLiteral("saturation"), QStringLiteral("-t2"),
         QStringLiteral("out of")},
        // Mid grey moves under black-point compensation, yet the press prints it.
        {QStringLiteral("#808080"), QString(), QStringLiteral("-t1 -b"), QStringLiteral("in")},
        {QStringLiteral("200,150,100"), QString(), QStringLiteral("-t1 -b"), QStringLiteral("in")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colour.toStdString() + " " + c.intent.toStdString());
        const ProgramRun designed = runProgram({QStringLiteral("--convert"), c.colour});
        QStringList arguments{QStringLiteral("--convert"), c.colour, QStringLiteral("--profile"),
                              kDefaultCmyk};
        if (!c.intent.isEmpty())
            arguments << QStringLiteral("--intent") << c.intent;
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, QString());
        ASSERT_TRUE(run.out.startsWith(designed.out)) << run.out.toStdString();
        const QString line = run.out.mid(designed.out.size());
        const int r = designed.out.mid(5, 3).toInt(), g = designed.out.mid(9, 3).toInt(),
                  b = designed.out.mid(13, 3).toInt();
        const QString expected = QStringLiteral("ICC CMYK: ") +
                                 transiccCmyk(kDefaultCmyk, c.transiccOptions, r, g, b) +
                                 QStringLiteral(" (Artifex CMYK SWOP Profile; ");
        EXPECT_TRUE(line.startsWith(expected)) << line.toStdString() << expected.toStdString();
        // The verdict and the difference as LittleCMS's tools work them out for these inks.
        const QRegularExpressionMatch parts =
            QRegularExpression(QStringLiteral("^ICC CMYK: ([0-9.,]+) \\(.*; (in|out of) gamut, "
                                              "(?:darker than the press can print, )?"
                                              "\u0394E ([0-9]+\\.[0-9])\\)\n$"))
                .match(line);
        ASSERT_TRUE(parts.hasMatch()) << line.toStdString();
        const double deltaE = transiccDeltaE(kDefaultCmyk, c.intent == QStringLiteral("absolute"),
                                             r, g, b, parts.captured(1));
        EXPECT_NEAR(parts.captured(3).toDouble(), deltaE, 0.15) << line.toStdString();
        EXPECT_EQ(parts.captured(2), c.verdict) << line.toStdString();
        EXPECT_EQ(line.contains(QStringLiteral("darker than the press")),
                  c.colour == QStringLiteral("0,0,0"))
            << line.toStdString();
    }
}

TEST(PrintCommand, JsonKeepsTheDesignedFieldsAndAddsTheIccOnes)
{
    const ProgramRun designed = runProgram(
        {QStringLiteral("--convert"), QStringLiteral("10,200,5"), QStringLiteral("--json")});
    const ProgramRun run =
        runProgram({QStringLiteral("--convert"), QStringLiteral("10,200,5"),
                    QStringLiteral("--json"), QStringLiteral("--profile"), kDefaultCmyk,
                    QStringLiteral("--intent"), QStringLiteral("Perceptual")});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.out.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 1);
    QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonObject icc = object.take(QStringLiteral("icc")).toObject();
    EXPECT_EQ(object, QJsonDocument::fromJson(designed.out.toUtf8()).object());
    EXPECT_EQ(icc.value(QStringLiteral("profile")).toString(),
              QStringLiteral("Artifex CMYK SWOP Profile"));
    EXPECT_EQ(icc.value(QStringLiteral("file")).toString(), kDefaultCmyk);
    EXPECT_EQ(icc.value(QStringLiteral("intent")).toString(), QStringLiteral("perceptual"));
    QStringList cmyk;
    for (const QJsonValue v : icc.value(QStringLiteral("cmyk")).toArray())
        cmyk << QString::number(v.toDouble(), 'f', 1);
    EXPECT_EQ(cmyk.join(QLatin1Char(',')),
              transiccCmyk(kDefaultCmyk, QStringLiteral("-t0"), 10, 200, 5));
    double total = 0.0;
    for (const QString &ink : cmyk)
        total += ink.toDouble();
    EXPECT_NEAR(icc.value(QStringLiteral("totalInk")).toDouble(), total, 0.25);
    // Ghostscript's profiles state no ink limit: the usual one.
    EXPECT_EQ(icc.value(QStringLiteral("inkLimit")).toDouble(), 300.0);
    const double deltaE =
        transiccDeltaE(kDefaultCmyk, false, 10, 200, 5, cmyk.join(QLatin1Char(',')));
    EXPECT_NEAR(icc.value(QStringLiteral("deltaE")).toDouble(-1), deltaE, 0.15);
    // 10,200,5 lies outside what a SWOP press prints.
    EXPECT_GT(deltaE, 2.0);
    EXPECT_FALSE(icc.value(QStringLiteral("inGamut")).toBool(true));
    EXPECT_TRUE(icc.value(QStringLiteral("proof"))
                    .toString()
                    .contains(QRegularExpression(QStringLiteral("^#[0-9A-F]{6}$"))));
}

TEST(PrintCommand, FindsProfilesByNameInTheStandardFolders)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.path() + QStringLiteral("/.color/icc/presses");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/house.icc");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const std::string bytes = prismal::print::fixtures::makeCmykProfile("House Press");
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    const ProgramRun listed = runProgram({QStringLiteral("--list-profiles")}, home.path());
    EXPECT_EQ(listed.exitCode, 0);
    const QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    // The system's folders come first, so Ghostscript's default stays the default.
    EXPECT_EQ(lines.first(), QStringLiteral("Artifex CMYK SWOP Profile\t") + kDefaultCmyk);
    EXPECT_EQ(lines.last(), QStringLiteral("House Press\t") + file);

    for (const QString &name : {QStringLiteral("house press"), QStringLiteral("house")}) {
        const ProgramRun run = runProgram({QStringLiteral("--convert"), QStringLiteral("80,80,80"),
                                           QStringLiteral("--profile"), name},
                                          home.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral(" (House Press; "))) << run.out.toStdString();
    }
}

TEST(PrintCommand, RefusesWithOneSentence)
{
    QTemporaryDir dir;
    const QString damaged = dir.path() + QStringLiteral("/cut.icc");
    {
        QFile in(kDefaultCmyk);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.read(5000));
    }
    const QString colour = QStringLiteral("10,200,5");
    struct Case
    {
        QStringList arguments;
        const char *expected;
    };
    const Case cases[] = {
        {{QStringLiteral("--convert"), colour, QStringLiteral("--profile"),
          dir.path() + QStringLiteral("/none.icc")},
         "There is no file"},
        {{QStringLiteral("--convert"), colour, QStringLiteral("--profile"), damaged},
         "\u201ccut.icc\u201d is damaged"},
        {{QStringLiteral("--convert"), colour, QStringLiteral("--profile"),
          QStringLiteral("/usr/share/color/icc/ghostscript/srgb.icc")},
         "is a display profile, not a printer profile"},
        {{QStringLiteral("--convert"), colour, QStringLiteral("--profile"),
          QStringLiteral("No Such Press")},
         "No CMYK printer profile named \u201cNo Such Press\u201d was found"},
        {{QStringLiteral("--convert"), colour, QStringLiteral("--profile"), kDefaultCmyk,
          QStringLiteral("--intent"), QStringLiteral("colorimetric")},
         "--intent takes relative, perceptual, saturation or absolute"},
        // An empty intent is no intent's name, not the default.
        {{QStringLiteral("--convert"), colour, QStringLiteral("--profile"), kDefaultCmyk,
          QStringLiteral("--intent"), QString()},
         "--intent takes relative, perceptual, saturation or absolute, not ''"},
        {{QStringLiteral("--convert"), colour, QStringLiteral("--intent"),
          QStringLiteral("perceptual")},
         "--intent goes with --profile"},
        {{QStringLiteral("--profile"), kDefaultCmyk}, "--profile goes with --convert"},
        // Only a swatch file carries CMYK; the format is checked before any palette is looked
        // for.
        {{QStringLiteral("--palette-export"), QStringLiteral("Any"), QStringLiteral("--profile"),
          kDefaultCmyk},
         "--profile with --palette-export needs --format ase"},
        {{QStringLiteral("--list-profiles"), QStringLiteral("--convert"), colour},
         "--list-profiles goes alone"},
        {{QStringLiteral("--list-profiles"), QStringLiteral("--json")},
         "--list-profiles goes alone"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("prismal: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.expected))) << run.err.toStdString();
    }
}

// An .ase export for a press carries each colour's CMYK as transicc separates it for that
// profile and intent; imported again, the program reads those inks through the default
// printer profile as transicc prints them (relative colorimetric).
TEST(PrintCommand, AseExportCarriesThePressCmykAndReadsBackAsItPrints)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::vector<prismal::Rgb> colours{
        {255, 255, 255}, {0, 0, 0},   {64, 64, 64}, {128, 128, 128}, {192, 192, 192},
        {255, 0, 0},     {0, 255, 0}, {0, 0, 255},  {10, 200, 5},    {51, 102, 153}};
    QString gpl = QStringLiteral("GIMP Palette\nName: Press\n#\n");
    QString rows;
    for (const prismal::Rgb &c : colours) {
        gpl += QStringLiteral("%1 %2 %3 c\n").arg(c.red).arg(c.green).arg(c.blue);
        rows += QStringLiteral("%1 %2 %3\n").arg(c.red).arg(c.green).arg(c.blue);
    }
    const QString source = home.filePath(QStringLiteral("press.gpl"));
    {
        QFile out(source);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(gpl.toUtf8());
    }
    ASSERT_EQ(runProgram({QStringLiteral("--palette-import"), source}, home.path()).exitCode, 0);

    struct Case
    {
        QString profile; // a file or a listed name
        QString intent;
        QStringList transiccOptions;
    };
    const Case cases[] = {
        {kDefaultCmyk, QString(), {QStringLiteral("-t1"), QStringLiteral("-b")}},
        {QStringLiteral("default_cmyk"), QStringLiteral("perceptual"), {QStringLiteral("-t0")}},
        {QStringLiteral("/usr/share/color/icc/ghostscript/ps_cmyk.icc"),
         QStringLiteral("absolute"),
         {QStringLiteral("-t3")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.profile + u' ' + c.intent).toStdString());
        QStringList arguments{QStringLiteral("--palette-export"), QStringLiteral("Press"),
                              QStringLiteral("--format"),         QStringLiteral("ase"),
                              QStringLiteral("--profile"),        c.profile};
        if (!c.intent.isEmpty())
            arguments << QStringLiteral("--intent") << c.intent;
        const ProgramRun exported = runProgram(arguments, home.path());
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();

        std::vector<std::vector<double>> inks;
        const prismal::palette::ReadResult read = prismal::palette::readSwatchExchange(
            std::string_view(exported.bytes.constData(), std::size_t(exported.bytes.size())),
            "press.ase", [&inks](double cyan, double magenta, double yellow, double black) {
                inks.push_back({cyan * 100, magenta * 100, yellow * 100, black * 100});
                return prismal::Rgb{};
            });
        ASSERT_TRUE(read.palette) << read.error;
        ASSERT_EQ(inks.size(), colours.size());
        const QString file = c.profile.contains(u'/') ? c.profile : kDefaultCmyk;
        QStringList options{QStringLiteral("-i*sRGB"), QStringLiteral("-o") + file};
        const std::vector<double> theirs = transicc(options + c.transiccOptions, rows);
        ASSERT_EQ(theirs.size(), 4 * colours.size());
        for (std::size_t i = 0; i < theirs.size(); ++i)
            EXPECT_NEAR(inks[i / 4][i % 4], theirs[i], 1e-3) << "colour " << i / 4;
    }

    // Imported again: the inks of the relative export, printed by the default profile.
    const QString ase = home.filePath(QStringLiteral("press.ase"));
    {
        QFile out(ase);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(runProgram({QStringLiteral("--palette-export"), QStringLiteral("Press"),
                              QStringLiteral("--format"), QStringLiteral("ase"),
                              QStringLiteral("--profile"), kDefaultCmyk},
                             home.path())
                      .bytes);
    }
    const ProgramRun imported = runProgram({QStringLiteral("--palette-import"), ase}, home.path());
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.contains(QStringLiteral("10 colours were given in CMYK")))
        << imported.err.toStdString();
    const ProgramRun back =
        runProgram({QStringLiteral("--palette-export"), QStringLiteral("Press (2)")}, home.path());
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    QString inkRows;
    for (const prismal::Rgb &c : colours) {
        const std::vector<double> k =
            transicc({QStringLiteral("-t1"), QStringLiteral("-b"), QStringLiteral("-i*sRGB"),
                      QStringLiteral("-o") + kDefaultCmyk},
                     QStringLiteral("%1 %2 %3").arg(c.red).arg(c.green).arg(c.blue));
        ASSERT_EQ(k.size(), 4U);
        // As the file holds them: single-precision fractions.
        for (const double v : k)
            inkRows += QString::number(double(float(v / 100.0)) * 100.0, 'g', 17) + u' ';
        inkRows += u'\n';
    }
    const std::vector<double> printed = transicc(
        {QStringLiteral("-t1"), QStringLiteral("-i") + kDefaultCmyk, QStringLiteral("-o*sRGB")},
        inkRows);
    // GIMP's swatch lines: "R G B" (padded), then the name.
    const QRegularExpression swatchLine(QStringLiteral("^\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)\\s"));
    QStringList swatches;
    for (const QString &line : back.out.split(u'\n', Qt::SkipEmptyParts))
        if (swatchLine.match(line).hasMatch())
            swatches << line;
    ASSERT_EQ(swatches.size(), int(colours.size())) << back.out.toStdString();
    ASSERT_EQ(printed.size(), 3 * colours.size());
    for (int i = 0; i < swatches.size(); ++i) {
        const QRegularExpressionMatch match = swatchLine.match(swatches[i]);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(match.captured(channel + 1).toDouble(),
                        std::clamp(printed[std::size_t(3 * i + channel)], 0.0, 255.0), 0.5 + 1e-3)
                << "colour " << i << ": " << swatches[i].toStdString();
    }
}
