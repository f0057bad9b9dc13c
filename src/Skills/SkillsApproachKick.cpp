// The approach kick: walk round to behind the ball as seen from the target, line the ball up in
// front of the feet with the V6 walks, stand for a countdown, then the typed kick.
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
const int kWaitCycle = 10;
// Type 1 stands longer before the kick: ten cycles after the line-up's last step the walk still
// carried it 2 to 10 cm on, its foot pushed the ball out of the swing's reach as the kick began and
// the kick went short.
const int kType1WaitCycle = 30;
// inner edge of the near kick section's side band: nearer the axis the ball is not before a foot
const double kApproachFootIn = 0.06;
const int kPrepareCycle = 10;
// Type 1's kick meets the ball fully only up to about 0.15 m ahead (seen about 0.335 m while the
// head looks down); from 0.155 m on about half its kicks went short. When the countdown ends with
// the ball farther out, type 1 walks in slowly until it is within reach (for at most
// kMaxWalkInCycles) and counts again, at most kMaxWalksIn times per entry.
const double kType1KickReach = 0.335;
const int kMaxWalksIn = 2;
const int kMaxWalkInCycles = 50;
const double kWalkInSpeed = 0.3;
// Type 1's line-up walks forward to a ball seen beyond its near section (no section took a ball
// 0.35-0.36 m ahead), slowly within kType1SlowIn (at 0.6 its steps pushed a ball that near on).
const double kType1ForwardFrom = 0.35;
const double kType1SlowIn = 0.45;
const double kType1SideIn = 0.1;
// The line-up behind the ball takes over within kNearBall of it.
const double kNearBall = 0.3;
const double kNearBallKeep = 0.45;
// Nearer than this (seen) a ball aside is backed off from before the side steps.
const double kNearSideBackOff = 0.3;
// Type 3 counts a ball seen within this distance as near whatever the localised distance says.
const double kSeenNearType3 = 0.5;
// Target bearing within which the line-up near the ball does not turn to face a ball aside.
const double kFacingTarget = 15;
// Turn term of the side steps round the ball; type 3 turned only 0.1-11 deg/s with 2, and type 1's
// steps with 2 carried it off sideways until the ball lay 0.2 m aside, where it walked back in.
double roundTurn(NaoType type)
{
    return type == NAO_TYPE_3 || type == NAO_TYPE_1 ? 6 : 2;
}

// Adds one call to a follower; true when the previous call was in the previous cycle.
bool follow(Skills::CycleFollower& f, int cycle)
{
    if (!f.started)
    {
        f.started = true;
        f.cyc = cycle - 1;
    }
    ++f.cyc;
    if (f.cyc != cycle)
    {
        f.cyc = cycle;
        return false;
    }
    return true;
}
}  // namespace

void Skills::resetFurtherKickMemory()
{
    sideKickMem = SideKickMemory();
    sideKickGoalMem = SideKickMemory();
    sideKickLineUpMem = SideKickLineUpMemory();
    kickToPointMem = KickToPointMemory();
    kickOffMem = KickOffMemory();
    approachKickMem = ApproachKickMemory();
}

std::string Skills::turnToBearing(double bearing)
{
    const double speed = std::fabs(bearing) > 30 ? 1.0 : 0.6;
    if (bearing > 0)
        return walkOmniTurnLeft(speed, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    return walkOmniTurnRight(speed, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

bool Skills::approachKickSection(bool enter, int no, double abortDist, bool confirmed, double x, double y,
                                 KickSection& sec, bool& isKicking, HeadActionType headType, Object obj,
                                 std::string& msg)
{
    ApproachKickMemory& m = approachKickMem;
    const KickType type = no == 1 ? KICK_TYPE_1 : KICK_TYPE_2;
    const bool resumed = isKicking || (m.kickNow && m.mKickType == type);
    if (!(enter || resumed))
        return false;
    const int wait = WM->getNaoType() == NAO_TYPE_1 ? kType1WaitCycle : kWaitCycle;
    if (!resumed)
    {
        sec.walksIn = 0;
        sec.walkingIn = false;
        if (wait != kWaitCycle)
            sec.waitCyc = wait + 1;
    }
    std::cout << "\n\n\t\t\t\t\t\t0" << no << "\n\n\n" << std::endl;
    m.isKicking1 = m.isKicking2 = false;
    isKicking = true;
    --sec.waitCyc;
    const double dBall = calculateDist(WM->getMyPos(), WM->getBallPos(), true);
    if (!(dBall <= abortDist))
    {
        isKicking = false;
        m.kickNow = false;
        m.mKickType = KICK_TYPE_NONE;
        sec.waitCyc = wait;
        sec.walkingIn = false;
    }
    if (!follow(sec.con, WM->getCurrentCycle()))
    {
        sec.waitCyc = wait;
        sec.walkingIn = false;
    }
    // a step of the walk in; the countdown starts again once it ends
    const auto walkInStep = [&]() {
        sec.waitCyc = wait + 1;
        return walkOmniForward(kWalkInSpeed, 0, 0, 0.056, true, HEAD_FOCUS_ON_OBJECT, BALL);
    };
    if (sec.walkingIn)
    {
        if (x > kType1KickReach && sec.walkInCycles < kMaxWalkInCycles)
        {
            ++sec.walkInCycles;
            msg = walkInStep();
            return true;
        }
        // within reach: the countdown starts again
        sec.walkingIn = false;
        sec.waitCyc = wait;
    }
    if (sec.waitCyc > 0)
    {
        msg = walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        return true;
    }
    if (sec.waitCyc == 0)
    {
        if (!confirmed)
        {
            sec.waitCyc = wait;
            m.kickNow = false;
            isKicking = false;
            m.mKickType = KICK_TYPE_NONE;
            msg = walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
            return true;
        }
        if (WM->getNaoType() == NAO_TYPE_1 && x > kType1KickReach && sec.walksIn < kMaxWalksIn)
        {
            ++sec.walksIn;
            sec.walkingIn = true;
            sec.walkInCycles = 1;
            msg = walkInStep();
            return true;
        }
        ACS->setKickType(type);
        m.mKickType = type;
        ACS->setIsLeftHold(y < 0);
        m.kickNow = true;
    }
    msg = ACS->doAction(KICK, headType, obj);
    return true;
}

std::string Skills::kick(salt::Vector3f target, bool drribleNow, bool isGoalie, HeadActionType headType, Object obj)
{
    ApproachKickMemory& m = approachKickMem;
    const int cycle = WM->getCurrentCycle();
    salt::Vector3f rel = WM->getBodyRelPos(BALL);
    rel.z() = 0;
    const salt::Vector3f ave = ballskill::writeRing(m.aveRelBallPos, cycle, rel, 6);
    const double x = ave.x();
    const double y = ave.y();

    if (!m.started)
    {
        m.started = true;
        m.counter = cycle - 1;
    }
    ++m.counter;
    std::cout << std::endl;
    if (m.counter != cycle)
    {
        m.isKicking1 = m.isKicking2 = m.kickNow = false;
        m.mKickType = KICK_TYPE_NONE;
        m.counter = cycle;
    }

    const double tb = std::fabs(WM->getBodyRelAngle(target));
    std::string msg;
    const bool enter1 = x > 0.25 && x < 0.35 && std::fabs(y) > 0.06 && std::fabs(y) < 0.1 && tb < 15;
    if (approachKickSection(enter1, 1, 0.55,
                            x > 0.245 && x < 0.355 && std::fabs(y) > 0.05 && std::fabs(y) < 0.11 &&
                                std::fabs(WM->getBodyRelAngle(target)) < 20,
                            x, y, m.section1, m.isKicking1, headType, obj, msg))
        return msg;
    // The far section kicks only a ball before a foot and within the swing's reach: on the body axis
    // or farther out the swing met the ball with the foot's edge or not at all.
    const bool enter2 = x > 0.35 && x <= kTypedKickReach && std::fabs(y) > kFootInner && std::fabs(y) < 0.08 && tb < 15;
    if (approachKickSection(enter2, 2, 0.65,
                            x > 0.345 && x <= kTypedKickReach + 0.005 && std::fabs(y) > kFootInner - 0.01 &&
                                std::fabs(y) < 0.1 && std::fabs(WM->getBodyRelAngle(target)) < 20,
                            x, y, m.section2, m.isKicking2, headType, obj, msg))
        return msg;

    if (!follow(m.conn, cycle))
        m.opening = false;
    const bool controlled = WM->getIsCtrlBall() || WM->getCanWalkOmniWithBall();
    if (((!isGoalie && drribleNow && controlled) || m.isDrribleToKick) && !m.opening)
    {
        std::cout << "drrible" << std::endl;
        m.isDrribleToKick = true;
        --m.prepareCyc;
        if (!follow(m.con, cycle))
        {
            m.prepareCyc = kPrepareCycle;
            m.isDrribleToKick = false;
        }
        if (m.prepareCyc >= 0)
            return walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        return approachKickHandOver(x, y, WM->getBodyRelAngle(target));
    }

    m.opening = true;
    m.isDrribleToKick = false;
    const salt::Vector3f aveBall =
        ballskill::writeRing(m.aveBallPos, cycle, ballskill::flat(WM->getBallPos()), 5);
    // angle at the ball between the player and the target; a zero-length side counts as behind
    const double cosAngle = ballskill::cosAngleAt(aveBall, WM->getMyPos(), target);
    const double kDeg = skill::kDegToRad;
    const bool behind = cosAngle < std::cos(110 * kDeg);
    if (behind || m.isNeedHold)
    {
        m.isNeedHold = cosAngle <= std::cos(100 * kDeg);
        m.isNeedWalkOmni = false;
    }
    else
        m.isNeedWalkOmni = true;

    const double dBall = calculateDist(WM->getMyPos(), WM->getBallPos(), true);
    if (!m.isNeedWalkOmni)
    {
        std::cout << "~ isNeedWalkOmni" << std::endl;
        if (x < 0.2)
            m.isNeedHold = true;
        return approachKickBehind(x, y, dBall, WM->getBodyRelAngle(target));
    }
    std::cout << "WalkOmni" << std::endl;
    return approachKickRound(x, y, dBall, WM->getBodyRelAngle(target));
}

std::string Skills::approachKickHandOver(double x, double y, double tb)
{
    ApproachKickMemory& m = approachKickMem;
    return approachKickLineUp(x, y, tb, true, 0.1, 0.05, m.left, m.right,
                              "Skills :: Error in Adjusting Type Before Kick !");
}

std::string Skills::approachKickBehind(double x, double y, double dBall, double tb)
{
    ApproachKickMemory& m = approachKickMem;
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const double bb = WM->getBodyRelAngle(BALL);
    const double abb = std::fabs(bb);
    const int s = skill::sign(bb);
    // Close to the ball and already facing the target, a ball aside is lined up with the side steps:
    // turning to face it swung the robot 40-60 degrees off the target (the turn ran on while the
    // pose went unrefreshed), and circling back took the rest of the run. The localised distance
    // wavers by several centimetres, so the line-up keeps the call out to kNearBallKeep.
    const NaoType type = WM->getNaoType();
    // Type 3's walk-up ran into a ball seen close ahead while the localised distance still read
    // beyond kNearBall, and pushed it away: there the seen ball decides that it is near.
    const bool seenNear = type == NAO_TYPE_3 && std::hypot(x, y) <= kSeenNearType3;
    // type 1 steps aside from the near kick section's band on (no section took a ball 0.1-0.12 aside)
    const double sideIn = type == NAO_TYPE_1 ? kType1SideIn : 0.12;
    const bool near = dBall <= kNearBall || (m.nearSideLineUp && dBall <= kNearBallKeep) || seenNear;
    // types 1 and 3 only: type 0's kicks went shorter with it
    m.nearSideLineUp = (type == NAO_TYPE_1 || type == NAO_TYPE_3) && near && std::fabs(tb) <= kFacingTarget;
    if (m.nearSideLineUp)
    {
        m.turnBehind = false;
        // a ball beside the feet is carried along by a side step: back off until it lies ahead
        if (x < kNearSideBackOff && std::fabs(y) >= 0.12)
            return walkOmniBackward(0.4, 0, 0, 0.055, true, H, BALL);
        return approachKickLineUp(x, y, tb, false, sideIn, 0.07, m.nearLeft, m.nearRight,
                                  "Skills :: Error in Adjusting Type Before Kick When !DrribleType !");
    }
    if (abb > 40 || m.turnBehind)
    {
        m.turnBehind = abb >= 20;
        return turnToBearing(bb);
    }
    if (!seenNear && dBall > 1)
        return walkOmniForward(1.2, s * (abb > 10 ? 1 : 0.5), 10, 0.056, true, H, BALL);
    if (!seenNear && dBall > kNearBall)
        return walkOmniForward(1.0, s * (abb > 25 ? 2 : 1), 10, 0.056, true, H, BALL);
    return approachKickLineUp(x, y, tb, false, sideIn, 0.07, m.nearLeft, m.nearRight,
                              "Skills :: Error in Adjusting Type Before Kick When !DrribleType !");
}

std::string Skills::approachKickLineUp(double x, double y, double tb, bool sidesFirst, double sideIn,
                                       double sideKeep, bool& left, bool& right, const char* error)
{
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    // forward until the ball lies within the swing's reach; type 1 walks in from its near section's
    // edge, slowly over the last kType1SlowIn
    const bool type1 = WM->getNaoType() == NAO_TYPE_1;
    if (x > (type1 ? kType1ForwardFrom : kTypedKickReach))
        return walkOmniForward(type1 && x < kType1SlowIn ? kWalkInSpeed : 0.6, 0, 0, 0.056, true, H, BALL);
    if (x < 0.28 && std::fabs(y) < 0.12)
        return walkOmniBackward(0.4, 0, 0, 0.055, true, H, BALL);
    for (int pass = 0; pass < 2; ++pass)
    {
        if (sidesFirst == (pass == 0))
        {
            if (y > sideIn || left)
            {
                left = y > sideKeep;
                return walkOmniLeft(0.5, 0, 0, 0.055, H, BALL);
            }
            if (y < -sideIn || right)
            {
                right = y < -sideKeep;
                return walkOmniRight(0.5, 0, 0, 0.055, H, BALL);
            }
        }
        else
        {
            // turn round the ball towards the target with side steps
            const double turn = roundTurn(WM->getNaoType());
            if (tb > 10)
                return walkOmniRight(0.7, turn, 0, 0.055, H, BALL);
            if (tb < -10)
                return walkOmniLeft(0.7, -turn, 0, 0.055, H, BALL);
        }
    }
    // Lined up on the body axis: step aside so that the ball lies before a foot (backing off from
    // there left the ball between the feet, where no kick section takes it).
    if (std::fabs(y) <= kApproachFootIn)
        return y >= 0 ? walkOmniRight(0.3, 0, 0, 0.055, H, BALL) : walkOmniLeft(0.3, 0, 0, 0.055, H, BALL);
    std::cout << error << std::endl;
    return walkOmniBackward(0.4, 0, 0, 0.055, false, H, BALL);
}

std::string Skills::approachKickRound(double x, double y, double dBall, double t)
{
    ApproachKickMemory& m = approachKickMem;
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    if (dBall > 1.5)
    {
        const double bb = WM->getBodyRelAngle(BALL);
        const double abb = std::fabs(bb);
        if (abb > 40 || m.turnFar)
        {
            m.turnFar = abb >= 20;
            return turnToBearing(bb);
        }
        return walkOmniForward(1.0, skill::sign(bb) * (abb > 25 ? 2 : 1), 10, 0.056, true, H, BALL);
    }
    const double at = std::fabs(t);
    const int s = skill::sign(t);
    const bool walkMode = at < 30 || m.walkNear;
    m.walkNear = at <= 40;
    if (!walkMode)
    {
        if (s < 1)
            return walkOmniTurnRight(1.0, 10, 0.055, H, BALL);
        return walkOmniTurnLeft(1.0, 10, 0.055, H, BALL);
    }
    const double h = at < 10 ? 0 : 0.25 * s;
    if (x <= 0.2 && std::fabs(y) > 0.25)
        return walkOmniBackward(1.0, s * (at > 20 ? 1 : 0.4), 10, 0.055, true, H, BALL);
    if (x <= 0.2 && y >= 0)
        return walkOmniLeft(0.6, h, 10, 0.055, H, BALL);
    if (x <= 0.2)
        return walkOmniRight(0.6, h, 10, 0.055, H, BALL);
    if (x > 0.38)
        return walkOmniForward(1.0, s * (at > 20 ? 1 : 0.45), 10, 0.056, true, H, BALL);
    const double speed = std::fabs(y) > 0.09 ? 1.0 : 0.45;
    if (y >= 0)
        return walkOmniLeft(speed, h, 10, 0.055, H, BALL);
    return walkOmniRight(speed, h, 10, 0.055, H, BALL);
}
