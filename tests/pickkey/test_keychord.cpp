// SPDX-License-Identifier: MIT
#include "keychord.h"

#include <gtest/gtest.h>
#include <ostream>

using prismal::pickkey::KeyChord;
using prismal::pickkey::keyChordText;
using prismal::pickkey::parseKeyChord;
using prismal::pickkey::portalTrigger;

namespace {

struct Readable
{
    const char *text;
    const char *written; // as keyChordText writes it back
    const char *portal;  // as the shortcut portal takes it
};

// Named in the test list by the text read.
void PrintTo(const Readable &row, std::ostream *out)
{
    *out << '"' << row.text << '"';
}

class KeyChordRead : public ::testing::TestWithParam<Readable>
{
};

TEST_P(KeyChordRead, ReadsAndWritesBack)
{
    const Readable &row = GetParam();
    const auto chord = parseKeyChord(row.text);
    ASSERT_TRUE(chord) << row.text;
    EXPECT_EQ(keyChordText(*chord), row.written);
    EXPECT_EQ(portalTrigger(*chord), row.portal);
    EXPECT_EQ(parseKeyChord(keyChordText(*chord)), chord);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyChordRead,
    ::testing::Values(Readable{"Super+Shift+P", "Super+Shift+P", "LOGO+SHIFT+p"},
                      Readable{"shift+super+p", "Super+Shift+P", "LOGO+SHIFT+p"},
                      Readable{" Meta + Shift + c ", "Super+Shift+C", "LOGO+SHIFT+c"},
                      Readable{"Logo+7", "Super+7", "LOGO+7"},
                      Readable{"Win+Alt+space", "Alt+Super+Space", "ALT+LOGO+space"},
                      Readable{"Control+Alt+F12", "Ctrl+Alt+F12", "CTRL+ALT+F12"},
                      Readable{"Print", "Print", "Print"},
                      Readable{"shift+print", "Shift+Print", "SHIFT+Print"},
                      Readable{"F24", "F24", "F24"},
                      Readable{"Ctrl+page_up", "Ctrl+PageUp", "CTRL+Page_Up"},
                      Readable{"Ctrl+PageDown", "Ctrl+PageDown", "CTRL+Page_Down"}));

// No key, a name nobody knows, a modifier twice, and keys that would take a character from
// every program.
TEST(KeyChord, RefusesWhatIsNoPickKey)
{
    for (const char *text : {"", "+", "Super+", "Super+Shift", "Hyper+P", "Super+Banana",
                             "Super+Super+P", "P", "Shift+P", "space", "Shift+7", "F0", "F25",
                             "F1x", "Ctrl+PP", "Super+Shift+P+Q", "Super+é"})
        EXPECT_FALSE(parseKeyChord(text)) << text;
}

TEST(KeyChord, TheDefaultIsSuperShiftP)
{
    EXPECT_EQ(keyChordText(prismal::pickkey::defaultKeyChord()), "Super+Shift+P");
    EXPECT_EQ(prismal::pickkey::defaultKeyChord(),
              (KeyChord{prismal::pickkey::kSuper | prismal::pickkey::kShift, 'p'}));
}

} // namespace
