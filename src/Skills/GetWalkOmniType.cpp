/*
 * Chooses the V5 walk type, turn term and speed cap for one cycle of walking to a point or object.
 * setTargetPos checks the target through select, which refreshes distance and bearing and then
 * calls execute. execute picks the far or near chooser, and slowDown caps the speed. Latches and
 * the far flag persist across calls, so a bearing near a threshold does not flip the walk type
 * every cycle.
 */
#include "Skills/GetWalkOmniType.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "Agent/DrawInRoboviz.h"
#include "Math/MyMath.h"
#include "Skills/SkillMath.h"
#include "WorldModel/WorldModel.h"

GetWalkOmniType* GetWalkOmniType::handleT = nullptr;

GetWalkOmniType* GetWalkOmniType::instance()
{
    if (handleT == nullptr)
        handleT = new GetWalkOmniType();
    return handleT;
}

void GetWalkOmniType::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

GetWalkOmniType::GetWalkOmniType() : WM(WorldModel::instance()) {}

void GetWalkOmniType::resetMemory()
{
    mTargetPos = salt::Vector3f(0, 0, 0);
    mDisToTarget = 0;
    mRelTheta = 0;
    maxSpeed = 1;
    mHoldZTheta = 0;
    mSlowDown = false;
    mWalkType = WALK_OMNI_FORWARD;
    FarToTarget = false;
    latches = Latches();
}

WalkOmniPara GetWalkOmniType::setTargetPos(salt::Vector3f target, bool slow)
{
    mSlowDown = slow;
    return select(isNaN(target) ? WM->getBallPos() : target, "TargetPos ERROR!!!!!!!!!!!!");
}

WalkOmniPara GetWalkOmniType::setTargetPos(Object obj, bool slow)
{
    mSlowDown = slow;
    // Below full confidence the object's seen position is not used and the last target is chosen
    // again.
    const salt::Vector3f candidate =
        WM->getGlobalConfidence(obj) >= 9.99999 ? WM->getObjectVision(obj).globalPos : mTargetPos;
    return select(candidate, "TargetObjPos ERROR!!!!!!!!!!!!");
}

WalkOmniPara GetWalkOmniType::select(salt::Vector3f candidate, const char* errorText)
{
    WalkOmniPara para;
    if (!skill::isOnField(candidate))
    {
        std::cout << errorText << std::endl;
        // the ball when it was ever placed; its unplaced position is far in the own corner
        const salt::Vector3f ball = WM->getBallPos();
        candidate = skill::isOnField(ball) ? ball : mTargetPos;
    }
    mTargetPos = candidate;
    // Both refreshes must run before execute, which reads mDisToTarget and mRelTheta.
    getDisToTar();
    getRelTheta();
    mWalkType = execute();

    para.walkType = mWalkType;
    // Bearing in degrees becomes radians offset by a quarter turn: 0° gives pi/2, and 30° left
    // gives about 2.09.
    para.relTheta = mRelTheta * skill::kDegToRad + skill::kPi / 2;
    para.holdZthe = mHoldZTheta;
    para.moveZthe = 0;
    para.maxSpeed = slowDown();
    return para;
}

void GetWalkOmniType::getDisToTar()
{
    const double d = calculateDist(WM->getMyPos(), mTargetPos, true);
    // Without full self-localisation, or on a non-finite result, the previous distance is kept.
    if (WM->getGlobalConfidence() >= 9.99999 && std::isfinite(d))
        mDisToTarget = d;
}

void GetWalkOmniType::getRelTheta()
{
    const double a = WM->getBodyRelAngle(mTargetPos);
    if (WM->getGlobalConfidence() >= 9.99999 && std::isfinite(a))
        mRelTheta = a;
}

WalkOmniType GetWalkOmniType::execute()
{
    DrawInRoboviz* draw = DrawInRoboviz::instance();
    DrawInRoboviz::pointMsg point;
    point.point = WM->getBallPos();
    point.name = "point" + std::to_string(WM->getNum());
    // Only the ball's point is drawn each cycle; earlier messages are dropped.
    draw->drawPointMessage.clear();
    draw->drawPointMessage.push_back(point);

    // Far mode is entered beyond 2 m and left below 1.5 m, so a distance of 1.8 m keeps whichever
    // mode was running.
    if (mDisToTarget > keyDisToTar || FarToTarget)
    {
        FarToTarget = true;
        return calFarWalkType();
    }
    return calNearWalkType();
}

WalkOmniType GetWalkOmniType::calFarWalkType()
{
    const double a = std::fabs(mRelTheta);
    const int s = skill::sign(mRelTheta);
    if (mDisToTarget < 0.75 * keyDisToTar)
        FarToTarget = false;
    // Under 15° walk straight on, adding a 5° turn term beyond 8°.
    if (a < NEAR_BEFORE_OUT)
    {
        latches.FarTurn = false;
        maxSpeed = 1;
        mHoldZTheta = a > 8 ? s * 5 * skill::kDegToRad : 0;
        return WALK_OMNI_FORWARD;
    }
    // Turning starts beyond 86° and holds until the bearing falls under 15°; maxSpeed keeps its
    // last value.
    if (a > FAR_BEFORE_OUT || latches.FarTurn)
    {
        latches.FarTurn = true;
        return s > 0 ? WALK_OMNI_TURN_L : WALK_OMNI_TURN_R;
    }
    latches.FarTurn = false;
    maxSpeed = 0.6;
    mHoldZTheta = s * 7 * skill::kDegToRad;
    return WALK_OMNI_FORWARD;
}

WalkOmniType GetWalkOmniType::calNearWalkType()
{
    const double a = std::fabs(mRelTheta);
    const int s = skill::sign(mRelTheta);
    // Forward starts under 8° and holds up to 15°. The cycle that clears the latch still walks
    // forward.
    if (a < NEAR_BEFORE_IN || latches.Near_Flag_BeFore)
    {
        latches.Near_Flag_BeFore = true;
        latches.Near_Flag_BeHind = false;
        if (a > NEAR_BEFORE_OUT)
            latches.Near_Flag_BeFore = false;
        maxSpeed = 1;
        mHoldZTheta = a > 5 ? s * 5 * skill::kDegToRad : 0;
        return WALK_OMNI_FORWARD;
    }
    // Backward starts beyond 155° and holds down to 140°.
    if (a > NEAR_BEHIND_IN || latches.Near_Flag_BeHind)
    {
        latches.Near_Flag_BeHind = true;
        latches.Near_Flag_BeFore = false;
        if (a < NEAR_BEHIND_OUT)
            latches.Near_Flag_BeHind = false;
        maxSpeed = 1;
        mHoldZTheta = a < 175 ? -s * 5 * skill::kDegToRad : 0;
        return WALK_OMNI_BACKWARD;
    }
    // Bearings between the two bands, such as 100°, walk obliquely.
    maxSpeed = 1;
    mHoldZTheta = 0;
    return WALK_OMNI_INCLINE;
}

double GetWalkOmniType::slowDown()
{
    if (!mSlowDown)
        return maxSpeed;
    // Over the last metre the cap is the distance, so 0.4 m gives 0.4.
    return std::min(maxSpeed, mDisToTarget / 1.0);
}
