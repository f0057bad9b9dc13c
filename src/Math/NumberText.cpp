#include "Math/NumberText.h"

#include <charconv>
#include <cmath>

namespace NumberText
{
namespace
{
// Powers of ten that a double holds exactly.
constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
}

char* writeQuick(double value, char* out)
{
    char* p = out;
    if (value == 0)
    {
        if (std::signbit(value))
            *p++ = '-';
        *p++ = '0';
        return p;
    }
    const double a = std::fabs(value);
    if (!(a >= 1e-4 && a < 1e5))
        return nullptr;
    int exp10 = 4;  // a lies in [10^exp10, 10^(exp10 + 1))
    while (exp10 > -4 && a < (exp10 >= 0 ? kTens[exp10] : 1.0 / kTens[-exp10]))
        --exp10;
    // six digits before the point; one product by an exact power, so its error is below 1e-10
    const double scaled = a * kTens[5 - exp10];
    const double whole = std::floor(scaled);
    const double frac = scaled - whole;
    if (std::fabs(frac - 0.5) < 1e-6)
        return nullptr;  // too near a tie to round from the product
    long digits = static_cast<long>(whole) + (frac > 0.5 ? 1 : 0);
    if (digits < 100000 || digits > 999999)
        return nullptr;  // rounded up to the next power of ten

    char d[6];
    for (int i = 5; i >= 0; --i, digits /= 10)
        d[i] = static_cast<char>('0' + digits % 10);
    int last = 5;  // last digit kept: trailing zeros after the point go
    while (last > exp10 && last > 0 && d[last] == '0')
        --last;

    if (value < 0)
        *p++ = '-';
    if (exp10 >= 0)
    {
        for (int i = 0; i <= exp10; ++i)
            *p++ = d[i];
        if (last > exp10)
        {
            *p++ = '.';
            for (int i = exp10 + 1; i <= last; ++i)
                *p++ = d[i];
        }
    }
    else
    {
        *p++ = '0';
        *p++ = '.';
        for (int i = -1; i > exp10; --i)
            *p++ = '0';
        for (int i = 0; i <= last; ++i)
            *p++ = d[i];
    }
    return p;
}

void appendGeneral(std::string& text, double value)
{
    char buffer[MaxLength];
    char* end = writeQuick(value, buffer);
    if (end == nullptr)
        end = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6).ptr;
    text.append(buffer, end);
}

QuickNumPut::iter_type QuickNumPut::do_put(iter_type out, std::ios_base& str, char_type fill, double value) const
{
    const std::ios_base::fmtflags special =
        std::ios_base::floatfield | std::ios_base::showpos | std::ios_base::showpoint | std::ios_base::uppercase;
    if ((str.flags() & special) == 0 && str.precision() == 6 && str.width() == 0)
    {
        char buffer[MaxLength];
        if (const char* end = writeQuick(value, buffer))
        {
            for (const char* p = buffer; p != end; ++p)
                *out++ = *p;
            return out;
        }
    }
    return std::num_put<char>::do_put(out, str, fill, value);
}

std::locale quickLocale()
{
    return std::locale(std::locale::classic(), new QuickNumPut);
}
}
