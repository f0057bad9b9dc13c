// Side kicks: get behind the ball on the line from the target, turn to the target, then line the
// ball up beside one foot and kick it with KICK_L or KICK_R.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "Actions/ActionSwitchMechanism.h"
#include "Math/MyMath.h"
#include "Skills/BallGeometry.h"
#include "Skills/SkillMath.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

namespace
{
const double kTrust = double(9.6f);

// Smooth side-step speed: rises from 0 at s = 0 towards 1, about 0.37 at s = 0.115.
double sideStepSpeed(double s)
{
    const double w0 = 0.115;
    const double Q = 1.4142135623730951;
    const double v = s * s / (s * s + (w0 / Q) * s + w0 * w0);
    return std::max(v, Skills::kSideKickMinStep);
}
}  // namespace

std::string Skills::sideKick(salt::Vector3f target)
{
    return sideKickFrom(target, true, true, sideKickMem);
}

std::string Skills::sideKick()
{
    return sideKickFrom(salt::Vector3f(15, 0, 0), false, false, sideKickGoalMem);
}

std::string Skills::sideKickFrom(salt::Vector3f targetPos, bool slow, bool traces, SideKickMemory& m)
{
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    if (traces)
        std::cout << "targetPos" << targetPos.x() << " " << targetPos.y() << " " << targetPos.z() << std::endl;

    const salt::Vector3f ballPos = WM->getBallPos();
    if (!m.started || WM->getGlobalConfidence(BALL) >= kTrust)
        m.distancetoBall = WM->getBallDist();
    if (!m.started || WM->getGlobalConfidence() >= kTrust)
    {
        m.targetRelAngle = WM->getBodyRelAngle(targetPos);
        m.myPos = WM->getMyPos();
    }
    m.started = true;

    // 0.25 m behind the ball on the far side from the target; with the target on the ball, behind
    // it towards the own goal
    const double prelength = 0.25;
    salt::Vector3f away = ballskill::flat(ballPos) - ballskill::flat(targetPos);
    const double len = away.Length();
    away = len > 1e-6 ? away / float(len) : salt::Vector3f(-1, 0, 0);
    const salt::Vector3f preBallPos = ballPos + away * float(prelength);
    const double distanceToPreBall = calculateDist(m.myPos, preBallPos, true);

    if (ballPos.x() >= 15)
        return fastDribbleToPoint(salt::Vector3f(15, 0, 0));
    if (ballPos.x() < -15 || m.walk)
    {
        m.walk = true;
        if (ballPos.x() > -15)
            m.walk = false;
        return fastDribbleToPoint(targetPos);
    }
    if (m.myPos.x() - 0.1 > ballPos.x())
        return fastDribbleToPoint(targetPos);
    if (distanceToPreBall > 0.7 || m.walkToBall)
    {
        m.walkToBall = true;
        if (distanceToPreBall < 0.39)
            m.walkToBall = false;
        return walkOmni(skill::v5Tag(), preBallPos, slow, H, BALL);
    }
    if (m.sign == 1)
    {
        // the kick sends the ball about kSideKickAim degrees off the heading toward the kicking
        // foot: stand with the target that far to the side it lies on and kick with that foot
        const int side = m.targetRelAngle >= 0 ? 1 : -1;
        const double aim = side * kSideKickAim;
        if (std::fabs(m.targetRelAngle - aim) < 3)
        {
            m.sign = 2;
            m.foot = side;
        }
        if (m.targetRelAngle > aim)
            return walkOmniTurnLeft(0.6, 0, 0.055, H, BALL);
        return walkOmniTurnRight(0.6, 0, 0.055, H, BALL);
    }
    if (std::fabs(m.targetRelAngle) > 40 && m.distancetoBall < 0.6)
        m.sign = 1;
    if (traces)
        std::cout << "targetRelAngle" << m.targetRelAngle << std::endl;
    return xNoDirkickBall(m.foot);
}

std::string Skills::xNoDirkickBall(int foot)
{
    SideKickLineUpMemory& m = sideKickLineUpMem;
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const VersionInfo& V5 = skill::v5Tag();
    if (!m.started || WM->getGlobalConfidence(BALL) >= kTrust)
    {
        m.ballRelPos = WM->getBodyRelPos(BALL);
        m.distanceToBall = WM->getBallDist();
        m.started = true;
    }
    std::cout << "what" << std::endl;
    if (m.distanceToBall >= 0.6)
    {
        std::cout << "what  2" << std::endl;
        return walkOmni(V5, BALL, true, H, BALL);
    }
    std::cout << "what  1" << std::endl;
    const double x = m.ballRelPos.x();
    const double y = m.ballRelPos.y();
    if (x > 0.35 && x <= 0.6)
        return walkOmniForward(V5, x - 0.2, H, BALL);
    if (x > 0.25 && x <= 0.35)
    {
        if (y < -0.15)
            return walkOmniRight(V5, 0.6, H, BALL);
        if (foot < 0 && y > -0.1 && y < 0.15)
            return walkOmniLeft(V5, sideStepSpeed(y + 0.115), H, BALL);
        if (foot > 0 && y > -0.15 && y < 0.1)
            return walkOmniRight(V5, sideStepSpeed(0.115 - y), H, BALL);
        if (y <= -0.1)
        {
            ACS->setIsLeftHold(true);
            return ACS->doAction(KICK_R, H, BALL);
        }
        if (y <= 0.005)
            return walkOmniLeft(V5, sideStepSpeed(y + 0.115), H, BALL);
        if (y <= 0.1)
            return walkOmniRight(V5, sideStepSpeed(0.115 - y), H, BALL);
        if (y < 0.15)
        {
            ACS->setIsLeftHold(false);
            return ACS->doAction(KICK_L, H, BALL);
        }
        if (y >= 0.15)
            return walkOmniLeft(V5, 0.6, H, BALL);
    }
    if (x > -0.1 && x <= 0.25)
        return walkOmniBackward(V5, 0.6, H, BALL);
    if (x <= -0.1)
    {
        if (y > 0 && y < 0.25)
            return walkOmniRight(V5, 0.4, H, BALL);
        if (y < 0 && y > -0.25)
            return walkOmniLeft(V5, 0.4, H, BALL);
        return walkOmniBackward(V5, 0.5, H, BALL);
    }
    // a stale torso-frame ball beyond the table (or not a number): walk to the ball
    return walkOmni(V5, BALL, true, H, BALL);
}
