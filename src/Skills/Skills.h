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

    // Placeholders until the walking and ball skills land (SkillsPending.cpp).
    std::string walkOmniForward(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                bool isProtectSpeed, HeadActionType headType, Object obj);
    std::string walkOmniBackward(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                 bool isProtectSpeed, HeadActionType headType, Object obj);
    std::string walkOmniLeft(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                             HeadActionType headType, Object obj);
    std::string walkOmniRight(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                              HeadActionType headType, Object obj);
    std::string walkOmniTurnLeft(double speed, double ankleYawZTheDeg, double ankleDis, HeadActionType headType,
                                 Object obj);
    std::string walkOmniTurnRight(double speed, double ankleYawZTheDeg, double ankleDis, HeadActionType headType,
                                  Object obj);
    std::string walkOmniWait(double ankleYawZTheDeg, double ankleDis, HeadActionType headType, Object obj);
    std::string walkOmniStand(double ankleYawZTheDeg, double ankleDis, HeadActionType headType, Object obj);
    std::string walkOmni(Object target, bool isWithBall, salt::Vector3f direction, HeadActionType headType,
                         Object obj);
    std::string walkOmni(VersionInfo verInfo, salt::Vector3f target, bool slow, HeadActionType headType, Object obj);
    std::string walkOmniToPoint(salt::Vector3f target, salt::Vector3f direction);
    std::string backwadDribbleBall(salt::Vector3f StragyPos);
    std::string FineDribbleBall(salt::Vector3f StragyPos);
    std::string noDirKickBallLeft45();
    std::string noDirKickBallRight45();
    std::string advancedKick(salt::Vector3f target, bool isQuickKick, bool isCorrectDirection, HeadActionType headType,
                             Object obj);
    std::string advancedKick(bool isUseNewVesion, salt::Vector3f target, bool isQuickKick, HeadActionType headType,
                             Object obj);

private:
    Skills();

    static Skills* handleT;

    ActionSwitchMechanism* ACS;
    WorldModel* WM;
};

#endif
