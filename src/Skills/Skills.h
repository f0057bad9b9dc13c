// Single-player abilities. The agent cycle calls getUp every cycle the robot lies fallen,
// and the penalty programs call drrible, kickBall and walkOmni.
#ifndef QORV_SKILLS_SKILLS_H
#define QORV_SKILLS_SKILLS_H

#include <string>

#include <salt/vector.h>

#include "WorldModel/Types.h"

class ActionSwitchMechanism;
class WorldModel;

class Skills
{
public:
    static Skills* instance();
    static void deleteT();

    std::string getUp(HeadActionType headType, Object obj);
    std::string drrible(salt::Vector3f target, double expFullOmega);
    std::string kickBall(salt::Vector3f targetPos);
    std::string walkOmni(salt::Vector3f target, bool isWithBall, salt::Vector3f direction,
                         HeadActionType headType, Object obj);

private:
    Skills();

    static Skills* handleT;

    ActionSwitchMechanism* ACS;
    WorldModel* WM;
};

#endif
