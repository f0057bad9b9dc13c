// The goalkeeper's clearing moves: the dribble that walks the ball upfield and the short clearing
// step in front of the own goal.
#include <cmath>
#include <iostream>

#include "Math/MyMath.h"
#include "Skills/SkillMath.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

namespace
{
// More skipped cycles than this start the phase machine again.
const int MaxSkippedCycles = 2;

// Full confidence reads as 10 here, so the memory below takes a new bearing to the ball or target
// only at full confidence and otherwise keeps the last one taken.
bool near10(double confidence)
{
    return std::fabs(confidence - 10.0) < 1e-5;
}

// Unit vector of v; zero for a zero-length v.
salt::Vector3f unit(const salt::Vector3f& v)
{
    const double len = v.Length();
    // The negated test also sends a NaN length to the zero vector, which the callers then add as
    // no offset.
    if (!(len > 0))
        return salt::Vector3f(0, 0, 0);
    return v / float(len);
}

// The point to walk to before pushing the ball toward target.
salt::Vector3f preparePoint(const salt::Vector3f& me, const salt::Vector3f& ball, const salt::Vector3f& target,
                            double disToBoundW)
{
    // The point lies behind the ball on the side away from the target, 0.5 m back for a ball more
    // than 7 m from the mid-line, else 0.3 m: ball (0,0) and target (5,0) give (-0.3,0).
    const double prelength = std::fabs(ball.y()) > 7 ? 0.5 : 0.3;
    salt::Vector3f pre = ball + unit(ball - target) * float(prelength);
    if (ball.x() > 12 && std::fabs(ball.y()) > disToBoundW)
    {
        double px = -0.02, py = 0.25;
        if (std::fabs(ball.y()) - std::fabs(me.y()) > 0)
        {
            px = me.x() > ball.x() ? 0.5 : -0.5;
            py = 0.5;
        }
        const double s = ball.y() > 0 ? 1.0 : -1.0;
        pre = salt::Vector3f(float(ball.x() + px), float(ball.y() + s * py), 0);
    }
    else if (15 - ball.x() < 1)
        pre = ball + salt::Vector3f(-0.3f, 0, 0);
    return pre + unit(me - pre) * 0.2f;
}
}  // namespace

std::string Skills::fastDribbleToPoint(salt::Vector3f targetPos)
{
    FastDribbleMemory& m = fastDribbleMem;
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const VersionInfo& v5 = skill::v5Tag();
    const int cycle = WM->getCurrentCycle();
    const salt::Vector3f me = WM->getMyPos();
    const salt::Vector3f ball = WM->getBallPos();
    const double myAngle = WM->getMyAngle();

    const double disToBoundL = 6.0;
    // The side bound narrows near the far end: 1.55 m from x = 14, 2.55 m between 13 and 14, else
    // 40/7, about 5.71 m.
    const double disToBoundW = ball.x() >= 14 ? 1.55 : (ball.x() > 13 ? 2.55 : 40.0 / 7.0);
    const salt::Vector3f preBallPos = preparePoint(me, ball, targetPos, disToBoundW);
    const double distanceToPreBall = calculateDist(me, preBallPos, true);
    // A point 0.8 m back in x and 0.6 m to my side of the ball, so phase 1 reaches the ball
    // without walking through it.
    const salt::Vector3f nearBallPos = ball + salt::Vector3f(-0.8f, me.y() <= ball.y() ? -0.6f : 0.6f, 0);
    const double distanceToNearBall = calculateDist(me, nearBallPos, true);
    // Phase 3 turns toward the target while it is more than inDoor off, and phase 4 sends the
    // robot back to the prepare point only past outDoor; the gap between them keeps the two from
    // swapping every cycle, and near the goal mouth both widen.
    double inDoor = 20, outDoor = 45;
    if (ball.x() > 14 && std::fabs(ball.y()) < 1)
    {
        inDoor = 40;
        outDoor = 60;
    }
    else if (ball.x() > 13 && std::fabs(ball.y()) < 1)
    {
        inDoor = 35;
        outDoor = 40;
    }
    const bool attacking = me.x() > disToBoundL || std::fabs(ball.y()) > disToBoundW;

    // a ball never seen has no bearing yet: its unplaced record must not seed the memory
    const VisionSense ballVision = WM->getObjectVision(BALL);
    const bool ballKnown = ballVision.timeLastSeen >= 0 && ballVision.timeLastLocalized >= 0;
    if (!m.started)
    {
        m.started = true;
        m.oldCycle = cycle;
        m.targetRelAngle = WM->getBodyRelAngle(targetPos);
        if (ballKnown)
        {
            m.ballRelPos = WM->getBodyRelPos(BALL);
            m.angBall = WM->getBodyRelAngle(BALL);
            m.preBallBodyRelPos = WM->getBodyRelPos(preBallPos);
        }
    }
    // A gap of four cycles or more, that is more than MaxSkippedCycles + 1, drops the robot back
    // to phase 4 and the direct walk to the ball.
    if (std::abs(m.oldCycle - cycle) > MaxSkippedCycles + 1)
        m.drriblePhase = 4;
    m.oldCycle = cycle;

    if (near10(WM->getLocalConfidence(BALL)))
    {
        m.angBall = WM->getBodyRelAngle(BALL);
        m.ballRelPos = WM->getBodyRelPos(BALL);
    }
    if (near10(WM->getGlobalConfidence()))
        m.targetRelAngle = WM->getBodyRelAngle(targetPos);
    if (WM->getGlobalConfidence() >= 9.99 && ballKnown)
        m.preBallBodyRelPos = WM->getBodyRelPos(preBallPos);

    // dead zone near an opponent corner
    if (ball.x() > 11 && std::fabs(ball.y()) > disToBoundW)
    {
        switch (m.si_qu_daiqiu)
        {
        case 1:
            if (distanceToPreBall < 0.18 && std::fabs(m.preBallBodyRelPos.y()) < 0.1)
                m.si_qu_daiqiu = std::fabs(m.angBall) > 15 ? 2 : 3;
            return walkOmni(v5, preBallPos, false, H, BALL);
        case 2:
            if (std::fabs(m.angBall) < 15)
                m.si_qu_daiqiu = 3;
            else if (distanceToPreBall > 0.5)
                m.si_qu_daiqiu = 1;
            return turnToObject(BALL, 7);
        default:
            if (std::fabs(m.angBall) >= 35 || std::fabs(m.targetRelAngle) > 140)
                m.si_qu_daiqiu = 1;
            if (std::fabs(m.ballRelPos.y()) > 0.2 && distanceToPreBall < 0.3)
            {
                if (m.ballRelPos.y() > 0)
                    return walkOmniLeft(v5, 1.0, H, BALL);
                return walkOmniRight(v5, 1.0, H, BALL);
            }
            return walkOmni(v5, BALL, false, H, BALL);
        }
    }

    const double behind = ball.x() - me.x();  // positive: the ball lies ahead of me in x
    // Phase 1 reaches the ball from beside, phase 2 walks to the prepare point, phase 3 lines up,
    // and phase 4 (the default) walks into the ball; a ball found more than 0.1 m behind me in x
    // sends phases 2 to 4 back a step.
    switch (m.drriblePhase)
    {
    case 1:
        if (distanceToPreBall < 0.15 || behind > 0.01 || distanceToNearBall < 0.2)
        {
            m.drriblePhase = 4;
            return walkOmni(v5, BALL, false, H, BALL);
        }
        return walkOmni(v5, nearBallPos, false, H, BALL);
    case 2:
        if (distanceToPreBall < 0.18 && behind > 0.05)
            m.drriblePhase = 3;
        else if (-behind > 0.1)
            m.drriblePhase = 1;
        return walkOmni(v5, preBallPos, false, H, BALL);
    case 3:
        if (distanceToPreBall > 0.4 || -behind > 0.1)
        {
            m.drriblePhase = 2;
            return walkOmni(v5, preBallPos, false, H, BALL);
        }
        if (attacking)
        {
            if (std::fabs(m.targetRelAngle) > inDoor)
            {
                if (m.targetRelAngle > 0)
                    return walkOmniTurnLeft(0.6, 0, 0.055, H, BALL);
                return walkOmniTurnRight(0.6, 0, 0.055, H, BALL);
            }
            m.drriblePhase = 4;
            return walkOmni(v5, BALL, false, H, BALL);
        }
        // The turn to the ball starts beyond 35 degrees and, through turnToBall, holds until the
        // ball is within 20.
        if (std::fabs(m.angBall) > 35 || m.turnToBall)
        {
            m.turnToBall = true;
            if (m.angBall > 20)
                return walkOmniTurnLeft(0.6, 0, 0.055, H, BALL);
            if (m.angBall < -20)
                return walkOmniTurnRight(0.6, 0, 0.055, H, BALL);
            m.turnToBall = false;
            m.drriblePhase = 4;
            std::cout << "BALL" << std::endl;
            return walkOmni(v5, BALL, false, H, BALL);
        }
        m.drriblePhase = 4;
        return walkOmni(v5, BALL, false, H, BALL);
    default:
        // A heading more than 85 degrees off the x axis also sends the robot back to the prepare
        // point.
        if ((attacking && std::fabs(m.targetRelAngle) > outDoor) || std::fabs(myAngle) > 85 || -behind > 0.1)
        {
            m.drriblePhase = 2;
            return walkOmni(v5, preBallPos, false, H, BALL);
        }
        return walkOmni(v5, BALL, false, H, BALL);
    }
}

std::string Skills::DribblebBallInDangerousArea()
{
    return clearingStep(false);
}

std::string Skills::clearingStep(bool standInsteadOfBackOff)
{
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const double a = WM->getBodyRelAngle(Goal);
    // The robot first turns until Goal lies within 45 degrees of its heading, and only then places
    // itself.
    if (a > 45)
    {
        std::cout << "左转" << std::endl;
        return walkOmniTurnLeft(1.0, 0, 0.055, H, BALL);
    }
    if (a < -45)
    {
        std::cout << "右转" << std::endl;
        return walkOmniTurnRight(1.0, 0, 0.055, H, BALL);
    }
    const salt::Vector3f me = WM->getMyPos();
    const salt::Vector3f ball = WM->getBallPos();
    // With the ball ahead in x and the robot within 0.9 m of the mid-line it walks straight at the
    // ball.
    if (ball.x() > me.x() && std::fabs(me.y()) < 0.9)
        return walkOmni(skill::v5Tag(), ball, false, H, BALL);
    if (std::fabs(me.y()) >= 0.9)
    {
        // Outside the 0.9 m band it steps sideways, right when above it and left when below.
        if (me.y() > 0.9)
        {
            std::cout << "右右右" << std::endl;
            return walkOmniRight(1.0, 0, 0, 0.055, H, BALL);
        }
        std::cout << "左左左" << std::endl;
        return walkOmniLeft(1.0, 0, 0, 0.055, H, BALL);
    }
    // With the ball level with or behind the robot in x but within 0.3 m of its line, the dribble
    // toward Goal takes the approach's path that is not used for a kick.
    if (std::fabs(me.y() - ball.y()) < 0.3)
    {
        std::cout << "带球" << std::endl;
        return walkOmniDrrible(Goal, false);
    }
    std::cout << "后退" << std::endl;
    // Otherwise the robot stands still or walks back 0.5 on the flag; DribblebBallInDangerousArea
    // always takes the walk back.
    if (standInsteadOfBackOff)
        return walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
    return walkOmniBackward(0.5, 0, 0, 0.055, true, H, BALL);
}
