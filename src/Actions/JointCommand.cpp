#include "Actions/JointCommand.h"

#include <cmath>
#include <iostream>

#include <salt/gmath.h>

#include "Math/NumberText.h"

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
    NumberText::appendGeneral(text, speed);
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
    NumberText::appendGeneral(text, speed);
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
