// The goalkeeper in open play: ball bookkeeping, the safe zone and the outer danger zones.
#include <cmath>
#include <iostream>

#include "Actions/ActionSwitchMechanism.h"
#include "Agent/Program.h"
#include "Math/MyMath.h"
#include "Roles/RoleGoalie.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"

using namespace tactic;

namespace
{
// Centre of our goal line on the ground. The approach test in trackBall measures ball distances to
// this point.
const salt::Vector3f goalPos(-15, 0, 0);
// A ball that moves further between two calls was placed anew, not kicked.
const double BallJumpDist = 1.0;
} // namespace

// Runs once per call, before any decision that reads the memory. A new ball position is taken only
// at confidence 9.9 or more. The ten-slot histories are refilled when the record breaks,
// flagNearToMe follows the approach test, and then the histories shift so that slot 0 is the
// oldest and slot 9 the newest. The dive timers run last.
void RoleGoalie::trackBall(PlayOnMemory& m)
{
    const int cycle = WM->getCurrentCycle();
    const salt::Vector3f myPos = WM->getMyPos();
    const salt::Vector3f me(myPos.x(), myPos.y(), 0);
    const bool firstCall = !m.started;
    // The first call seeds every position so that the jump and approach tests below have a
    // previous value to compare. The blocker starts as Goliar_2.
    if (firstCall)
    {
        m.started = true;
        m.ballPos = WM->getBallPos();
        m.ballFromMe = m.ballPos - me;
        m.oldBallPos = m.ballPos;
        m.oldBallFromMe = m.ballFromMe;
        m.StemBallObject = TAC->Goliar_2;
        m.DribbleBallObject = TAC->Goliar_1;
    }
    // Copies taken before the update, so that a jump between two calls can be measured.
    const salt::Vector3f previous = m.ballPos;
    const salt::Vector3f previousFromMe = m.ballFromMe;
    // a ball seen again after a whole history unseen: the stale position would fake its speed
    bool seenAgain = false;
    if (WM->getGlobalConfidence(BALL) >= 9.9)
    {
        m.ballPos = WM->getBallPos();
        m.ballFromMe = m.ballPos - me;
        // Set only after 10 or more untrusted calls in a row. The counter restarts at each trusted
        // sighting.
        seenAgain = m.callsUntrusted >= 10;
        m.callsUntrusted = 0;
    }
    else
        ++m.callsUntrusted;

    // a gap in the calls, a ball placed anew or seen again after long, or a keeper that lies or
    // gets up (it sees the ball from a tumbling body) starts the history again, so that no stale
    // positions fake a fast ball
    if (firstCall || cycle != m.lastCycle + 1 || hDist(previous, m.ballPos) > BallJumpDist ||
        hDist(previousFromMe, m.ballFromMe) > BallJumpDist || seenAgain || isDownOrGettingUp())
    {
        // After a restart the oldest and newest slots are equal, so PlayOn's ballSpeed reads 0
        // until real motion fills the history.
        for (salt::Vector3f& p : m.lastTenballPos)
            p = m.ballPos;
        for (salt::Vector3f& p : m.lastTenBallFromMe)
            p = m.ballFromMe;
        m.oldBallPos = m.ballPos;
        m.oldBallFromMe = m.ballFromMe;
        m.flagNearToMe = false;
    }
    m.lastCycle = cycle;

    // the approach test from where the keeper stands now
    const double dOld = hDist(goalPos, m.oldBallFromMe + me);
    // Both distances add the remembered offset to where the keeper stands now. Example: dOld 3.0
    // and dNew 2.7 gives 3.0 > 2.95, so flagNearToMe is set and the reference moves to now. A
    // change within ±0.25 m leaves the flag as it was.
    const double dNew = hDist(goalPos, m.ballFromMe + me);
    if (dOld > dNew + 0.25)
    {
        m.flagNearToMe = true;
        m.oldBallPos = m.ballPos;
        m.oldBallFromMe = m.ballFromMe;
    }
    // This recomputes the old distance from the possibly moved reference. When the first test has
    // just fired, dNew - 0.25 > dNew is false, so both tests cannot fire in the same call.
    if (dNew - 0.25 > hDist(goalPos, m.oldBallFromMe + me))
    {
        m.flagNearToMe = false;
        m.oldBallPos = m.ballPos;
        m.oldBallFromMe = m.ballFromMe;
    }

    // Shifts the histories by one, dropping slot 0.
    for (int i = 0; i < 9; ++i)
    {
        m.lastTenballPos[i] = m.lastTenballPos[i + 1];
        m.lastTenBallFromMe[i] = m.lastTenBallFromMe[i + 1];
    }
    m.lastTenballPos[9] = m.ballPos;
    m.lastTenBallFromMe[9] = m.ballFromMe;

    // A dive sets flagFallDown. After 31 counted calls the flag clears and flagJudge is raised
    // with count1 at 0.
    if (m.flagFallDown)
    {
        if (m.countFallDown > 30)
        {
            m.countFallDown = 0;
            m.flagFallDown = false;
            m.flagJudge = true;
            m.count1 = 0;
        }
        else
            ++m.countFallDown;
    }
    // flagJudge stays up until count1 passes 200. Penalty_Kick_Ball dives only while it is down.
    if (m.flagJudge)
    {
        if (m.count1 > 200)
            m.flagJudge = false;
        ++m.count1;
    }
}

bool RoleGoalie::isDownOrGettingUp() const
{
    const ActionType act = ACS->getCurAct();
    // True when the world model marks the body as fallen, or when the current action is a get-up
    // or any of the dive actions.
    return WM->getIsObjectFallDown(WM->getMyObject()) || act == GET_UP_FRONT || act == GET_UP_BACK ||
           act == DIVE_FRONT || act == DIVE_BACK || act == DIVE_HAND_L || act == DIVE_HAND_R || act == DIVE_LEG_L ||
           act == DIVE_LEG_R;
}

void RoleGoalie::dropKeeperRoles()
{
    // With both flags false, chooseKeeperRoles assigns blocker and dribbler anew the next time it
    // runs. OBJECT_MAX stands for no player.
    PlayOnMemory& m = mPlayOn;
    m.StemBallObject = OBJECT_MAX;
    m.DribbleBallObject = OBJECT_MAX;
    m.IsStemBall_First = false;
    m.IsStemBall_Second = false;
}

std::string RoleGoalie::PlayOn()
{
    trackBall(mPlayOn);
    PlayOnMemory& m = mPlayOn;
    const salt::Vector3f myPos = WM->getMyPos();
    // Ground distance the ball moved relative to the keeper across the whole history, not per
    // cycle. Example: offsets (3, 0) oldest and (2.4, 0) newest give 0.6.
    const double ballSpeed = hDist(m.lastTenBallFromMe[9], m.lastTenBallFromMe[0]);
    const salt::Vector3f home = homePos();
    const salt::Vector3f& b = m.ballPos;
    const bool r1a = currentProgram() == Program::R1a;

    // In R1a, a keeper who holds the ball and is the blocker breaks forward once the ball is
    // beyond x -10.5 or |y| > 5.
    if (r1a && WM->getIsCtrlBall() && m.StemBallObject == WM->getMyObject() &&
        (b.x() > -10.5 || std::fabs(b.y()) > 5.0))
    {
        std::cout << "单刀直入" << std::endl;
        return TAC->breakWithBall(Goal, false);
    }
    if (b.x() >= -2.0)
    {
        std::cout << "安全区 7" << std::endl;
        dropKeeperRoles();
        return SKS->walkOmni(home, false, b, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    // Penalty area: |y| ≤ 5.5 and -15 ≤ x ≤ -10.5, or up to -9.5 in R1a. Everything else short of
    // x -2 falls to outerZones.
    if (std::fabs(b.y()) <= 5.5 && b.x() >= -15 && b.x() <= (r1a ? -9.5 : -10.5))
        return penaltyArea(myPos, home, ballSpeed);
    return outerZones(myPos, home, ballSpeed);
}

std::string RoleGoalie::dive(double priY, double myY, const char* rightLegLabel)
{
    // The sign of d picks the side; its size picks hand or leg. Example: priY 0.5 and myY 0.1 give
    // d 0.4, a left arm dive. d between 0 and 0.3 gives the left leg, and d exactly 0 also gives
    // the left leg. rightLegLabel changes only the printed text.
    const double d = priY - myY;
    ActionType type;
    const char* label;
    if (d < -0.3)
    {
        type = DIVE_HAND_R;
        label = "右胳膊扑";
    }
    else if (d > 0.3)
    {
        type = DIVE_HAND_L;
        label = "左胳膊扑";
    }
    else if (d < 0)
    {
        type = DIVE_LEG_R;
        label = rightLegLabel;
    }
    else
    {
        type = DIVE_LEG_L;
        label = "左腿扑";
    }
    std::cout << label << std::endl;
    return SKS->dive(type, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string RoleGoalie::outerZones(const salt::Vector3f& myPos, const salt::Vector3f& home, double ballSpeed)
{
    // Sorts the ball into kinds by straight-line tests in field coordinates. Each case sets a
    // waiting point and says where the ball's path is predicted to cross. Both keepers then either
    // dive or walk to that point.
    PlayOnMemory& m = mPlayOn;
    const salt::Vector3f b = m.ballPos;
    const bool keeper1 = roletype == RT_GOLIAR1;
    const double o = fieldPos(WM, firstOf(TAC->oppAllDistToBall)).x();
    const float bx = b.x(), by = b.y();

    enum Kind
    {
        LOW,      // zones 1 and 2
        SECOND,   // zones 3 and 4
        DANGER    // zone 6
    };
    Kind kind;
    const char* label;
    salt::Vector3f wait = home;
    bool priAtGoalLine = false;  // priY at the goal line, else at the waiting point's x
    // Example: ball (-14, 4) gives 12.8 + 98 - 102 = 8.8 ≥ 0, zone 1. The mirrored (-14, -4) fails
    // the first test and passes the second, giving zone 2.
    if (3.2 * by - 7 * bx - 102 >= 0 || 7 * bx + 3.2 * by + 102 <= 0)
    {
        kind = LOW;
        label = 3.2 * by - 7 * bx - 102 >= 0 ? "低危险区 1" : "低危险区 2";
        priAtGoalLine = true;
    }
    else if (21 * by - 5 * bx - 115.5 >= 0)
    {
        kind = SECOND;
        if (7 * by - 3 * bx - 70 > 0)
        {
            label = "次危险区 3 上方";
            wait = home + salt::Vector3f(0.3f, 0.8f, 0);
            priAtGoalLine = true;
        }
        else
        {
            label = "次危险区 3 下方";
            if (o < -7)
                wait = keeper1 ? salt::Vector3f(-13.9f, 0.5475f, 0) : salt::Vector3f(-13.8f, 1.4025f, 0);
            else
                wait = keeper1 ? salt::Vector3f(-13.9f, 0.2975f, 0) : salt::Vector3f(-13.8f, 1.1525f, 0);
        }
    }
    else if (5 * bx + 21 * by + 115.5 <= 0)
    {
        kind = SECOND;
        if (3 * bx + 7 * by + 70 < 0)
        {
            label = "次危险区 4  下方";
            priAtGoalLine = true;
            if (o < -7)
                wait = keeper1 ? salt::Vector3f(-13.8f, -1.4025f, 0) : salt::Vector3f(-13.9f, -0.5475f, 0);
            else
                wait = keeper1 ? salt::Vector3f(-13.8f, -1.1525f, 0) : salt::Vector3f(-13.9f, -0.2975f, 0);
        }
        else
        {
            label = "次危险区 4 上方";
            wait = keeper1 ? salt::Vector3f(-13.8f, -1.1525f, 0) : salt::Vector3f(-13.9f, -0.2975f, 0);
        }
    }
    else
    {
        kind = DANGER;
        if (3.5 * by - bx < 0)
        {
            label = "危险区 6 左下";
            wait = keeper1 ? homePos1 + salt::Vector3f(0.3f, -0.6f, 0) : homePos2 + salt::Vector3f(0.6f, -0.45f, 0);
        }
        else if (bx + 3.5 * by > 0)
        {
            label = "危险区 6 右上";
            wait = keeper1 ? salt::Vector3f(-13.9f, 0.0975f, 0) : salt::Vector3f(-13.8f, 0.9525f, 0);
        }
        else
            label = "中间6区";
    }

    std::cout << label << std::endl;
    dropKeeperRoles();

    bool IsDangerous;
    if (kind == LOW)
        IsDangerous = bx < -9.5 && std::fabs(by) < 5.5;
    else
    {
        // o is the x of the opponent nearest the ball. When that opponent is closer to our goal
        // than -7 (SECOND) or -8 (DANGER), the ball must be inside x -10.5 to count; otherwise
        // inside -9.8.
        const double near = kind == SECOND ? -7.0 : -8.0;
        IsDangerous = (o < near ? bx < -10.5 : bx < -9.8) && std::fabs(by) < 5.5;
    }
    const double priX = priAtGoalLine ? -15.0 : wait.x();
    // The y at which the line through the oldest and newest ball positions reaches x = priX.
    const double priY = calculateY(priX, m.lastTenballPos[0].x(), m.lastTenballPos[0].y(), m.lastTenballPos[9].x(),
                                   m.lastTenballPos[9].y());
    const bool IsWithin = std::fabs(priY) < 2.0;
    std::cout << "flagNearToMe: " << m.flagNearToMe << std::endl;
    std::cout << "ballSpeed: " << ballSpeed << std::endl;
    std::cout << "IsDangerous: " << IsDangerous << std::endl;
    // Reads the character after the label's prefix. It only decides whether priY is printed.
    const bool zone3 = kind == SECOND && label[std::string("次危险区 ").size()] == '3';
    if (zone3)
        std::cout << "priY: " << priY << std::endl;

    // LOW needs IsDangerous only, SECOND needs IsWithin only, and DANGER needs both. The dive also
    // needs the ball approaching, the keeper in front of the goal line, and 0.5 < ballSpeed < 15.
    const bool gate = kind == LOW ? IsDangerous : kind == SECOND ? IsWithin : IsWithin && IsDangerous;
    if (gate && m.flagNearToMe && myPos.x() > -15 && ballSpeed > 0.5 && ballSpeed < 15)
    {
        std::cout << "进入扑球条件 && 我要扑球" << std::endl;
        // Starts trackBall's dive timer.
        m.flagFallDown = true;
        if (kind == DANGER)
            std::cout << "priY: " << priY << std::endl;
        return dive(priY, myPos.y(), kind == LOW && label[std::string("低危险区 ").size()] == '1' ? "右\t\t\t腿扑" : "右腿扑");
    }
    if (kind == SECOND)
        return SKS->walkOmniToPoint(wait, b);
    // LOW returns home. DANGER walks to wait, which stays home in the middle 6 zone.
    return SKS->walkOmni(kind == LOW ? home : wait, false, b, HEAD_FOCUS_ON_OBJECT, BALL);
}
