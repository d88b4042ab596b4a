// SPDX-License-Identifier: MIT
// Texts from outside as messages quote them: what a terminal would act on is replaced, and a
// long text is cut on a character, never inside one.
#include "messagetext.h"

#include <gtest/gtest.h>

using prismal::cli::cleanForMessage;

TEST(MessageText, ControlsAreReplacedAndLongTextsCut)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xA8"); // one character, two UTF-16 units
    struct Case
    {
        const char *what;
        QString text;
        qsizetype longest;
        QString shown;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("bogus"), 40, QStringLiteral("bogus")},
        {"escape sequence", QStringLiteral("a\x1b[31mb"), 40, QStringLiteral("a?[31mb")},
        {"C1 control and DEL",
         QString::fromUtf8("a\xC2\x9B"
                           "1m\x7f"),
         40, QStringLiteral("a?1m?")},
        {"line breaks",
         QString::fromUtf8("a\nb\r\xE2\x80\xA8"
                           "c"),
         40, QStringLiteral("a?b??c")},
        {"accents kept", QString::fromUtf8("cr\xC3\xA8me"), 40, QString::fromUtf8("cr\xC3\xA8me")},
        {"exactly the longest", QStringLiteral("abcd"), 4, QStringLiteral("abcd")},
        {"one more", QStringLiteral("abcde"), 4, QString::fromUtf8("abcd\xE2\x80\xA6")},
        {"pairs counted whole", emoji.repeated(5), 4, emoji.repeated(4) + QChar(0x2026)},
        {"a lone half", QString(QChar(0xD83C)) + QLatin1Char('x'), 40, QStringLiteral("?x")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cleanForMessage(c.text, c.longest).toStdString(), c.shown.toStdString())
            << c.what;
}
