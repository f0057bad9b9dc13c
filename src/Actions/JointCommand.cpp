#include "Actions/JointCommand.h"

#include <cmath>
#include <iostream>
#include <charconv>

#include <salt/gmath.h>

namespace
{
// Powers of ten that a double holds exactly.
constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// Writes a speed of magnitude from 1e-4 to below 1e5 that is not near a rounding tie, as fixed
// notation with six significant digits and no trailing zeros; returns the end of the text, or
// nullptr when the speed needs the general path.
char* fixedSixDigits(double speed, char* out)
{
    const double a = std::fabs(speed);
    if (!(a >= 1e-4 && a < 1e5))
        return nullptr;
    int exp10 = 4;  // a lies in [10^exp10, 10^(exp10 + 1))
    while (exp10 > -4 && a < (exp10 >= 0 ? kTens[exp10] : 1.0 / kTens[-exp10]))
        --exp10;
    // six digits before the point; one exact product, so its error is below 1e-10
    const double scaled = a * kTens[5 - exp10];
    const double whole = std::floor(scaled);
    const double frac = scaled - whole;
    if (std::fabs(frac - 0.5) < 1e-6)
        return nullptr;  // too near a tie to round from the product
    long digits = static_cast<long>(whole) + (frac > 0.5 ? 1 : 0);
    if (digits < 100000 || digits > 999999)
        return nullptr;

    char d[6];
    for (int i = 5; i >= 0; --i, digits /= 10)
        d[i] = static_cast<char>('0' + digits % 10);
    int last = 5;  // last digit kept: trailing zeros after the point go
    while (last > exp10 && last > 0 && d[last] == '0')
        --last;

    char* p = out;
    if (std::signbit(speed))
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

// Six significant digits in general notation, no trailing zeros, as a default stream writes it,
// whatever the locale; without building a stream per number. Appends to text.
void appendFinite(std::string& text, double speed)
{
    char buffer[32];
    char* end = fixedSixDigits(speed, buffer);
    if (end == nullptr)
        end = std::to_chars(buffer, buffer + sizeof(buffer), speed, std::chars_format::general, 6).ptr;
    text.append(buffer, end);
}
}

namespace JointCommand
{
std::string speedText(double speed)
{
    if (!std::isfinite(speed))
    {
        std::cerr << "JointCommand :: non-finite speed sent as 0" << std::endl;
        return "0";
    }
    std::string text;
    appendFinite(text, speed);
    return text;
}

std::string effector(JointID jid, double speed)
{
    const std::string name = Types::instance()->effectorName(jid);
    if (!std::isfinite(speed))
    {
        std::cerr << "JointCommand :: non-finite speed for " << name << " sent as 0" << std::endl;
        return "(" + name + " 0)";
    }
    std::string text;
    text += '(';
    text += name;
    text += ' ';
    appendFinite(text, speed);
    text += ')';
    return text;
}

std::string towards(JointID jid, double angle, double expectedAngle, double maxDeltaAngle, double kp,
                    const char* who)
{
    double speed = 0;
    if (maxDeltaAngle < 0)
    {
        std::cout << who << "::moveJointTo Error" << std::flush;
    }
    else
    {
        double d = expectedAngle - angle;
        if (std::fabs(d) > maxDeltaAngle)
            d = std::copysign(maxDeltaAngle, d);
        speed = salt::gDegToRad(d) * kp / 0.02;
    }
    return effector(jid, speed);
}
}
