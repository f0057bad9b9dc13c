#include "Actions/JointCommand.h"

#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>

#include <salt/gmath.h>

namespace
{
std::string formatFinite(double speed)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << speed;
    return out.str();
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
