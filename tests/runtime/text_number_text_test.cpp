/*
 * Checks the reading and writing of numbers as text, and that the two agree. The parser takes a
 * whole text or nothing: one bad character anywhere gives an empty result, not the value read so
 * far. The formatter writes the fewest digits that still parse back to the same double.
 */
#include "runtime/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/text/BitCopy.h"

namespace zembra {
namespace {

TEST(NumberText, ReadsPlainDecimalsAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A leading plus, spaces, hex and a decimal comma are refused. So are 1e999 and 1e-999, which
    // don't come back as infinity or zero. The value in a refused row is not compared.
    const Case cases[] = {
        {"0", true, 0},          {"-12", true, -12},      {"0.5", true, 0.5},     {".5", true, 0.5},
        {"5.", true, 5},         {"1e3", true, 1000},     {"-2.5E-3", true, -0.0025},
        {"1e+2", true, 100},     {"007", true, 7},        {"26.25", true, 26.25},
        {"", false, 0},          {"-", false, 0},         {".", false, 0},        {"+1", false, 0},
        {" 1", false, 0},        {"1 ", false, 0},        {"1e", false, 0},       {"1e+", false, 0},
        {"e5", false, 0},        {"1.2.3", false, 0},     {"0x10", false, 0},     {"inf", false, 0},
        {"nan", false, 0},       {"1e999", false, 0},     {"-1e999", false, 0},   {"1e-999", false, 0},
        {"1,5", false, 0},       {"--1", false, 0},       {"12abc", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = parseDecimal(c.text);
        EXPECT_EQ(got.has_value(), c.ok) << '"' << c.text << '"';
        // Checks got as well, so that a row that wrongly fails to parse is reported without
        // dereferencing an empty optional.
        if (c.ok && got) {
            EXPECT_DOUBLE_EQ(*got, c.value) << '"' << c.text << '"';
        }
    }
    // Nothing after the number is read, even a NUL inside the view.
    EXPECT_FALSE(parseDecimal(std::string_view("1\0" "2", 3)).has_value());
}

TEST(NumberText, TheShortestTextReadsBackAsTheSameNumber) {
    EXPECT_EQ(formatShortest(30), "30");
    EXPECT_EQ(formatShortest(26.25), "26.25");
    EXPECT_EQ(formatShortest(0.3), "0.3");
    EXPECT_EQ(formatShortest(-3.2), "-3.2");
    // The exponent form is used when it is shorter. 1200 stays plain because 1.2e+03 is longer,
    // and 0.001 stays plain although 1e-03 is just as long.
    EXPECT_EQ(formatShortest(1e20), "1e+20");
    EXPECT_EQ(formatShortest(1200), "1200");
    EXPECT_EQ(formatShortest(0.001), "0.001");
    EXPECT_EQ(formatShortest(2.5e-7), "2.5e-07");
    EXPECT_EQ(formatShortest(0), "0");
    // These texts are for output alone: parseDecimal() refuses "nan" and "inf", so they do not
    // make the round trip.
    EXPECT_EQ(formatShortest(std::nan("")), "nan");
    EXPECT_EQ(formatShortest(-std::numeric_limits<double>::infinity()), "-inf");
    // Hard cases for a round trip: 0.1 + 0.2 needs 17 digits to differ from 0.3, and 5e-324 is the
    // smallest positive double.
    for (double v : {0.1 + 0.2, 1.0 / 3, 123456789.125, 5e-324, std::numeric_limits<double>::max()}) {
        const std::optional<double> back = parseDecimal(formatShortest(v));
        ASSERT_TRUE(back.has_value()) << formatShortest(v);
        // Compares the bits, since EXPECT_DOUBLE_EQ would accept a neighbouring value.
        EXPECT_EQ(bitCopy<std::uint64_t>(*back), bitCopy<std::uint64_t>(v)) << formatShortest(v);
    }
}

}  // namespace
}  // namespace zembra
