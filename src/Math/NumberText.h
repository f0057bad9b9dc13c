// Doubles as text the way a default output stream writes them (general notation, six
// significant digits, no trailing zeros, '.' as the point), without the cost of a formatted
// print for the usual magnitudes.
#ifndef QORV_MATH_NUMBERTEXT_H
#define QORV_MATH_NUMBERTEXT_H

#include <locale>
#include <string>

namespace NumberText
{
// Longest text appendGeneral writes.
constexpr int MaxLength = 32;

// Writes zero, or a finite value of magnitude from 1e-4 to below 1e5 that is not near a rounding
// tie of its sixth digit, and returns the end of the text; nullptr (nothing written) otherwise.
char* writeQuick(double value, char* out);

// Appends the finite value as a default stream writes it.
void appendGeneral(std::string& text, double value);

// Output facet for streams of the classic locale: doubles under the default format (no
// floatfield, sign, point or case flags, precision 6, no width) take the quick path, everything
// else the standard one, so the text stays the same.
class QuickNumPut : public std::num_put<char>
{
public:
    explicit QuickNumPut(std::size_t refs = 0) : std::num_put<char>(refs) {}

protected:
    iter_type do_put(iter_type out, std::ios_base& str, char_type fill, double value) const override;
    using std::num_put<char>::do_put;
};

// The classic locale with QuickNumPut for numbers written.
std::locale quickLocale();
}

#endif
