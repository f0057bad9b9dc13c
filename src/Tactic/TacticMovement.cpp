// Movement wishes of the roles turned into one walk: side-steps around a player, the forward's
// off-ball movement, turning in place, the defender's line move and the forward's ball approach.
#include <cmath>
#include <iostream>

#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"
#include "WorldModel/WorldModel.h"

using namespace tactic;

// The first argument is unused. A side step, once chosen, is kept by a flag in mAvoidObstacle, so
// the player keeps stepping the same way while the calls keep coming. Both flags clear once more
// than two cycles pass between calls. If the object is OBJECT_MAX or its local confidence is below
// 9.9, the player walks straight to targetPos.
std::string Tactic::avoidObstacle(salt::Vector3f, salt::Vector3f targetPos, Object obj)
{
    AvoidObstacleMemory& m = mAvoidObstacle;
    const int cycle = WM->getCurrentCycle();
    // Seeding oldCycle on the first call makes the first gap zero, so the first call cannot clear
    // the flags on its own.
    if (!m.started)
    {
        m.started = true;
        m.oldCycle = cycle;
    }
    // a new avoidance episode after two cycles without a call
    if (std::abs(m.oldCycle - cycle) > 2)
    {
        m.one_left_flag = false;
        m.one_right_flag = false;
    }
    m.oldCycle = cycle;

    if (obj == OBJECT_MAX || WM->getLocalConfidence(obj) < 9.9)
        return SKS->walkOmniToPoint(targetPos, NoFacing);

    const float angleMyToObj = float(WM->getBodyRelAngle(obj));
    std::cout << "angle--->" << angleMyToObj << std::endl;
    // The right-hand test comes first, so a latched right step wins over a left angle. Example: an
    // object at 30 degrees latches the right step, and later calls keep stepping right even after
    // the angle turns negative. Angles of exactly 0, or of 90 degrees and beyond, latch nothing
    // and walk to the target.
    if ((angleMyToObj > 0 && angleMyToObj < 90) || m.one_right_flag)
    {
        std::cout << angleMyToObj << "  右拐" << std::endl;
        m.one_right_flag = true;
        return SKS->walkOmniRight(0.8, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    if ((angleMyToObj > -90 && angleMyToObj < 0) || m.one_left_flag)
    {
        std::cout << angleMyToObj << "  左拐" << std::endl;
        m.one_left_flag = true;
        return SKS->walkOmniLeft(0.8, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    return SKS->walkOmniToPoint(targetPos, NoFacing);
}

// Avoidance has two thresholds. It starts when the nearest teammate is under 0.5 m and this player
// is not the closest to the ball. The flag then keeps it going, even while this player is the
// closest to the ball, until the teammate is more than 0.4 m away.
std::string Tactic::movingWithoutBall()
{
    const float avoidInFlag = 0.5f;
    const float avoidOutFlag = 0.4f;
    MovingWithoutBallMemory& m = mMovingWithoutBall;

    const salt::Vector3f myPos = WM->getMyPos();
    const salt::Vector3f ballPos = WM->getBallPos();
    sortOurAllByDistToMe(ourAllDistToMe);
    const Object nearest = firstOf(ourAllDistToMe);
    salt::Vector3f strategyPos = getStrategyPos(WM->getMyObject());

    if (!m.started)
    {
        m.started = true;
        m.oldStrategyPos = myPos;
        m.ourPersonClosedToMePos = fieldPos(WM, nearest);
    }
    // A teammate with zero global confidence keeps its last known position.
    if (WM->getGlobalConfidence(nearest) != 0)
        m.ourPersonClosedToMePos = fieldPos(WM, nearest);
    // The avoidance target follows the strategy position only once it moves more than 0.3 m, so
    // small jitter does not shift it.
    if (hDist(strategyPos, m.oldStrategyPos) > 0.3)
        m.oldStrategyPos = strategyPos;

    const double nearestDist = hDist(m.ourPersonClosedToMePos, myPos);
    if (nearestDist > avoidOutFlag)
        m.avoidFreePlayerFlag = false;
    if ((nearestDist < avoidInFlag && !isMeMostCloseToBall()) || m.avoidFreePlayerFlag)
    {
        std::cout << "避障-->" << std::endl;
        m.avoidFreePlayerFlag = true;
        return avoidObstacle(myPos, m.oldStrategyPos, nearest);
    }

    const salt::Vector3f relStragyPos = strategyPos - myPos;
    // Targets more than 3 m away are reshaped. A target behind in x moves 1 m further back. A
    // target more sideways than ahead, and over 0.5 m ahead, becomes a point 0.5 m ahead at the
    // target's y. Example: me at (0,0) and target at (1,4) has length 4.12, so the target becomes
    // (0.5,4).
    if (relStragyPos.Length() > 3)
    {
        if (relStragyPos.x() < 0)
            strategyPos.x() -= 1;
        else if (relStragyPos.x() < std::fabs(relStragyPos.y()) && relStragyPos.x() > 0.5f)
            strategyPos = salt::Vector3f(myPos.x() + 0.5f, strategyPos.y(), 0);
    }

    // Three distance bands: beyond 4 m a plain omni walk, from 1.4 to 4 m forwardMoveToPoint, and
    // nearer than that walkOmni with the ball as focus.
    const double d = hDist(myPos, strategyPos);
    if (d > 4)
        return SKS->walkOmniToPoint(strategyPos, NoFacing);
    if (d > 1.4)
        return forwardMoveToPoint(strategyPos);
    return SKS->walkOmni(strategyPos, false, ballPos, HEAD_FOCUS_ON_OBJECT, BALL);
}

// Turning stops within plus or minus 20 degrees of the target; inside that band the player waits
// in place.
std::string Tactic::keepDirToTarget(salt::Vector3f targetPos)
{
    const float b = float(WM->getBodyRelAngle(targetPos));
    if (b > 20)
        return SKS->walkOmniTurnLeft(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    if (b < -20)
        return SKS->walkOmniTurnRight(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    return SKS->walkOmniWait(1.0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

// The heading is straightened first. A turn starts when the heading is more than 10 degrees off 0
// and goes on until it is under 5, with isNeedTurn holding the state in between. Only then does
// the player step toward the target, forward, backward or sideways, chosen by its relative angle.
std::string Tactic::defenderMoveToLine(salt::Vector3f target)
{
    bool& isNeedTurn = mDefenderMoveToLine.isNeedTurn;
    const double relAngle = WM->getBodyRelAngle(target);
    const double heading = WM->getMyAngle();

    if (std::fabs(heading) > 10 || isNeedTurn)
    {
        isNeedTurn = true;
        // The flag clears here, but this call still turns once more below.
        if (std::fabs(heading) < 5)
            isNeedTurn = false;
        if (heading > 0)
            return SKS->walkOmniTurnRight(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        return SKS->walkOmniTurnLeft(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    }

    if (std::fabs(relAngle) < 10)
    {
        std::cout << "前进" << std::endl;
        return SKS->walkOmniForward(1.0, 0, 0, 0.056, true, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    // The bounds are strict, so exactly 170 or plus or minus 180 degrees falls through to the side
    // steps.
    if ((relAngle > 170 && relAngle < 180) || (relAngle > -180 && relAngle < -170))
    {
        std::cout << "后退" << std::endl;
        return SKS->walkOmniBackward(1.0, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    if (relAngle > 0)
    {
        std::cout << "左移" << std::endl;
        return SKS->walkOmniLeft(1.0, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    std::cout << "右移" << std::endl;
    return SKS->walkOmniRight(1.0, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Tactic::forwardMoveToPoint(salt::Vector3f strategyPos)
{
    const salt::Vector3f myPos = WM->getMyPos();
    const salt::Vector3f relPos = strategyPos - myPos;
    salt::Vector3f point = strategyPos;
    // ahead but more to the side than ahead: step straight sideways
    if (relPos.x() > 0 && relPos.x() < std::fabs(relPos.y()))
        point = salt::Vector3f(myPos.x(), strategyPos.y(), 0);
    return SKS->walkOmniToPoint(point, NoFacing);
}

std::string Tactic::forwardMoveToBall()
{
    const salt::Vector3f ballPos = WM->getBallPos();
    const salt::Vector3f myPos = WM->getMyPos();
    const salt::Vector3f oppPos = fieldPos(WM, firstOf(oppAllDistToBall));

    // The prediction lies 1.8 m beyond the ball on the line from the opponent nearest the ball
    // through the ball.
    const salt::Vector3f oppRelBall = flat(ballPos - oppPos);
    const float len = oppRelBall.Length();
    // an opponent exactly on the ball gives no direction: no predicted offset
    salt::Vector3f preditPos = len > 0 ? ballPos + oppRelBall * (1.8f / len) : ballPos;
    // The angle of that line from the x axis, folded into 0 to 90 degrees.
    const double theta = std::atan2(std::fabs(oppRelBall.y()), std::fabs(oppRelBall.x())) * 180.0 / M_PI;

    // k scales the predicted offset with this player's distance to the ball. At 2 m or less k is
    // 1, at 4 m it is 1.4, at 5.5 m it is 1.7, and beyond that it jumps to 1.8.
    double k = 0.2 * (hDist(ballPos, myPos) - 2);
    if (k < 0)
        k = 0;
    else if (k > 0.7)
        k = 0.8;
    k = 1 + k;

    // For a slanted line (more than 15 degrees) with the opponent over 0.3 m from the ball, the
    // offset shrinks by 10% and shifts 0.3 m in y, against the sign of the line's y.
    if (theta > 15 && len > 0.3f)
    {
        const float s = oppRelBall.y() > 0 ? -0.3f : 0.3f;
        preditPos = ballPos + (preditPos - ballPos) * 0.9f + salt::Vector3f(0, s, 0);
    }

    // The offset prediction is used only when the ball is ahead of the opponent in x; otherwise
    // the player heads straight for the ball.
    if (ballPos.x() > oppPos.x())
    {
        std::cout << "forward move to ball :: predict" << std::endl;
        return forwardMoveToPoint(ballPos + (preditPos - ballPos) * float(k));
    }
    if (hDist(myPos, ballPos) > 4)
        return SKS->walkOmniToPoint(ballPos, NoFacing);
    return forwardMoveToPoint(ballPos);
}

std::string Tactic::DribblebBallInDangerousArea()
{
    // a keeper that fell lately stands instead of backing off
    return SKS->clearingStep(getIsStragyFallDown(WM->getMyObject()));
}
