// SPDX-License-Identifier: MIT
// `prismal --convert` with CSS colours and --format, as a whole process: what each line
// prints, that every printed CSS text reads back, the user's templates from a real settings
// file, and the errors.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QString out, err;
};

class ConvertFormats : public ::testing::Test
{
protected:
    // The program with a settings folder of its own and no display.
    ProgramRun run(const QStringList &arguments, const QByteArray &input = QByteArray())
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PRISMAL_PROGRAM), arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(10000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    void writeSettings(const QByteArray &text)
    {
        ASSERT_TRUE(QDir(m_config.path()).mkpath(QStringLiteral("prismal")));
        QFile file(m_config.filePath(QStringLiteral("prismal/prismal.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_config;
};

QStringList convert(const char *colour, const char *formats)
{
    return {QStringLiteral("--convert"), QString::fromUtf8(colour), QStringLiteral("--format"),
            QString::fromUtf8(formats)};
}

} // namespace

TEST_F(ConvertFormats, PrintsTheChosenLines)
{
    const struct
    {
        QStringList arguments;
        const char *out;
    } cases[] = {
        {{QStringLiteral("--convert"), QStringLiteral("#fff")},
         "RGB: 255,255,255\nHEX: #FFFFFF\nCMYK: 000,000,000,000\n"},
        {convert("hsl(120 100% 25%)", "css-hex,rgb"), "#008000\nRGB: 000,128,000\n"},
        {convert("10,200,5", "cmyk, hex ,OKLCH"),
         "CMYK: 074,0,076,022\nHEX: #0AC805\noklch(72.22% 0.24407 142.44)\n"},
        {convert("0AC805", "swift,swiftui,qt,android"),
         "UIColor(red: 0.039, green: 0.784, blue: 0.020, alpha: 1)\n"
         "Color(red: 0.039, green: 0.784, blue: 0.020)\nQColor(0x0AC805)\nColor(0xFF0AC805)\n"},
        {convert("RebeccaPurple", "name,css-hex-lower,css-rgb"),
         "rebeccapurple\n#663399\nrgb(102 51 153)\n"},
        {convert("hwb(0 0% 0%)", "hsl,hsv,hwb"),
         "hsl(0 100% 50%)\nhsv(0 100% 100%)\nhwb(0 0% 0%)\n"},
    };
    for (const auto &c : cases) {
        const ProgramRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString());
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(ConvertFormats, EveryPrintedTextReadsBack)
{
    const ProgramRun all = run(convert("#0AC805", "all"));
    ASSERT_EQ(all.exitCode, 0);
    const QStringList lines = all.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 26); // three summaries and twenty-three notations
    for (const QString &line : lines) {
        // The summaries are the designed output, not a colour text; the name is only the nearest.
        if (line.startsWith(QStringLiteral("RGB: ")) || line.startsWith(QStringLiteral("HEX: ")) ||
            line.startsWith(QStringLiteral("CMYK: ")) || line == QStringLiteral("limegreen"))
            continue;
        const ProgramRun back = run({QStringLiteral("--convert"), line, QStringLiteral("--format"),
                                     QStringLiteral("css-hex")});
        EXPECT_EQ(back.out, QStringLiteral("#0AC805\n")) << line.toStdString();
        EXPECT_EQ(back.err, QString()) << line.toStdString();
    }
}

TEST_F(ConvertFormats, SaysWhatItLeftOutOrChanged)
{
    const ProgramRun alpha = run(convert("rgb(10 200 5 / 50%)", "css-rgb"));
    EXPECT_EQ(alpha.exitCode, 0);
    EXPECT_EQ(alpha.out, QStringLiteral("rgb(10 200 5)\n"));
    EXPECT_TRUE(alpha.err.contains(QStringLiteral("alpha 0.5 is left out")))
        << alpha.err.toStdString();

    const ProgramRun mapped = run(convert("color(display-p3 1 0 0)", "css-hex"));
    EXPECT_EQ(mapped.exitCode, 0);
    EXPECT_TRUE(mapped.err.contains(QStringLiteral("outside sRGB and was mapped")));

    const ProgramRun json = run(convert("#0AC80580", "css-rgb,name") << QStringLiteral("--json"));
    EXPECT_EQ(json.out,
              QStringLiteral("{\"rgb\": \"010,200,005\", \"hex\": \"#0AC805\", \"cmyk\": "
                             "\"074,0,076,022\", \"red\": 10, \"green\": 200, \"blue\": 5, "
                             "\"alpha\": 0.502, \"mapped\": false, \"name-exact\": false, "
                             "\"formats\": {\"css-rgb\": \"rgb(10 200 5)\", \"name\": "
                             "\"limegreen\"}}\n"));
}

TEST_F(ConvertFormats, UsesTheUsersTemplates)
{
    writeSettings("[templates]\n"
                  "scss=\"$brand: {css-hex};\"\n"
                  "glsl=vec3({rf}, {gf}, {bf})\n"
                  "oklch=clash\n"
                  "typo={red}\n");
    const ProgramRun r = run(convert("#0AC805", "scss,glsl"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("$brand: #0AC805;\nvec3(0.039, 0.784, 0.02)\n"));

    const ProgramRun list = run({QStringLiteral("--list-formats")});
    EXPECT_TRUE(list.out.contains(QStringLiteral("scss           your template")));
    EXPECT_TRUE(list.out.contains(QStringLiteral("already a built-in format")));
    EXPECT_TRUE(list.out.contains(QStringLiteral("unknown placeholder {red}")));
    EXPECT_EQ(run(convert("#0AC805", "typo")).exitCode, 2);
}

TEST_F(ConvertFormats, RefusesWithOneLineAndNothingOnStdout)
{
    const struct
    {
        QStringList arguments;
        const char *expected;
    } cases[] = {
        {{QStringLiteral("--convert"), QStringLiteral("rgb(1 2")},
         "\"rgb(1 2\" is not a colour: at character 8, expected a number or a percentage or "
         "none for blue"},
        {{QStringLiteral("--convert"), QStringLiteral("zzz")},
         "at character 1, expected a colour name"},
        {{QStringLiteral("--convert"), QStringLiteral("#12")}, "#RRGGBB"},
        {{QStringLiteral("--convert"), QStringLiteral("lab(50 20 30deg)")}, "at character 11"},
        {convert("#fff", "nope"), "'nope' is not a format (see --list-formats)"},
        {convert("#fff", "oklch,"), "one is empty"},
        {{QStringLiteral("--format"), QStringLiteral("oklch")}, "--format goes with --convert"},
        {{QStringLiteral("--convert"), QStringLiteral("#fff"), QStringLiteral("--from"),
          QStringLiteral("hex")},
         "six hexadecimal digits"},
    };
    for (const auto &c : cases) {
        const ProgramRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expected))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n') - r.err.count(QStringLiteral("Try 'prismal --help'")), 1)
            << r.err.toStdString();
    }
}

TEST_F(ConvertFormats, ConvertsManyColoursFromStandardInput)
{
    const QByteArray input = "#0AC805\n"
                             "\n"
                             "  /* the brand's colours */ /* and more */\n"
                             "hsl(120 100% 25%)\r\n"
                             "not a colour\n"
                             "10,200,5\n"
                             "rgb(1 2 3 / 0.5) /* half */\n"
                             "rgb(1 2\n"
                             "color-mix(in srgb, red, blue)";
    const ProgramRun r = run({QStringLiteral("--convert"), QStringLiteral("-"),
                              QStringLiteral("--format"), QStringLiteral("css-hex")},
                             input);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, QStringLiteral("#0AC805\n#008000\n#0AC805\n#010203\n#800080\n"));
    EXPECT_EQ(r.err, QStringLiteral("prismal: line 5: \"not a colour\" is not a colour: expected "
                                    "#RRGGBB or RRGGBB (six hexadecimal digits)\n"
                                    "prismal: line 7: note: the alpha 0.5 is left out: Prismal's "
                                    "colours are opaque\n"
                                    "prismal: line 8: \"rgb(1 2\" is not a colour: at character 8, "
                                    "expected a number or a percentage or none for blue\n"));

    // The designed summaries by default, one JSON object a line with --json; all well, 0.
    const ProgramRun designed =
        run({QStringLiteral("--convert"), QStringLiteral("-")}, "#0AC805\nwhite\n");
    EXPECT_EQ(designed.exitCode, 0);
    EXPECT_EQ(designed.out, QStringLiteral("RGB: 010,200,005\nHEX: #0AC805\nCMYK: 074,0,076,022\n"
                                           "RGB: 255,255,255\nHEX: #FFFFFF\nCMYK: "
                                           "000,000,000,000\n"));
    const ProgramRun json =
        run({QStringLiteral("--convert"), QStringLiteral("-"), QStringLiteral("--json")},
            "red\nblue\n");
    EXPECT_EQ(json.exitCode, 0);
    const QStringList objects = json.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(objects.size(), 2);
    EXPECT_TRUE(objects[0].startsWith(QStringLiteral("{\"rgb\": \"255,000,000\"")));
    EXPECT_TRUE(objects[1].startsWith(QStringLiteral("{\"rgb\": \"000,000,255\"")));

    // Nothing at all is no failure; a wrong request fails before any line is read.
    EXPECT_EQ(run({QStringLiteral("--convert"), QStringLiteral("-")}).exitCode, 0);
    const ProgramRun wrong = run({QStringLiteral("--convert"), QStringLiteral("-"),
                                  QStringLiteral("--format"), QStringLiteral("nosuch")},
                                 "red\n");
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.out, QString());
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("'nosuch' is not a format")));
    const ProgramRun profile = run({QStringLiteral("--convert"), QStringLiteral("-"),
                                    QStringLiteral("--profile"), QStringLiteral("default_cmyk")},
                                   "red\n");
    EXPECT_EQ(profile.exitCode, 2);
    EXPECT_TRUE(profile.err.contains(QStringLiteral("--profile goes with one colour")));
}
