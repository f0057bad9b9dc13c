/*
 * Formats joint-speed effectors as text. A non-finite speed is written as 0 and reported on
 * standard error. towards turns an angle gap into a speed by clipping it and scaling it. effector
 * and towards each build their text in a fresh string through the matching append function.
 */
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

void appendEffector(std::string& out, JointID jid, double speed)
{
    // The effector name comes from the Types singleton.
    const std::string& name = Types::instance()->effectorName(jid);
    out += '(';
    out += name;
    out += ' ';
    if (!std::isfinite(speed))
    {
        std::cerr << "JointCommand :: non-finite speed for " << name << " sent as 0" << std::endl;
        out += '0';
    }
    else
    {
        NumberText::appendGeneral(out, speed);
    }
    out += ')';
}

std::string effector(JointID jid, double speed)
{
    std::string text;
    appendEffector(text, jid, speed);
    return text;
}

void appendTowards(std::string& out, JointID jid, double angle, double expectedAngle, double maxDeltaAngle,
                   double kp, const char* who)
{
    double speed = 0;
    // A negative limit skips the servo and sends speed 0. The report goes to standard output
    // without a newline.
    if (maxDeltaAngle < 0)
    {
        std::cout << who << "::moveJointTo Error" << std::flush;
    }
    else
    {
        double d = expectedAngle - angle;
        // The gap is clipped to ±maxDeltaAngle and keeps its sign.
        if (std::fabs(d) > maxDeltaAngle)
            d = std::copysign(maxDeltaAngle, d);
        // Example: a gap of 20 clipped to 10, with kp 0.6, gives 0.1745 * 0.6 / 0.02 ≈ 5.236.
        speed = salt::gDegToRad(d) * kp / 0.02;
    }
    appendEffector(out, jid, speed);
}

std::string towards(JointID jid, double angle, double expectedAngle, double maxDeltaAngle, double kp,
                    const char* who)
{
    std::string text;
    appendTowards(text, jid, angle, expectedAngle, maxDeltaAngle, kp, who);
    return text;
}
}
