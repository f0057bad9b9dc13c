// Ball followers and the team ball state: ball control, fall memory, slow ball.
#include <algorithm>

#include "Agent/Program.h"
#include "Math/MyMath.h"
#include "Tactic/Tactic.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Cost added for a player lying on the ground.
const double FallenCost = 5;
// Fall memory: 1 while lying, then counts up and is forgotten above this.
const int FallMemoryCycles = 40;
// Ball-control counter range.
const int CtrlCountMax = 5;
// Nearest players closer to the ball than this difference do not move the counter.
const float CtrlMargin = 0.55f;
// Compared in single precision, as positions are: a step of 0.2 m still counts as slow.
const float SlowBallStep = 0.2f;
const double BallNearRadius = 0.35;
// Another player beside the ball lets the kick taker go only once the ball has moved this far from
// where it lay when the hold began: a teammate standing at a kick-in ball has not touched it.
const double KickTakerBallMoved = 0.15;
// Cost added for the kick taker that must not touch the ball again yet.
const double KickTakerCost = 1000;
// The taker is let go after this many seconds even if nobody else was seen at the ball.
const double KickTakerHoldMax = 30;
// a kick-in taker keeps the kick-in while it is at most this much farther from the ball than the
// nearest other field player
const double KickInTakerKeep = 1.0;
// Cycles in a row the vote must name a follower role's holder before the followers keep it. Longer
// than a ticket takes from being made to being heard and counted (up to four cycles).
const int HolderSettleCycles = 5;

bool isSpecialProgram()
{
    return currentProgram() != Program::Match;
}
}  // namespace

double Tactic::calculateRealDist(Object agent, salt::Vector3f Pos) const
{
    return calculateDist(posOf(agent), Pos, true) + (WM->getIsObjectFallDown(agent) ? FallenCost : 0);
}

Object Tactic::getAttackBallFollower(std::vector<Object> vecObj)
{
    const salt::Vector3f ball = WM->getBallPos();
    const Object holder = settledHolder(RT_ATTACKER_FORWARD);
    const bool special = isSpecialProgram();
    const bool meHolds = getRoleType(WM->getMyObject()) == RT_ATTACKER_FORWARD;
    double followerDis = 1000;
    double lastForwardTempDis = 1000;
    Object follower = OBJECT_MAX;
    for (Object candidate : vecObj)
    {
        double cost = calculateRealDist(candidate, ball);
        if (getIsStragyFallDown(candidate))
            cost += 1000;
        if (isKickTakerHeld(candidate))
            cost += KickTakerCost;
        if (posOf(candidate).x() > ball.x() + 0.33)
            cost += 1;
        if (special ? meHolds : candidate == holder)
            lastForwardTempDis = cost;
        if (followerDis > cost)
        {
            follower = candidate;
            followerDis = cost;
        }
    }
    const double keepMargin = special ? 0.5 : 0.1;
    if (lastForwardTempDis - followerDis < keepMargin)
        follower = holder;
    if (isOurCtrlBall && lastForwardTempDis - followerDis < 0.8)
        follower = holder;
    return follower;
}

Object Tactic::getDefendBallFollower(std::vector<Object> vecObj)
{
    salt::Vector3f pos = WM->getBallPos();
    pos.z() = 0;
    const Object holder = settledHolder(RT_MIDDLE_RIGHT);
    const bool special = isSpecialProgram();
    double minDistance = 1000;
    double lastDefendTempDis = 1000;
    Object follower = OBJECT_MAX;
    for (Object candidate : vecObj)
    {
        double cost;
        if (special)
        {
            cost = calculateRealDist(candidate, pos) + (WM->getIsObjectFallDown(candidate) ? 0 : 1);
        }
        else
        {
            cost = calculateRealDist(candidate, pos) + (getIsStragyFallDown(candidate) ? 3 : 0);
            if (isKickTakerHeld(candidate))
                cost += KickTakerCost;
            if (posOf(candidate).x() > pos.x() + 0.2)
                cost += isOurCtrlBall ? 0.5 : 5;
            if (candidate == holder)
                lastDefendTempDis = cost;
        }
        if (minDistance > cost)
        {
            follower = candidate;
            minDistance = cost;
        }
    }
    if (!special && lastDefendTempDis - minDistance < 0.15)
        follower = holder;
    return follower;
}

void Tactic::setOurCtrlBall()
{
    const salt::Vector3f ball = WM->getBallPos();
    const Object opp = oppAllDistToBall.empty() ? OBJECT_MAX : oppAllDistToBall[0];
    const Object our = ourAllDistToBall.empty() ? OBJECT_MAX : ourAllDistToBall[0];
    const float OppDisToBall = float(calculateDist(posOf(opp), ball, true));
    const float OurDisToBall = float(calculateDist(posOf(our), ball, true));
    int& ctrlCount = mCtrlBall.ctrlCount;
    if (std::fabs(OppDisToBall - OurDisToBall) > CtrlMargin)
        ctrlCount += OppDisToBall > OurDisToBall ? 1 : -1;
    if (WM->getIsCtrlBall())
        ctrlCount = CtrlCountMax + 1;
    isOurCtrlBall = ctrlCount >= -CtrlCountMax;
    ctrlCount = std::max(-CtrlCountMax, std::min(CtrlCountMax, ctrlCount));
}

void Tactic::setIsStragyFallDown()
{
    for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
    {
        const Object player = Object(o);
        auto it = mapIsStragyFallDown.find(player);
        if (it == mapIsStragyFallDown.end())
        {
            it = mapIsStragyFallDown.emplace(player, 0).first;
        }
        else if (it->second > 0)
        {
            ++it->second;
            if (it->second > FallMemoryCycles)
                it->second = 0;
        }
        if (WM->getIsObjectFallDown(player))
            it->second = 1;
    }
}

bool Tactic::getIsStragyFallDown(Object obj) const
{
    auto it = mapIsStragyFallDown.find(obj);
    return it != mapIsStragyFallDown.end() && it->second > 0;
}

namespace
{
bool isOwnKick(PlayMode mode, TeamSide side)
{
    switch (mode)
    {
    case PM_KickOff_Left:
    case PM_KickIn_Left:
    case PM_Corner_Kick_Left:
    case PM_FreeKick_Left:
        return side == TEAM_LEFT;
    case PM_KickOff_Right:
    case PM_KickIn_Right:
    case PM_Corner_Kick_Right:
    case PM_FreeKick_Right:
        return side == TEAM_RIGHT;
    default:
        return false;
    }
}

bool isOwnGoalKick(PlayMode mode, TeamSide side)
{
    return (mode == PM_Goal_Kick_Left && side == TEAM_LEFT) || (mode == PM_Goal_Kick_Right && side == TEAM_RIGHT);
}
}  // namespace

void Tactic::setKickTaker()
{
    KickTakerMemory& m = mKickTaker;
    const PlayMode mode = PlayMode(WM->getGameState());
    const double now = WM->getServerTime();
    const salt::Vector3f ball = WM->getBallPos();
    if (mode != PM_PlayOn)
    {
        m.taker = OBJECT_MAX;
    }
    else if (isOwnKick(m.lastMode, WM->getTeamSide()))
    {
        // the kick has just been taken: the own player that was taking the kick-in took it, else
        // the player nearest the ball
        if (mKickInTaking)
            m.taker = WM->getMyObject();
        else
            m.taker = ourAllDistToBall.empty() ? OBJECT_MAX : ourAllDistToBall[0];
        m.since = now;
        m.ballAt = ball;
    }
    else if (isOwnGoalKick(m.lastMode, WM->getTeamSide()))
    {
        // the ball has left the area: the goalkeeper nearest it took the goal kick
        m.taker = OBJECT_MAX;
        for (Object o : ourAllDistToBall)
            if (o == Goliar_1 || o == Goliar_2)
            {
                m.taker = o;
                break;
            }
        m.since = now;
        m.ballAt = ball;
    }
    else if (m.taker != OBJECT_MAX)
    {
        bool other = now - m.since > KickTakerHoldMax;
        const bool moved = !(calculateDist(ball, m.ballAt, true) <= KickTakerBallMoved);
        for (int o = TEAMMATE_1; o <= OPPONENT_11 && !other && moved; ++o)
        {
            const Object player = Object(o);
            other = player != m.taker && isPlaced(player) && !WM->getIsObjectFallDown(player) &&
                    calculateDist(posOf(player), ball, true) <= BallNearRadius;
        }
        if (other)
            m.taker = OBJECT_MAX;
    }
    m.lastMode = mode;
    if (mode != PM_KickIn_Left && mode != PM_KickIn_Right)
        mKickInTaking = false;
}

bool Tactic::keepKickInTaker(bool chosen)
{
    if (chosen || !mKickInTaking)
    {
        mKickInTaking = chosen;
        return chosen;
    }
    const Object me = WM->getMyObject();
    const Object nearest = getOurFieldPlayerNearestToBall();
    if (nearest != OBJECT_MAX && nearest != me)
    {
        const double mine = calculateDist(WM->getMyPos(), WM->getBallPos(), true);
        mKickInTaking = mine <= ourDistToBall(nearest) + KickInTakerKeep;
    }
    return mKickInTaking;
}

bool Tactic::isKickTakerHeld(Object obj) const
{
    return obj != OBJECT_MAX && obj == mKickTaker.taker;
}

Object Tactic::settledHolder(RoleType followerRole) const
{
    if (followerRole != RT_MIDDLE_RIGHT && followerRole != RT_ATTACKER_FORWARD)
        return getObject(followerRole);
    const FollowerHolderMemory& m = followerRole == RT_MIDDLE_RIGHT ? mDefendHolder : mAttackHolder;
    return m.known ? m.settled : getObject(followerRole);
}

void Tactic::noteFollowerHolders()
{
    auto note = [this](FollowerHolderMemory& memory, RoleType followerRole) {
        const Object now = getObject(followerRole);
        if (now == memory.holder)
        {
            memory.cycles = std::min(memory.cycles + 1, HolderSettleCycles);
        }
        else
        {
            memory.holder = now;
            memory.cycles = 1;
        }
        if (memory.cycles >= HolderSettleCycles)
        {
            memory.settled = memory.holder;
            memory.known = true;
        }
    };
    note(mAttackHolder, RT_ATTACKER_FORWARD);
    note(mDefendHolder, RT_MIDDLE_RIGHT);
}

void Tactic::setIsBallSlow()
{
    const salt::Vector3f ball = WM->getBallPos();
    if (!mBallSlow.started)
    {
        mBallSlow.started = true;
        mBallSlow.lastBallPos = ball;
    }
    mBallSlow.ballPos[0] = calculateDist(mBallSlow.lastBallPos, ball, true);
    double sum = 0;
    for (double step : mBallSlow.ballPos)
        sum += step;
    isBallSlow = sum <= SlowBallStep;
    mBallSlow.lastBallPos = ball;
}

int Tactic::getBallNearNum(int) const
{
    const salt::Vector3f ball = WM->getBallPos();
    const Object me = WM->getMyObject();
    int count = 0;
    for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
    {
        const Object player = Object(o);
        if (player != me && isPlaced(player) && calculateDist(posOf(player), ball, true) <= BallNearRadius)
            ++count;
    }
    return count;
}
