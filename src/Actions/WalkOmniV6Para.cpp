// Step boundaries of the V6 walk (request, type changes, ramps) and its parameter sets.
#include "Actions/WalkOmniV6.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "WorldModel/WorldModel.h"

namespace
{
const double kPi = 3.141592653589793;
const double kDegToRad = 0.017453292519943295;
// Type 3's hip joints sit this much farther out than the other types' (the leg solver assumes the
// narrower hips).
const double kType3ExtraHip = 0.018;
// foot yaw from which type 3's feet stand fully narrowed
const double kType3FullNarrowYaw = 10 * kDegToRad;
// share of the requested foot yaw that type 1 walks with
const double kType1FootYawShare = 0.5;

// The values of one walk type in a parameter set; angles marked Deg are in degrees.
struct StepValues
{
    double kp;
    double theta;
    double step;
    double cycleTime;
    double torsoHeight;
    double torsoXThetaDeg;
    double ankleDis;
    double ankleXAdd;
    double ankleHeight;
    double ankleZAdd;
    double ankleYawTheta;
    double moveZThetaDeg;
    double holdZThetaDeg;
};

// Writes every field but stepNum, torsoYRatio and isLeftHold.
void fill(WalkOmniV6::WalkPara& para, const StepValues& v)
{
    para.pid = Kpid(v.kp, 0, 0);
    para.theta = v.theta;
    para.step = v.step;
    para.stepWidth = v.step * std::cos(v.theta);
    para.stepLength = v.step * std::sin(v.theta);
    para.cycleTime = v.cycleTime;
    para.prepareTime = 0.4;
    para.startTime = v.cycleTime;
    para.endTime = v.cycleTime;
    para.supportTime = 0;
    para.torsoHeight = v.torsoHeight;
    para.torsoWidth = 0;
    para.torsoXTheta = v.torsoXThetaDeg * kDegToRad;
    para.torsoZAdd = 0;
    para.ankleDis = v.ankleDis;
    para.ankleXAdd = v.ankleXAdd;
    para.ankleHeight = v.ankleHeight;
    para.ankleZAdd = v.ankleZAdd;
    para.ankleYawTheta = v.ankleYawTheta;
    para.moveZTheta = v.moveZThetaDeg * kDegToRad;
    para.holdZTheta = v.holdZThetaDeg * kDegToRad;
}
}

void WalkOmniV6::setWalkPara()
{
    if (mIsCurStepDone)
    {
        mWalkOmniType = inputPara.walkType;
        mSpeed = inputPara.maxSpeed;
        mHoldZTheta = inputPara.holdZthe;
        mExpectedAnkleYaw = inputPara.ankleYawZthe;
        mExpectedAnkleDis = inputPara.ankleDis;
        checkWalkOmniTypeChanged();
    }

    switch (WM->getNaoType())
    {
    case NAO_TYPE_0:
    case NAO_TYPE_2:
    case NAO_TYPE_4:
        setWalkParaForType0();
        break;
    case NAO_TYPE_1:
        setWalkParaForType1();
        // Type 1 turns its feet outward by part of the requested yaw. With straight feet the ball
        // slid off the side of a foot while dribbling, and chasing it turned the robot off its
        // line; with the full yaw the ball rode back under the body, out of sight, and the robot
        // stopped again and again or stepped on it.
        mWalkPara.ankleYawTheta = kType1FootYawShare * mAnkleYawZTheta;
        break;
    case NAO_TYPE_3:
        setWalkParaForType3();
        break;
    default:
        std::cout << "Error in NaoType" << std::endl;
        break;
    }
}

void WalkOmniV6::checkWalkOmniTypeChanged()
{
    if (!mTypeProtocolStarted)
    {
        lastWalkOmniType = mWalkOmniType;
        tempWalkOmniType = mWalkOmniType;
        mTypeProtocolStarted = true;
    }
    const WalkOmniType last = lastWalkOmniType;

    // A forward walk faster than kFastestTypeChangeSpeed slows down, straight ahead, before
    // another type (stand included) begins: stopping or turning from a faster step tips the
    // robot over.
    if (last == WALK_OMNI_FORWARD && mWalkOmniType != WALK_OMNI_FORWARD &&
        forwardSpeedSent(mForwardSpeed * mSpeedRatio) > kFastestTypeChangeSpeed)
    {
        mWalkOmniType = WALK_OMNI_FORWARD;
        mSpeed = mForwardSpeed;
        mHoldZTheta = 0;
        calSpeedRatio(false);
        checkAnkleYawChanged();
        checkAnkleDisChanged();
        return;
    }
    if (mWalkOmniType == WALK_OMNI_FORWARD)
        mForwardSpeed = mSpeed;

    // a new walk type waits behind stand steps
    bool newTypePending = false;
    if (mWalkOmniType != last && mWalkOmniType != WALK_OMNI_STAND && !isNeedBackDec)
    {
        tempWalkOmniType = mWalkOmniType;
        mWalkOmniType = WALK_OMNI_STAND;
        flag = true;
        newTypePending = true;
    }

    // a backward walk slows down before it stops
    if ((last == WALK_OMNI_BACKWARD && mWalkOmniType == WALK_OMNI_STAND) || isNeedBackDec)
    {
        if (!isNeedBackDec && !newTypePending)
            tempWalkOmniType = WALK_OMNI_STAND;
        if (mSpeedRatio > 1e-6)
        {
            isNeedBackDec = true;
            mWalkOmniType = WALK_OMNI_BACKWARD;
            flag = false;
        }
        else
        {
            isNeedBackDec = false;
            mWalkOmniType = WALK_OMNI_STAND;
            flag = true;
        }
    }
    else
    {
        isNeedBackDec = false;
    }

    // stand countdown, then the pending type begins
    if (flag)
    {
        --cyc;
        if (cyc < 0)
        {
            flag = false;
            cyc = 4;
            mWalkOmniType = tempWalkOmniType;
            switch (mWalkOmniType)
            {
            case WALK_OMNI_FORWARD:
            case WALK_OMNI_BACKWARD:
            case WALK_OMNI_TURN_L:
            case WALK_OMNI_WAIT:
            case WALK_OMNI_STAND:
                mWalkPara.isLeftHold = true;
                mSpeedRatio = 0;
                break;
            case WALK_OMNI_TURN_R:
                mWalkPara.isLeftHold = false;
                mSpeedRatio = 0;
                break;
            case WALK_OMNI_LEFT:
                mWalkPara.isLeftHold = false;
                mSpeedRatio = 0.4;
                break;
            case WALK_OMNI_RIGHT:
                mWalkPara.isLeftHold = true;
                mSpeedRatio = 0.4;
                break;
            case WALK_OMNI_INCLINE:
                std::cout << "Error in mWalkOmniType -> Incline" << std::endl;
                mWalkPara.isLeftHold = false;
                mSpeedRatio = 0.4;
                break;
            default:
                std::cout << "Error in mWalkOmniType" << std::endl;
                break;
            }
        }
    }

    calSpeedRatio(!isNeedBackDec);
    checkAnkleYawChanged();
    checkAnkleDisChanged();
    lastWalkOmniType = mWalkOmniType;
}

double WalkOmniV6::forwardSpeedSent(double speed) const
{
    const NaoType type = WM->getNaoType();
    return type == NAO_TYPE_1 || type == NAO_TYPE_3 ? std::min(speed, 1.0) : speed;
}

void WalkOmniV6::calSpeedRatio(bool isNeedAcc)
{
    if (isNeedAcc)
    {
        mSpeedRatio += 0.1;
        if (mSpeedRatio >= 1)
            mSpeedRatio = 1;
    }
    else
    {
        mSpeedRatio -= 0.1;
        if (mSpeedRatio <= 0)
            mSpeedRatio = 0;
    }
    mSpeed = mSpeedRatio * mSpeed;
}

void WalkOmniV6::checkAnkleYawChanged()
{
    const double delta = 2 * kDegToRad;
    if (mExpectedAnkleYaw > mAnkleYawZTheta)
    {
        mAnkleYawZTheta += delta;
        if (mAnkleYawZTheta > mExpectedAnkleYaw)
            mAnkleYawZTheta = mExpectedAnkleYaw;
    }
    else if (std::fabs(mExpectedAnkleYaw - mAnkleYawZTheta) >= 1e-6)
    {
        mAnkleYawZTheta -= delta;
        if (mAnkleYawZTheta < 0)
            mAnkleYawZTheta = 0;
    }
}

void WalkOmniV6::checkAnkleDisChanged()
{
    const double delta = 0.002;
    const double floor = 0.055;
    if (mExpectedAnkleDis > mAnkleDis)
    {
        mAnkleDis += delta;
        if (mAnkleDis > mExpectedAnkleDis)
            mAnkleDis = mExpectedAnkleDis;
    }
    else if (std::fabs(mExpectedAnkleDis - mAnkleDis) >= 1e-6)
    {
        mAnkleDis -= delta;
        if (mAnkleDis < floor)
            mAnkleDis = floor;
    }
}

void WalkOmniV6::setWalkParaForType0()
{
    const double v = mSpeed;
    const double h = mHoldZTheta;
    const double dis = mAnkleDis;
    const double yaw = mAnkleYawZTheta;
    switch (mWalkOmniType)
    {
    case WALK_OMNI_FORWARD:
        fill(mWalkPara, {0.326, kPi / 2, 0.12 * v, 0.08, 0.345, -10, dis, 0.006, 0.05, 0.045, yaw, -h, h});
        break;
    case WALK_OMNI_BACKWARD:
        fill(mWalkPara, {0.326, -kPi / 2, 0.12 * v, 0.08, 0.345, -8, dis, 0.01, 0.05, 0.045, yaw, -h, h});
        break;
    case WALK_OMNI_TURN_L:
        fill(mWalkPara, {0.326, kPi / 2, 0, 0.08, 0.345, -10, dis, 0.005, 0.05, 0.027, yaw, -h, h});
        break;
    case WALK_OMNI_TURN_R:
        fill(mWalkPara, {0.326, kPi / 2, 0, 0.08, 0.345, -10, dis, 0.005, 0.05, 0.027, yaw, h, -h});
        break;
    case WALK_OMNI_LEFT:
        fill(mWalkPara, {0.326, kPi, 0.08 * v, 0.08, 0.35, -8, dis, 0, 0.05, 0.0275 * v, yaw, -h, h});
        break;
    case WALK_OMNI_RIGHT:
        fill(mWalkPara, {0.326, 0, 0.08 * v, 0.08, 0.35, -8, dis, 0, 0.05, 0.0275 * v, yaw, -h, h});
        break;
    case WALK_OMNI_WAIT:
        fill(mWalkPara, {0.326, kPi / 2, 0, 0.08, 0.345, -10, dis, 0.005, 0.05, 0.02, yaw, 0, 0});
        break;
    case WALK_OMNI_STAND:
        fill(mWalkPara, {0.35, kPi / 2, 0, 0.08, 0.345, -10, dis, 0.008, 0.05, 0, yaw, 0, 0});
        break;
    case WALK_OMNI_INCLINE:
        std::cout << "WalkOmni :  Error in WalkIncline" << std::endl;
        break;
    default:
        break;
    }
}

void WalkOmniV6::setWalkParaForType1()
{
    // The step grows with the speed ratio like the other set's: a full step from standing, or
    // right after a change of walk type, tips robot types 1 and 3 over. Speeds above 1 (the
    // skills send up to 1.3) would lengthen the step past what these types stand: capped.
    const double v = std::min(mSpeed, 1.0);
    // the turn term steers forward, backward and side steps as in the other set (the fixed
    // turns stay): without it a walk to a point corrects its heading only by stopping to turn
    const double h = mHoldZTheta;
    switch (mWalkOmniType)
    {
    case WALK_OMNI_FORWARD:
        // step 0.18 m, not 0.21 m: with 0.21 m robot types 1 and 3 pitch forward and fall in mid-walk
        fill(mWalkPara, {0.24, kPi / 2, 0.18 * v, 0.1, 0.36, -10, 0.055, 0.01, 0.05, 0.037, 0, -h, h});
        break;
    case WALK_OMNI_BACKWARD:
        fill(mWalkPara, {0.26, -kPi / 2, 0.16 * v, 0.1, 0.36, -4, 0.055, 0.01, 0.05, 0.035, 0, -h, h});
        break;
    // Turns in place keep the crouch and the pitch of standing: rising from it at the first turn
    // step left the loaded leg stuck in the crouch while the other stepped, and the robot fell
    // within a few steps (after a kick nearly always).
    case WALK_OMNI_TURN_L:
        fill(mWalkPara, {0.28, kPi / 2, 0, 0.1, 0.335, -10, 0.055, 0.01, 0.05, 0.027, 0, -8, 8});
        break;
    case WALK_OMNI_TURN_R:
        fill(mWalkPara, {0.28, kPi / 2, 0, 0.1, 0.335, -10, 0.055, 0.01, 0.05, 0.027, 0, 8, -8});
        break;
    case WALK_OMNI_LEFT:
        fill(mWalkPara, {0.24, kPi, 0.12 * v, 0.1, 0.36, -10, 0.055, 0.01, 0.05, 0.037, 0, -h, h});
        break;
    case WALK_OMNI_RIGHT:
        fill(mWalkPara, {0.24, 0, 0.12 * v, 0.1, 0.36, 0, 0.055, 0.01, 0.05, 0.037, 0, -h, h});
        break;
    case WALK_OMNI_WAIT:
        fill(mWalkPara, {0.24, kPi / 2, 0, 0.1, 0.36, -10, 0.055, 0.01, 0.05, 0.037, 0, 0, 0});
        break;
    case WALK_OMNI_STAND:
        fill(mWalkPara, {0.24, kPi / 2, 0, 0.1, 0.335, -10, 0.055, 0.01, 0.05, 0, 0, 0, 0});
        break;
    default:
        break;
    }
}

void WalkOmniV6::setWalkParaForType3()
{
    setWalkParaForType1();
    // Type 3's wider hips leave a gap between the feet wider than the ball: walking onto a ball it
    // stepped over it and stood on it, unable to see it. The requested outward foot yaw, as in the
    // other set, brings the heels together so that the ball is carried between the feet.
    mWalkPara.ankleYawTheta = mAnkleYawZTheta;
    // Even with the feet turned out the ball still slipped back to the heels, under the body, and
    // was squeezed out sideways. With turned-out feet the stepping feet also come in by the extra
    // hip width, so that they stand as far apart as the other types' and the ball rides in the V in
    // front. Through the lateral add, which the first step from standing leaves out: there the legs
    // are stretched and reach no farther in.
    const double share = std::min(1.0, mAnkleYawZTheta / kType3FullNarrowYaw);
    mWalkPara.ankleXAdd -= kType3ExtraHip * share;
}
