// The joint-speed effector "(" name " " speed ")": the one place where speeds become text.
#ifndef QORV_ACTIONS_JOINTCOMMAND_H
#define QORV_ACTIONS_JOINTCOMMAND_H

#include <string>

#include "WorldModel/Types.h"

namespace JointCommand
{
// A speed as a default output stream writes a double (general notation, six significant
// digits). A non-finite speed is reported on standard error and written as 0: the server
// would run the joint at full speed for "nan" or "inf".
std::string speedText(double speed);

// One joint-speed effector for the joint's effector name.
std::string effector(JointID jid, double speed);
// The same effector appended to out.
void appendEffector(std::string& out, JointID jid, double speed);

// The effector that drives a joint from angle towards expectedAngle (degrees): the error limited
// to maxDeltaAngle, in radians, times kp, per cycle. A negative limit prints "<who>::moveJointTo Error"
// and sends speed 0.
std::string towards(JointID jid, double angle, double expectedAngle, double maxDeltaAngle, double kp,
                    const char* who);
// The same effector appended to out.
void appendTowards(std::string& out, JointID jid, double angle, double expectedAngle, double maxDeltaAngle,
                   double kp, const char* who);
}

#endif
