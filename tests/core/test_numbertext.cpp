// SPDX-License-Identifier: MIT
#include "numbertext.h"
#include "packedcolour.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace prismal;

namespace {

struct NumberCase
{
    std::string text;
    std::optional<double> expected;
};

TEST(TextToNumber, AcceptsTheDocumentedForms)
{
    const NumberCase cases[] = {
        {"0", 0.0},       {"255", 255.0},  {"007", 7.0},    {"-5", -5.0},      {"+5", 5.0},
        {"12.5", 12.5},   {".5", 0.5},     {"5.", 5.0},     {"  42  ", 42.0},  {"\t3\t", 3.0},
        {"&H80", 128.0},  {"&hff", 255.0}, {"&HFF", 255.0}, {"&H0F", 15.0},    {"&HFFFF", 65535.0},
        {"&H1FF", 511.0}, {"-0", -0.0},    {"000.00", 0.0}, {"100.00", 100.0},
    };
    for (const auto &c : cases) {
        const auto got = TextToNumber(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, *c.expected) << c.text;
    }
}

TEST(TextToNumber, RejectsEverythingElse)
{
    const std::string bad[] = {"",    " ",    "abc",  "12a",  "1e5", "1E5",   "inf",  "nan",
                               "1,5", "1 5",  ".",    "-",    "+",   "--1",   "&H",   "&h",
                               "&HG", "& H1", "-&H1", "0x10", "20%", "1.2.3", "&H 1", "١٢"};
    for (const auto &text : bad)
        EXPECT_FALSE(TextToNumber(text).has_value()) << '"' << text << '"';
}

TEST(TextToNumber, HugeAndTinyTextsNeverOverflow)
{
    const std::string megabyte(1 << 20, '9');
    EXPECT_FALSE(TextToNumber(megabyte).has_value()) << "too large for a double";
    EXPECT_FALSE(TextToNumber("&H" + std::string(300, 'F')).has_value());
    EXPECT_EQ(TextToNumber("&H" + std::string(1 << 20, '0') + "1"), 1.0);
    EXPECT_EQ(TextToNumber("0." + std::string(1 << 20, '0') + "1"), 0.0);
    EXPECT_EQ(TextToNumber(std::string(300, '0') + "12"), 12.0);
    EXPECT_TRUE(TextToNumber("1" + std::string(300, '0')).has_value());
}

TEST(TextToNumber, IgnoresTheLocale)
{
    // A decimal-comma locale must not change how "12.5" reads; skip where none is installed.
    const char *previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(TextToNumber("12.5"), 12.5);
    EXPECT_FALSE(TextToNumber("12,5").has_value());
    EXPECT_EQ(FormatDigits(127.49999999999999, "000.00"), "127.50");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(RoundToInteger, HalvesGoToEvenAndTheRangeIsSixteenBits)
{
    const std::pair<double, std::optional<std::int16_t>> cases[] = {
        {12.5, 12},
        {13.5, 14},
        {-12.5, -12},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {127.49999999999999, 127},
        {178.5, 178},
        {76.5, 76},
        {254.99999999999997, 255},
        {12.4, 12},
        {12.6, 13},
        {-0.2, 0},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {-32768.5, -32768},
        {-32768.6, std::nullopt},
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
        {NAN, std::nullopt},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(RoundToInteger(value), expected) << value;
    EXPECT_EQ(RoundToInteger("12.5"), 12);
    EXPECT_EQ(RoundToInteger("abc"), std::nullopt);
}

TEST(FormatDigits, PatternsPaddingAndHalfwayRule)
{
    const std::tuple<double, const char *, const char *> cases[] = {
        {5, "000", "005"},
        {128, "000", "128"},
        {1000, "000", "1000"},
        {-1, "000", "-001"},
        {2.5, "000", "003"},
        {2.4999999999999996, "000", "003"},
        {127.49999999999999, "000", "128"},
        {178.5, "000", "179"},
        {76.5, "000", "077"},
        {254.99999999999997, "000", "255"},
        {12.5, "000", "013"},
        {-0.2, "000", "000"},
        {-0.5, "000", "-001"},
        {-0.0, "000", "000"},
        {10, "00", "10"},
        {7, "00", "07"},
        {100.0 - 128 / 2.55, "000.00", "049.80"},
        {100.0 - 64 / 2.55, "000.00", "074.90"},
        {100.0 - 32 / 2.55, "000.00", "087.45"},
        {100.0 - 255 / 2.55, "000.00", "000.00"},
        {100.0, "000.00", "100.00"},
        {0.005, "000.00", "000.01"},
        {-0.004, "000.00", "000.00"},
        {99.995, "000.00", "100.00"},
        {0.999, "000", "001"},
        {9.5, "00", "10"},
        {999.5, "000", "1000"},
        {1e20, "000", "100000000000000000000"},
        {1234567890123456.7, "000", "1234567890123460"},
        {1e-300, "000.00", "000.00"},
    };
    for (const auto &[value, pattern, expected] : cases)
        EXPECT_EQ(FormatDigits(value, pattern), expected) << value << " with " << pattern;
    EXPECT_EQ(FormatDigits(INFINITY, "000"), "000");
    EXPECT_EQ(FormatDigits(std::string_view("7"), "000"), "007");
    EXPECT_EQ(FormatDigits(std::string_view("x"), "000"), std::nullopt);
}

// The fast paths for the usual field texts against the general paths, over every text and
// value they take (the fuzzer goes on from here with arbitrary ones).
TEST(FastPaths, GiveExactlyWhatTheGeneralPathsGive)
{
    std::vector<std::string> texts{".5",
                                   "5.",
                                   "-0",
                                   "+0.0",
                                   "-3.5",
                                   " 12 ",
                                   "0.1",
                                   "1e3",
                                   "123456789012345",
                                   "1234567890123456",
                                   "0.0000000000000000000001",
                                   "&HFF",
                                   "&h0",
                                   "",
                                   "."};
    for (int v = 0; v < 1000; ++v) {
        const std::string plain = std::to_string(v);
        texts.insert(texts.end(), {plain, "-" + plain, "00" + plain, plain + ".25", "0." + plain});
    }
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        const auto fast = TextToNumber(text);
        const auto general = detail::textToNumberGeneral(text);
        ASSERT_EQ(fast.has_value(), general.has_value());
        if (fast) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*fast), std::bit_cast<std::uint64_t>(*general));
        }
    }

    std::vector<double> values{-0.0, 1e15 - 1, 1e15, -1e15 + 1, 0.5, 999.5, -999.0, 1e300};
    for (int v = -1000; v <= 2000; ++v)
        values.push_back(v);
    for (const double value : values)
        for (const char *pattern : {"000", "00", "000.00", "0"})
            EXPECT_EQ(FormatDigits(value, pattern), detail::formatDigitsGeneral(value, pattern))
                << value << " with " << pattern;
}

TEST(HexDigits, UpperCaseWithoutLeadingZeros)
{
    const std::pair<int, const char *> cases[] = {{0, "0"},     {10, "A"},       {128, "80"},
                                                  {255, "FF"},  {4095, "FFF"},   {65535, "FFFF"},
                                                  {-1, "FFFF"}, {-32768, "8000"}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(HexDigits(value), expected) << value;
    EXPECT_EQ(hexPair(0), "00");
    EXPECT_EQ(hexPair(10), "0A");
    EXPECT_EQ(hexPair(200), "C8");
}

TEST(PackedColour, PackAndSplit)
{
    EXPECT_EQ(PackColour(51, 102, 153), 10053171);
    EXPECT_EQ(PackColour(255, 0, 0), 255);
    EXPECT_EQ(PackColour(0, 255, 0), 65280);
    EXPECT_EQ(PackColour(0, 0, 255), 16711680);
    EXPECT_EQ(PackColour(255, 255, 255), kWhite);
    const std::pair<PackedColour, Rgb> splits[] = {
        {0, {0, 0, 0}},       {16777215, {255, 255, 255}}, {12648447, {255, 255, 192}},
        {65280, {0, 255, 0}}, {10053171, {51, 102, 153}},  {0x7F123456, {0x56, 0x34, 0x12}},
    };
    for (const auto &[value, rgb] : splits)
        EXPECT_EQ(SplitColour(value), rgb) << value;
}

} // namespace
