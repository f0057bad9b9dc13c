/*
 * Checks that NumberText writes numbers as exactly the same text a standard stream writes. One
 * test imbues an ostringstream with quickLocale() and compares it, format by format, with a plain
 * stream over many values. The other checks two things: appendGeneral appends the default stream
 * text to an existing string, and writeQuick, whenever it returns an end pointer instead of
 * nullptr, wrote those same characters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Math/NumberText.h"

namespace
{
// Speeds, distances and angles of every size, and the values where the sixth digit's rounding,
// the notation or the power of ten changes.
std::vector<double> manyValues()
{
    std::vector<double> values = {0.0,       -0.0,     1.0,        -1.0,    0.5,          1e-4,     -1e-4,
                                  9.9999e-5, 1e5,      99999.95,   99999.94, 99999.949999, 9.999995, 0.00009999995,
                                  12345.25,  12345.75, 1234.125,   1234.375, 123456.5,    123457.5, 1e-300,
                                  -1e300,    1e22,     3.14159265, 100.0,    0.001,       7.0e-5,   1e-4 * (1 + 1e-15)};
    // A fixed seed makes the 4000 random rounds the same on every run, so a failure can be
    // reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-9, 9);
    std::uniform_int_distribution<long> sixDigits(100000, 999999);
    for (int i = 0; i < 4000; ++i)
    {
        values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
        // Exponents run from -9 to 9, and C++ keeps the sign of %, so e % 6 - 5 spans -10 to 0.
        // With digits 123456 and a drawn exponent of 6 the tie is 1.234565, a decimal halfway
        // point at the sixth significant digit.
        const double tie = (double(sixDigits(rng)) + 0.5) * std::pow(10.0, exponent(rng) % 6 - 5);
        // Each tie is written together with its neighbouring doubles toward zero and toward larger
        // values, and with its negation. This checks both sides of the binary value nearest the
        // decimal tie.
        for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9), -tie})
            values.push_back(v);
    }
    return values;
}
}

// A stream with the quick facet writes what a plain stream writes, under every format a trace uses
// and the ones it does not.
TEST(NumberText, QuickFacetWritesWhatAPlainStreamWrites)
{
    struct Format
    {
        const char* name;
        void (*apply)(std::ostream&);
    };
    const Format formats[] = {
        {"default", [](std::ostream&) {}},
        {"precision 3", [](std::ostream& s) { s << std::setprecision(3); }},
        {"precision 10", [](std::ostream& s) { s << std::setprecision(10); }},
        {"fixed", [](std::ostream& s) { s << std::fixed; }},
        {"scientific", [](std::ostream& s) { s << std::scientific; }},
        {"width 12 fill *", [](std::ostream& s) { s << std::setw(12) << std::setfill('*'); }},
        {"left width 9", [](std::ostream& s) { s << std::left << std::setw(9); }},
        {"showpos", [](std::ostream& s) { s << std::showpos; }},
        {"showpoint", [](std::ostream& s) { s << std::showpoint; }},
        {"uppercase", [](std::ostream& s) { s << std::uppercase; }},
    };
    std::vector<double> values = manyValues();
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(-std::numeric_limits<double>::infinity());
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    for (const Format& f : formats)
    {
        std::ostringstream plain;
        std::ostringstream quick;
        quick.imbue(NumberText::quickLocale());
        for (double v : values)
        {
            // The manipulators are applied before every value because setw lasts for one output
            // only. Both streams get the same sequence, so the comparison also covers when the
            // width is reset.
            f.apply(plain);
            f.apply(quick);
            plain << v << ' ' << float(v) << '|';
            quick << v << ' ' << float(v) << '|';
        }
        // the width applies to the next number only
        plain << 2.5;
        quick << 2.5;
        ASSERT_EQ(plain.str(), quick.str()) << f.name;
    }
}

TEST(NumberText, AppendGeneralAndTheQuickPathAgreeWithTheStream)
{
    int quick = 0;
    for (double v : manyValues())
    {
        std::ostringstream plain;
        plain << v;
        std::string text = "x";
        NumberText::appendGeneral(text, v);
        ASSERT_EQ("x" + plain.str(), text) << v;

        char buffer[NumberText::MaxLength];
        if (const char* end = NumberText::writeQuick(v, buffer))
        {
            ++quick;
            ASSERT_EQ(plain.str(), std::string(static_cast<const char*>(buffer), end)) << v;
        }
    }
    EXPECT_GT(quick, 1000);  // the usual magnitudes take the quick path
    char buffer[NumberText::MaxLength];
    // writeQuick declines these by returning nullptr, so a caller must fall back to the standard
    // writing. 123456.5 is also in manyValues, where appendGeneral still matched the stream.
    EXPECT_EQ(nullptr, NumberText::writeQuick(123456.5, buffer));  // an exact tie goes the standard way
    EXPECT_EQ(nullptr, NumberText::writeQuick(2e5, buffer));
    EXPECT_EQ(nullptr, NumberText::writeQuick(5e-5, buffer));
}
