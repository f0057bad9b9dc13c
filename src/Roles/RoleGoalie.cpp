#include "Roles/RoleGoalie.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Agent/Program.h"
#include "Math/MyMath.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"

using namespace tactic;

namespace
{
// The goalkeeper that does not take the goal kick backs off no further than this.
const double RetreatLimitX = -14.5;
// Each keeper chooses the goal-kick taker from its own view of the ball and of both keepers. Near
// a tie both lean to goalkeeper 1: it leaves the kick to goalkeeper 2 only when that one is nearer
// the ball by more than the first lead, goalkeeper 2 takes it when nearer by more than the second.
// So views that differ by less than the gap between the leads never leave the ball to nobody.
const double Keeper1Lead = 0.5;
const double Keeper2Lead = 0.1;
// A keeper on its way to the ball gives way to the other keeper once that one is this near the
// ball and nearer than itself by more than the margin.
const double GiveWayReach = 0.7;
const double GiveWayMargin = 0.2;
// Nor does it give way to a keeper farther from the ball than this.
const double GiveWayFar = 4.0;
// A keeper that leaves the kick to the other chooses again when, this long after the choice, it
// sees the taker no nearer the ball than the reach: each had left it to the other on its own view.
const double StallTime = 4.0;
const double StallReach = 1.0;
// The keeper that does not take the kick stays this far from the ball, within this box; up to the
// second distance it holds its distance from the ball.
const double ClearOfBall = 1.2;
const double ClearHold = 1.5;
const double ClearMinX = -14.8, ClearMaxX = -13.4, ClearMaxY = 2.8;
// A goal kick goes up the field within this many degrees of straight ahead (the defenders wait
// for it at (-10.5, +-3)), toward the side its taker comes from, and is aimed this far.
const double GoalKickCone = 45;
const double GoalKickAim = 10;
// The goal-kick spot, used while the ball's place is unknown.
const salt::Vector3f GoalKickSpot(-14, 0, 0);
} // namespace

RoleGoalie* RoleGoalie::handleT = nullptr;
const salt::Vector3f RoleGoalie::homePos1(-14.1f, -0.5025f, 0);
const salt::Vector3f RoleGoalie::homePos2(-14.5f, 0.5025f, 0);

RoleGoalie* RoleGoalie::instance()
{
    if (handleT == nullptr)
        handleT = new RoleGoalie();
    return handleT;
}

void RoleGoalie::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

std::string RoleGoalie::execute(RoleType rt)
{
    roletype = rt;
    TAC->sortOppAllByDistToBall(TAC->oppAllDistToBall);
    TAC->sortOurAllByEquivalentDistToBall(TAC->ourAllEquivalentDistToBall);

    const PlayMode pm = WM->getGameState();
    PlayModeChangeMemory& c = mPlayModeChange;
    c.lastTwoPlayMode[0] = c.lastTwoPlayMode[1];
    c.lastTwoPlayMode[1] = pm;
    if (c.lastTwoPlayMode[0] != c.lastTwoPlayMode[1])
        c.isPlayModechange = true;
    if (c.isPlayModechange && ++c.isPlayModechangecount == 10)
    {
        c.isPlayModechange = false;
        c.isPlayModechangecount = 0;
    }

    // after a kick-off the keeper stands for 599 calls, whatever the play mode does meanwhile
    if (currentProgram() != Program::R1a)
    {
        KickOffStandMemory& k = mKickOffStand;
        if (pm == PM_KickOff_Left || pm == PM_KickOff_Right)
            k.isKickOff = true;
        if (k.isKickOff && ++k.countBefore == 600)
        {
            k.isKickOff = false;
            k.countBefore = 0;
        }
        if (k.isKickOff)
            return SKS->walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
    }
    return playMode(*this);
}

salt::Vector3f RoleGoalie::homePos() const
{
    if (roletype == RT_GOLIAR1)
    {
        std::cout << "我是1号" << std::endl;
        return homePos1;
    }
    std::cout << "我是2号" << std::endl;
    return homePos2;
}

std::string RoleGoalie::walkHome()
{
    const salt::Vector3f home = homePos();
    return SKS->walkOmni(home, false, WM->getBallPos(), HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string RoleGoalie::standStill()
{
    return SKS->walkOmniStand(1.0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
}

std::string RoleGoalie::BeforeKickOff() { return walkHome(); }
std::string RoleGoalie::KickOff_Left() { return walkHome(); }
std::string RoleGoalie::KickOff_Right() { return walkHome(); }
std::string RoleGoalie::KickIn_Left() { return walkHome(); }
std::string RoleGoalie::KickIn_Right() { return walkHome(); }
std::string RoleGoalie::Corner_Kick_Left() { return walkHome(); }
std::string RoleGoalie::Corner_Kick_Right() { return walkHome(); }
std::string RoleGoalie::Offside_Left() { return standStill(); }
std::string RoleGoalie::Offside_Right() { return standStill(); }
std::string RoleGoalie::Goal_Left() { return standStill(); }
std::string RoleGoalie::Goal_Right() { return standStill(); }
std::string RoleGoalie::Free_Kick_Left() { return PlayOn(); }
std::string RoleGoalie::Free_Kick_Right() { return PlayOn(); }

std::string RoleGoalie::Game_Over()
{
    if (currentProgram() != Program::R1a)
        return PlayOn();
    // the goalkeeper program plays on for 30 s after the game is over, then stands
    if (mGameOver.update(WM->getServerTime(), TAC->getIsStragyFallDown(WM->getMyObject())) > 30.0)
        return SKS->walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
    return PlayOn();
}

std::string RoleGoalie::Goal_Kick_Left()
{
    return goalKick(mGoalKickLeft, WM->getTeamSide() == TEAM_LEFT, 1);
}

std::string RoleGoalie::Goal_Kick_Right()
{
    return goalKick(mGoalKickRight, WM->getTeamSide() == TEAM_RIGHT, 2);
}

std::string RoleGoalie::goalKick(GoalKickMemory& m, bool ours, int kickerTraces)
{
    const bool r1a = currentProgram() == Program::R1a;
    // A new goal kick: choose again. A pause in the calls within one goal kick (a fall, a cycle in
    // another role) keeps the choice: choosing again from where the keepers had walked to left
    // each keeper taking the other for the kicker.
    const int spell = WM->getGameStateChanges();
    const bool fresh = !m.called || spell != m.modeSpell;
    if (fresh)
    {
        m.atBall = false;
        m.startTime = WM->getServerTime();
        m.ballSeen = false;
    }
    // Until the ball has been seen in this goal kick the choice is made afresh at each call: the
    // ball last seen may lie where it was before it was placed.
    const bool seenNow = !m.ballSeen && (r1a || WM->getObjectTimeLastSeen(BALL) > m.startTime);
    m.ballSeen = m.ballSeen || seenNow;
    // A taker that is no goalkeeper any more, or lies on the ground: choose again. A choice made
    // while a keeper lay on the ground is made again once both are up: held, a short fall of the
    // taker left the kick to a keeper metres away.
    const bool anyDown = WM->getIsObjectFallDown(TAC->Goliar_1) || WM->getIsObjectFallDown(TAC->Goliar_2);
    if (fresh || !m.ballSeen || seenNow || (m.KickBallObject != TAC->Goliar_1 && m.KickBallObject != TAC->Goliar_2) ||
        WM->getIsObjectFallDown(m.KickBallObject) || (!r1a && m.byFall && !anyDown))
        m.flagFastKicker = false;
    m.called = true;
    m.modeSpell = spell;

    const salt::Vector3f goalie1Pos = fieldPos(WM, TAC->Goliar_1);
    const salt::Vector3f goalie2Pos = fieldPos(WM, TAC->Goliar_2);
    const salt::Vector3f myPos = WM->getMyPos();
    homePos();
    // Distances from the ball where each keeper sees it: from the fixed spot, with the ball
    // elsewhere, each keeper could take the other for the taker and nobody kicked.
    salt::Vector3f ballPos = WM->getBallPos();
    if (!std::isfinite(ballPos.x()) || !std::isfinite(ballPos.y()))
        ballPos = GoalKickSpot;
    const double firstDistoBall = hDist(goalie1Pos, ballPos), secondDistoBall = hDist(goalie2Pos, ballPos);
    const double now = WM->getServerTime();
    if (!m.flagFastKicker)
    {
        chooseKicker(m, firstDistoBall, secondDistoBall, !r1a);
        m.chosenTime = now;
    }
    else if (!r1a && ours && givesWay(m, firstDistoBall, secondDistoBall))
    {
        const bool toSecond = m.KickBallObject == TAC->Goliar_1;
        m.KickBallObject = toSecond ? TAC->Goliar_2 : TAC->Goliar_1;
        m.byDistance = false;
        m.chosenTime = now;
        std::cout << (toSecond ? "333333333333333333" : "4444444444444") << std::endl;
    }
    else if (!r1a && ours && stalled(m, now, firstDistoBall, secondDistoBall))
    {
        chooseKicker(m, firstDistoBall, secondDistoBall, true);
        m.chosenTime = now;
    }

    if (!ours)
        return PlayOn();
    if (m.KickBallObject == WM->getMyObject())
    {
        if (r1a)
            return timedKick(m, myPos, kickerTraces);
        std::cout << "我是开球人" << std::endl;
        // from beside the ball the quick kick side-stepped round it for seconds; the way round
        // the ball to a kick straight up the field took 10 s and more
        const salt::Vector3f ball = WM->getBallPos();
        if (!m.atBall)
            m.heading = goalKickHeading(ball, myPos);
        const salt::Vector3f target(ball.x() + float(GoalKickAim * cosDeg(m.heading)),
                                    ball.y() + float(GoalKickAim * sinDeg(m.heading)), 0);
        return takeFromBehind(ball, myPos, target, m.atBall);
    }
    std::cout << "我不是开球人" << std::endl;
    return makeRoom(m.KickBallObject, myPos);
}

void RoleGoalie::chooseKicker(GoalKickMemory& m, double firstDistoBall, double secondDistoBall, bool traced)
{
    const bool fallen1 = WM->getIsObjectFallDown(TAC->Goliar_1);
    const bool fallen2 = WM->getIsObjectFallDown(TAC->Goliar_2);
    bool second = false;
    const char* label;
    if (firstDistoBall > 4.0)
    {
        second = true;
        label = "1111111111111111";
    }
    else if (secondDistoBall > 4.0)
        label = "22222222222222222";
    else if (!fallen1 && !fallen2)
    {
        second = leavesToSecond(firstDistoBall, secondDistoBall);
        label = second ? "333333333333333333" : "4444444444444";
    }
    else if (fallen1 && !fallen2)
    {
        second = true;
        label = "5555555555555555";
    }
    else if (!fallen1)
        label = "66666666666666";
    else
        label = "77777777777777777777";
    m.KickBallObject = second ? TAC->Goliar_2 : TAC->Goliar_1;
    m.byDistance = !fallen1 && !fallen2;
    m.byFall = !m.byDistance;
    if (traced)
        std::cout << label << std::endl;
    m.flagFastKicker = true;
}

double RoleGoalie::goalKickHeading(const salt::Vector3f& ball, const salt::Vector3f& me)
{
    const double way = std::atan2(ball.y() - me.y(), ball.x() - me.x()) * 180.0 / M_PI;
    if (!std::isfinite(way))
        return 0;
    return std::max(-GoalKickCone, std::min(GoalKickCone, way));
}

// Whether this player, in its own view, leaves the goal kick to goalkeeper 2: when that one is
// nearer the ball by more than this keeper's lead (the goalkeeper program and other viewers
// compare plainly).
bool RoleGoalie::leavesToSecond(double firstDistoBall, double secondDistoBall) const
{
    double lead = 0;
    const Object me = WM->getMyObject();
    if (currentProgram() != Program::R1a)
        lead = me == TAC->Goliar_1 ? Keeper1Lead : me == TAC->Goliar_2 ? Keeper2Lead : 0;
    return firstDistoBall - secondDistoBall > lead;
}

// A keeper that took the goal kick by the distances and is not yet kicking gives way when its
// own rule now names the other keeper, or when the other keeper, up, has come near the ball
// first: two keepers walking to the same point behind the ball ran into each other.
bool RoleGoalie::givesWay(const GoalKickMemory& m, double firstDistoBall, double secondDistoBall) const
{
    const Object me = WM->getMyObject();
    if (!m.byDistance || m.atBall || m.KickBallObject != me)
        return false;
    const bool first = me == TAC->Goliar_1;
    if (!first && me != TAC->Goliar_2)
        return false;
    const Object other = first ? TAC->Goliar_2 : TAC->Goliar_1;
    if (WM->getIsObjectFallDown(other))
        return false;
    const double mine = first ? firstDistoBall : secondDistoBall;
    const double theirs = first ? secondDistoBall : firstDistoBall;
    if (!std::isfinite(mine) || !std::isfinite(theirs) || theirs > GiveWayFar)
        return false;
    // Not by the choice's own rule again: on views jumping cycle to cycle both keepers gave way.
    return theirs < GiveWayReach && mine - theirs > GiveWayMargin;
}

// A keeper that does not take the kick, a while after the choice, sees the taker still away from
// the ball: both may have left the kick to the other.
bool RoleGoalie::stalled(const GoalKickMemory& m, double now, double firstDistoBall, double secondDistoBall) const
{
    const Object me = WM->getMyObject();
    if (m.KickBallObject == me || !(now - m.chosenTime > StallTime))
        return false;
    if (me != TAC->Goliar_1 && me != TAC->Goliar_2)
        return false;
    const double taker = m.KickBallObject == TAC->Goliar_1 ? firstDistoBall : secondDistoBall;
    return !(taker <= StallReach);
}

// The goalkeeper that does not kick keeps out of the kicker's way: near the ball it walks clear of
// it, facing it; farther out it faces the ball and backs away from a kicker in front of it, but not
// over the goal line.
std::string RoleGoalie::makeRoom(Object kicker, const salt::Vector3f& myPos)
{
    const salt::Vector3f P = fieldPos(WM, kicker);
    const salt::Vector3f ball = flat(WM->getBallPos());
    const salt::Vector3f me = flat(myPos);
    if (hDist(me, ball) < ClearHold)
    {
        const salt::Vector3f clear = clearPoint(ball, me, flat(P));
        if (std::isfinite(clear.x()) && std::isfinite(clear.y()))
            return SKS->walkOmniToPoint(clear, ball);
    }
    const double a = WM->getBodyRelAngle(P);
    if (std::fabs(a) < 15)
    {
        if (P.x() > myPos.x())
        {
            if (myPos.x() > RetreatLimitX)
                return SKS->walkOmniBackward(0.5, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
            return SKS->walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        }
        return SKS->walkOmniForward(1.0, 0, 0, 0.056, true, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    if (WM->getBodyRelAngle(WM->getBallPos()) > 0)
        return SKS->walkOmniTurnLeft(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    return SKS->walkOmniTurnRight(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

// The goalkeeper program's kicker: a timed approach beside the ball, then a kick, or a dribble
// when the approach took long.
std::string RoleGoalie::timedKick(GoalKickMemory& m, const salt::Vector3f& myPos, int kickerTraces)
{
    for (int i = 0; i < kickerTraces; ++i)
        std::cout << "我是开球人" << std::endl;
    const double elapsed = m.episode.update(WM->getServerTime(), TAC->getIsStragyFallDown(WM->getMyObject()));
    std::cout << "点球用" << std::endl;

    const salt::Vector3f ball = WM->getBallPos();
    const float s = ball.y() > 0 ? 1.0f : -1.0f;
    if (hDist(myPos, ball + salt::Vector3f(0, s * 1.0f, 0)) < 1.0)
        m.arrive = true;
    if (hDist(myPos, ball + salt::Vector3f(0, s * 0.8f, 0)) > 1.2)
        m.arrive = false;
    if (!m.arrive)
    {
        m.kickType = elapsed < 6.5 ? 0 : 2;
        return SKS->walkOmniToPoint(ball + salt::Vector3f(-0.5f, s * 0.5f, 0), NoFacing);
    }
    if (m.kickType == 2)
        return SKS->drrible(Goal, 3.5);
    return SKS->advancedKick(true, Goal, false, HEAD_FOCUS_ON_OBJECT, BALL);
}

// Where the keeper that does not kick waits near the ball: on its own side of the ball, away from
// the taker, at least ClearOfBall from the ball, inside the penalty area.
salt::Vector3f RoleGoalie::clearPoint(const salt::Vector3f& ball, const salt::Vector3f& me, const salt::Vector3f& kicker)
{
    salt::Vector3f away = me - ball;
    away.z() = 0;
    float l = away.Length();
    if (!(l > 0.05f))
    {
        // on the ball: away from the taker
        away = ball - kicker;
        away.z() = 0;
        l = away.Length();
        if (!(l > 0.05f))
            away = salt::Vector3f(-1, 0, 0), l = 1;
    }
    away = away / l;
    const double r = std::max(ClearOfBall, double(l));
    salt::Vector3f p = ball + away * float(r);
    if (p.x() < ClearMinX)
    {
        // short of the goal line: the rest of the distance sideways
        const double dx = ball.x() - ClearMinX;
        const double dy = std::sqrt(std::max(0.0, r * r - dx * dx));
        double side = me.y() - ball.y();
        if (std::fabs(side) < 0.05)
            side = ball.y() - kicker.y();
        p = salt::Vector3f(float(ClearMinX), ball.y() + float(side >= 0 ? dy : -dy), 0);
    }
    p.x() = std::max(float(ClearMinX), std::min(float(ClearMaxX), p.x()));
    p.y() = std::max(float(-ClearMaxY), std::min(float(ClearMaxY), p.y()));
    p.z() = 0;
    return p;
}
