/*
 * A role object, made once by instance(), that steers a forward through each play mode. execute()
 * refreshes own and ball positions only when world-model confidence is high enough, otherwise
 * keeping the last trusted ones. It records every teammate's field position and hands control to
 * playMode(*this), which calls the method for the current mode. Left and right set plays share one
 * body, each with its own memory struct. Episode detects a restarted set play and resets arrival
 * and kick choice, and HeldPoint keeps the walk target from jittering.
 */
#include "Roles/RoleForward.h"

#include <cmath>
#include <iostream>

#include "Agent/DrawInRoboviz.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"
#include "WorldModel/WorldModel.h"

using namespace tactic;

RoleForward* RoleForward::handleT = nullptr;

RoleForward* RoleForward::instance()
{
    if (handleT == nullptr)
        handleT = new RoleForward();
    return handleT;
}

void RoleForward::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

RoleForward::RoleForward()
    : BallPos(WM->getBallPos()), StragePos(WM->getMyPos()), OldStragePos(StragePos), MyPos(WM->getMyPos())
{
}

std::string RoleForward::execute(RoleType rt)
{
    roletype = rt;
    // Both thresholds keep the old value on a weak fix, so MyPos and BallPos can lag the world
    // model; every set play below reads these members.
    if (WM->getGlobalConfidence() >= 9.94)
        MyPos = WM->getMyPos();
    if (WM->getGlobalConfidence(BALL) > 9.6)
        BallPos = WM->getBallPos();
    for (int i = TEAMMATE_1; i <= TEAMMATE_11; ++i)
        teammatePos[Object(i)] = fieldPos(WM, Object(i));
    return playMode(*this);
}

// ---- helpers of the set plays ----

bool RoleForward::newEpisode(Episode& e, bool mayStart)
{
    // Worked case: calls at 10.00 and 10.02 s continue one episode, but a call at 12.0 s starts a
    // fresh one with enterTime 12.0. lastTime moves on each call, so a gap met while mayStart is
    // false is consumed without a restart.
    const double now = WM->getServerTime();
    bool fresh = false;
    if (!e.started)
    {
        e.started = true;
        e.enterTime = now;
        fresh = true;
    }
    else if (now - e.lastTime > 0.4 && mayStart)
    {
        e.enterTime = now;
        fresh = true;
    }
    e.lastTime = now;
    return fresh;
}

salt::Vector3f RoleForward::heldStrategyPos(HeldPoint& held)
{
    // The first call seeds the held point with the robot's own position, not the strategic point.
    if (!held.started)
    {
        held.started = true;
        held.oldStragePos = WM->getMyPos();
    }
    salt::Vector3f stragePos = TAC->getStrategyPos(WM->getMyObject());
    // Example: held at (1,0) and strategic point at (1.2,0) returns (1,0); a point at (1.5,0)
    // moves 0.5 m, which is more than 0.3, so the held point jumps there.
    if (hDist(stragePos, held.oldStragePos) > 0.3)
        held.oldStragePos = stragePos;
    else
        stragePos = held.oldStragePos;
    return stragePos;
}

bool RoleForward::crowded(double limit)
{
    // Measures, by vision, the distance to the first object of TAC->ourAllDistToMe.
    return WM->getObjectVision(firstOf(TAC->ourAllDistToMe)).distance < limit;
}

std::string RoleForward::avoidNearest(const salt::Vector3f& target)
{
    return TAC->avoidObstacle(MyPos, target, firstOf(TAC->ourAllDistToMe));
}

std::string RoleForward::waitForPlay()
{
    return SKS->walkOmniWait(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

// ---- play modes ----

std::string RoleForward::BeforeKickOff()
{
    return stand();
}

std::string RoleForward::KickOff_Left()
{
    return kickOff(mKickOffLeft, WM->getTeamSide() == TEAM_LEFT, 0.8, true);
}

std::string RoleForward::KickOff_Right()
{
    return kickOff(mKickOffRight, WM->getTeamSide() == TEAM_RIGHT, 1.0, false);
}

std::string RoleForward::kickOff(KickOffMemory& m, bool ours, double crowdLimit, bool traceTheirs)
{
    const salt::Vector3f stragePos = TAC->getStrategyPos(WM->getMyObject());
    // each kick-off decides arrival and kick type afresh
    if (newEpisode(m.episode, true))
    {
        m.arrive = false;
        m.kickType = 0;
    }

    if (ours && WM->getMyObject() == TAC->getObject(RT_ATTACKER_FORWARD))
    {
        const double d = hDist(MyPos, BallPos);
        // The enter distance of 0.55 m is smaller than the leave distance of 0.77 m, so a robot
        // between them keeps its previous arrive value.
        latch(m.arrive, d < 0.55, d > 0.77);
        if (!m.arrive)
        {
            // kickType is refreshed only while walking, so it records when the kicker arrived.
            // Arriving 7.5 s or more into the episode means a dribble to (15,0); arriving sooner
            // means a kick toward (15,-5).
            m.kickType = WM->getServerTime() - m.episode.enterTime < 7.5 ? 0 : 2;
            return SKS->walkOmni(BALL, false, NoFacing, HEAD_FOCUS_ON_OBJECT, BALL);
        }
        if (m.kickType == 2)
            return SKS->drrible(salt::Vector3f(15, 0, 0), 3.5);
        return SKS->advancedKick(true, salt::Vector3f(15, -5, 0), false, HEAD_FOCUS_ON_OBJECT, BALL);
    }

    if (crowded(crowdLimit))
    {
        if (ours || traceTheirs)
            std::cout << "避障" << std::endl;
        return avoidNearest(stragePos);
    }
    // Only on the other team's kick-off does the forward stop within 0.2 m. On its own it keeps
    // walking to the point, facing the ball.
    if (!ours && hDist(MyPos, stragePos) < 0.2)
        return waitForPlay();
    return SKS->walkOmniToPoint(stragePos, BallPos);
}

std::string RoleForward::KickIn_Left()
{
    return kickIn(mKickInLeft, WM->getTeamSide() == TEAM_LEFT, "bizhang");
}

std::string RoleForward::KickIn_Right()
{
    return kickIn(mKickInRight, WM->getTeamSide() == TEAM_RIGHT, "避障");
}

std::string RoleForward::kickIn(KickInMemory& m, bool ours, const char* theirTrace)
{
    if (!m.started)
    {
        m.started = true;
        // m.held is seeded here as well, so the heldStrategyPos call below finds it already
        // started.
        m.BallPos = WM->getBallPos();
        m.held.started = true;
        m.held.oldStragePos = WM->getMyPos();
    }
    if (WM->getGlobalConfidence(BALL) > 9.6)
        m.BallPos = WM->getBallPos();
    // a new kick-in decides arrival and kick type afresh
    if (newEpisode(m.episode, !TAC->getIsStragyFallDown(WM->getMyObject())))
    {
        m.arrive = false;
        m.kickType = 0;
    }

    // the attacker takes it up the field; the field player nearest the ball takes it anywhere, so
    // that a kick-in always has a taker
    const Object me = WM->getMyObject();
    // The attacker counts as taker only when the ball's x is beyond -3.
    const bool attacker = me == TAC->getObject(RT_ATTACKER_FORWARD) && WM->getBallPos().x() > -3;
    if (ours && TAC->keepKickInTaker(attacker || me == TAC->getOurFieldPlayerNearestToBall()))
    {
        std::cout << "点球用" << std::endl;
        // late in the kick-in the taker goes for the ball from wherever it is
        if (timeInPlayMode() > kKickInTouchTime)
            return kickInTake(WM->getBallPos(), WM->getMyPos());
        // approach from the field side of the ball
        const float s = m.BallPos.y() > 0 ? -1.0f : 1.0f;
        // within a metre of the ball it counts as arrived wherever it stands: the defender's role
        // object, which the same player holds by turns, takes the ball from there, and the two
        // walks to different points kept the robot standing 0.9 m off the ball for seconds
        const bool atPoint = hDist(MyPos, m.BallPos + salt::Vector3f(0, s * 1.0f, 0)) < 1;
        latch(m.arrive, atPoint || hDist(MyPos, m.BallPos) < kKickInArriveNear,
              hDist(MyPos, m.BallPos + salt::Vector3f(0, s * 0.8f, 0)) > 1.2);
        if (!m.arrive)
        {
            // As with kick-off, the kick type depends on how long the mode had run when the taker
            // last walked: 0 before 6.5 s, otherwise 2.
            m.kickType = timeInPlayMode() < 6.5 ? 0 : 2;
            const float a = MyPos.x() > m.BallPos.x() ? 0.5f : -0.5f;
            // Example: ball at (5,4) and robot at (7,2) give s = -1 and a = 0.5, so the walk
            // target is (5.5,3.5), between the ball and the field centre line in y.
            return SKS->walkOmniToPoint(m.BallPos + salt::Vector3f(a, s * 0.5f, 0), NoFacing);
        }
        // toward the goal the kick walked round a touch-line ball for seconds: the kick goes along
        // the touch line or into the field
        return kickInTake(WM->getBallPos(), WM->getMyPos());
    }
    if (ours)
        return SKS->walkOmniToPoint(TAC->getStrategyPos(WM->getMyObject()), NoFacing);

    // On the other team's kick-in the forward walks to a held point, so small shifts of the
    // strategic point do not restart its walk.
    const salt::Vector3f stragePos = heldStrategyPos(m.held);
    if (crowded(1))
    {
        std::cout << theirTrace << std::endl;
        return avoidNearest(stragePos);
    }
    return SKS->walkOmniToPoint(stragePos, NoFacing);
}

std::string RoleForward::Corner_Kick_Left()
{
    return cornerKick(mCornerKickLeft, WM->getTeamSide() == TEAM_LEFT);
}

std::string RoleForward::Corner_Kick_Right()
{
    return cornerKick(mCornerKickRight, WM->getTeamSide() == TEAM_RIGHT);
}

std::string RoleForward::cornerKick(HeldPoint& held, bool ours)
{
    // Chooses the taker by roletype, the role passed to execute(), rather than by comparing
    // objects as kick-off and kick-in do.
    if (ours && roletype == RT_ATTACKER_FORWARD)
    {
        // Within a metre of BallPos it kicks at a point 2 m short of Goal along x; otherwise it
        // walks to the ball.
        if (hDist(MyPos, BallPos) < 1)
            return SKS->advancedKick(Goal - salt::Vector3f(2, 0, 0), true, false, HEAD_FOCUS_ON_OBJECT, BALL);
        return SKS->walkOmniToPoint(BallPos, NoFacing);
    }
    const salt::Vector3f stragePos = heldStrategyPos(held);
    if (crowded(1))
    {
        std::cout << "避障" << std::endl;
        return avoidNearest(stragePos);
    }
    return SKS->walkOmniToPoint(stragePos, NoFacing);
}

std::string RoleForward::Goal_Kick_Left()
{
    return goalKick(mGoalKickLeft, WM->getTeamSide() == TEAM_LEFT, false);
}

std::string RoleForward::Goal_Kick_Right()
{
    return goalKick(mGoalKickRight, WM->getTeamSide() == TEAM_RIGHT, true);
}

std::string RoleForward::goalKick(HeldPoint& held, bool ours, bool traceAvoid)
{
    // On its own goal kick the forward waits in place; only on the other team's does it walk to
    // its held point.
    if (ours)
        return waitForPlay();
    const salt::Vector3f stragePos = heldStrategyPos(held);
    if (crowded(1))
    {
        if (traceAvoid)
            std::cout << "避障" << std::endl;
        return avoidNearest(stragePos);
    }
    return SKS->walkOmniToPoint(stragePos, BallPos);
}

std::string RoleForward::Offside_Left()
{
    return waitForPlay();
}

std::string RoleForward::Offside_Right()
{
    return waitForPlay();
}

std::string RoleForward::Goal_Left()
{
    return waitForPlay();
}

std::string RoleForward::Goal_Right()
{
    return waitForPlay();
}

std::string RoleForward::Free_Kick_Left()
{
    return waitForPlay();
}

std::string RoleForward::Free_Kick_Right()
{
    return waitForPlay();
}

std::string RoleForward::Game_Over()
{
    // While the robot's strategic fall-down flag is set, mayStart is false, so a pause spent
    // fallen does not restart the 30 s count.
    newEpisode(mGameOver, !TAC->getIsStragyFallDown(WM->getMyObject()));
    // Example: entered at 100 s and called at 125 s gives 25 ≤ 30, so play continues; at 131 s the
    // forward stands.
    if (mGameOver.lastTime - mGameOver.enterTime <= 30)
        return PlayOn();
    return stand();
}
