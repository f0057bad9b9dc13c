#include "Actions/JointCommand.h"

#include <cmath>
#include <iostream>
#include <charconv>

#include <salt/gmath.h>

namespace
{
// Six significant digits in general notation, no trailing zeros, as a default stream writes it,
// whatever the locale; without building a stream per number.
std::string formatFinite(double speed)
{
    char text[32];
    const std::to_chars_result r = std::to_chars(text, text + sizeof(text), speed, std::chars_format::general, 6);
    return std::string(text, r.ptr);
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
    return formatFinite(speed);
}

std::string effector(JointID jid, double speed)
{
    const std::string name = Types::instance()->effectorName(jid);
    if (!std::isfinite(speed))
    {
        std::cerr << "JointCommand :: non-finite speed for " << name << " sent as 0" << std::endl;
        return "(" + name + " 0)";
    }
    return "(" + name + " " + formatFinite(speed) + ")";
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
