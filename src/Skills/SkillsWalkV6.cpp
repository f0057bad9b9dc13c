// The V6 walks: fixed walks with their speed ramps, walking to a point or object through the walk
// planner, walkOmniToPoint and turnToObject.
#include <cmath>

#include "Actions/ActionSwitchMechanism.h"
#include "Skills/GetWalkOmniPara.h"
#include "Skills/SkillMath.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

namespace
{
// holdZTheta is stored as given and only the ankle yaw is converted from degrees to radians. For
// example, 90 becomes π/2.
WalkOmniPara v6Request(WalkOmniType type, double speed, double holdZTheta, double ankleYawDeg, double ankleDis)
{
    WalkOmniPara p;
    p.walkType = type;
    p.maxSpeed = speed;
    p.holdZthe = holdZTheta;
    p.moveZthe = 0;
    p.ankleYawZthe = ankleYawDeg * skill::kDegToRad;
    p.ankleDis = ankleDis;
    return p;
}
}  // namespace

// Moves the ramp's speed 0.05 per call toward speed, capped at 1.3 and floored at 0. It only
// carries on when called once in each consecutive cycle. If a call at cycle 100 is followed by one
// at 102, or by a second call at 100, the count no longer matches the cycle. The speed then
// restarts from 0 and that call returns 0.05.
double Skills::rampSpeed(SpeedRamp& ramp, double speed)
{
    const int cycle = WM->getCurrentCycle();
    if (!ramp.started)
    {
        ramp.started = true;
        // Setting the count one behind lets the first call's increment match the cycle, so the
        // first call keeps the ramp's stored speed instead of resetting it.
        ramp.con = cycle - 1;
    }
    ++ramp.con;
    if (ramp.con != cycle)
    {
        // not ramped in the previous cycle, or ramped twice in this one: start again
        ramp.con = cycle;
        ramp.tempSpeed = 0;
    }
    // Going down is not clamped to the target. From 0.5 toward 0.48 it gives 0.45, and the next
    // call rises back to 0.48. A NaN speed fails both tests and leaves the ramp unchanged.
    if (speed >= ramp.tempSpeed)
    {
        ramp.tempSpeed += 0.05;
        if (ramp.tempSpeed > speed)
            ramp.tempSpeed = speed;
        if (ramp.tempSpeed >= 1.3)
            ramp.tempSpeed = 1.3;
    }
    else if (std::fabs(speed - ramp.tempSpeed) >= 1e-6)
    {
        ramp.tempSpeed -= 0.05;
        if (ramp.tempSpeed < 0)
            ramp.tempSpeed = 0;
    }
    return ramp.tempSpeed;
}

std::string Skills::walkOmniForward(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                    bool isProtectSpeed, HeadActionType headType, Object obj)
{
    double sent = speed;
    // Without protection the raw speed is sent and stored in the ramp, or 0 if it is not finite.
    // The ramp's cycle count is left as it was.
    if (isProtectSpeed)
        sent = rampSpeed(forwardRamp, speed);
    else
        forwardRamp.tempSpeed = std::isfinite(speed) ? speed : 0;
    return sendWalkV6(v6Request(WALK_OMNI_FORWARD, sent, holdZThetaDeg, ankleYawZTheDeg, ankleDis), headType, obj);
}

std::string Skills::walkOmniBackward(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                     bool isProtectSpeed, HeadActionType headType, Object obj)
{
    double sent = speed;
    if (isProtectSpeed)
        sent = rampSpeed(backwardRamp, speed);
    else
        backwardRamp.tempSpeed = std::isfinite(speed) ? speed : 0;
    return sendWalkV6(v6Request(WALK_OMNI_BACKWARD, sent, holdZThetaDeg, ankleYawZTheDeg, ankleDis), headType, obj);
}

std::string Skills::walkOmniLeft(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                 HeadActionType headType, Object obj)
{
    // Side steps are always ramped, each with its own ramp state.
    const double sent = rampSpeed(leftRamp, speed);
    return sendWalkV6(v6Request(WALK_OMNI_LEFT, sent, holdZThetaDeg, ankleYawZTheDeg, ankleDis), headType, obj);
}

std::string Skills::walkOmniRight(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                  HeadActionType headType, Object obj)
{
    const double sent = rampSpeed(rightRamp, speed);
    return sendWalkV6(v6Request(WALK_OMNI_RIGHT, sent, holdZThetaDeg, ankleYawZTheDeg, ankleDis), headType, obj);
}

std::string Skills::walkOmniTurnLeft(double speed, double ankleYawZTheDeg, double ankleDis, HeadActionType headType,
                                     Object obj)
{
    // The turn rate goes into holdZthe as 6 × speed, so 0.6 gives 3.6, while max speed stays 1.
    return sendWalkV6(v6Request(WALK_OMNI_TURN_L, 1, 6 * speed, ankleYawZTheDeg, ankleDis), headType, obj);
}

std::string Skills::walkOmniTurnRight(double speed, double ankleYawZTheDeg, double ankleDis, HeadActionType headType,
                                      Object obj)
{
    return sendWalkV6(v6Request(WALK_OMNI_TURN_R, 1, 6 * speed, ankleYawZTheDeg, ankleDis), headType, obj);
}

std::string Skills::walkOmniWait(double ankleYawZTheDeg, double ankleDis, HeadActionType headType, Object obj)
{
    return sendWalkV6(v6Request(WALK_OMNI_WAIT, 1, 0, ankleYawZTheDeg, ankleDis), headType, obj);
}

std::string Skills::walkOmniStand(double ankleYawZTheDeg, double ankleDis, HeadActionType headType, Object obj)
{
    return sendWalkV6(v6Request(WALK_OMNI_STAND, 1, 0, ankleYawZTheDeg, ankleDis), headType, obj);
}

std::string Skills::walkOmni(salt::Vector3f target, bool isWithBall, salt::Vector3f direction,
                             HeadActionType headType, Object obj)
{
    // The GetWalkOmniPara singleton plans the whole request from the target, the with-ball flag
    // and the direction.
    const WalkOmniPara para = GetWalkOmniPara::instance()->execute(target, isWithBall, direction);
    return sendWalkV6(para, headType, obj);
}

std::string Skills::walkOmni(Object target, bool isWithBall, salt::Vector3f direction, HeadActionType headType,
                             Object obj)
{
    // Walks to the object's global position as seen by the world model's vision.
    return walkOmni(WM->getObjectVision(target).globalPos, isWithBall, direction, headType, obj);
}

std::string Skills::walkOmniToPoint(salt::Vector3f target, salt::Vector3f direction)
{
    WalkToPointMemory& m = walkToPointMem;
    // a target that is not a finite point has no bearing: the planner checks it and keeps a valid one
    if (!skill::isFinitePoint(target))
        return walkOmni(target, false, direction, HEAD_FOCUS_ON_OBJECT, BALL);

    const double bearing = WM->getBodyRelAngle(target);
    const double ballDist = WM->getBallDist();
    // Near mode depends on the ball's distance, not the target's. It starts below 1 m and holds
    // until the ball is beyond 1.25 m, and the planner drives the walk meanwhile.
    if (ballDist < 1 || m.isNearToTarget)
    {
        m.isNearToTarget = ballDist <= 1.25;
        return walkOmni(target, false, direction, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    // Turning in place starts past 80° and continues until the bearing is within 30°. A positive
    // bearing turns left.
    if (std::fabs(bearing) > 80 || m.isTurn)
    {
        m.isTurn = std::fabs(bearing) > 30;
        if (bearing > 0)
            return walkOmniTurnLeft(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        return walkOmniTurnRight(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    const int s = skill::sign(bearing);
    const double wanted = std::fabs(bearing) > 20 ? s : 0.35 * s;
    // m.ankle steps 0.1 per call toward the wanted value and never settles on it. At bearing 10
    // the wanted value is 0.35, and from 0 it goes 0.1, 0.2, 0.3, 0.4, 0.3 and so on.
    if (wanted > m.ankle)
        m.ankle += 0.1;
    else
        m.ankle -= 0.1;
    const double speed = std::fabs(bearing) > 20 ? 1.0 : 1.3;
    return walkOmniForward(speed, m.ankle, 0, 0.065, true, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::turnToObject(Object obj, float MaxRelAngBall)
{
    TurnToObjectMemory& m = turnToObjectMem;
    double fresh = m.relAngle;
    // The ball needs local confidence of at least 9.99999 and other objects at least 9.96.
    // Otherwise the last stored angle is reused.
    if (obj == BALL && WM->getLocalConfidence(BALL) >= 9.99999)
        fresh = WM->getBodyRelAngle(BALL);
    else if (WM->getLocalConfidence(obj) >= 9.96f)
        fresh = WM->getBodyRelAngle(obj);
    // A non-finite reading keeps the previous angle, so the turn decision always uses the last
    // good one.
    if (std::isfinite(fresh))
        m.relAngle = fresh;

    if (m.relAngle > MaxRelAngBall)
        return walkOmniTurnLeft(0.6, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    if (m.relAngle < -MaxRelAngBall)
        return walkOmniTurnRight(0.6, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    // Inside the ±MaxRelAngBall band the robot stands, and the head swings around the ball
    // whatever obj was.
    return walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
}
