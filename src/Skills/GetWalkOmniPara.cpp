/*
 * Turns a target point into walk-omni parameters for one step decision. execute stores either a
 * dribbling target or a positioning point, measures angle and distance to it, resets speed, turn
 * and ankle values to defaults, and picks a walk type that may overwrite them. The measurements
 * update only while the agent is localised and the values are finite; otherwise the last ones are
 * reused. Latches in withoutBall, withBall and farToTarget keep a choice until a looser threshold
 * is crossed, so the walk does not flip between modes each cycle; resetMemory clears them.
 */
#include "Skills/GetWalkOmniPara.h"

#include <cmath>

#include "Math/MyMath.h"
#include "Skills/SkillMath.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Cosines of 70° and 165°, the bounds of the side, behind and ahead test in toTargetWithoutBall.
const double kCos70 = 0.3420201433256688;
const double kCos165 = -0.9659258262890682;

WalkOmniType turnBySign(int s)
{
    return s > 0 ? WALK_OMNI_TURN_L : WALK_OMNI_TURN_R;
}

// 0 within the dead band, the small term up to the bend, the large one beyond it.
double turnTerm(double angle, double deadBand, double bend, double small, double large)
{
    const double a = std::fabs(angle);
    const int s = skill::sign(angle);
    // Example: turnTerm(10, 6, 15, 0.7, 1.5) gives 0.7, and an angle of -20 gives -1.5.
    if (a <= deadBand)
        return 0;
    return a > bend ? large * s : small * s;
}
}  // namespace

GetWalkOmniPara* GetWalkOmniPara::handleT = nullptr;

GetWalkOmniPara* GetWalkOmniPara::instance()
{
    // Built on first use. deleteT frees the instance so that the next call builds a fresh one.
    if (handleT == nullptr)
        handleT = new GetWalkOmniPara();
    return handleT;
}

void GetWalkOmniPara::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

GetWalkOmniPara::GetWalkOmniPara() : WM(WorldModel::instance()) {}

void GetWalkOmniPara::resetMemory()
{
    // Restores the default target and point values and returns every latch to its
    // default-constructed state.
    mTargetPos = salt::Vector3f(15, 10, 0);
    mRelThetaToTargetPos = 0;
    mStrategyPos = salt::Vector3f(0, 0, 0);
    mDisToStrategyPos = 0;
    mRelThetaToStrategyPos = 0;
    setWalkOmniParaToDefault();
    keyDisToTarget = 2;
    farToTarget = true;
    withoutBall = WithoutBallLatches();
    withBall = WithBallLatches();
}

WalkOmniPara GetWalkOmniPara::execute(salt::Vector3f target, bool isWithBall, salt::Vector3f direction)
{
    WalkOmniPara para;
    if (isWithBall)
    {
        setTargetPos(target);
        setMyRelThetaToTargetPos();
    }
    else
    {
        setStrategyPos(target);
        setMyDisToStrategyPos();
        setMyRelThetaToStrategyPos();
    }
    // Defaults are set before the type is chosen, so each call starts from the same values and
    // only the chosen branch changes them.
    setWalkOmniParaToDefault();
    para.walkType = getWalkOmniType(isWithBall, direction);
    para.holdZthe = mHoldZTheta;
    para.ankleYawZthe = mAnkleYawZTheta;
    para.ankleDis = mAnkleDis;
    para.maxSpeed = mSpeed;
    para.moveZthe = 0;
    return para;
}

salt::Vector3f GetWalkOmniPara::checkedTarget(salt::Vector3f target) const
{
    // A NaN target falls back to the ball position. A target off the field becomes the origin, and
    // z is always dropped.
    if (isNaN(target))
        target = WM->getBallPos();
    if (!skill::isOnField(target))
        return salt::Vector3f(0, 0, 0);
    return salt::Vector3f(target.x(), target.y(), 0);
}

void GetWalkOmniPara::setTargetPos(salt::Vector3f target)
{
    mTargetPos = checkedTarget(target);
}

void GetWalkOmniPara::setStrategyPos(salt::Vector3f target)
{
    mStrategyPos = checkedTarget(target);
}

bool GetWalkOmniPara::isLocalised() const
{
    // The setters below keep the previous measurement when this fails or the value is not finite.
    return WM->getGlobalConfidence() >= 9.99999;
}

void GetWalkOmniPara::setMyRelThetaToTargetPos()
{
    const double a = WM->getBodyRelAngle(mTargetPos);
    if (isLocalised() && std::isfinite(a))
        mRelThetaToTargetPos = a;
}

void GetWalkOmniPara::setMyDisToStrategyPos()
{
    const double d = calculateDist(WM->getMyPos(), mStrategyPos, true);
    if (isLocalised() && std::isfinite(d))
        mDisToStrategyPos = d;
}

void GetWalkOmniPara::setMyRelThetaToStrategyPos()
{
    const double a = WM->getBodyRelAngle(mStrategyPos);
    if (isLocalised() && std::isfinite(a))
        mRelThetaToStrategyPos = a;
}

void GetWalkOmniPara::setWalkOmniParaToDefault()
{
    mAnkleDis = 0.055;
    mAnkleYawZTheta = 10 * skill::kDegToRad;
    mHoldZTheta = 0;
    mSpeed = 1;
}

WalkOmniType GetWalkOmniPara::getWalkOmniType(bool isWithBall, salt::Vector3f direction)
{
    if (isWithBall)
        return toTargetWithBall();
    // a facing point that is not a finite point means no facing
    if (!skill::isFinitePoint(direction))
        direction = salt::Vector3f(1e6f, 1e6f, 1e6f);
    return toTargetWithoutBall(direction);
}

WalkOmniType GetWalkOmniPara::toTargetWithoutBall(salt::Vector3f direction)
{
    WithoutBallLatches& L = withoutBall;
    const double d = mDisToStrategyPos;
    const double theta = mRelThetaToStrategyPos;
    const double absTheta = std::fabs(theta);
    const int s = skill::sign(theta);

    // arrival: stand, or turn to the facing point
    if (d < kArriveDist || L.flagTurn)
    {
        // Once arrived, the latch holds while the distance stays within kLeaveDist. Turning to the
        // facing point happens only at 30° or more; a NaN angle fails the !(>=) test and the agent
        // stands.
        L.flagTurn = d <= kLeaveDist;
        const salt::Vector3f face(direction.x(), direction.y(), 0);
        if (face.Length() >= 1e6)
            return WALK_OMNI_STAND;
        const double alpha = WM->getBodyRelAngle(face);
        if (!(std::fabs(alpha) >= 30))
            return WALK_OMNI_STAND;
        mHoldZTheta = std::fabs(alpha) > 35 ? 6 : 3;
        mAnkleDis = 0.055;
        mAnkleYawZTheta = 0;
        return turnBySign(skill::sign(alpha));
    }

    keyDisToTarget = 1;
    // keyDisToTarget is 1 here. farToTarget, once set, holds until d falls below 0.4: d 0.5 stays
    // far, and after clearing, far resumes only above 1.
    if (d > keyDisToTarget || farToTarget)
    {
        farToTarget = d >= 0.4 * keyDisToTarget;
        // Turns in place above 80° and keeps turning until under 30°.
        if (absTheta > 80 || L.farTurn)
        {
            L.farTurn = absTheta >= 30;
            mSpeed = 1;
            mHoldZTheta = absTheta > 45 ? 6 : 3;
            return turnBySign(s);
        }
        L.farTurn = false;
        mSpeed = 1;
        mHoldZTheta = turnTerm(theta, 6, 15, 0.7, 1.5);
        mAnkleDis = 0.0565;
        mAnkleYawZTheta = 10 * skill::kDegToRad;
        return WALK_OMNI_FORWARD;
    }

    // near, facing the target
    if (absTheta < 25)
    {
        mSpeed = 1;
        mHoldZTheta = absTheta > 10 ? s * 1.5 : s * 0.5;
        mAnkleDis = 0.0565;
        mAnkleYawZTheta = 10 * skill::kDegToRad;
        return WALK_OMNI_FORWARD;
    }

    // near, target to the side or behind: keep facing along x while stepping onto it
    const salt::Vector3f T(mStrategyPos.x(), mStrategyPos.y(), 0);
    const salt::Vector3f me(WM->getMyPos().x(), WM->getMyPos().y(), 0);
    // p is the agent relative to the target. x is the unit axis from the target towards the facing
    // point, and y is x turned by 90°.
    const salt::Vector3f p = me - T;
    salt::Vector3f x = salt::Vector3f(direction.x(), direction.y(), 0) - T;
    const double xLen = x.Length();
    x = xLen > 1e-9 ? x / float(xLen) : salt::Vector3f(0, 0, 0);
    const salt::Vector3f y(-x.y(), x.x(), 0);
    const salt::Vector3f ball(WM->getBallPos().x(), WM->getBallPos().y(), 0);
    // Measured to the point ball + p + x. At 35° or more the agent turns before stepping.
    const double beta = WM->getBodyRelAngle(ball + p + x);
    const double absBeta = std::fabs(beta);
    const int sb = skill::sign(beta);
    if (absBeta >= 35)
    {
        mHoldZTheta = 5;
        return turnBySign(sb);
    }
    // on the target itself, or without a facing axis: count as behind it
    const double pLen = p.Length();
    // c is the cosine between p and x. Above cos 70° the agent lies within 70° of the facing axis
    // and walks backward. Below cos 165° it lies within 15° of straight behind and walks forward.
    // Otherwise it sidesteps by the sign of p·y.
    const double c = (pLen > 1e-9 && xLen > 1e-9) ? double(p.Dot(x)) / pLen : -1.0;
    if (c > kCos70)
    {
        mHoldZTheta = absBeta < 10 ? 0 : sb;
        mSpeed = 1;
        return WALK_OMNI_BACKWARD;
    }
    if (c < kCos165)
    {
        mSpeed = 1;
        mHoldZTheta = absBeta < 10 ? 0 : 0.5 * sb;
        mAnkleDis = 0.0565;
        mAnkleYawZTheta = 10 * skill::kDegToRad;
        return WALK_OMNI_FORWARD;
    }
    mSpeed = 1;
    mHoldZTheta = absBeta < 10 ? 0 : 0.5 * sb;
    return p.Dot(y) < 0 ? WALK_OMNI_LEFT : WALK_OMNI_RIGHT;
}

WalkOmniType GetWalkOmniPara::toTargetWithBall()
{
    WithBallLatches& L = withBall;
    const salt::Vector3f rel = WM->getBodyRelPos(BALL);
    const double bx = rel.x();
    const double by = rel.y();
    const double phi = WM->getBodyRelAngle(BALL);
    const double absPhi = std::fabs(phi);
    const int sphi = skill::sign(phi);
    const double D = std::sqrt(bx * bx + by * by);
    const double tau = mRelThetaToTargetPos;
    const double absTau = std::fabs(tau);
    const int stau = skill::sign(tau);

    // the ball at the feet: turn with it, then walk it towards the target
    if (bx >= 0 && bx <= 0.4 && std::fabs(by) < 0.085)
    {
        if (absTau > 30 || L.atFeetTurn)
        {
            L.atFeetTurn = absTau >= 15;
            mHoldZTheta = 1.2;
            return turnBySign(stau);
        }
        L.atFeetTurn = false;
        if (bx <= 0.38 && std::fabs(by) < 0.06)
        {
            mSpeed = 1.25;
            mHoldZTheta = turnTerm(tau, 12, 20, 0.4, 0.8);
        }
        else
        {
            mSpeed = 1.3;
            mHoldZTheta = turnTerm(phi, 8, 20, 0.4, 0.8);
        }
        mAnkleYawZTheta = 15 * skill::kDegToRad;
        mAnkleDis = 0.058;
        return WALK_OMNI_FORWARD;
    }

    // approach
    if (absPhi < 20 && D < 0.8 && (tau < 20 || L.approach))
    {
        // Entered when tau is under 20 and held while tau ≤ 30.
        L.approach = tau <= 30;
        mSpeed = 1;
        mHoldZTheta = turnTerm(phi, 4.5, 10, 0.35, 1.2);
        mAnkleYawZTheta = 15 * skill::kDegToRad;
        mAnkleDis = 0.058;
        return WALK_OMNI_FORWARD;
    }

    keyDisToTarget = 2;
    if (D > keyDisToTarget || farToTarget)
    {
        // keyDisToTarget is 2 here. The far latch clears once the ball is under 1 m.
        farToTarget = D >= 0.5 * keyDisToTarget;
        if (absPhi > 65 || L.farTurn)
        {
            L.farTurn = absPhi >= 25;
            mSpeed = 1;
            mHoldZTheta = absPhi > 40 ? 6 : 3;
            return turnBySign(sphi);
        }
        L.farTurn = false;
        mSpeed = 1.25;
        mHoldZTheta = turnTerm(phi, 6, 15, 0.3, 0.7);
        mAnkleDis = 0.0565;
        mAnkleYawZTheta = 10 * skill::kDegToRad;
        return WALK_OMNI_FORWARD;
    }

    // near the ball: get behind it on the line to the target
    const double beta = WM->getBodyRelAngle(mTargetPos);
    const double absBeta = std::fabs(beta);
    const int sb = skill::sign(beta);
    // Turns towards the target at 25° or more unless latched. The latch is set while within 35°.
    if (absBeta >= 25 && !L.targetTurn)
    {
        mHoldZTheta = absBeta > 25 ? 4 : 1.5;
        return turnBySign(sb);
    }
    L.targetTurn = absBeta <= 35;
    // Bands of the ball's forward distance: up to 0.4 back off or sidestep, 0.4–0.65 sidestep
    // towards the ball or stand, 0.65–1.2 walk on, beyond that steer towards the ball.
    if (bx <= 0.4)
    {
        if (std::fabs(by) > 0.1)
        {
            mHoldZTheta = absBeta >= 10 ? 0.7 * sb : 0;
            mSpeed = 1;
            return WALK_OMNI_BACKWARD;
        }
        mHoldZTheta = 0;
        mSpeed = 0.6;
        return by >= 0 ? WALK_OMNI_LEFT : WALK_OMNI_RIGHT;
    }
    if (bx > 0.65 && bx <= 1.2)
    {
        mSpeed = 1;
        mHoldZTheta = absBeta >= 10 ? 0.5 * sb : 0;
        mAnkleYawZTheta = 12 * skill::kDegToRad;
        mAnkleDis = 0.0565;
        return WALK_OMNI_FORWARD;
    }
    if (bx > 0.4 && bx <= 0.65)
    {
        mSpeed = std::fabs(by) > 0.18 ? 1 : 0.45;
        if (by >= 0.085)
        {
            mHoldZTheta = absBeta >= 10 ? 0.25 * sb : 0;
            return WALK_OMNI_LEFT;
        }
        if (by <= -0.085)
        {
            mHoldZTheta = absBeta >= 10 ? 0.25 * sb : 0;
            return WALK_OMNI_RIGHT;
        }
        return WALK_OMNI_STAND;
    }
    mSpeed = 1;
    mHoldZTheta = absPhi >= 10 ? -0.5 * sphi : 0;
    mAnkleYawZTheta = 8 * skill::kDegToRad;
    mAnkleDis = 0.0565;
    return WALK_OMNI_FORWARD;
}
