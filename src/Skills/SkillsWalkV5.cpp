// The V5 walks and walking to a point or object with the V5 walk-type choice.
#include "Actions/ActionSwitchMechanism.h"
#include "Skills/GetWalkOmniType.h"
#include "Skills/SkillMath.h"
#include "Skills/Skills.h"

namespace
{
// Fills only the walk type and max speed, with holdZthe and moveZthe zeroed; every other field
// keeps what WalkOmniPara's default construction gives it.
WalkOmniPara v5Request(WalkOmniType type, double speed)
{
    WalkOmniPara p;
    p.walkType = type;
    p.maxSpeed = speed;
    p.holdZthe = 0;
    p.moveZthe = 0;
    return p;
}
}  // namespace

std::string Skills::walkOmniForward(const VersionInfo& verInfo, double speed, HeadActionType headType, Object obj)
{
    // Each V5 walk passes its version tag to checkV5Version before it builds and sends its
    // request.
    checkV5Version(verInfo);
    return sendWalkV5(v5Request(WALK_OMNI_FORWARD, speed), headType, obj);
}

std::string Skills::walkOmniBackward(const VersionInfo& verInfo, double speed, HeadActionType headType, Object obj)
{
    checkV5Version(verInfo);
    return sendWalkV5(v5Request(WALK_OMNI_BACKWARD, speed), headType, obj);
}

std::string Skills::walkOmniIncline(const VersionInfo& verInfo, double relTheta, double speed, HeadActionType headType,
                                    Object obj)
{
    checkV5Version(verInfo);
    WalkOmniPara p = v5Request(WALK_OMNI_INCLINE, speed);
    // relTheta comes in degrees and is turned into radians plus a quarter turn: 0 becomes π/2, and
    // 90 becomes π.
    p.relTheta = relTheta * skill::kDegToRad + skill::kPi / 2;
    return sendWalkV5(p, headType, obj);
}

std::string Skills::walkOmniLeft(const VersionInfo& verInfo, double speed, HeadActionType headType, Object obj)
{
    checkV5Version(verInfo);
    return sendWalkV5(v5Request(WALK_OMNI_LEFT, speed), headType, obj);
}

std::string Skills::walkOmniRight(const VersionInfo& verInfo, double speed, HeadActionType headType, Object obj)
{
    checkV5Version(verInfo);
    return sendWalkV5(v5Request(WALK_OMNI_RIGHT, speed), headType, obj);
}

std::string Skills::walkOmniTurnLeft(const VersionInfo& verInfo, HeadActionType headType, Object obj)
{
    checkV5Version(verInfo);
    // Turns and the wait carry no caller speed; they always send max speed 1.
    return sendWalkV5(v5Request(WALK_OMNI_TURN_L, 1), headType, obj);
}

std::string Skills::walkOmniTurnRight(const VersionInfo& verInfo, HeadActionType headType, Object obj)
{
    checkV5Version(verInfo);
    return sendWalkV5(v5Request(WALK_OMNI_TURN_R, 1), headType, obj);
}

std::string Skills::walkOmniWait(const VersionInfo& verInfo, HeadActionType headType, Object obj)
{
    checkV5Version(verInfo);
    return sendWalkV5(v5Request(WALK_OMNI_WAIT, 1), headType, obj);
}

std::string Skills::walkOmni(const VersionInfo& verInfo, salt::Vector3f target, bool slow, HeadActionType headType,
                             Object obj)
{
    checkV5Version(verInfo);
    // The GetWalkOmniType singleton picks the walk type and parameters for the target, with slow
    // passed through. walkOmniV5Chosen then routes the result.
    const WalkOmniPara para = GetWalkOmniType::instance()->setTargetPos(target, slow);
    return walkOmniV5Chosen(para, headType, obj);
}

std::string Skills::walkOmni(const VersionInfo& verInfo, Object target, bool slow, HeadActionType headType, Object obj)
{
    checkV5Version(verInfo);
    const WalkOmniPara para = GetWalkOmniType::instance()->setTargetPos(target, slow);
    return walkOmniV5Chosen(para, headType, obj);
}

// Chosen turns leave the V5 path: they become V6 turns at speed 0.8, which puts holdZthe at 4.8,
// with ankle yaw 0 and ankle distance 0.055. The caller's head type and object are dropped for the
// ball. Every other type goes to sendWalkV5 with the caller's head and object.
std::string Skills::walkOmniV5Chosen(const WalkOmniPara& para, HeadActionType headType, Object obj)
{
    // turns in place go to the V6 turns with the head on the ball
    if (para.walkType == WALK_OMNI_TURN_L)
        return walkOmniTurnLeft(0.8, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    if (para.walkType == WALK_OMNI_TURN_R)
        return walkOmniTurnRight(0.8, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    return sendWalkV5(para, headType, obj);
}
