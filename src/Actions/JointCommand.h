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
}

#endif
