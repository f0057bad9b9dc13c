// Dribbling: the common dribble and the two side dribbles that circle the ball first.
#include <cmath>
#include <iostream>

#include "Agent/Program.h"
#include "Math/MyMath.h"
#include "Skills/GetWalkOmniPara.h"
#include "Skills/BallGeometry.h"
#include "Skills/SkillMath.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

using ballskill::flat;
using skill::sign;

namespace
{
const double kCos100 = std::cos(100.0 * skill::kDegToRad);
const double kCos110 = std::cos(110.0 * skill::kDegToRad);
// A ball last seen this near and unseen for more than a second lies under the robot, below the
// camera's view.
const double kUnderFeetDist = 0.45;
const double kUnseenConfidence = 9.0;
// Type 1 in the penalty programs, walking to a ball nearer than kType1NearBall: beyond
// kType1SwingBearing it turns hard to get behind the ball, slowly once the ball is nearer than
// kType1SlowBall, before the feet reach it; within it, it steers as finely as the near modes do.
const double kType1NearBall = 1.0;
const double kType1SlowBall = 0.6;
const double kType1SwingBearing = 8.0;
const double kType1SwingSpeed = 0.6;
const double kType1SwingTurn = 2.5;
const double kType1FineTurn = 0.1;
// The far mode near the ball aims this far behind it, on the line from the target, unless the
// robot already stands behind it (the angle at the ball between robot and target beyond 120 deg).
const double kFarAimReach = 0.6;
const double kFarAimBehind = 0.2;
const double kCosFarAim = std::cos(120.0 * skill::kDegToRad);
// Type 1 in the penalty programs walks the last metre to a point this fraction of the ball's
// distance behind the ball on its line to the target, so that it comes in behind the ball instead of
// pushing it aside.
const double kType1BehindShare = 0.4;
// The penalty programs with the ball at the feet and the target more than kRoundWithBallOn off the
// heading circle the ball until the target is within kRoundWithBallOff, instead of walking on with
// it along the heading while the turn builds up.
const double kRoundWithBallOn = 50;
const double kRoundWithBallOff = 25;
}  // namespace

Skills::DrribleAnkleYaw Skills::drribleAnkleYaw()
{
    if (currentProgram() == Program::Match)
        return {16.5, 11.5};
    return {18.0, 13.0};
}

double Skills::bearingBehindBall(const salt::Vector3f& target, double behind)
{
    const salt::Vector3f ball = flat(WM->getBallPos());
    const salt::Vector3f toTarget = flat(target) - ball;
    const double len = toTarget.Length();
    // no line (target on the ball) or no usable positions
    if (!(len > 0.01) || !std::isfinite(behind))
        return std::nan("");
    return WM->getBodyRelAngle(ball - toTarget * float(behind / len));
}

double Skills::type1ApproachBearing(const salt::Vector3f& target, double dBall, double ballBearing)
{
    const double aim = bearingBehindBall(target, kType1BehindShare * dBall);
    return std::isfinite(aim) ? aim : ballBearing;
}

std::string Skills::drrible(Object target)
{
    return drrible(WM->getObjectVision(target).globalPos, 3.5);
}

std::string Skills::drrible(salt::Vector3f target, double expFullOmega)
{
    DrribleMemory& m = drribleMem;
    const DrribleAnkleYaw yaw = drribleAnkleYaw();
    const double YB = yaw.ankleYawBreak;
    const double YI = yaw.ankleYawBreakInterim;
    const int cycle = WM->getCurrentCycle();
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;

    const salt::Vector3f ballAvg = ballskill::writeRing(m.aveBallPos, cycle, flat(WM->getBallPos()), 5);
    if (!m.started)
    {
        m.started = true;
        m.con = cycle - 1;
        m.preBallPos = ballAvg;
    }
    const salt::Vector3f relBall = flat(WM->getBodyRelPos(BALL));
    const double dBall = relBall.Length();
    const double thb = WM->getBodyRelAngle(BALL);
    const double tht = WM->getBodyRelAngle(target);
    const double cosA = ballskill::cosAngleAt(ballAvg, WM->getMyPos(), target);
    const bool ctrl = WM->getIsCtrlBall();
    const bool penalty = currentProgram() == Program::R1c || currentProgram() == Program::R1b;
    const bool type1Penalty = penalty && WM->getNaoType() == NAO_TYPE_1;

    ++m.con;
    if (calculateDist(m.preBallPos, ballAvg, true) > 1)
    {
        m.isNeedUpdate = true;
        m.preBallPos = ballAvg;
    }
    if (m.con != cycle || m.mDrribleType == DRRIBLE_TYPE_NONE || m.isNeedUpdate)
    {
        if (ctrl)
        {
            // with the ball already at the feet a first decision starts dribbling at once
            if (m.mDrribleType == DRRIBLE_TYPE_NONE)
                m.mDrribleType = DRRIBLE_FAR_STRONG_MANEUVERING;
        }
        else if (dBall > 1.25 || m.isFarToBall)
        {
            m.isFarToBall = dBall >= 0.4;
            m.mDrribleType = DRRIBLE_FAR_STRONG_MANEUVERING;
        }
        else if (cosA < kCos110 || m.isNearWeakManeuvering)
        {
            m.isNearWeakManeuvering = cosA <= kCos100;
            m.mDrribleType = DRRIBLE_NEAR_WEAK_MANEUVERING;
        }
        else
        {
            m.mDrribleType = DRRIBLE_NEAR_OMNI;
        }
        m.isNeedUpdate = false;
        m.con = cycle;
    }

    auto F = [&](double speed, double turn, double yawDeg, double dis) {
        return walkOmniForward(speed, turn, yawDeg, dis, true, H, BALL);
    };
    auto B = [&](double speed, double turn, double yawDeg, double dis) {
        return walkOmniBackward(speed, turn, yawDeg, dis, true, H, BALL);
    };
    auto L = [&](double speed, double turn, double yawDeg, double dis) {
        return walkOmniLeft(speed, turn, yawDeg, dis, H, BALL);
    };
    auto R = [&](double speed, double turn, double yawDeg, double dis) {
        return walkOmniRight(speed, turn, yawDeg, dis, H, BALL);
    };
    auto turnTo = [&](bool left, double speed, double yawDeg) {
        return left ? walkOmniTurnLeft(speed, yawDeg, 0.055, H, BALL) : walkOmniTurnRight(speed, yawDeg, 0.055, H, BALL);
    };
    // gaining control in a near mode: one straight step, then the far mode
    auto takeControl = [&]() {
        m.isNeedUpdate = true;
        m.mDrribleType = DRRIBLE_FAR_STRONG_MANEUVERING;
        return F(1.0, 0, YB, 0.056);
    };

    // Type 1 in the penalty programs walking to a loose ball within a metre: it comes in behind the
    // ball on the ball's line to the target (walking at a ball that lies off that line pushes it
    // further off), steering as finely as the near modes on the line and swinging hard off it.
    auto type1Approach = [&]() {
        const double aim = type1ApproachBearing(target, dBall, thb);
        const int sa = sign(aim);
        if (std::fabs(aim) > kType1SwingBearing)
            return F(dBall < kType1SlowBall ? kType1SwingSpeed : 1.0, sa * kType1SwingTurn, YB, 0.056);
        return F(1.0, sa * kType1FineTurn, YB, 0.056);
    };

    // The robot stood on such a ball turning to where it was last seen, for the rest of the
    // dribble: step back until the ball comes into view again.
    if (dBall < kUnderFeetDist && WM->getLocalConfidence(BALL) < kUnseenConfidence)
    {
        m.isNeedUpdate = true;
        return B(0.6, 0, 0, 0.055);
    }

    switch (m.mDrribleType)
    {
    case DRRIBLE_FAR_STRONG_MANEUVERING:
    {
        if (!ctrl)
        {
            const int s = sign(thb);
            if (std::fabs(thb) > 50 || m.isTurnNowFar)
            {
                m.isTurnNowFar = std::fabs(thb) >= 30;
                return turnTo(s > 0, 1.0, 0);
            }
            // Type 1 met the ball off the middle of its feet when it came in with the far steering
            // (a full turn term for any bearing): the ball then rode on one toe, was pushed out
            // sideways and chased off the line.
            if (type1Penalty && dBall < kType1NearBall)
                return type1Approach();
            // Within reach and not behind the ball as seen from the target, walking at the ball
            // pushes it along the facing: aim behind it instead, so the push sends it on.
            if (dBall < kFarAimReach && cosA > kCosFarAim)
            {
                const double tha = bearingBehindBall(target, kFarAimBehind);
                if (std::isfinite(tha))
                    return F(1.0, sign(tha) * (std::fabs(tha) > 20 ? 2.5 : 1.2), YB, 0.056);
            }
            const double h = std::fabs(thb) > 20 ? 2.5 : 1.2;
            if (dBall > 2.5)
                return F(1.3, s * h / 2, YB, 0.056);
            if (dBall > 1.8)
                return F(1.0, s * h / 2, YB, 0.056);
            return F(1.0, s * h, YB, 0.056);
        }
        m.isNeedUpdate = true;
        const int st = sign(tht);
        const double at = std::fabs(tht);
        // A penalty kicker that takes the ball facing away from the goal carried it off along the
        // heading (towards the touch line) while the turn built up: side steps turning the other
        // way carry the robot round the ball, which stays ahead of the feet.
        if (penalty)
        {
            if (at > kRoundWithBallOn)
                m.roundWithBall = true;
            else if (at < kRoundWithBallOff)
                m.roundWithBall = false;
            if (m.roundWithBall)
                return st > 0 ? R(0.7, 1.8, 15, 0.055) : L(0.7, -1.8, 15, 0.055);
        }
        if (at < 25 || m.isFastDrrible)
        {
            m.isFastDrrible = at <= 30;
            return F(1.1, st * (at > 8 ? 1.2 : 0.2), YB, 0.056);
        }
        if (at > 80 || m.isNeedStrongManeuvering)
        {
            m.isNeedStrongManeuvering = at >= 35;
            if (m.speed > 0.6)
            {
                m.speed -= 0.01;
                return F(m.speed, 0, YB, 0.056);
            }
            if (m.speed < 0.55)
            {
                m.speed += 0.01;
                return F(m.speed, 0, YB, 0.056);
            }
            m.omega += 0.02;
            if (m.omega > expFullOmega)
                m.omega = expFullOmega;
            return F(m.speed, st * m.omega, YB, 0.056);
        }
        m.speed = std::min(m.speed + 0.05, 1.0);
        m.omega -= 0.1;
        const double floor = at > 20 ? 1.5 : 0.7;
        if (m.omega <= floor)
            m.omega = floor;
        return F(m.speed, st * m.omega, YB, 0.056);
    }
    case DRRIBLE_NEAR_WEAK_MANEUVERING:
    {
        if (ctrl)
            return takeControl();
        const double h = std::fabs(thb) > 10 ? 1.6 : 0.1;
        if (dBall > 0.6 || m.isNeedWeakManeuvring)
        {
            m.isNeedWeakManeuvring = dBall <= 0.65;
            if (std::fabs(thb) > 60 || m.isTurnNowWeak)
            {
                m.isTurnNowWeak = std::fabs(thb) >= 30;
                return turnTo(thb > 0, 1.0, 0);
            }
            // a ball lost off the feet lands here (the robot stands behind it)
            if (type1Penalty && dBall < kType1NearBall)
                return type1Approach();
            return F(1.0, sign(thb) * h, YB, 0.056);
        }
        if (std::fabs(thb) > 20 || m.isTurnNowNear)
        {
            m.isTurnNowNear = std::fabs(thb) >= 15;
            return turnTo(thb > 0, 0.8, 10);
        }
        if (tht > 25)
            return R(0.7, 1.8, 15, 0.055);
        if (tht < -25)
            return L(0.7, -1.8, 15, 0.055);
        if (type1Penalty)
            return type1Approach();
        return F(1.0, sign(thb) * h, YB, 0.056);
    }
    case DRRIBLE_NEAR_OMNI:
    {
        if (ctrl)
            return takeControl();
        const double ab = std::fabs(thb);
        if ((ab < 20 && dBall < 0.8) || m.tempFlag)
        {
            m.tempFlag = !(ab > 25 || dBall > 0.85);
            const double h = ab <= 4.5 ? 0 : (ab <= 10 ? sign(thb) * 0.7 : sign(thb) * 1.6);
            return F(1.0, h, YB, 0.058);
        }
        const double b = std::fabs(tht);
        const int sb = sign(tht);
        if (b < 30 || m.turn)
        {
            m.turn = b <= 40;
            const double x = relBall.x();
            const double y = relBall.y();
            const double h = b > 20 ? 1.5 : 0.7;
            const double k = b >= 10 ? sb * 0.25 : 0;
            if (x <= 0.2 && std::fabs(y) > 0.25)
                return B(1.0, sb * h, 10, 0.055);
            if (x <= 0.2)
                return y >= 0 ? L(0.6, k, 10, 0.055) : R(0.6, k, 10, 0.055);
            if (x > 0.6 && x <= 1.0)
                return F(1.0, sb * h, YI, 0.056);
            if (x > 1.0)
                return F(1.0, ab >= 10 ? -sign(thb) * 0.7 : 0, YB, 0.056);
            const double v = std::fabs(y) > 0.18 ? 1.0 : 0.45;
            return y >= 0 ? L(v, k, 10, 0.055) : R(v, k, 10, 0.055);
        }
        return turnTo(sb > 0, 1.0, 10);
    }
    default:
        return walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
    }
}

// What tells the two side dribbles apart.
struct Skills::SideDribbleStyle
{
    const char* name;
    double walkOff;           // walk cleared below this bearing of the point
    const char* walkOffLabel;
    double walkOn;            // walk set above it
    const char* walkOnLabel;
    double turnOn;            // turn set above this ball bearing
    double turnOff;           // and cleared below this one
    double roundIn;           // round set nearer than this
    double roundOut;          // round cleared farther than this
    double radius;            // of the circling points
    bool goalLinePoint;       // circling point beside a ball near the opponent goal line
    double turnSpeed;
    double turnYaw;
    double stepSpeed;         // circling step (stepSpeed k, stepTurn k)
    double stepTurn;
    const char* handOverLabel;
};

std::string Skills::backwadDribbleBall(salt::Vector3f StragyPos)
{
    static const SideDribbleStyle style{"Skills::backwadDribbleBall", 30, "30", 45, "45", 25, 25, 0.55, 0.9, 0.5,
                                        false, 0.8, 0, 1.0, 3.0, nullptr};
    return sideDribble(StragyPos, style, backwadDribbleMem);
}

std::string Skills::FineDribbleBall(salt::Vector3f StragyPos)
{
    static const SideDribbleStyle style{"Skills::FineDribbleBall", 35, "20", 55, "45", 40, 20, 0.3, 0.5, 0.3,
                                        true, 0.77, 15, 0.73, 2.7, "fine->Ctrl"};
    return sideDribble(StragyPos, style, fineDribbleMem);
}

std::string Skills::sideDribble(salt::Vector3f StragyPos, const SideDribbleStyle& st, SideDribbleMemory& m)
{
    std::cout << st.name << std::endl;
    const double g = WM->getBodyRelAngle(StragyPos);
    if (std::fabs(g) < st.walkOff)
    {
        std::cout << st.walkOffLabel << std::endl;
        m.walk = false;
    }
    if (std::fabs(g) > st.walkOn)
    {
        std::cout << st.walkOnLabel << std::endl;
        m.walk = true;
    }
    const double ballBearing = std::fabs(WM->getBodyRelAngle(BALL));
    // equal thresholds: the latch follows the bearing without hysteresis
    if (ballBearing > st.turnOn)
        m.turn = true;
    else if (ballBearing < st.turnOff || st.turnOn == st.turnOff)
        m.turn = false;

    if (!m.walk)
    {
        std::cout << "drrible" << std::endl;
        return drrible(StragyPos, 3.5);
    }

    const salt::Vector3f ball = flat(WM->getBallPos());
    const salt::Vector3f me = flat(WM->getMyPos());
    const double dBall = calculateDist(me, ball, true);
    salt::Vector3f point = ballskill::circlingPoint(me, ball, StragyPos, st.radius);
    if (st.goalLinePoint && ball.x() > 13 && std::fabs(ball.y()) > 0.2)
        point = ball + salt::Vector3f(0, float(sign(ball.y()) * 0.35), 0);
    // The walk to the point stands once it has arrived, by the planner's own distances. Standing
    // there the robot may be too far from the ball to circle it (the goal-line point lies 0.35 m
    // from the ball): arriving counts as close.
    const double dPoint = calculateDist(me, point, true);
    if (dPoint < GetWalkOmniPara::kArriveDist)
        m.atPoint = true;
    else if (dPoint > GetWalkOmniPara::kLeaveDist)
        m.atPoint = false;
    if ((dBall < st.roundIn || m.atPoint) && !m.round)
    {
        if (++m.protect_c2 > 9)
        {
            m.protect_c2 = 0;
            m.round = true;
        }
    }
    else if (dBall > st.roundOut && !m.atPoint && m.round)
    {
        if (++m.protect_c2 > 9)
        {
            m.protect_c2 = 0;
            m.round = false;
        }
    }
    const bool handOver = WM->getIsCtrlBall();

    enum Move
    {
        TO_POINT,
        TURN,
        ROUND_LEFT,
        ROUND_RIGHT
    } move;
    double k = 0;
    if (!m.round)
    {
        std::cout << "walkOmni" << std::endl;
        move = TO_POINT;
    }
    else if (m.turn)
    {
        move = TURN;
    }
    else
    {
        k = std::min(std::fabs(g) / 60.0, 1.0);
        if (!m.hasLastGoalAngle || m.lastGoalAngle * g >= 0)
        {
            m.hasLastGoalAngle = true;
            m.lastGoalAngle = g;
            m.holdTurnWard = 0;
        }
        else if (++m.holdTurnWard > 5)
        {
            m.lastGoalAngle = g;
        }
        if (m.lastGoalAngle < 0)
        {
            std::cout << "round left" << std::endl;
            move = ROUND_LEFT;
        }
        else
        {
            std::cout << "round right" << std::endl;
            move = ROUND_RIGHT;
        }
    }

    if (handOver)
    {
        if (st.handOverLabel != nullptr)
            std::cout << st.handOverLabel << std::endl;
        return drrible(StragyPos, 3.5);
    }
    switch (move)
    {
    case TO_POINT:
        return walkOmniToPoint(point, ball);
    case TURN:
        return WM->getBodyRelAngle(BALL) > 0
                   ? walkOmniTurnLeft(st.turnSpeed, st.turnYaw, 0.055, HEAD_FOCUS_ON_OBJECT, BALL)
                   : walkOmniTurnRight(st.turnSpeed, st.turnYaw, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    case ROUND_LEFT:
        return walkOmniLeft(st.stepSpeed * k, -st.stepTurn * k, 15, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    default:
        return walkOmniRight(st.stepSpeed * k, st.stepTurn * k, 15, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    }
}
