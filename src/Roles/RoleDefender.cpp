#include "Roles/RoleDefender.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Agent/DrawInRoboviz.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"

using namespace tactic;

namespace
{
const salt::Vector3f FieldCentre(0, 0, 0);  // target of every dribble of the defender
const salt::Vector3f OwnGoal(-15, 0, 0);
const VersionInfo V5("5.0", "Used for 2014 Robocup China");
// Farther from the ball than this the kick-in taker walks to a point beside it first.
const double KickInApproachDist = 2;
// A kick-off wait counts as reached within KickOffArrive of the point and is left only beyond
// KickOffLeave: nearer than about 0.4 m the walk planner turns, steps and walks backwards around
// the point, switching every few cycles, without reaching 0.2 m, and a robot that turns in place
// drifts across any single line.
const double KickOffArrive = 0.4;
const double KickOffLeave = 0.8;
// At the kick-off wait point a turn to the ball starts beyond KickOffTurnStart degrees of bearing
// and ends within KickOffTurnStop.
const double KickOffTurnStart = 20;
const double KickOffTurnStop = 10;
// While the own team attacks, the defender's point counts as reached within AttackPointArrive and
// is left only beyond AttackPointLeave.
const double AttackPointArrive = 0.3;
const double AttackPointLeave = 0.6;
// On its attack point the defender turns to a ball more than this many degrees off its heading.
const double AttackPointTurn = 20;
} // namespace

RoleDefender* RoleDefender::handleT = nullptr;

RoleDefender* RoleDefender::instance()
{
    if (handleT == nullptr)
        handleT = new RoleDefender();
    return handleT;
}

void RoleDefender::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

RoleDefender::RoleDefender()
{
    BallPos = WM->getBallPos();
    StragePos = WM->getMyPos();
    MyPos = StragePos;
    OldStragePos = StragePos;
}

std::string RoleDefender::execute(RoleType rt)
{
    roletype = rt;
    if (WM->getGlobalConfidence() >= 9.94)
        MyPos = WM->getMyPos();
    if (WM->getGlobalConfidence(BALL) > 9.6)
        BallPos = WM->getBallPos();
    for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
        teammatePos[Object(o)] = fieldPos(WM, Object(o));

    std::string message = playMode(*this);
    // toe joints of players 3 and 4 held still
    if (WM->getNum() == 3 || WM->getNum() == 4)
        message += "(lle7 0.0)(rle7 0.0)";
    return message;
}

bool RoleDefender::getInZone(salt::Vector3f Position)
{
    return Position.x() > -15 && Position.x() < -13.2 && std::fabs(Position.y()) < 3;
}

double RoleDefender::angleAtOwnGoal(const salt::Vector3f& a, const salt::Vector3f& b)
{
    const double ux = a.x() - OwnGoal.x(), uy = a.y() - OwnGoal.y();
    const double vx = b.x() - OwnGoal.x(), vy = b.y() - OwnGoal.y();
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu == 0 || lv == 0)
        return 0;
    const double c = std::max(-1.0, std::min(1.0, (ux * vx + uy * vy) / (lu * lv)));
    return std::acos(c) * 180.0 / M_PI;
}

salt::Vector3f RoleDefender::linePoint(const salt::Vector3f& myPos, const salt::Vector3f& ballPos)
{
    const double y = calculateY(myPos.x(), OwnGoal.x(), OwnGoal.y(), ballPos.x(), ballPos.y());
    return salt::Vector3f(myPos.x(), float(y), 0);
}

salt::Vector3f RoleDefender::strategyPos() const
{
    return flat(TAC->getStrategyPos(WM->getMyObject()));
}

// ---- open play ----

std::string RoleDefender::PlayOn()
{
    PlayOnMemory& m = mPlayOn;
    if (!m.started)
    {
        m.started = true;
        m.MyPos = WM->getMyPos();
        m.BallPos = WM->getBallPos();
    }
    m.MyPos.z() = 0;
    m.BallPos.z() = 0;
    const float myDistToBall = float(hDist(m.BallPos, m.MyPos));

    TAC->getPredictPos();
    TAC->getOppPredictPos();
    const salt::Vector3f stragePos = strategyPos();
    std::cout << "stra     " << Pos(stragePos) << std::endl;

    m.MyPos = WM->getMyPos();
    m.BallPos = WM->getBallPos();

    m.canBreakCount = WM->getIsCtrlBall() ? std::min(m.canBreakCount + 1, 51) : 0;
    if (m.canBreakCount > 50)
    {
        std::cout << "后卫反攻" << std::endl;
        return TAC->breakWithBall(Goal, false);
    }

    if (TAC->AttackFlag)
        return attackingPlay(stragePos);

    Zone zone = LOWER;
    if (m.BallPos.x() > -6 || m.isFarFromgoal)
    {
        zone = UPPER;
        m.isFarFromgoal = !(m.BallPos.x() < -6.3);
    }
    const bool follower = WM->getMyObject() == TAC->getObject(RT_MIDDLE_RIGHT);
    if (!follower)
        return othersPlay(zone, myDistToBall, stragePos);
    return zone == UPPER ? followerUpper(myDistToBall) : followerLower(myDistToBall);
}

std::string RoleDefender::attackingPlay(const salt::Vector3f& stragePos)
{
    PlayOnMemory& m = mPlayOn;
    const Object o1 = firstOf(TAC->ourAllDistToMe);
    if (WM->getObjectVision(o1).distance < 1.0)
        return TAC->avoidObstacle(m.MyPos, stragePos, o1);
    // the point is held from 0.3 m and left beyond 0.6 m: at one distance the walk to it and the
    // wait on it took turns every few cycles, between two walk engines
    m.atAttackPoint = hDist(m.MyPos, stragePos) < (m.atAttackPoint ? AttackPointLeave : AttackPointArrive);
    if (!m.atAttackPoint)
    {
        std::cout << "球在前场 后卫走点..." << std::endl;
        return SKS->walkOmni(V5, stragePos, false, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    // waiting and turning on the point keep to the V5 walk that brought the defender there: the
    // hand-over to the V6 walk after a sideways walk, and back when the point moved on, threw
    // robot type 1 over sideways
    const double ballAngle = WM->getBodyRelAngle(m.BallPos);
    if (ballAngle > AttackPointTurn)
        return SKS->walkOmniTurnLeft(V5, HEAD_FOCUS_ON_OBJECT, BALL);
    if (ballAngle < -AttackPointTurn)
        return SKS->walkOmniTurnRight(V5, HEAD_FOCUS_ON_OBJECT, BALL);
    return SKS->walkOmniWait(V5, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string RoleDefender::followerUpper(float myDistToBall)
{
    PlayOnMemory& m = mPlayOn;
    std::cout << "我是离球最近的后卫 > -6" << std::endl;
    if (TAC->isOurCtrlBall)
    {
        if (myDistToBall < 1.4 || m.isForwardDrrible)
        {
            m.isForwardDrrible = !(myDistToBall > 1.7);
            std::cout << "forward drrible" << std::endl;
            return TAC->forwardDrrible(FieldCentre, false);
        }
        std::cout << " walkOmniToPoint " << std::endl;
        return SKS->walkOmniToPoint(m.BallPos, NoFacing);
    }
    if (myDistToBall > 1.7 || m.isFarFromBall[UPPER])
    {
        m.isFarFromBall[UPPER] = myDistToBall >= 1.5;
        return goalSideOfBall(UPPER, 15, "干球 >-6", "走点 >-6");
    }
    std::cout << "fastdribbleToPoint Goal" << std::endl;
    return TAC->forwardDrrible(FieldCentre, false);
}

std::string RoleDefender::followerLower(float myDistToBall)
{
    PlayOnMemory& m = mPlayOn;
    std::cout << "我是离球最近的后卫 < -6" << std::endl;
    const Object o1 = firstOf(TAC->ourAllDistToMe);
    const RoleType o1Role = TAC->getRoleType(o1);
    if (hDist(fieldPos(WM, o1), m.MyPos) < 1.0 && (o1Role == RT_GOLIAR1 || o1Role == RT_GOLIAR2))
    {
        std::cout << "避让守门员" << std::endl;
        return TAC->avoidObstacle(m.MyPos, m.BallPos, o1);
    }
    if (myDistToBall > 1.7 || m.isFarFromBall[LOWER])
    {
        m.isFarFromBall[LOWER] = myDistToBall >= 1.5;
        return goalSideOfBall(LOWER, 16, "干球 <-6", "走点 <-6");
    }
    std::cout << "fastdribbleToPoint Goal" << std::endl;
    return TAC->forwardDrrible(FieldCentre, false);
}

// The ball follower far from the ball: from the goal side it first steps onto the line from the
// own goal to the ball, then goes for the ball; from the wrong side it walks to the ball.
std::string RoleDefender::goalSideOfBall(Zone zone, double keepAngle, const char* onLine, const char* offLine)
{
    PlayOnMemory& m = mPlayOn;
    bool& behind = m.isBehindFollower[zone];
    if (!(m.MyPos.x() + 0.5 < m.BallPos.x() || behind))
        return SKS->walkOmni(V5, m.BallPos, false, HEAD_FOCUS_ON_OBJECT, BALL);
    behind = !(m.BallPos.x() < m.MyPos.x() + 0.35);

    const double a = angleAtOwnGoal(m.MyPos, m.BallPos);
    if (a < 10 || m.isLine[zone])
    {
        m.isLine[zone] = a <= keepAngle;
        std::cout << onLine << std::endl;
        return TAC->forwardMoveToBall();
    }
    const salt::Vector3f point = linePoint(m.MyPos, m.BallPos);
    DrawInRoboviz* draw = DrawInRoboviz::instance();
    draw->drawPointMessage.clear();
    DrawInRoboviz::pointMsg mark;
    mark.point = point;
    draw->drawPointMessage.push_back(mark);
    std::cout << offLine << std::endl;
    if (zone == UPPER)
        return TAC->defenderMoveToLine(point);
    return SKS->walkOmniToPoint(point, NoFacing);
}

std::string RoleDefender::othersPlay(Zone zone, float myDistToBall, const salt::Vector3f& stragePos)
{
    PlayOnMemory& m = mPlayOn;
    const Object r6 = TAC->getObject(RT_MIDDLE_RIGHT);
    if (hDist(fieldPos(WM, r6), m.MyPos) < 2.0)
        return TAC->avoidObstacle(m.MyPos, stragePos, r6);
    const Object o1 = firstOf(TAC->ourAllDistToMe);
    if (hDist(fieldPos(WM, o1), m.MyPos) < 1.0)
        return TAC->avoidObstacle(m.MyPos, stragePos, o1);
    if ((m.BallPos.x() > m.MyPos.x() && myDistToBall < 1.0) || m.isDrrible[zone])
    {
        m.isDrrible[zone] = !(m.MyPos.x() - 0.3 > m.BallPos.x() || myDistToBall > 1.3);
        std::cout << "我在球的后方 ，我去带球" << std::endl;
        return TAC->forwardDrrible(FieldCentre, false);
    }
    if (hDist(m.MyPos, stragePos) < 0.3)
        return TAC->keepDirToTarget(m.BallPos);
    bool& behind = m.isBehindOther[zone];
    if (m.MyPos.x() + 0.5 < m.BallPos.x() || behind)
    {
        behind = !(m.BallPos.x() < m.MyPos.x() + 0.35);
        if (zone == UPPER)
            return TAC->defenderMoveToLine(stragePos);
    }
    return SKS->walkOmniToPoint(stragePos, NoFacing);
}

// ---- set plays ----

std::string RoleDefender::walkToStrategyPos()
{
    return SKS->walkOmni(strategyPos(), false, NoFacing, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string RoleDefender::BeforeKickOff()
{
    return stand();
}

std::string RoleDefender::kickOff()
{
    // a new kick-off (after a pause of the calls) starts without the arrival of the last one
    if (mKickOff.update(WM->getServerTime(), TAC->getIsStragyFallDown(WM->getMyObject())) == 0)
    {
        mKickOffArrived = false;
        mKickOffTurn = 0;
    }
    const double d = hDist(WM->getMyPos(), strategyPos());
    mKickOffArrived = d < (mKickOffArrived ? KickOffLeave : KickOffArrive);
    if (!mKickOffArrived)
    {
        mKickOffTurn = 0;
        return walkToStrategyPos();
    }
    return faceBallAndStand();
}

// Turns to the ball in the direction chosen as the turn starts (a ball behind the player flips its
// bearing between +180 and -180 degrees with the noise of vision, and a turn that reverses every
// few cycles throws the robot over), then stands still instead of stepping in place.
std::string RoleDefender::faceBallAndStand()
{
    const double b = WM->getBodyRelAngle(BallPos);
    const double turnFrom = mKickOffTurn == 0 ? KickOffTurnStart : KickOffTurnStop;
    if (!std::isfinite(b) || std::fabs(b) < turnFrom)
    {
        mKickOffTurn = 0;
        return SKS->walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    if (mKickOffTurn == 0)
        mKickOffTurn = b > 0 ? 1 : -1;
    if (mKickOffTurn > 0)
        return SKS->walkOmniTurnLeft(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    return SKS->walkOmniTurnRight(1.0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string RoleDefender::KickOff_Left()
{
    return kickOff();
}

std::string RoleDefender::KickOff_Right()
{
    return kickOff();
}

std::string RoleDefender::kickIn(bool ours, double stopDist)
{
    const salt::Vector3f b = flat(WM->getBallPos());
    const salt::Vector3f stragePos = strategyPos();
    const double played = timeInPlayMode();
    const bool nearest = TAC->getOurFieldPlayerNearestToBall() == WM->getMyObject();
    if (ours && TAC->keepKickInTaker(BallPos.x() < -1 && nearest))
    {
        const salt::Vector3f me = flat(WM->getMyPos());
        // late in the kick-in the taker goes for the ball from wherever it is
        if (played > kKickInTouchTime)
            return kickInTake(b, me);
        // far from the ball, walk to the field side of it on the walk planner's path
        if (hDist(me, b) > KickInApproachDist)
            return SKS->walkOmniToPoint(
                b + salt::Vector3f(me.x() > b.x() ? 0.5f : -0.5f, b.y() > 0 ? -0.5f : 0.5f, 0), NoFacing);
        return kickInTake(b, me);
    }
    if (hDist(WM->getMyPos(), stragePos) < (ours ? 0.2 : stopDist))
        return TAC->keepDirToTarget(b);
    return walkToStrategyPos();
}

std::string RoleDefender::KickIn_Left()
{
    return kickIn(WM->getTeamSide() == TEAM_LEFT, 0.3);
}

std::string RoleDefender::KickIn_Right()
{
    return kickIn(WM->getTeamSide() == TEAM_RIGHT, 0.2);
}

std::string RoleDefender::cornerKick(bool ours)
{
    if (ours)
        return SKS->walkOmniToPoint(strategyPos(), NoFacing);
    return PlayOn();
}

std::string RoleDefender::Corner_Kick_Left()
{
    return cornerKick(WM->getTeamSide() == TEAM_LEFT);
}

std::string RoleDefender::Corner_Kick_Right()
{
    return cornerKick(WM->getTeamSide() == TEAM_RIGHT);
}

// Own goal kick: the defenders nearest to two receiving points beside the goal area go there, the
// others wait.
std::string RoleDefender::goalKick(bool ours)
{
    if (!ours)
        return SKS->walkOmniToPoint(strategyPos(), NoFacing);

    const RoleType order[] = {RT_DEFENDER_RIGHT, RT_DEFENDRE_LEFT, RT_MIDDLE_RIGHT, RT_MIDDLE_LEFT};
    const salt::Vector3f leftPoint(-10.5f, 3, 0), rightPoint(-10.5f, -3, 0);
    Object leftReceiver = OBJECT_MAX, rightReceiver = OBJECT_MAX;
    double leftMin = 1000, rightMin = 1000;
    for (RoleType rt : order)
    {
        const Object holder = TAC->getObject(rt);
        const salt::Vector3f pos = flat(fieldPos(WM, holder));
        const double dl = hDist(pos, leftPoint), dr = hDist(pos, rightPoint);
        if (dl < leftMin)
        {
            leftMin = dl;
            leftReceiver = holder;
        }
        if (dr < rightMin)
        {
            rightMin = dr;
            rightReceiver = holder;
        }
    }
    const Object me = WM->getMyObject();
    if (leftReceiver == me)
        return SKS->walkOmni(leftPoint, false, salt::Vector3f(-13, 3, 0), HEAD_FOCUS_ON_OBJECT, BALL);
    if (rightReceiver == me)
        return SKS->walkOmni(rightPoint, false, salt::Vector3f(-13, -3, 0), HEAD_FOCUS_ON_OBJECT, BALL);
    return SKS->walkOmniWait(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string RoleDefender::Goal_Kick_Left()
{
    return goalKick(WM->getTeamSide() == TEAM_LEFT);
}

std::string RoleDefender::Goal_Kick_Right()
{
    return goalKick(WM->getTeamSide() == TEAM_RIGHT);
}

std::string RoleDefender::Offside_Left()
{
    return walkToStrategyPos();
}

std::string RoleDefender::Offside_Right()
{
    return walkToStrategyPos();
}

std::string RoleDefender::Goal_Left()
{
    return walkToStrategyPos();
}

std::string RoleDefender::Goal_Right()
{
    return walkToStrategyPos();
}

std::string RoleDefender::Free_Kick_Left()
{
    return walkToStrategyPos();
}

std::string RoleDefender::Free_Kick_Right()
{
    return walkToStrategyPos();
}

// The defender plays on for 30 s after the game is over, then stands.
std::string RoleDefender::Game_Over()
{
    if (mGameOver.update(WM->getServerTime(), TAC->getIsStragyFallDown(WM->getMyObject())) > 30)
        return stand();
    return PlayOn();
}
