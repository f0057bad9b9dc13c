// Placeholders for skills that are not built yet: each makes the one request of its kind with the
// caller's values, so the layers above can run and be tested.
#include "Actions/ActionSwitchMechanism.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

namespace
{
std::string walkV6(ActionSwitchMechanism* acs, WalkOmniType type, double speed, double holdZ, double ankleYawDeg,
                   double ankleDis, HeadActionType headType, Object obj)
{
    WalkOmniPara p;
    p.walkType = type;
    p.maxSpeed = speed;
    p.holdZthe = holdZ;
    p.ankleYawZthe = ankleYawDeg * M_PI / 180.0;
    p.ankleDis = ankleDis;
    acs->setWalkOmniPara(p, VersionInfo("6.0", "Used for 2015 Robocup China"));
    return acs->doAction(WALK_OMNI_V6, headType, obj);
}
}  // namespace

std::string Skills::walkOmniForward(double speed, double holdZ, double yaw, double dis, bool, HeadActionType h, Object o)
{
    return walkV6(ACS, WALK_OMNI_FORWARD, speed, holdZ, yaw, dis, h, o);
}

std::string Skills::walkOmniBackward(double speed, double holdZ, double yaw, double dis, bool, HeadActionType h,
                                     Object o)
{
    return walkV6(ACS, WALK_OMNI_BACKWARD, speed, holdZ, yaw, dis, h, o);
}

std::string Skills::walkOmniLeft(double speed, double holdZ, double yaw, double dis, HeadActionType h, Object o)
{
    return walkV6(ACS, WALK_OMNI_LEFT, speed, holdZ, yaw, dis, h, o);
}

std::string Skills::walkOmniRight(double speed, double holdZ, double yaw, double dis, HeadActionType h, Object o)
{
    return walkV6(ACS, WALK_OMNI_RIGHT, speed, holdZ, yaw, dis, h, o);
}

std::string Skills::walkOmniTurnLeft(double speed, double yaw, double dis, HeadActionType h, Object o)
{
    return walkV6(ACS, WALK_OMNI_TURN_L, 1, 6 * speed, yaw, dis, h, o);
}

std::string Skills::walkOmniTurnRight(double speed, double yaw, double dis, HeadActionType h, Object o)
{
    return walkV6(ACS, WALK_OMNI_TURN_R, 1, 6 * speed, yaw, dis, h, o);
}

std::string Skills::walkOmniWait(double yaw, double dis, HeadActionType h, Object o)
{
    return walkV6(ACS, WALK_OMNI_WAIT, 1, 0, yaw, dis, h, o);
}

std::string Skills::walkOmniStand(double yaw, double dis, HeadActionType h, Object o)
{
    return walkV6(ACS, WALK_OMNI_STAND, 1, 0, yaw, dis, h, o);
}

std::string Skills::walkOmni(Object, bool, salt::Vector3f, HeadActionType h, Object o)
{
    return walkV6(ACS, WALK_OMNI_FORWARD, 1, 0, 10, 0.055, h, o);
}

std::string Skills::walkOmni(VersionInfo ver, salt::Vector3f, bool, HeadActionType h, Object o)
{
    ACS->setWalkOmniPara(WalkOmniPara(), ver);
    return ACS->doAction(WALK_OMNI_V5, h, o);
}

std::string Skills::walkOmniToPoint(salt::Vector3f, salt::Vector3f)
{
    return walkV6(ACS, WALK_OMNI_FORWARD, 1, 0, 0, 0.065, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::backwadDribbleBall(salt::Vector3f)
{
    return walkV6(ACS, WALK_OMNI_FORWARD, 1, 0, 10, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::FineDribbleBall(salt::Vector3f)
{
    return walkV6(ACS, WALK_OMNI_FORWARD, 1, 0, 10, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::noDirKickBallLeft45()
{
    return ACS->doAction(KICKLEFT45, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::noDirKickBallRight45()
{
    return ACS->doAction(KICKRIGHT45, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::advancedKick(salt::Vector3f, bool isQuickKick, bool, HeadActionType, Object)
{
    ACS->setNewKickParams(true, isQuickKick);
    return ACS->doAction(NEW_KICK, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::advancedKick(bool, salt::Vector3f target, bool isQuickKick, HeadActionType h, Object o)
{
    return advancedKick(target, isQuickKick, false, h, o);
}
