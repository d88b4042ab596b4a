// SPDX-License-Identifier: MIT
// `prismal --convert` as a whole process, against summaries worked out by hand and against the
// same colour typed into the value-entry dialog of a freshly started main window.
#include "frmconvert.h"
#include "frmprismal.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace prismal;

namespace {

// What one run of the program leaves for a test to compare. The two output streams are kept apart
// because the tests treat them differently: summaries belong on stdout, complaints on stderr.
struct ProgramRun
{
    int exitCode = -1;
    QString out, err;
};

// Runs the built program, whose path PRISMAL_PROGRAM fixes at compile time, and waits for its end.
// The checks inside are EXPECT, not ASSERT, because ASSERT returns without a value and so works
// only in functions returning void; after a failure the caller still gets a result to compare.
ProgramRun runProgram(const QStringList &arguments)
{
    QProcess process;
    // A copy of the test's own environment, so that locale and library paths stay as they are and
    // only the display variables go.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // --convert must need no display at all.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    // The arguments go to the program as a list, with no shell between. That is why rows such as "
    // 1 , 2 , 3 " and "&HFF,&h80,0" need no quoting.
    process.start(QStringLiteral(PRISMAL_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(10000));
    // After a crash the exit code means nothing, so the way the process ended is checked
    // separately.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The summaries the main window shows after the dialog of the given field's notation converted
// the typed entries.
QString throughTheDialog(const char *fieldName, const QStringList &entries)
{
    // A new main window for each call, so that no value from an earlier row is left in its fields.
    auto window = std::make_unique<FrmPrismal>();
    window->Form_Load();
    window->show();
    const auto field = [&window](const char *name) {
        return window->findChild<QLineEdit *>(QString::fromLatin1(name));
    };
    // The double click opens the value-entry dialog, and the field that receives it decides the
    // notation the dialog asks for.
    QTest::mouseDClick(field(fieldName), Qt::LeftButton);
    auto *dialog = qobject_cast<FrmConvert *>(window->convertWindow());
    // This text equals no summary, so the caller's comparison fails readably instead of the next
    // line using a null pointer.
    if (!dialog)
        return QStringLiteral("no dialog");
    // Entry i is typed into txt(i+1): "10", "200", "5" go to txt1, txt2 and txt3, and a CMYK row
    // fills txt4 as well.
    for (int i = 0; i < entries.size(); ++i)
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("txt%1").arg(i + 1)),
                         entries[i]);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    // Deferred deletions wait for an event loop, which the test does not run, so they are carried
    // out here while the main window still exists. The dialog pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Laid out exactly as the program prints its summaries, final newline included, so the two
    // texts compare directly.
    return QStringLiteral("RGB: %1\nHEX: %2\nCMYK: %3\n")
        .arg(field("txtRGBLast")->text(), field("txtHEXLast")->text(), field("txtPANT")->text());
}

} // namespace

// Checks each row twice, against the text worked out by hand and against the dialog. The first
// catches a mistake that both ways of converting share, the second a difference between them.
TEST(ConvertCommand, AgreesWithTheValueEntryDialog)
{
    struct Case
    {
        QStringList arguments; // after --convert
        // The main window's field to double-click: txtHEX1, txtRGB1 or txtC.
        const char *dialogField;
        // The same colour cut into the dialog's boxes, in their order and without the "#".
        QStringList entries;
        // The RGB, HEX and CMYK summaries, worked out by hand by the conversion rules (the
        // rows of 10,200,5, white, black and FF,80,00 are those of the rules' own examples).
        const char *summaries;
    };
    const auto list = [](std::initializer_list<const char *> texts) {
        QStringList out;
        for (const char *t : texts)
            out << QString::fromLatin1(t);
        return out;
    };
    // Black is rounded to a whole percent first, then taken from the other inks, whose fraction is
    // dropped. For 10,200,5 black is 1 - 200/255 = 21.6%, so 022; cyan is 96.1 - 22 = 74.1, so
    // 074; yellow is 98.0 - 22 = 76.0, so 076. Magenta, 21.6 - 22, falls below zero and shows as a
    // bare 0, where an exact zero shows as 000.
    const Case cases[] = {
        {list({"#0AC805"}), "txtHEX1", list({"0A", "C8", "05"}),
         "010,200,005|#0AC805|074,0,076,022"},
        {list({"0ac805"}), "txtHEX1", list({"0a", "c8", "05"}),
         "010,200,005|#0AC805|074,0,076,022"},
        {list({"#7f7F80"}), "txtHEX1", list({"7f", "7F", "80"}),
         "127,127,128|#7F7F80|000,000,0,050"},
        {list({"FFFFFF"}), "txtHEX1", list({"FF", "FF", "FF"}),
         "255,255,255|#FFFFFF|000,000,000,000"},
        {list({"000000"}), "txtHEX1", list({"00", "00", "00"}),
         "000,000,000|#000000|000,000,000,100"},
        {list({"#00000a"}), "txtHEX1", list({"00", "00", "0a"}),
         "000,000,010|#00000A|004,004,000,096"},
        {list({"10,200,5"}), "txtRGB1", list({"10", "200", "5"}),
         "010,200,005|#0AC805|074,0,076,022"},
        {list({"300,-5,128"}), "txtRGB1", list({"300", "-5", "128"}),
         "255,000,128|#FF0080|000,100,049,000"},
        {list({"12.5,127.5,0.4"}), "txtRGB1", list({"12.5", "127.5", "0.4"}),
         "013,128,000|#0D8000|045,000,049,050"},
        {list({" 1 , 2 , 3 "}), "txtRGB1", list({" 1 ", " 2 ", " 3 "}),
         "001,002,003|#010203|000,000,0,099"},
        {list({"&HFF,&h80,0"}), "txtRGB1", list({"&HFF", "&h80", "0"}),
         "255,128,000|#FF8000|000,049,100,000"},
        {list({"255,255,255", "--from", "rgb"}), "txtRGB1", list({"255", "255", "255"}),
         "255,255,255|#FFFFFF|000,000,000,000"},
        {list({"74,0,76,22", "--from", "cmyk"}), "txtC", list({"74", "0", "76", "22"}),
         "010,199,005|#0AC705|74,0,76,022"},
        {list({"0,0,0,0", "--from", "CMYK"}), "txtC", list({"0", "0", "0", "0"}),
         "255,255,255|#FFFFFF|0,0,0,000"},
        {list({"20,40,60,10", "--from", "cmyk"}), "txtC", list({"20", "40", "60", "10"}),
         "179,128,077|#B3804D|20,40,60,010"},
        {list({"-5,150,0,0", "--from", "cmyk"}), "txtC", list({"-5", "150", "0", "0"}),
         "255,000,255|#FF00FF|0,150,0,000"},
        {list({"0,0,0,100", "--from", "cmyk"}), "txtC", list({"0", "0", "0", "100"}),
         "000,000,000|#000000|0,0,0,100"},
        {list({"12.5,0,0,7.9", "--from", "cmyk"}), "txtC", list({"12.5", "0", "0", "7.9"}),
         "203,235,235|#CBEBEB|12.5,0,0,007"},
    };
    // The CMYK rows go the other way and need not return to the colour they came from: 74,0,76,22
    // gives green 0.78 * 255 = 198.9, so 199 and not 200. Black of 7.9 is shown as 007, yet green
    // is reckoned from the full value: 0.921 * 255 = 234.9, so 235.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = runProgram(QStringList{QStringLiteral("--convert")} + c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, QString());
        // The summaries contain commas themselves, hence the bar between them in the table.
        const QStringList expected = QString::fromLatin1(c.summaries).split(QLatin1Char('|'));
        EXPECT_EQ(run.out, QStringLiteral("RGB: %1\nHEX: %2\nCMYK: %3\n")
                               .arg(expected[0], expected[1], expected[2]));
        EXPECT_EQ(run.out, throughTheDialog(c.dialogField, c.entries));
    }
}

// The whole line is compared, so the order and spacing of the fields are fixed too. The summaries
// keep their padding as strings, while red, green and blue are plain numbers.
TEST(ConvertCommand, PrintsTheSummariesAsJson)
{
    const ProgramRun run = runProgram(
        {QStringLiteral("--convert"), QStringLiteral("10,200,5"), QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("{\"rgb\": \"010,200,005\", \"hex\": \"#0AC805\", \"cmyk\": "
                                      "\"074,0,076,022\", \"red\": 10, \"green\": 200, "
                                      "\"blue\": 5}\n"));
}

// Each failure is one line on stderr naming what was expected, nothing on stdout, and code 2.
TEST(ConvertCommand, RejectsWhatIsNotAColourOfItsForm)
{
    struct Case
    {
        QStringList arguments;
        const char *expected; // a piece of the one line on stderr
    };
    // The piece expected depends on what the program took the text for: four numbers point to
    // --from cmyk, while a notation named with --from is the one the message asks for.
    const Case cases[] = {
        {{QStringLiteral("--convert"), QString()}, "#RRGGBB"},
        {{QStringLiteral("--convert"), QStringLiteral("#12345")}, "#RRGGBB"},
        {{QStringLiteral("--convert"), QStringLiteral("1234567")}, "#RRGGBB"},
        {{QStringLiteral("--convert"), QStringLiteral("GG0000")}, "six hexadecimal digits"},
        {{QStringLiteral("--convert"), QStringLiteral("##0AC805")}, "#RRGGBB"},
        {{QStringLiteral("--convert"), QStringLiteral("1,2")}, "expected R,G,B"},
        {{QStringLiteral("--convert"), QStringLiteral("1,2,3,4")}, "--from cmyk"},
        {{QStringLiteral("--convert"), QStringLiteral("a,b,c")}, "expected R,G,B"},
        {{QStringLiteral("--convert"), QStringLiteral("1,,3")}, "expected R,G,B"},
        {{QStringLiteral("--convert"), QStringLiteral("1e3,0,0")}, "expected R,G,B"},
        {{QStringLiteral("--convert"), QStringLiteral("0AC805"), QStringLiteral("--from"),
          QStringLiteral("rgb")},
         "expected R,G,B"},
        {{QStringLiteral("--convert"), QStringLiteral("1,2,3"), QStringLiteral("--from"),
          QStringLiteral("cmyk")},
         "expected C,M,Y,K"},
        {{QStringLiteral("--convert"), QStringLiteral("1,2,3"), QStringLiteral("--from"),
          QStringLiteral("hsv")},
         "rgb, hex or cmyk"},
        {{QStringLiteral("--convert")}, "Missing value"},
        {{QStringLiteral("--json")}, "go with --convert"},
        {{QStringLiteral("--convert"), QStringLiteral("000000"), QStringLiteral("--print")},
         "cannot be used together"},
        {{QStringLiteral("--colour")}, "Unknown option 'colour'"},
        {{QStringLiteral("red")}, "unexpected argument 'red'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("prismal: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.expected))) << run.err.toStdString();
        // Skipping empty parts drops the piece after the last newline. Where the message is
        // followed by the hint to try --help, that hint is a second line, so two are allowed then.
        EXPECT_EQ(run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(),
                  run.err.contains(QStringLiteral("Try 'prismal --help'")) ? 2 : 1);
    }
}
