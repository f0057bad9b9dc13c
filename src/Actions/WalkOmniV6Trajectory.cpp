// Step trajectories of the V6 walk: spline points of torso and ankles, their sampling, and the
// leg angles through the inverse kinematics.
#include "Actions/WalkOmniV6.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Math/Kinematics.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Torso height of the straight-legged zero posture.
const double kZeroPostureHeight = 0.385;
// Torso offset ahead of the support foot.
const double kTorsoY = 0.005;

// Builds n copies of value. Each generator starts every break-point list from such a flat line and
// overwrites only the coordinates a phase moves.
std::vector<double> same(double value, int n)
{
    return std::vector<double>(n, value);
}

std::vector<double> breakTimes(double T, bool threePoint)
{
    if (threePoint)
        return {0, T / 2, T};
    return {0, T / 4, T / 2, 3 * T / 4, T};
}

// values[i] + add for every point
std::vector<double> shifted(std::vector<double> values, double add)
{
    for (double& v : values)
        v += add;
    return values;
}

// True for an empty list as well, so callers also check that six angles came back.
bool allFinite(const std::vector<double>& values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}
}

// Copies at most five pairs into the float arrays the spline takes, so a longer list is cut to
// five and unequal lists to the shorter one. A spline whose general() is false is only reported on
// standard output; it stays in place and is sampled as built.
void WalkOmniV6::buildSpline(Spline& spline, const std::vector<double>& times, const std::vector<double>& values,
                             const char* report)
{
    float x[5];
    float y[5];
    const int n = static_cast<int>(std::min<std::size_t>(5, std::min(times.size(), values.size())));
    for (int i = 0; i < n; ++i)
    {
        x[i] = static_cast<float>(times[i]);
        y[i] = static_cast<float>(values[i]);
    }
    spline.SetBreakPoints(x, y, n, 1e30f, 1e30f);
    if (!spline.general())
        std::cout << report << std::endl;
}

// Sets the torso break points for the current phase. y is the forward axis carrying stepLength,
// and x is the sideways axis carrying stepWidth. The sideways walk types use three points and the
// others use five. mTrajectoryTime is set to the phase duration here, and again by both ankle
// generators, to the same value for the same phase.
void WalkOmniV6::generateTorsoTrajectory()
{
    const bool threePoint = mWalkOmniType == WALK_OMNI_LEFT || mWalkOmniType == WALK_OMNI_RIGHT;
    const int n = threePoint ? 3 : 5;
    // Taken before isFirst is cleared below, so it is true only during the first five-point
    // PREPARE.
    mFirstPrepare = mPhase == PREPARE && isFirst && !threePoint;
    const double T = phaseDuration(mPhase);
    mTrajectoryTime = T;
    const std::vector<double> t = breakTimes(T, threePoint);

    const double h = mWalkPara.torsoHeight;
    const double tx = mWalkPara.torsoXTheta;
    const double sL = mWalkPara.stepLength;
    const double sW = mWalkPara.stepWidth;

    std::vector<double> x = same(0, n);
    std::vector<double> y = same(kTorsoY, n);
    std::vector<double> z = same(h, n);
    std::vector<double> pitch = same(tx, n);

    if (!threePoint)
    {
        switch (mPhase)
        {
        case PREPARE:
            if (isFirst)
            {
                // The first PREPARE lowers the torso from the straight-legged height in equal
                // quarters. With h = 0.35, d is 0.035 and z runs 0.385, 0.37625, 0.3675, 0.35875,
                // 0.35.
                const double d = kZeroPostureHeight - h;
                z = {kZeroPostureHeight, h + 0.75 * d, h + 0.5 * d, h + 0.25 * d, h};
            }
            pitch = {0, tx / 4, tx / 2, 3 * tx / 4, tx};
            break;
        case FIRST:
            // Each phase carries the torso forward by a share of the step, offset by kTorsoY.
            // FIRST covers 0 to sL/4, NORMAL covers sL/4 to 3sL/4, and LAST covers sL/4 to sL/2.
            // For sL = 0.08, NORMAL gives 0.025, 0.035, 0.045, 0.055, 0.065.
            y = shifted({0, sL / 16, 2 * sL / 16, 3 * sL / 16, 4 * sL / 16}, kTorsoY);
            break;
        case NORMAL:
            y = shifted({4 * sL / 16, 6 * sL / 16, 8 * sL / 16, 10 * sL / 16, 12 * sL / 16}, kTorsoY);
            break;
        case LAST:
            y = shifted({4 * sL / 16, 5 * sL / 16, 6 * sL / 16, 7 * sL / 16, 8 * sL / 16}, kTorsoY);
            // LAST tilts the torso back from tx to upright, mirroring the ramp from 0 to tx in
            // PREPARE.
            pitch = {tx, 3 * tx / 4, tx / 2, tx / 4, 0};
            break;
        }
    }
    else
    {
        switch (mPhase)
        {
        case PREPARE:
            // Only before kick-off does the sideways PREPARE descend from the zero-posture height;
            // otherwise z stays at h. Pitch stays upright for the whole phase.
            if (WM->getGameState() == PM_BeforeKickOff)
                z = {kZeroPostureHeight, (h + kZeroPostureHeight) / 2, h};
            pitch = same(0, n);
            break;
        case FIRST:
            x = {0, sW / 4, sW / 2};
            pitch = {0, tx / 2, tx};
            break;
        case NORMAL:
            x = {0, sW / 4, sW / 2};
            break;
        case LAST:
            // LAST carries the torso a full step width sideways, while FIRST and NORMAL carry it
            // half of one.
            x = {0, sW / 2, sW};
            pitch = {tx, tx / 2, 0};
            break;
        }
    }
    // Cleared only after the lists are chosen, so every later PREPARE starts at torso height h.
    if (mPhase == PREPARE)
        isFirst = false;

    buildSpline(splineTorsoX, t, x, "Error in Spline Torso_x");
    buildSpline(splineTorsoY, t, y, "Error in Spline Torso_y");
    buildSpline(splineTorsoZ, t, z, "Error in Spline Torso_z");
    buildSpline(splineTorsoThetaX, t, pitch, "Error in Spline TorsoX_theta");
}

// Sets the swing foot's break points. In five-point walking, FIRST and LAST carry the foot forward
// half a step and NORMAL a whole step, lifting it by ankleZAdd at the middle point. The yaw
// moveZTheta applies only in NORMAL, and PREPARE keeps the foot flat at ankleHeight.
void WalkOmniV6::generateMoveAnkleTrajectory()
{
    const bool threePoint = mWalkOmniType == WALK_OMNI_LEFT || mWalkOmniType == WALK_OMNI_RIGHT;
    const int n = threePoint ? 3 : 5;
    const double T = phaseDuration(mPhase);
    mTrajectoryTime = T;
    const std::vector<double> t = breakTimes(T, threePoint);

    const double aH = mWalkPara.ankleHeight;
    const double aZ = mWalkPara.ankleZAdd;
    const double sL = mWalkPara.stepLength;
    const double sW = mWalkPara.stepWidth;
    const bool leftSwings = !mWalkPara.isLeftHold;

    std::vector<double> x = same(0, n);
    std::vector<double> y = same(0, n);
    std::vector<double> z = same(aH, n);
    std::vector<double> yaw = same(0, n);

    if (!threePoint)
    {
        const std::vector<double> lift = {aH, aH + aZ / 2, aH + aZ, aH + aZ / 2, aH};
        switch (mPhase)
        {
        case PREPARE:
            break;
        case FIRST:
        case LAST:
            y = {0, sL / 8, 2 * sL / 8, 3 * sL / 8, 4 * sL / 8};
            z = lift;
            break;
        case NORMAL:
            y = {0, sL / 4, 2 * sL / 4, 3 * sL / 4, sL};
            z = lift;
            yaw = same(mWalkPara.moveZTheta, n);
            break;
        }
    }
    else
    {
        const bool walkRight = mWalkOmniType == WALK_OMNI_RIGHT;
        // the swing foot starts behind the support side: left foot walking right, right foot walking left
        const bool trailing = walkRight == leftSwings;
        switch (mPhase)
        {
        case PREPARE:
            break;
        case FIRST:
            // A trailing foot starts half a width behind and reaches the centre line in FIRST. In
            // NORMAL it travels from -sW/2 to sW/2, while a leading foot travels from 0 to sW.
            x = trailing ? std::vector<double>{-sW / 2, -sW / 4, 0} : std::vector<double>{0, sW / 4, sW / 2};
            z = {aH, aH + aZ, aH};
            break;
        case NORMAL:
            x = trailing ? std::vector<double>{-sW / 2, 0, sW / 2} : std::vector<double>{0, sW / 2, sW};
            // In NORMAL both ends of the swing sit 0.005 above ankleHeight. The support foot does
            // the reverse: its middle point dips to ankleHeight.
            z = {aH + 0.005, aH + aZ, aH + 0.005};
            yaw = same(mWalkPara.moveZTheta, n);
            break;
        case LAST:
            // A leading foot finishes a whole width out when walking right, but only half a width
            // out when walking left.
            if (trailing)
                x = {-sW / 2, 0, sW / 2};
            else if (walkRight)
                x = {0, sW / 2, sW};
            else
                x = {0, sW / 4, sW / 2};
            z = {aH, aH + aZ, aH};
            break;
        }
    }

    // Every phase except PREPARE widens the stance by ankleXAdd, and the left foot goes to
    // negative x. With ankleDis 0.055 and ankleXAdd 0.01, a swinging left foot is shifted by
    // -0.065.
    const double lateral = mWalkPara.ankleDis + (mPhase == PREPARE ? 0 : mWalkPara.ankleXAdd);
    x = shifted(x, leftSwings ? -lateral : lateral);

    buildSpline(splineMoveX, t, x, "Error in Spline splineMoveX");
    buildSpline(splineMoveY, t, y, "Error in Spline splineMoveY");
    buildSpline(splineMoveZ, t, z, "Error in Spline splineMoveZ");
    buildSpline(splineMoveThetaZ, t, yaw, "Error in Spline splineMoveThetaZ");
}

// Sets the support foot's break points; within a phase it never moves. In five-point NORMAL and
// LAST it stands sL/2 ahead, and only NORMAL turns it by holdZTheta.
void WalkOmniV6::generateHoldAnkleTrajectory()
{
    const bool threePoint = mWalkOmniType == WALK_OMNI_LEFT || mWalkOmniType == WALK_OMNI_RIGHT;
    const int n = threePoint ? 3 : 5;
    const double T = phaseDuration(mPhase);
    mTrajectoryTime = T;
    const std::vector<double> t = breakTimes(T, threePoint);

    const double aH = mWalkPara.ankleHeight;
    const double sL = mWalkPara.stepLength;
    const double sW = mWalkPara.stepWidth;
    const bool leftHolds = mWalkPara.isLeftHold;

    std::vector<double> x = same(0, n);
    std::vector<double> y = same(0, n);
    std::vector<double> z = same(aH, n);
    std::vector<double> yaw = same(0, n);

    if (!threePoint)
    {
        if (mPhase == NORMAL || mPhase == LAST)
            y = same(sL / 2, n);
        if (mPhase == NORMAL)
            yaw = same(mWalkPara.holdZTheta, n);
    }
    else
    {
        const bool walkRight = mWalkOmniType == WALK_OMNI_RIGHT;
        // the support foot on the side of the walk stands half a step out
        if (mPhase != PREPARE && walkRight != leftHolds)
            x = same(sW / 2, n);
        if (mPhase == NORMAL)
        {
            z = {aH + 0.005, aH, aH + 0.005};
            yaw = same(mWalkPara.holdZTheta, n);
        }
    }

    // Uses the same lateral shift as the swing foot, keyed on which foot holds, so with zero
    // offsets both feet stand symmetric about x = 0.
    const double lateral = mWalkPara.ankleDis + (mPhase == PREPARE ? 0 : mWalkPara.ankleXAdd);
    x = shifted(x, leftHolds ? -lateral : lateral);

    buildSpline(splineHoldX, t, x, "Error in Spline splineHoldX");
    buildSpline(splineHoldY, t, y, "Error in Spline splineHoldY");
    buildSpline(splineHoldZ, t, z, "Error in Spline splineHoldZ");
    buildSpline(splineHoldThetaZ, t, yaw, "Error in Spline splineHoldThetaZ");
}

// Samples every spline at the current phase time and writes the torso and both ankle poses that
// calculateJointAngle reads. The generators must already have run for this phase, since the clamp
// uses their mTrajectoryTime.
void WalkOmniV6::calculateTrajectoryMatrix()
{
    // samples stay within the step, also when the step began long ago
    double t = mPhaseTime;
    // The negated test also catches a NaN phase time and sends it to 0.
    if (!(t >= 0))
        t = 0;
    if (t > mTrajectoryTime)
        t = mTrajectoryTime;
    // During NORMAL the swing foot is held at its first break point until supportTime has passed,
    // then sampled at the phase time itself. With supportTime 0.05, t = 0.03 gives 0 and t = 0.08
    // gives 0.08.
    const double swingTime = (mPhase == NORMAL && t < mWalkPara.supportTime) ? 0 : t;
    const float ft = static_cast<float>(t);
    const float fs = static_cast<float>(swingTime);

    Torso.p = salt::Vector3f(splineTorsoX.getYGivenX(ft, 0), splineTorsoY.getYGivenX(ft, 0),
                             splineTorsoZ.getYGivenX(ft, 0));
    // The torso pitch is a rotation about the x axis.
    Torso.R = KIN->Rodrigues(salt::Vector3f(1, 0, 0), splineTorsoThetaX.getYGivenX(ft, 0));

    moveAnkle.p = salt::Vector3f(splineMoveX.getYGivenX(fs, 0), splineMoveY.getYGivenX(fs, 0),
                                 splineMoveZ.getYGivenX(fs, 0));
    holdAnkle.p = salt::Vector3f(splineHoldX.getYGivenX(ft, 0), splineHoldY.getYGivenX(ft, 0),
                                 splineHoldZ.getYGivenX(ft, 0));

    double moveYaw = 0;
    double holdYaw = 0;
    // PREPARE leaves both feet unturned. In every other phase the left foot gets +ankleYawTheta
    // and the right foot gets -ankleYawTheta on top of its spline yaw, whichever side holds.
    if (mPhase != PREPARE)
    {
        moveYaw = splineMoveThetaZ.getYGivenX(fs, 0);
        holdYaw = splineHoldThetaZ.getYGivenX(ft, 0);
        // both feet point outward
        const double out = mWalkPara.ankleYawTheta;
        if (mWalkPara.isLeftHold)
        {
            holdYaw += out;
            moveYaw -= out;
        }
        else
        {
            moveYaw += out;
            holdYaw -= out;
        }
    }
    moveAnkle.R = KIN->Rodrigues(salt::Vector3f(0, 0, 1), static_cast<float>(moveYaw));
    holdAnkle.R = KIN->Rodrigues(salt::Vector3f(0, 0, 1), static_cast<float>(holdYaw));
}

// Solves each leg from the sampled poses and joins the results as six left angles followed by six
// right ones. A solution is kept only when the solver reports success with six finite values, and
// it then replaces that side's stored angles. Otherwise the side's last stored angles are reused,
// so a failed cycle repeats the previous pose.
void WalkOmniV6::calculateJointAngle()
{
    const bool leftHolds = mWalkPara.isLeftHold;
    // Stores are chosen by side, not by role, so each fallback follows its leg when the holding
    // foot changes.
    std::vector<double>& holdStore = leftHolds ? preLeftAngleVector : preRightAngleVector;
    std::vector<double>& moveStore = leftHolds ? preRightAngleVector : preLeftAngleVector;

    std::vector<double> holdAngles;
    if (KIN->inverseKinematics(holdAngles, Torso, holdAnkle, leftHolds) && holdAngles.size() == 6 &&
        allFinite(holdAngles))
    {
        holdStore = holdAngles;
    }
    else
    {
        std::cout << "WalkOmni  ::  Error in holdAngle" << std::endl;
        holdAngles = holdStore;
    }

    std::vector<double> moveAngles;
    if (KIN->inverseKinematics(moveAngles, Torso, moveAnkle, !leftHolds) && moveAngles.size() == 6 &&
        allFinite(moveAngles))
    {
        moveStore = moveAngles;
    }
    else
    {
        std::cout << "WalkOmni  ::  Error in moveAngle" << std::endl;
        moveAngles = moveStore;
    }

    const std::vector<double>& left = leftHolds ? holdAngles : moveAngles;
    const std::vector<double>& right = leftHolds ? moveAngles : holdAngles;
    mJointAngle = left;
    mJointAngle.insert(mJointAngle.end(), right.begin(), right.end());
}

// Solves one leg for standing still with the walking offsets. The torso sits kTorsoY forward and
// torsoHeight up with torsoXTheta pitch, and the ankle sits ankleDis + ankleXAdd to its side with
// the same outward yaw sign as calculateTrajectoryMatrix. Returns six zeros when the solver fails
// or gives a non-finite angle.
std::vector<double> WalkOmniV6::standingAngles(bool isLeft)
{
    Link torso;
    torso.p = salt::Vector3f(0, static_cast<float>(kTorsoY), static_cast<float>(mWalkPara.torsoHeight));
    torso.R = KIN->Rodrigues(salt::Vector3f(1, 0, 0), static_cast<float>(mWalkPara.torsoXTheta));
    Link ankle;
    const double lateral = mWalkPara.ankleDis + mWalkPara.ankleXAdd;
    ankle.p = salt::Vector3f(static_cast<float>(isLeft ? -lateral : lateral), 0,
                             static_cast<float>(mWalkPara.ankleHeight));
    const double yaw = isLeft ? mWalkPara.ankleYawTheta : -mWalkPara.ankleYawTheta;
    ankle.R = KIN->Rodrigues(salt::Vector3f(0, 0, 1), static_cast<float>(yaw));

    std::vector<double> angles;
    if (KIN->inverseKinematics(angles, torso, ankle, isLeft) && angles.size() == 6 && allFinite(angles))
        return angles;
    return std::vector<double>(6, 0.0);
}
