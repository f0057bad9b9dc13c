// How a player that has reached the ball moves with it: dribble, step sideways round it, step back
// or turn, chosen through hysteresis flags on the ball's and the target's bearings and the nearest
// opponent; and the plain push through the ball.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"
#include "WorldModel/WorldModel.h"

using namespace tactic;

namespace
{
enum class DrribleBranch
{
    Drrible,          // ball in the cone ahead
    Version5,         // ball beside, ahead in x, opponent near: side steps toward it
    Back,             // ball behind: step back turning
    Drrible2,         // small ball angle with the target in view
    Side,             // side steps toward the ball
    BackDrrible,      // ball straight behind with an opponent near
    BackDrribleSide,  // ball far to the side with an opponent near
    Turn,             // ball far to the side: turn
    GoRound,          // ball within reach beside or behind, target off: circle to its far side
    TurnToBall,       // ball within reach beside, target not far off: turn till it lies ahead
    Drrible3,         // otherwise: dribble with a slower turn
};

struct DrribleDecision
{
    DrribleBranch branch;
    salt::Vector3f point;  // where a dribble row carries the ball
    bool ballOnRight;
};

// Circling the ball starts when it lies this near, beside or behind the feet, and the target is
// farther off the heading than kGoRoundOn; it ends once the target is within kGoRoundOff (the side
// dribble's own hand-over) or the ball is beyond kGoRoundFar.
constexpr double kGoRoundReach = 0.6;
constexpr double kGoRoundFar = 1.2;
constexpr double kGoRoundOn = 55;
constexpr double kGoRoundOff = 30;

// One update of the flags, then the first branch that applies.
DrribleDecision decideDrrible(WorldModel* WM, const Tactic& tac, Tactic::DrribleFlagsMemory& f,
                              const salt::Vector3f& strategyPos, bool drribleGoal, bool mayGoRound)
{
    const double b = WM->getBodyRelAngle(BALL);
    const double tb = WM->getBodyRelAngle(strategyPos);
    const double ab = std::fabs(b);
    const salt::Vector3f ballPos = WM->getBallPos();
    const salt::Vector3f myPos = WM->getMyPos();
    const salt::Vector3f relBallPos = ballPos - myPos;
    const float relLen = relBallPos.Length();
    const salt::Vector3f NewDrriblePos = relLen > 0 ? ballPos + relBallPos * (0.8f / relLen) : ballPos;
    const double oppToBall = hDist(ballPos, fieldPos(WM, firstOf(tac.oppAllDistToBall)));
    const double oppToMe = hDist(myPos, fieldPos(WM, firstOf(tac.oppAllDistToMe)));
    const double curDangerDis = std::min(oppToBall, oppToMe);

    if (!f.started)
    {
        f.started = true;
        f.dangerDis = curDangerDis;
    }

    const double steer = drribleGoal ? std::fabs(b - tb) : ab;
    latch(f.haveAngleToDrrible, steer < 30, steer > 50);
    latch(f.smallBallAngle, ab < 15, ab > 25);
    latch(f.smallBackBallAngle, ab > 165, ab < 155);
    latch(f.bigBallAngle, ab > 35, ab < 25);
    latch(f.left0right1, b > -175 && b < -5, b > 5 && b < 175);
    if (drribleGoal)
        latch(f.smallGoalAngle, std::fabs(tb) < 50, std::fabs(tb) > 80);
    else
        f.smallGoalAngle = true;
    if (tb > 0)
        latch(f.needBack, (b > 90 && b <= 180) || (b >= -180 && b < -80), (b >= 0 && b < 85) || (b > -75 && b <= 0));
    else
        latch(f.needBack, (b > 80 && b <= 180) || (b >= -180 && b < -90), (b >= 0 && b < 75) || (b > -85 && b <= 0));

    // a sudden large gain in distance is believed only after 100 further calls
    if (curDangerDis - f.dangerDis > 1)
    {
        ++f.dangerCount;
    }
    else
    {
        f.dangerDis = curDangerDis;
        f.dangerCount = 0;
    }
    if (f.dangerCount > 100)
    {
        f.dangerDis = curDangerDis;
        f.dangerCount = 0;
    }
    latch(f.isThereOpp, f.dangerDis < 0.8, f.dangerDis > 1.2);
    latch(f.useVersion5, ab > 80 && ab < 100 && relBallPos.x() > 0.1f,
          ab > 118 || ab < 78 || relBallPos.x() < 0);
    latch(f.needNewDrriblePos, relLen > 1.2f, relLen < 1);

    DrribleDecision d{DrribleBranch::Drrible3, f.needNewDrriblePos ? NewDrriblePos : strategyPos, f.left0right1};
    if (f.haveAngleToDrrible)
        d.branch = DrribleBranch::Drrible;
    else if (f.useVersion5 && f.isThereOpp)
        d.branch = DrribleBranch::Version5;
    else if (f.smallGoalAngle && f.needBack)
        d.branch = DrribleBranch::Back;
    else if (f.smallGoalAngle && f.smallBallAngle)
        d.branch = DrribleBranch::Drrible2;
    else if (f.smallGoalAngle)
        d.branch = DrribleBranch::Side;
    else if (f.bigBallAngle && f.isThereOpp && f.smallBackBallAngle)
        d.branch = DrribleBranch::BackDrrible;
    else if (f.bigBallAngle && f.isThereOpp)
        d.branch = DrribleBranch::BackDrribleSide;
    else if (f.bigBallAngle)
        d.branch = DrribleBranch::Turn;

    // Side or back steps toward a ball beside the feet push it along: it travels wherever the
    // flank points, whatever the target.
    const double ballDist = hDist(ballPos, myPos);
    const bool besideOrBehind = d.branch == DrribleBranch::Side || d.branch == DrribleBranch::Back;
    if (mayGoRound && !f.goRound && besideOrBehind && ballDist < kGoRoundReach && std::fabs(tb) > kGoRoundOn)
        f.goRound = true;
    else if (f.goRound && (std::fabs(tb) < kGoRoundOff || ballDist > kGoRoundFar))
        f.goRound = false;
    if (f.goRound && d.branch != DrribleBranch::Version5)
        d.branch = DrribleBranch::GoRound;
    // With the target less far off the side steps push such a ball along the flank just the same:
    // turning to it brings it ahead of the feet, where the dribble takes it on.
    else if (mayGoRound && d.branch == DrribleBranch::Side && ballDist < kGoRoundReach)
        d.branch = DrribleBranch::TurnToBall;
    return d;
}

void trace(const char* text)
{
    std::cout << text << std::endl;
}
}  // namespace

std::string Tactic::forwardDrrible(salt::Vector3f strategyPos, bool drribleGoal)
{
    const DrribleDecision d = decideDrrible(WM, *this, mForwardDrrible, strategyPos, drribleGoal, true);
    const bool right = d.ballOnRight;
    const bool fallen = getIsStragyFallDown(WM->getMyObject());
    std::string msg;
    switch (d.branch)
    {
    case DrribleBranch::Drrible:
        trace("drrible");
        return SKS->drrible(d.point, 3.5);
    case DrribleBranch::Version5:
        trace("Version5");
        if (right)
        {
            msg = SKS->walkOmniRight(1.6, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
            trace("drrible right");
        }
        else
        {
            msg = SKS->walkOmniLeft(1.6, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
            trace("drrile left");
        }
        return msg;
    case DrribleBranch::Back:
        msg = fallen ? SKS->walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL)
                     : SKS->walkOmniBackward(0.8, right ? -1.8 : 1.8, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
        trace(right ? "back right" : "back left");
        return msg;
    case DrribleBranch::Drrible2:
        msg = SKS->drrible(d.point, 3.5);
        trace("drrible2");
        return msg;
    case DrribleBranch::Side:
    case DrribleBranch::BackDrribleSide:
        msg = right ? SKS->walkOmniRight(1.1, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL)
                    : SKS->walkOmniLeft(1.1, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        if (d.branch == DrribleBranch::Side)
            trace(right ? "right" : "left");
        else
            trace(right ? "back drrible right" : "back drrible left");
        return msg;
    case DrribleBranch::BackDrrible:
        msg = fallen ? SKS->walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL)
                     : SKS->walkOmniBackward(1.2, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
        trace("back drrible");
        return msg;
    case DrribleBranch::Turn:
        msg = right ? SKS->walkOmniTurnRight(0.6, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL)
                    : SKS->walkOmniTurnLeft(0.6, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        trace(right ? "back drrible turn right" : "back drrible turn left");
        return msg;
    case DrribleBranch::TurnToBall:
        msg = right ? SKS->walkOmniTurnRight(0.8, 10, 0.055, HEAD_FOCUS_ON_OBJECT, BALL)
                    : SKS->walkOmniTurnLeft(0.8, 10, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        trace(right ? "turn to ball right" : "turn to ball left");
        return msg;
    case DrribleBranch::GoRound:
        trace("go round");
        return SKS->backwadDribbleBall(strategyPos);
    case DrribleBranch::Drrible3:
        break;
    }
    msg = SKS->drrible(d.point, 1.8);
    trace("drrible3");
    return msg;
}

std::string Tactic::forwardDrribleProtect(salt::Vector3f strategyPos, bool drribleGoal)
{
    DrribleFlagsMemory& f = mForwardDrribleProtect;
    const DrribleDecision d = decideDrrible(WM, *this, f, strategyPos, drribleGoal, false);
    const bool right = d.ballOnRight;
    // walk ramps toward the branch's targets; a ramp not moved keeps its value
    auto ramp = [&](double speed, double holdZ, double yawZ, bool moveHoldZ, bool moveYawZ) {
        f.Speed = getNewSpeed(f.Speed, speed, 0.08);
        if (moveHoldZ)
            f.HoldZ = getNewSpeed(f.HoldZ, holdZ, 0.07);
        if (moveYawZ)
            f.YawZ = getNewSpeed(f.YawZ, yawZ, 0.8);
    };
    auto side = [&](double holdZ) {
        return right ? SKS->walkOmniRight(f.Speed, holdZ, f.YawZ, 0.055, HEAD_FOCUS_ON_OBJECT, BALL)
                     : SKS->walkOmniLeft(f.Speed, holdZ, f.YawZ, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    };
    std::string msg;
    switch (d.branch)
    {
    case DrribleBranch::Drrible:
        ramp(1.0, 0, 15, true, true);
        trace("drrible");
        return SKS->drrible(d.point, 3.5);
    case DrribleBranch::Version5:
        ramp(1.0, 0, 0, true, true);
        trace("Version5");
        msg = right ? SKS->walkOmniRight(f.Speed, f.YawZ, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL)
                    : SKS->walkOmniLeft(f.Speed, f.YawZ, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        trace(right ? "drrible right" : "drrile left");
        return msg;
    case DrribleBranch::Back:
        ramp(0.8, right ? -2.5 : 2.5, 0, true, true);
        msg = SKS->walkOmniBackward(f.Speed, f.HoldZ, f.YawZ, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
        trace(right ? "back right" : "back left");
        return msg;
    case DrribleBranch::Drrible2:
        ramp(1.0, 0, 15, true, true);
        msg = SKS->drrible(d.point, 3.5);
        trace("drrible2");
        return msg;
    case DrribleBranch::Side:
        ramp(1.2, 0, 0, true, true);
        msg = side(f.HoldZ);
        trace(right ? "right" : "left");
        return msg;
    case DrribleBranch::BackDrrible:
        ramp(1.2, 0, 0, true, true);
        msg = SKS->walkOmniBackward(f.Speed, f.HoldZ, f.YawZ, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
        trace("back drrible");
        return msg;
    case DrribleBranch::BackDrribleSide:
        ramp(1.2, 0, 0, true, true);
        msg = side(f.HoldZ);
        trace(right ? "back drrible right" : "back drrible left");
        return msg;
    case DrribleBranch::Turn:
        ramp(0.6, 0, 0, false, false);
        msg = right ? SKS->walkOmniTurnRight(f.Speed, f.YawZ, 0.055, HEAD_FOCUS_ON_OBJECT, BALL)
                    : SKS->walkOmniTurnLeft(f.Speed, f.YawZ, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        trace(right ? "back drrible turn right" : "back drrible turn left");
        return msg;
    case DrribleBranch::GoRound:  // not chosen here: this variant never circles
    case DrribleBranch::TurnToBall:
    case DrribleBranch::Drrible3:
        break;
    }
    ramp(1.0, 0, 15, false, true);
    msg = SKS->drrible(d.point, 1.8);
    trace("drrible3");
    return msg;
}

double Tactic::getNewSpeed(double LastSpeed, double expSpeed, double delta)
{
    if (LastSpeed < expSpeed)
        return std::min(LastSpeed + delta, expSpeed);
    if (LastSpeed > expSpeed)
        return std::max(LastSpeed - delta, expSpeed);
    return LastSpeed;
}

std::string Tactic::straightDrrible(salt::Vector3f ballPos)
{
    const salt::Vector3f rel = ballPos - WM->getMyPos();
    const float len = rel.Length();
    // with the ball at the player's own position there is no line: push at the ball itself
    const salt::Vector3f target = len > 0 ? WM->getBallPos() + rel * (0.8f / len) : WM->getBallPos();
    return SKS->walkOmni(VersionInfo("5.0", "Used for 2014 Robocup China"), target, false, HEAD_FOCUS_ON_OBJECT,
                         BALL);
}
