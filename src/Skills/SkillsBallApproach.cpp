// Approaching the ball for a kick with NEW_KICK (quick or strong), the close dribble, and the kick
// skills over them: straight in, or over a prepare point behind or beside the ball.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "Actions/ActionSwitchMechanism.h"
#include "Math/MyMath.h"
#include "Skills/BallGeometry.h"
#include "Skills/SkillMath.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

using ballskill::flat;
using skill::sign;

namespace
{
// the prepared kick's walk keeps this far from the ball, going round it over a point this far to
// its side
const double kDetourClearance = 0.35;
const double kDetourSide = 0.55;
// within this distance of the line through ball and target the side last chosen holds
const double kSideKeep = 0.15;
// once lined up, the strong kick's pause and kick hold up to this far past the window's far edge
const double kStrongHoldPastX = 0.005;
// the strong approach's last walk in, the ball centred just beyond the window
const double kStrongLastStepSpeed = 0.45;
// once begun, the quick approach's side steps hold up to this distance ahead
const double kSideStepHoldX = 0.6;
// beyond this distance ahead the strong approach walks in at the quick approach's far speed
const double kStrongFarWalkX = 0.8;
const double kKickFarWalkSpeed = 0.85;
// the strong approach's walk in from there to the line-up
const double kStrongNearWalkSpeed = 0.6;
// once the quick kick window has run, it holds this far past its far edge
const double kKickWindowHoldX = 0.02;
// the walk in over the last half metre before a quick kick (all but type 4)
const double kSlowLastStepSpeed = 0.45;
// the quick kick's lateral band, and how far to the side the wait and kick hold once lined up
struct QuickBand
{
    double in, out, holdMin, holdMax;
};
const QuickBand kQuickBand{0.08, 0.12, 0.05, 0.15};
// Type 1's kicking foot meets the ball some 2 cm nearer the mid-plane than its band placed it: from a
// ball seen 0.13 m or more to the side at the kick's start, 6 of 8 kicks went 0.5 to 1.4 m, the ball
// glancing off the foot's outer edge.
const QuickBand kQuickBandType1{0.06, 0.10, 0.04, 0.125};

const QuickBand& quickBand(NaoType type)
{
    return type == NAO_TYPE_1 ? kQuickBandType1 : kQuickBand;
}
// the prepared kick's walk counts the pose as fresh while localised within the last 0.2 s
const double kFreshPose = 9.8;
// the walk in to a kick (the quick kick's from 1.2 m to 0.5 m, the strong kick's beyond 0.8 m) turns
// towards the target from this many degrees off, with a turn goal of this share of the angle
// (degrees per step), up to the cap
const double kKickAimFrom = 3;
const double kKickAimShare = 0.3;
const double kKickAimMaxTurn = 3;
}  // namespace

double Skills::kickAimGoal(double bias)
{
    const double a = std::fabs(bias);
    return a >= kKickAimFrom ? sign(bias) * std::min(kKickAimShare * a, kKickAimMaxTurn) : 0.0;
}

double Skills::quickKickFarEdge(NaoType type)
{
    // Type 4 sees the ball farther than it lies by more than the others: from a ball seen up to
    // 0.436 m ahead its quick kick missed or only pushed the ball in half the tries. Type 0's kick
    // went 1.2 to 1.3 m from a ball seen 0.37 to 0.38 m ahead in half the tries and under 0.8 m
    // from 0.40 m; type 2's (the same legs) went under 0.9 m in 9 of 12 tries from a ball seen
    // 0.38 m ahead or farther.
    switch (type)
    {
    case NAO_TYPE_0:
    case NAO_TYPE_2:
        return 0.36;
    case NAO_TYPE_4:
        return 0.39;
    default:
        return 0.41;
    }
}

bool Skills::hasStrongKick(NaoType type)
{
    return type == NAO_TYPE_0 || type == NAO_TYPE_2 || type == NAO_TYPE_4;
}

double Skills::stepHoldZTheta(double goal)
{
    double& g = ballApproachMem.gHoldZTheta;
    g += g <= goal ? 0.05 : -0.05;
    return g;
}

double Skills::stepKickAimTurn(double goal)
{
    double& g = ballApproachMem.gHoldZTheta;
    // the turn builds up 0.05 a cycle but never stays past its goal nor against it
    if (g * goal <= 0)
        g = 0;
    if (std::fabs(g) > std::fabs(goal))
        g = goal;
    else
        g = goal > 0 ? std::min(g + 0.05, goal) : std::max(g - 0.05, goal);
    return g;
}

std::string Skills::walkOmniDrrible(salt::Vector3f target, bool isUsedforKick)
{
    // types without a strong kick motion kick quick
    const bool strong = isUsedforKick && !isQuickKick && hasStrongKick(WM->getNaoType());
    const int n = strong ? 10 : 5;
    const salt::Vector3f lb =
        ballskill::writeRing(ballApproachMem.aveLocalBallPos, WM->getCurrentCycle(), flat(WM->getBodyRelPos(BALL)), n);
    return strong ? strongApproach(target, lb) : quickApproach(target, isUsedforKick, lb);
}

std::string Skills::farBallApproach(bool& farToTarget, bool& flag, double keepFar, double fastTurn, double thb,
                                   double dBall)
{
    const double ab = std::fabs(thb);
    farToTarget = dBall >= keepFar;
    if (ab > 65 || flag)
    {
        flag = ab >= 25;
        std::cout << "turn far" << std::endl;
        return thb > 0 ? walkOmniTurnLeft(ab > 35 ? fastTurn : 0.6, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL)
                       : walkOmniTurnRight(ab > 35 ? fastTurn : 0.6, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    flag = false;
    const double goal = ab <= 6 ? 0.0 : sign(thb) * (ab <= 15 ? 0.3 : 0.7);
    return walkOmniForward(1.25, stepHoldZTheta(goal), 0, 0.0565, true, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::waitAndKick(KickWait& w, bool isStrong, double y)
{
    const int cycle = WM->getCurrentCycle();
    if (!w.started)
    {
        w.started = true;
        w.cyc = cycle - 1;
    }
    if (++w.cyc != cycle)
    {
        w.con = 0;
        w.cyc = cycle;
        w.kickRan = false;
    }
    if (w.con < 10)
    {
        ++w.con;
        if (isStrong)
            return FixCmd;
        return walkOmniBackward(0.4, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    ++w.con;
    // Both kicks swing the leg on the ball's side straight forward: with the ball on the right the
    // left leg supports.
    ACS->setNewKickParams(y < 0, !isStrong);
    const std::string msg = ACS->doAction(NEW_KICK, HEAD_FOCUS_ON_OBJECT, BALL);
    if (ACS->getCurAct() == NEW_KICK)
        w.kickRan = true;
    return msg;
}

std::string Skills::quickApproach(salt::Vector3f target, bool isUsedforKick, const salt::Vector3f& lb)
{
    BallApproachMemory& m = ballApproachMem;
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const double x = lb.x();
    const double y = lb.y();
    const double dBall = lb.Length();
    const double thb = WM->getBodyRelAngle(BALL);
    const double tht = WM->getBodyRelAngle(target);
    const double ab = std::fabs(thb);
    double X = isUsedforKick ? quickKickFarEdge(WM->getNaoType()) : 0.4;
    const double Y = isUsedforKick ? 0.14 : 0.092;
    // A centred ball near the far edge switched every few cycles between the window's side steps
    // and the walk in (which centres the ball again): neither walk got going and the robot stood
    // behind the ball for seconds. The window, once it has run, holds a little farther out.
    const int cycle = WM->getCurrentCycle();
    if (isUsedforKick && m.kickWindowCycle == cycle - 1)
        X += kKickWindowHoldX;

    auto turnTo = [&](bool left, double speed) {
        return left ? walkOmniTurnLeft(speed, 0, 0.055, H, BALL) : walkOmniTurnRight(speed, 0, 0.055, H, BALL);
    };
    auto L = [&](double speed, double turn, double dis) { return walkOmniLeft(speed, turn, 0, dis, H, BALL); };
    auto R = [&](double speed, double turn, double dis) { return walkOmniRight(speed, turn, 0, dis, H, BALL); };
    auto F = [&](double speed, double turn, double dis) {
        return walkOmniForward(speed, turn, 0, dis, true, H, BALL);
    };
    // turn goal by the size of an angle: 0 up to a, small up to b, else large
    auto goalBy = [](double angle, double a, double b, double small, double large) {
        const double s = std::fabs(angle);
        return s <= a ? 0.0 : sign(angle) * (s <= b ? small : large);
    };

    // Once lined up, the wait and the kick hold while the ball stays near the lateral band: the side
    // step that lined the ball up still carries it on sideways, and with the band 4 cm wide the ball
    // left it before the kick could start (the running walk step ends first); the next side step
    // cut the wait off again, and in own kick-ins the taker stepped to and fro beside the ball for
    // five to ten seconds.
    const QuickBand& band = quickBand(WM->getNaoType());
    if (isUsedforKick && m.quickWait.linedUpBefore(cycle) && x >= 0 && x <= X && std::fabs(y) > band.holdMin &&
        std::fabs(y) < band.holdMax)
    {
        m.kickWindowCycle = cycle;
        return waitAndKick(m.quickWait, false, y);
    }
    if (x >= 0 && x <= X && std::fabs(y) < Y)
    {
        if (isUsedforKick)
            m.kickWindowCycle = cycle;
        if (!isUsedforKick)
        {
            const int sf = sign(tht);
            if (std::fabs(tht) > 30 || m.windowFlag)
            {
                m.windowFlag = std::fabs(tht) >= 15;
                return turnTo(sf > 0, 0.3);
            }
            m.windowFlag = false;
            if (x <= 0.38 && std::fabs(y) < 0.07)
                return F(1.25, stepHoldZTheta(goalBy(tht, 12, 20, 0.4, 0.8)), 0.058);
            const double G = stepHoldZTheta(goalBy(thb, 8, 20, 0.7, 1.2));
            std::cout << "forward weak ctrl" << std::endl;
            return F(1.0, G, 0.058);
        }
        if (isCorrectDirection)
        {
            if (tht > 0)
            {
                if (y > band.out)
                    return L(0.45, 0, 0.055);
                if (y < band.in)
                    return R(0.45, 0, 0.055);
            }
            else
            {
                if (y < -band.out)
                    return R(0.45, 0, 0.055);
                if (y > -band.in)
                    return L(0.45, 0, 0.055);
            }
        }
        else
        {
            if ((y > 0 && y < band.in) || y < -band.out)
                return R(0.45, 0, 0.055);
            if ((y > -band.in && y < 0) || y > band.out)
                return L(0.45, 0, 0.055);
        }
        return waitAndKick(m.quickWait, false, y);
    }

    if (!isUsedforKick && ab < 20 && dBall < 0.8 && (tht < 20 || m.tempFlag))
    {
        m.tempFlag = tht <= 30;
        return F(1.0, stepHoldZTheta(goalBy(thb, 4.5, 10, 0.55, 1.2)), 0.058);
    }
    if (dBall > 2 || m.farToTarget)
        return farBallApproach(m.farToTarget, m.farFlag, 1.5, 0.8, thb, dBall);

    double bias = tht;
    if (isCorrectDirection)
        bias = bias >= 0 ? bias - 25 : bias + 25;
    const int sb = sign(bias);
    const double abias = std::fabs(bias);
    if (abias >= 25 && !m.turn)
        return turnTo(sb > 0, abias > 25 ? 0.6 : 0.35);
    m.turn = abias <= 35;
    const double k = abias >= 10 ? 1.0 : 0.0;
    // Side steps that began with the ball up to 0.5 m ahead go on while it stays within 0.6 m: with
    // the ball seen about 0.5 m ahead and far to the side, the noise switched between a forward
    // walk and side steps every few cycles and the robot stood beside the ball for seconds.
    const bool sideStep = std::fabs(y) >= 0.075 && x > 0.3 && (x <= 0.5 || (m.sideStepHold && x <= kSideStepHoldX));
    m.sideStepHold = sideStep;
    if (x <= 0.3 && std::fabs(y) > 0.2)
        return walkOmniBackward(1.0, stepHoldZTheta(sb * 0.7 * k), 0, 0.055, false, H, BALL);
    if (x <= 0.3)
    {
        const double G = stepHoldZTheta(0);
        return y >= 0 ? L(0.6, G, 0.055) : R(0.6, G, 0.055);
    }
    if (x > 0.5 && x <= 1.2 && !sideStep)
    {
        // The kick goes along the heading, and nothing nearer the ball turns: with a turn goal of
        // 0.5 from 10 degrees off the robot came to the ball with the target 7 degrees off on
        // average, up to 24, and the ball went as far off.
        // The turn term that built up while the target was off went on turning after it was ahead
        // (a second and more at 0.05 a cycle): the robot turned past the target and the ball swung
        // some 0.2 m across, and side steps followed at 0.45 m.
        if (isUsedforKick)
            return F(0.6, stepKickAimTurn(kickAimGoal(bias)), 0.0565);
        return F(1.0, stepHoldZTheta(sb * 0.5 * k), 0.0565);
    }
    if (x > 1.2)
        return F(isUsedforKick ? kKickFarWalkSpeed : 1.0, stepHoldZTheta(ab >= 10 ? -sign(thb) * 0.5 : 0), 0.0565);
    const double v = std::fabs(y) > 0.14 ? 1.0 : 0.45;
    if (y >= 0.075)
        return L(v, stepHoldZTheta(sb * 0.25 * k), 0.055);
    if (y <= -0.075)
        return R(v, stepHoldZTheta(sb * 0.25 * k), 0.055);
    // Type 1's long steps at full speed carry it on over the ball, which it then still sees some
    // 0.3 m ahead: it walked onto the ball and fell. Types 0 and 2 at full speed pushed the ball on
    // past their narrow window and kicked it late or while it still rolled. Type 3 at full speed
    // walked into the ball and pushed it on, and fell now and then at the kick that followed.
    const NaoType type = WM->getNaoType();
    if (isUsedforKick && type != NAO_TYPE_4)
        return F(kSlowLastStepSpeed, 0, 0.056);
    return F(1.0, 0, 0.056);
}

std::string Skills::strongApproach(salt::Vector3f target, const salt::Vector3f& lb)
{
    BallApproachMemory& m = ballApproachMem;
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const double x = lb.x();
    const double y = lb.y();
    const double dBall = lb.Length();
    const double thb = WM->getBodyRelAngle(BALL);
    // the ball is seen farther than it lies while the head looks down: the swing meets a ball seen
    // up to about 0.37 m ahead fully on every type. Of the kicks asked for with the ball seen
    // 0.33 to 0.37 m ahead 3 in 186 went under 1.5 m, at 0.38 m 8 in 27 (type 4: 5 in 11), at
    // 0.39 to 0.42 m 12 in 14.
    const double Xs = 0.365;
    auto turnTo = [&](bool left, double speed) {
        return left ? walkOmniTurnLeft(speed, 0, 0.055, H, BALL) : walkOmniTurnRight(speed, 0, 0.055, H, BALL);
    };
    auto L = [&](double speed, double turn) { return walkOmniLeft(speed, turn, 0, 0.055, H, BALL); };
    auto R = [&](double speed, double turn) { return walkOmniRight(speed, turn, 0, 0.055, H, BALL); };

    std::cout << "\t\t\t\t<..../>" << std::endl;
    // once lined up, the pause and the kick hold while the ball stays near the window: the robot
    // shifts its weight over the pause and the kick's own preparation, which moves the ball out of
    // the narrow band, and a side step then cut the kick off every time. Once the kick has run the
    // ball is lined up again: a kick that swung past a ball 0.15 m to the side was asked for again
    // and again, and the robot kicked the air for nine seconds.
    if (m.strongWait.linedUpBefore(WM->getCurrentCycle()) && x >= 0.25 && x <= Xs + kStrongHoldPastX && std::fabs(y) > 0.03 && std::fabs(y) < 0.18)
    {
        std::cout << "Kicking" << std::endl;
        return waitAndKick(m.strongWait, true, y);
    }
    if (x >= 0.32 && x <= Xs && std::fabs(y) < 0.14)
    {
        if ((y > 0 && y < 0.08) || y < -0.12)
        {
            std::cout << "Near  Right" << std::endl;
            return R(0.45, 0);
        }
        if ((y > -0.08 && y < 0) || y > 0.12)
        {
            std::cout << "Near  Left" << std::endl;
            return L(0.45, 0);
        }
        std::cout << "Kicking" << std::endl;
        return waitAndKick(m.strongWait, true, y);
    }
    if (dBall > 2 || m.strongFarToTarget)
    {
        std::cout << "Far" << std::endl;
        return farBallApproach(m.strongFarToTarget, m.strongFarFlag, 1.6, 0.9, thb, dBall);
    }
    const double bias = WM->getBodyRelAngle(target);
    const int sb = sign(bias);
    const double abias = std::fabs(bias);
    if (abias >= 25 && !m.strongTurn)
        return turnTo(sb > 0, abias > 25 ? 0.6 : 0.35);
    m.strongTurn = abias <= 35;
    const double k = abias >= 10 ? 1.0 : 0.0;
    if (x <= 0.3 && std::fabs(y) > 0.2)
    {
        stepHoldZTheta(sb * 0.7 * k);
        std::cout << "Near  Back" << std::endl;
        return walkOmniBackward(skill::v5Tag(), 0.5, H, BALL);
    }
    if (x <= 0.3)
    {
        const double G = stepHoldZTheta(0);
        std::cout << "near Left/Right" << std::endl;
        return y >= 0 ? L(0.6, G) : R(0.6, G);
    }
    if (x > kStrongFarWalkX)
    {
        // the slow walk below took some 8 s from 1.6 m in, and the kick came after 15 s. It turns to
        // the target as the quick kick's walk in does: with a turn goal of 0.5 from 10 degrees off
        // the walk drifted to the right and the kick went 6 to 8 degrees off on average, up to 19.
        const double G = stepHoldZTheta(kickAimGoal(bias));
        std::cout << "Forward" << std::endl;
        return walkOmniForward(kKickFarWalkSpeed, G, 0, 0.0565, true, H, BALL);
    }
    if (x > 0.52)
    {
        // The V5 walk here stood for about a second after the switch from V6 and back and crept in
        // at some 0.1 m/s: the 0.3 m took three and a half seconds. The quick approach's slower walk
        // in covers it in about one.
        const double G = stepKickAimTurn(kickAimGoal(bias));
        std::cout << "Near  Forward" << std::endl;
        return walkOmniForward(kStrongNearWalkSpeed, G, 0, 0.0565, true, H, BALL);
    }
    const double v = std::fabs(y) > 0.14 ? 1.0 : 0.45;
    if (y >= 0.075)
    {
        const double G = stepHoldZTheta(sb * 0.25 * k);
        std::cout << "far  left" << std::endl;
        return L(v, G);
    }
    if (y <= -0.075)
    {
        const double G = stepHoldZTheta(sb * 0.25 * k);
        std::cout << "far  right" << std::endl;
        return R(v, G);
    }
    // With the window ending short of 0.4 m a centred ball just beyond it is common: the full-speed
    // walk in carried the robot on into the ball and pushed it away, again and again.
    return walkOmniForward(kStrongLastStepSpeed, 0, 0, 0.056, true, H, BALL);
}

std::string Skills::advancedKick(salt::Vector3f target, bool isQuickKick, bool isCorrectDirection, HeadActionType,
                                 Object)
{
    AdvancedKickMemory& m = advancedKickMem;
    this->isQuickKick = isQuickKick;
    this->isCorrectDirection = isCorrectDirection;
    const int cycle = WM->getCurrentCycle();
    if (!m.started)
    {
        m.started = true;
        m.cyc = cycle - 1;
        m.isCtrlBallWhenSteppedIn = WM->getIsCtrlBall();
    }
    if (++m.cyc != cycle)
    {
        m.con = 0;
        m.cyc = cycle;
        m.isCtrlBallWhenSteppedIn = WM->getIsCtrlBall();
    }
    if (m.con <= 20 && m.isCtrlBallWhenSteppedIn)
    {
        m.ankleYaw += m.ankleYaw > 0 ? -0.5 : 0.5;
        ++m.con;
        return walkOmniStand(m.ankleYaw, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
    }
    m.isCtrlBallWhenSteppedIn = false;
    ++m.con;
    std::cout << "isQuickKick:" << std::string(19, ' ') << (isQuickKick ? 1 : 0) << std::endl;
    return walkOmniDrrible(target, true);
}

std::string Skills::advancedKick(bool, salt::Vector3f target, bool isQuickKick, HeadActionType headType, Object obj)
{
    PreparedKickMemory& m = preparedKickMem;
    const int cycle = WM->getCurrentCycle();
    const salt::Vector3f ballAvg = ballskill::writeRing(m.aveBallPos, cycle, flat(WM->getBallPos()), 5);
    const salt::Vector3f me = flat(WM->getMyPos());
    const salt::Vector3f u = (flat(target) - ballAvg).Normalized();
    const salt::Vector3f nrm = salt::Vector3f(-u.y(), u.x(), 0).Normalized();
    const salt::Vector3f preparePos = ballAvg - u * 0.5f;
    const salt::Vector3f lmp = me - ballAvg;
    const double cosA = ballskill::cosAngleAt(ballAvg, me, target);

    if (!m.started)
    {
        m.started = true;
        m.con = cycle - 1;
    }
    if (++m.con != cycle)
    {
        m.isAdvancedKickPrePareDone = false;
        m.con = cycle;
    }
    if ((lmp.Length() < 0.55 || m.flag) && !m.galf)
    {
        std::cout << "1" << std::endl;
        m.flag = lmp.Length() < 0.65;
        m.galf = false;
        m.isAdvancedKickPrePareDone = true;
        return advancedKick(target, isQuickKick, false, headType, obj);
    }
    std::cout << "2" << std::endl;
    m.galf = cosA > 0;  // cos 90
    m.flag = false;
    m.isAdvancedKickPrePareDone = false;

    // the side of the line the robot is on; near the line the last side chosen holds, so that
    // localisation noise does not swap the side point (and the way round the ball) every cycle
    const double across = lmp.Dot(nrm);
    bool left = across > 0;
    if (std::fabs(across) < kSideKeep &&
        (m.mType == ADVANCED_KICK_PREPARE_LEFT || m.mType == ADVANCED_KICK_PREPARE_RIGHT))
        left = m.mType == ADVANCED_KICK_PREPARE_LEFT;
    salt::Vector3f P = preparePos;
    if (cosA > std::cos(100.0 * skill::kDegToRad))
    {
        m.mType = left ? ADVANCED_KICK_PREPARE_LEFT : ADVANCED_KICK_PREPARE_RIGHT;
        P = m.mType == ADVANCED_KICK_PREPARE_LEFT ? preparePos + nrm * 0.3f : preparePos - nrm * 0.3f;
    }
    else
    {
        m.mType = ADVANCED_KICK_PREPARE_BEHIND;
    }

    // a straight walk to the point that would run through the ball goes round it first, over a
    // point beside the ball on the robot's side of the line
    const double d = calculateDist(me, P, true);
    if (d > 0.2 && ballskill::distToSegment(ballAvg, me, P) < kDetourClearance)
        P = ballAvg + nrm * float((left || across == 0 ? 1 : -1) * kDetourSide);
    m.walkPoint = P;

    // With the head down on a near ball no landmark is in view: the pose stops updating and a turn
    // in place ran on for up to a second past its heading. A stale pose lifts the head to swing
    // around the ball.
    const bool poseStale = WM->getGlobalConfidence() < kFreshPose;
    const HeadActionType H = poseStale ? HEAD_SWING_AROUND_OBJECT : HEAD_FOCUS_ON_OBJECT;
    auto turnTo = [&](bool left) {
        return left ? walkOmniTurnLeft(1.0, 0, 0.055, H, BALL) : walkOmniTurnRight(1.0, 0, 0.055, H, BALL);
    };
    const double a = WM->getBodyRelAngle(P);
    const double dWalk = calculateDist(me, P, true);
    if (dWalk > 0.2)
    {
        // the turn in place holds until the point is within 15 degrees: switching between turning
        // and walking at the 40-degree edge left the robot standing
        m.turning = std::fabs(a) > 40 || (m.turning && std::fabs(a) > 15);
        if (m.turning)
            return turnTo(a > 0);
        const double h = std::fabs(a) > 10 ? 0.8 : 0.4;
        return walkOmniForward(dWalk > 0.75 ? 1.2 : 1.0, sign(a) * h, 0, 0.056, true, H, BALL);
    }
    m.turning = false;
    const double at = WM->getBodyRelAngle(target);
    if (std::fabs(at) > 10)
        return turnTo(at > 0);
    m.isAdvancedKickPrePareDone = true;
    return advancedKick(target, isQuickKick, false, headType, obj);
}

void Skills::resetBallSkillMemory()
{
    drribleMem = DrribleMemory();
    fastDribbleMem = FastDribbleMemory();
    resetFurtherKickMemory();
    backwadDribbleMem = SideDribbleMemory();
    fineDribbleMem = SideDribbleMemory();
    lineUpKickMem = LineUpKickMemory();
    right45Mem = AngledKickMemory();
    left45Mem = AngledKickMemory();
    ballApproachMem = BallApproachMemory();
    advancedKickMem = AdvancedKickMemory();
    preparedKickMem = PreparedKickMemory();
}
