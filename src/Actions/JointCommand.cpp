#include "Actions/JointCommand.h"

#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>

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
}
