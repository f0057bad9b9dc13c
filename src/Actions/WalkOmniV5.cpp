/*
 * Runs one cycle of an omnidirectional walk per execute call. doWalkType turns the stored request
 * into a target direction, turn and top speed, and calSpeedRatio ramps a speed ratio toward it,
 * slowing first on sharp changes. At a step end, setInputPara rebuilds inputPara from the straight
 * or incline preset scaled by that ratio. mPhaseControl then moves the prepare/first/normal/last
 * phase machine by the phase word and the world-model cycle, scales inputPara into managePara and
 * rebuilds the torso and ankle splines, which the phase handler samples and solves into leg joint
 * commands. mIsDone, set when a step ends with no new word, gates the parameter updates and
 * empties the returned command.
 */
#include "Actions/WalkOmniV5.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Math/Kinematics.h"
#include "WorldModel/WorldModel.h"

namespace
{
const double kPi = 3.141592653589793;
const double kHalfPi = kPi / 2;
const double kThreeHalfPi = 3 * kPi / 2;
const double kDegToRad = 0.017453292519943295;
const double kRadToDeg = 57.29577951308232;
// Simulation cycle in seconds: cyclesOf(0.12) gives 6 step cycles and cyclesOf(0.8) gives 40
// prepare cycles.
const double kCycle = 0.02;
// Ankle z at the start and end of every ankle curve; the moving ankle rises from it to ankleHeight
// at mid-step.
const float kAnkleZ = 0.05f;
// Given as both end slopes to SetBreakPoints for the natural splines that buildSpline builds.
const float kNatural = 1e30f;

// Gives 0 for 0, so a zero turn or zero step width yields zero wherever it is used as a direction.
double sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

int cyclesOf(double seconds) { return int(std::lround(seconds / kCycle)); }

// Holds t inside the first and last break times; the times must be ascending.
float clampTo(float t, const float* times) { return std::min(std::max(t, times[0]), times[2]); }

void setTimes(float* times, double t0, double t1, double t2)
{
    times[0] = float(t0);
    times[1] = float(t1);
    times[2] = float(t2);
}
}

// Created lazily by instance(); deleteT frees it and clears the handle, so the next instance()
// builds a fresh engine.
WalkOmniV5* WalkOmniV5::handleT = nullptr;

WalkOmniV5* WalkOmniV5::instance()
{
    if (handleT == nullptr)
        handleT = new WalkOmniV5();
    return handleT;
}

void WalkOmniV5::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

WalkOmniV5::WalkOmniV5() : KIN(Kinematics::instance())
{
    mPhase = PREPAR;
    // theta must be set before the preset, which derives stepWidth and stepLength from it: π/2
    // gives a width of about 0 and a length of 0.16.
    inputPara.theta = kHalfPi;
    inputPara.moveZTheta = 0;
    inputPara.holdZTheta = 0;
    set_InputPara_WalkStraight();

    // Seeds the previous step as one ramp step: 0.16/10 = 0.016 m of length and 0.04/10 = 0.004 of
    // torso y shift.
    lastStepWidth = inputPara.stepWidth / inputPara.accStepNum;
    lastStepLength = inputPara.stepLength / inputPara.accStepNum;
    lastTorosoYAdd = inputPara.torsoYAdd / inputPara.accStepNum;
    lastTorosoXAdd = inputPara.torsoXAdd / inputPara.accStepNum;

    // managePara starts with the unscaled preset; its last* fields stay 0 until applyManageRatio
    // runs.
    managePara = inputPara;

    mPhaseStartCycle = 0;
    mPhaseCycle = 0;
    mPhaseTime = 0;
    // isLeftFirst is false in both presets, so the right leg supports the first step.
    isLeftHold = inputPara.isLeftFirst;
    normalStepNum = 1;
    lastStepNum = 5;
    normalRatio = 0;
    lastRatio = 1;

    mRelTheta = kHalfPi;
    mMoveZtheta = 0;
    mHoldZtheta = 0;
    mSpeedRatio = 1;
    maxSpeed = 1;
    mWalkType = WALK_OMNI_FORWARD;
    mWalkOmniPara.walkType = WALK_OMNI_FORWARD;
    mWalkOmniPara.relTheta = kHalfPi;
    mWalkOmniPara.holdZthe = 0;
    mWalkOmniPara.moveZthe = 0;
    mWalkOmniPara.maxSpeed = 1;

    oldWalkType = WALK_OMNI_FORWARD;
    oldRelTheta = kHalfPi;
    oldMaxSpeed = 1;
    // decStep is overwritten with 0.2 in every calSpeedRatio call; minSpeed and accStep change
    // only when a slow-down is triggered.
    minSpeed = 0.5;
    decStep = 0.05;
    accStep = 0.05;
    mIsDone = false;

    mUsed = false;
    mSlowDown = false;
    mOldFallDown = false;
    mOldFallDownKnown = false;
    T_theta1 = 0;
    M_theta = 0;

    // The fallback angles start at the standing posture of the prepare phase.
    mLeftLegAngles.assign(6, 0.0);
    mRightLegAngles.assign(6, 0.0);
    // Builds the prepare curves from managePara and samples them at t 0; a failed solve, or an
    // angle vector that is not six long, leaves that leg at zeros.
    configureOmniDirection();
    calTrajectoryMatrix(0.0f);
    std::vector<double> angles;
    if (KIN->inverseKinematics(angles, Torso, hold_Ankle, isLeftHold) && angles.size() == 6)
        (isLeftHold ? mLeftLegAngles : mRightLegAngles) = angles;
    angles.clear();
    if (KIN->inverseKinematics(angles, Torso, move_Ankle, !isLeftHold) && angles.size() == 6)
        (isLeftHold ? mRightLegAngles : mLeftLegAngles) = angles;
}

void WalkOmniV5::setWalkOmniPara(WalkOmniPara walkOmniPara) { mWalkOmniPara = walkOmniPara; }

std::string WalkOmniV5::execute(std::string params)
{
    mParams = params;
    // doWalkType must run first: it sets the targets that calSpeedRatio ramps toward, and
    // setInputPara needs that ratio before mPhaseControl builds curves from the resulting step.
    doWalkType();

    double relTheta = 0, holdZTheta = 0, moveZTheta = 0, speedRatio = 0;
    bool haveSpeedDec = false;
    calSpeedRatio(relTheta, holdZTheta, moveZTheta, speedRatio, haveSpeedDec);

    // At full speed the turn is limited to 2 degrees at the supporting and 8 at the moving ankle.
    if (std::fabs(speedRatio - 1) < 1e-5)
    {
        // Both turns follow the sign of the supporting turn: a -10° request gives -2° and -8°, and
        // no turn gives 0 for both.
        holdZTheta = 2 * kDegToRad * sign(holdZTheta);
        moveZTheta = 8 * kDegToRad * sign(holdZTheta);
    }

    setInputPara(relTheta, holdZTheta, moveZTheta, speedRatio, haveSpeedDec);
    mPhaseControl();

    switch (mPhase)
    {
    case PREPAR:
        Prepare();
        break;
    case FIRST:
        FirstStep();
        break;
    case NORMAL:
        NormalStep();
        break;
    case LAST:
        LastStep();
        break;
    // For any other phase nothing is sampled, and message keeps the command built in the last
    // handled cycle.
    default:
        break;
    }
    return setActionCommand();
}

void WalkOmniV5::doWalkType()
{
    const WalkOmniPara& req = mWalkOmniPara;
    // Starts from the current targets, so an unknown type changes only mWalkType, which
    // calSpeedRatio still counts as a change of type.
    double relTheta = mRelTheta, holdZtheta = mHoldZtheta, speed = maxSpeed;
    bool known = true;
    switch (req.walkType)
    {
    case WALK_OMNI_FORWARD:
        relTheta = kHalfPi;
        holdZtheta = req.holdZthe;
        speed = req.maxSpeed;
        break;
    case WALK_OMNI_BACKWARD:
        relTheta = kThreeHalfPi;
        holdZtheta = req.holdZthe;
        speed = req.maxSpeed;
        break;
    case WALK_OMNI_INCLINE:
        relTheta = req.relTheta;
        holdZtheta = req.holdZthe;
        speed = req.maxSpeed;
        break;
    // Turning in place is fixed at ±10° on the supporting ankle at speed 0.1.
    case WALK_OMNI_TURN_L:
        relTheta = kHalfPi;
        holdZtheta = 10 * kDegToRad;
        speed = 0.1;
        break;
    case WALK_OMNI_TURN_R:
        relTheta = kHalfPi;
        holdZtheta = -10 * kDegToRad;
        speed = 0.1;
        break;
    case WALK_OMNI_LEFT:
        relTheta = kPi;
        holdZtheta = 0;
        speed = req.maxSpeed;
        break;
    case WALK_OMNI_RIGHT:
        relTheta = 0;
        holdZtheta = 0;
        speed = req.maxSpeed;
        break;
    // Wait keeps the phase machine running with a top speed of 0, so the steps shrink toward zero
    // length.
    case WALK_OMNI_WAIT:
        relTheta = kHalfPi;
        holdZtheta = 0;
        speed = 0;
        break;
    default:
        known = false;
        break;
    }

    if (known && !(std::isfinite(relTheta) && std::isfinite(holdZtheta) && std::isfinite(speed)))
    {
        // A non-finite request would poison the speed ratio for good; the last one stays in force.
        std::cout << "WalkOmniV5::doWalkType Error: non-finite walk request ignored" << std::endl;
        return;
    }

    mWalkType = req.walkType;
    if (!known)
        return;
    mRelTheta = relTheta;
    mHoldZtheta = holdZtheta;
    // The moving-ankle turn is cleared on every known request; only the full-speed rule in execute
    // sets it again.
    mMoveZtheta = 0;
    maxSpeed = speed;
}

void WalkOmniV5::calSpeedRatio(double& relTheta, double& holdZTheta, double& moveZTheta, double& speedRatio,
                               bool& haveSpeedDec)
{
    haveSpeedDec = false;

    if (oldWalkType != mWalkType && (oldWalkType == WALK_OMNI_INCLINE || mWalkType == WALK_OMNI_INCLINE))
    {
        // A change of type into or out of INCLINE slows to 0.2 before the new walk starts.
        mSlowDown = true;
        minSpeed = 0.2;
        accStep = 0.05;
    }
    else if (std::fabs(oldRelTheta - mRelTheta) > kHalfPi)
    {
        // A jump of more than π/2 in direction slows down: left (π) to right (0) does, while
        // forward (π/2) to either side, exactly π/2 apart, does not.
        mSlowDown = true;
        minSpeed = (oldWalkType == WALK_OMNI_BACKWARD) ? 0.2 : 0.4;
        accStep = 0.05;
    }
    else if (std::fabs(oldMaxSpeed - maxSpeed) > 0.5)
    {
        // A top-speed change above 0.5 slows to the lower of the two, e.g. 1 to 0.1 slows to 0.1.
        mSlowDown = true;
        minSpeed = std::min(oldMaxSpeed, maxSpeed);
        accStep = 0.05;
    }

    decStep = 0.2;

    if (mSlowDown)
    {
        // Each finished step takes 0.2 off the ratio. Until the ratio falls to minSpeed the old
        // direction is kept with no turn, and the old* values stay, so the trigger above fires
        // again on each call.
        haveSpeedDec = true;
        if (mIsDone)
            mSpeedRatio -= decStep;
        if (mSpeedRatio <= minSpeed)
        {
            // Reaching minSpeed also raises a lower ratio up to it; the call then goes on to the
            // new direction.
            mSpeedRatio = minSpeed;
            mSlowDown = false;
        }
        else
        {
            relTheta = oldRelTheta;
            holdZTheta = 0;
            moveZTheta = 0;
            speedRatio = mSpeedRatio;
            return;
        }
    }

    // The ratio grows by 0.05 per finished step, so going from 0.4 back to 1 takes about twelve
    // steps. The clamp applies a fall in top speed of 0.5 or less at once: 0.3 to 0 drops the
    // ratio straight to 0.
    if (mIsDone)
        mSpeedRatio += accStep;
    if (mSpeedRatio >= maxSpeed)
        mSpeedRatio = maxSpeed;
    // Storing the old values ends the slow-down triggers for this request.
    oldWalkType = mWalkType;
    oldRelTheta = mRelTheta;
    oldMaxSpeed = maxSpeed;

    relTheta = mRelTheta;
    holdZTheta = mHoldZtheta;
    moveZTheta = mMoveZtheta;
    speedRatio = mSpeedRatio;
}

void WalkOmniV5::setInputPara(double relTheta, double holdZTheta, double moveZTheta, double speedRatio,
                              bool haveSpeedDec)
{
    // The fall flags of this and the previous call decide the prepare length: with neither fallen,
    // the start time becomes the 0.12 s cycle time, 6 cycles instead of 40.
    const bool fallDown = WM->getIsObjectFallDown(WM->getMyObject());
    if (!mOldFallDownKnown)
    {
        mOldFallDown = fallDown;
        mOldFallDownKnown = true;
    }

    // Parameters change only in a call after a step has ended (mIsDone from the previous call);
    // calls in the middle of a step leave inputPara as it is.
    if (mIsDone)
    {
        inputPara.theta = relTheta;
        inputPara.moveZTheta = moveZTheta;
        inputPara.holdZTheta = holdZTheta;

        const double absTheta = std::fabs(relTheta);
        // Only the two straight directions use the straight preset; sideways π and 0 go through
        // the incline preset.
        if (std::fabs(absTheta - kHalfPi) < 1e-5 || std::fabs(absTheta - kThreeHalfPi) < 1e-5)
            set_InputPara_WalkStraight();
        else
            set_InputPara_WalkIncline();

        // Right after a fall the prepare phase keeps its long stand.
        if (!mOldFallDown && !fallDown)
            inputPara.startTime = inputPara.cycleTime;

        // During a slow-down the torso gets half the ratio: at 0.6, the torso additions and width
        // scale by 0.3 while step width and length scale by 0.6.
        const double torsoRatio = haveSpeedDec ? speedRatio / 2 : speedRatio;
        inputPara.torsoYAdd *= torsoRatio;
        inputPara.torsoXAdd *= torsoRatio;
        inputPara.torsoWidth *= torsoRatio;
        inputPara.stepWidth *= speedRatio;
        inputPara.stepLength *= speedRatio;
    }

    mOldFallDown = fallDown;
}

void WalkOmniV5::set_InputPara_WalkStraight()
{
    NewWalkPara& p = inputPara;
    p.pid = Kpid(1 / 3.5, 0, 0);
    p.accStepNum = 10;
    p.stopStepNum = 5;
    p.stepNum = 11;
    p.step = 0.16;
    p.ankleDis = 0.06;
    p.cycleTime = 0.12;
    p.startTime = 0.8;
    p.supportTime = 0;
    // 0.09 rather than 0.07: with a 2 cm lift the swinging foot scuffs at full step length and
    // robot types 0, 3 and 4 fall within seconds.
    p.ankleHeight = 0.09;
    p.torsoHeight = 0.35;
    p.torsoYRatio = 0.22;
    p.isLeftFirst = false;
    p.torsoWidth = 0;
    // theta 3π/2 (backward) gives a length of -0.16 and a width of about 0.
    p.stepWidth = std::cos(p.theta) * p.step;
    p.stepLength = std::sin(p.theta) * p.step;
    p.isFirstStepPlanned = true;
    p.isLastStepPlanned = false;
    p.torsoXAdd = 0;
    p.torsoYAdd = 0.04;
    p.torsoXTheta = -4 * kDegToRad;
}

void WalkOmniV5::set_InputPara_WalkIncline()
{
    NewWalkPara& p = inputPara;
    p.pid = Kpid(1 / 3.5, 0, 0);
    p.accStepNum = 8;
    p.stopStepNum = 5;
    p.stepNum = 9;
    p.step = 0.144;
    p.ankleDis = 0.076;
    p.cycleTime = 0.12;
    p.startTime = 0.8;
    p.supportTime = 0;
    p.ankleHeight = 0.07;
    p.torsoHeight = 0.35;
    p.torsoYRatio = 0.24;
    p.isLeftFirst = false;
    p.torsoWidth = 0;
    p.stepWidth = std::cos(p.theta) * p.step;
    p.stepLength = std::sin(p.theta) * p.step;
    p.isFirstStepPlanned = true;
    p.isLastStepPlanned = false;
    // The torso shifts 0.025 toward the side of the step: theta π gives a width of -0.144 and
    // torsoXAdd -0.025, and theta 0 gives the opposite.
    p.torsoXAdd = sign(p.stepWidth) * 0.025;
    p.torsoYAdd = 0.02;
    p.torsoXTheta = -4 * kDegToRad;
}

void WalkOmniV5::mPhaseControl()
{
    // The constructor's prepare phase counts from the first call, not from cycle 0: otherwise a
    // walk first used after the opening cycles skips its stand and steps off from straight legs.
    if (!mUsed)
    {
        mUsed = true;
        beginPhase();
    }
    // Walking reads mPhaseCycle from the previous call, so the done tests lag one cycle; the count
    // is then taken anew and the curves are rebuilt from managePara on every call.
    Walking();
    mPhaseCycle = WM->getCurrentCycle() - mPhaseStartCycle;
    // Three cycles into a step give 0.06 s, which is mid-step for a 0.12 s cycle.
    mPhaseTime = mPhaseCycle * kCycle;
    configureOmniDirection();
}

int WalkOmniV5::startCycles() const { return cyclesOf(managePara.startTime); }

int WalkOmniV5::stepCycles() const { return cyclesOf(managePara.cycleTime); }

// Phase lengths come from managePara, the step being run: a 40-cycle prepare is done at cycle 39
// and a 6-cycle step at cycle 5.
bool WalkOmniV5::isPrepareDone() const { return mPhaseCycle >= startCycles() - 1; }

bool WalkOmniV5::isFirstStepDone() const { return mPhaseCycle >= stepCycles() - 1; }

bool WalkOmniV5::isNormalStepDone() const { return mPhaseCycle >= stepCycles() - 1; }

// The stop sequence ends only when its step has elapsed and no last steps remain.
bool WalkOmniV5::isLastStepDone() const { return mPhaseCycle >= stepCycles() - 1 && lastStepNum <= 0; }

void WalkOmniV5::beginPhase()
{
    mPhaseStartCycle = WM->getCurrentCycle();
    mPhaseCycle = 0;
}

void WalkOmniV5::Walking()
{
    if (mPhase == PREPAR && isPrepareDone())
    {
        // A finished prepare becomes the first step without a word and without swapping the
        // supporting leg.
        mPhase = FIRST;
        beginPhase();
        normalStepNum = 0;
        lastStepNum = int(managePara.stopStepNum);
        normalRatio = 0;
        lastRatio = 1;
        calFirstManagePara();
        mIsDone = false;
    }

    if (mPhase == LAST && !isLastStepDone() && mPhaseCycle >= stepCycles() - 1)
    {
        // Last steps chain on their own: each elapsed one starts the next with the other leg
        // supporting, until lastStepNum reaches 0.
        beginPhase();
        isLeftHold = !isLeftHold;
        calLastManagePara();
        mIsDone = false;
    }

    if (mParams.empty() && ((mPhase == FIRST && isFirstStepDone()) || (mPhase == NORMAL && isNormalStepDone()) ||
                            (mPhase == LAST && isLastStepDone())))
    {
        // With no word, an ended step leaves the phase as it is; its curves are sampled past their
        // end and hold the end pose, and mIsDone makes execute return "". A non-empty word skips
        // this test.
        mIsDone = true;
        return;
    }

    // Each word restarts its phase at the current cycle, so a word repeated on consecutive calls
    // begins a fresh step on each call.
    if (mParams == "normal")
    {
        mPhase = NORMAL;
        beginPhase();
        lastStepNum = int(managePara.stopStepNum);
        lastRatio = 1;
        isLeftHold = !isLeftHold;
        calNormalManagePara();
    }
    else if (mParams == "end")
    {
        // One "end" starts the stop sequence: with stopStepNum 5, calLastManagePara gives 0.8
        // here, then 0.6, 0.4, 0 (0.2 is cut to 0) and 0 for the chained steps.
        mPhase = LAST;
        beginPhase();
        normalStepNum = 0;
        normalRatio = 0;
        isLeftHold = !isLeftHold;
        calLastManagePara();
    }
    else if (mParams == "start")
    {
        // "start" returns to the prepare stand, swaps the supporting leg and stages a first step
        // at one ramp fraction.
        mPhase = PREPAR;
        beginPhase();
        normalStepNum = 0;
        lastStepNum = int(managePara.stopStepNum);
        normalRatio = 0;
        lastRatio = 1;
        isLeftHold = !isLeftHold;
        calFirstManagePara();
    }
    mIsDone = false;
}

void WalkOmniV5::applyManageRatio(double ratio)
{
    // The scaled step comes from the full preset values in inputPara, while last* carries the
    // previous managed step, so the new curves start where it ended. A ratio of 0.5 with
    // stepLength 0.16 gives 0.08, which becomes lastStepLength for the next step.
    managePara = inputPara;
    managePara.lastStepWidth = lastStepWidth;
    managePara.lastStepLength = lastStepLength;
    managePara.lastTorosoYAdd = lastTorosoYAdd;
    managePara.lastTorosoXAdd = lastTorosoXAdd;

    managePara.torsoWidth = inputPara.torsoWidth * ratio;
    managePara.torsoYAdd = inputPara.torsoYAdd * ratio;
    managePara.torsoXAdd = inputPara.torsoXAdd * ratio;
    managePara.stepWidth = inputPara.stepWidth * ratio;
    managePara.stepLength = inputPara.stepLength * ratio;

    lastStepWidth = managePara.stepWidth;
    lastStepLength = managePara.stepLength;
    lastTorosoYAdd = managePara.torsoYAdd;
    lastTorosoXAdd = managePara.torsoXAdd;
}

// The first step uses one ramp fraction: 1/10 on the straight preset and 1/8 on the incline one.
void WalkOmniV5::calFirstManagePara() { applyManageRatio(1 / inputPara.accStepNum); }

void WalkOmniV5::calNormalManagePara()
{
    // With accStepNum 10 the ratio goes 0.1, 0.2, … and reaches 1 at the tenth normal step; the
    // counter stops at 20.
    normalStepNum = std::min(normalStepNum + 1, int(2 * inputPara.accStepNum));
    normalRatio = std::min(normalStepNum / inputPara.accStepNum, 1.0);
    applyManageRatio(normalRatio);
}

void WalkOmniV5::calLastManagePara()
{
    // lastStepNum stops at 0, so any further last step gets ratio 0.
    lastStepNum = std::max(lastStepNum - 1, 0);
    lastRatio = lastStepNum / inputPara.stopStepNum;
    if (lastRatio <= 0.2)
        lastRatio = 0;
    applyManageRatio(lastRatio);
}

void WalkOmniV5::configureOmniDirection()
{
    getTorso();
    getHoldAnkle();
    getMoveAnkle();
}

void WalkOmniV5::buildSpline(Spline& spline, const float* times, const float* values, const char* name,
                             const float* posTimes, const float* xValues)
{
    spline.SetBreakPoints(times, values, 3, kNatural, kNatural);
    // posTimes and xValues only feed the error print; a failed spline is left as SetBreakPoints
    // set it.
    if (spline.general())
        return;
    std::cout << "Error in Spline " << name << std::endl;
    std::cout << int(mPhase) << "  " << posTimes[0] << "  " << posTimes[1] << "  " << posTimes[2] << "   "
              << xValues[0] << "   " << xValues[1] << "  " << xValues[2] << std::endl;
}

void WalkOmniV5::getTorso()
{
    const NewWalkPara& m = managePara;
    const double T = m.cycleTime, S = m.startTime, W = m.stepWidth, L = m.stepLength;
    const double lW = m.lastStepWidth, lL = m.lastStepLength, H = m.torsoHeight, R = m.torsoYRatio;
    const double TW = m.torsoWidth, TX = m.torsoXTheta, XA = m.torsoXAdd, YA = m.torsoYAdd;
    const double lXA = m.lastTorosoXAdd, lYA = m.lastTorosoYAdd;

    float x[3], y[3], z[3], pitch[3];
    auto set = [](float* v, double a, double b, double c) { setTimes(v, a, b, c); };
    set(z, H, H, H);
    // In prepare the torso stands at y 0.005 and height H. In a step it moves to R·L plus half the
    // previous step, e.g. y 0.0352 → 0.08 → 0.1152 on a full straight normal step, and the first
    // step tilts it to torsoXTheta.
    switch (mPhase)
    {
    case PREPAR:
        setTimes(mTorsoTimes, 0, S / 2, S);
        set(x, 0, 0, 0);
        set(y, 0.005, 0.005, 0.005);
        set(pitch, 0, 0, 0);
        break;
    case FIRST:
        setTimes(mTorsoTimes, 0, T / 2, T);
        set(x, 0, W / 8, W / 4 + XA);
        set(y, 0.005, L / 8, R * L + YA);
        set(pitch, 0, TX / 2, TX);
        break;
    case NORMAL:
        setTimes(mTorsoTimes, 0, T / 2, T);
        set(x, lW / 4, lW / 2, W / 4 + lW / 2);
        set(y, R * lL, lL / 2, R * L + lL / 2);
        set(pitch, TX, TX, TX);
        break;
    default: // LAST
        setTimes(mTorsoTimes, 0, T / 2, T);
        set(x, lW / 4 + lXA, (XA + lXA) / 2 + TW + lW / 2, W / 4 + lW / 2 + XA);
        set(y, R * lL + lYA, (YA + lYA) / 2 + lL / 2, R * L + lL / 2 + YA);
        set(pitch, TX, TX, TX);
        break;
    }
    buildSpline(torso_x, mTorsoTimes, x, "Torso_x", mTorsoTimes, x);
    buildSpline(torso_y, mTorsoTimes, y, "Torso_y", mTorsoTimes, x);
    buildSpline(torso_z, mTorsoTimes, z, "Torso_z", mTorsoTimes, x);
    buildSpline(torsoX_theta, mTorsoTimes, pitch, "TorsoX_theta", mTorsoTimes, x);
}

void WalkOmniV5::getHoldAnkle()
{
    const NewWalkPara& m = managePara;
    const double T = m.cycleTime, S = m.startTime, lW = m.lastStepWidth, lL = m.lastStepLength;
    // With the left foot supporting, A is -ankleDis: x -0.06 on the straight preset, and the
    // moving right foot is at +0.06.
    const double A = isLeftHold ? -m.ankleDis : m.ankleDis;

    double x = 0, y = 0;
    if (mPhase == PREPAR)
        setTimes(mHoldTimes, 0, S / 2, S);
    else
        setTimes(mHoldTimes, 0, T / 2, T);
    // In normal and last steps the supporting ankle sits half the previous step ahead, e.g. y 0.08
    // after a full 0.16 step, and it stays put during the step.
    if (mPhase == NORMAL || mPhase == LAST)
    {
        x = lW / 2;
        y = lL / 2;
    }
    float xs[3], ys[3];
    setTimes(xs, x + A, x + A, x + A);
    setTimes(ys, y, y, y);
    const float zs[3] = {kAnkleZ, kAnkleZ, kAnkleZ};
    buildSpline(hold_x, mHoldTimes, xs, "hold_x", mHoldTimes, xs);
    buildSpline(hold_y, mHoldTimes, ys, "hold_y", mHoldTimes, xs);
    buildSpline(hold_z, mHoldTimes, zs, "hold_z", mHoldTimes, xs);
}

void WalkOmniV5::getMoveAnkle()
{
    const NewWalkPara& m = managePara;
    const double T = m.cycleTime, S = m.startTime, Sp = m.supportTime, W = m.stepWidth, L = m.stepLength;
    const double lW = m.lastStepWidth, lL = m.lastStepLength, AH = m.ankleHeight, MZ = m.moveZTheta;
    const double A = isLeftHold ? m.ankleDis : -m.ankleDis;

    float xs[3], ys[3], zs[3] = {kAnkleZ, kAnkleZ, kAnkleZ}, rot[3];
    switch (mPhase)
    {
    case PREPAR:
        setTimes(mMoveTimes, 0, S / 2, S);
        setTimes(xs, A, A, A);
        setTimes(ys, 0, 0, 0);
        setTimes(mMoveThetaTimes, S / 2, 3 * S / 4, S);
        setTimes(rot, 0, 0, 0);
        break;
    case FIRST:
        setTimes(mMoveTimes, 0, T / 2, T);
        // The first step moves only half a step, from 0 to L/2, because no previous step lies
        // behind it.
        setTimes(xs, 0 + A, W / 4 + A, W / 2 + A);
        setTimes(ys, 0, L / 4, L / 2);
        zs[1] = float(AH);
        setTimes(mMoveThetaTimes, T / 2, 3 * T / 4, T);
        setTimes(rot, 0, MZ / 2, MZ);
        break;
    default: // NORMAL, LAST
        // supportTime is 0 in both presets, so these times are 0, T/2 and T. The moving ankle ends
        // half a step past the supporting one, e.g. y 0 → 0.16 against the supporting 0.08.
        setTimes(mMoveTimes, Sp, T / 2, T - Sp);
        setTimes(xs, 0 + A, lW / 2 + A, W / 2 + lW / 2 + A);
        setTimes(ys, 0, lL / 2, L / 2 + lL / 2);
        zs[1] = float(AH);
        setTimes(mMoveThetaTimes, T / 2, 3 * T / 4, T);
        // In normal and last steps the turn starts at three quarters of MZ at T/2 and reaches MZ
        // by 3T/4.
        setTimes(rot, 3 * MZ / 4, MZ, MZ);
        break;
    }
    buildSpline(move_x, mMoveTimes, xs, "move_x", mMoveTimes, xs);
    buildSpline(move_y, mMoveTimes, ys, "move_y", mMoveTimes, xs);
    buildSpline(move_z, mMoveTimes, zs, "move_z", mMoveTimes, xs);
    buildSpline(move_theta, mMoveThetaTimes, rot, "move_theta", mMoveTimes, xs);
}

void WalkOmniV5::Prepare()
{
    calTrajectoryMatrix(float(mPhaseTime));
    ApplyTrajectory();
}

void WalkOmniV5::FirstStep()
{
    calTrajectoryMatrix(float(mPhaseTime));
    ApplyTrajectory();
}

void WalkOmniV5::NormalStep()
{
    calTrajectoryMatrix(float(mPhaseTime));
    ApplyTrajectory();
}

void WalkOmniV5::LastStep()
{
    calTrajectoryMatrix(float(mPhaseTime));
    ApplyTrajectory();
}

void WalkOmniV5::calTrajectoryMatrix(float t)
{
    // Every curve is sampled inside its own break times: a step sampled late (the first use, or a
    // step abandoned by a beam) holds its end pose instead of extrapolating the cubic.
    const float tTorso = clampTo(t, mTorsoTimes);
    Torso.p = salt::Vector3f(torso_x.getYGivenX(tTorso, 0), torso_y.getYGivenX(tTorso, 0),
                             torso_z.getYGivenX(tTorso, 0));
    // The torso pitch turns about the x axis; both ankle turns below are about z.
    T_theta1 = torsoX_theta.getYGivenX(tTorso, 0);
    Torso.R = KIN->Rodrigues(salt::Vector3f(1, 0, 0), float(T_theta1));

    const float tMove = clampTo(t, mMoveTimes);
    move_Ankle.p = salt::Vector3f(move_x.getYGivenX(tMove, 0), move_y.getYGivenX(tMove, 0),
                                  move_z.getYGivenX(tMove, 0));
    // Before half a cycle (0.06 s straight) the moving ankle is not turned, so in normal steps its
    // turn jumps to 3/4 of MZ at that point.
    if (t >= inputPara.cycleTime / 2 - 1e-5)
        M_theta = move_theta.getYGivenX(clampTo(t, mMoveThetaTimes), 0);
    else
        M_theta = 0;
    move_Ankle.R = KIN->Rodrigues(salt::Vector3f(0, 0, 1), float(M_theta));

    const float tHold = clampTo(t, mHoldTimes);
    hold_Ankle.p = salt::Vector3f(hold_x.getYGivenX(tHold, 0), hold_y.getYGivenX(tHold, 0),
                                  hold_z.getYGivenX(tHold, 0));
    // The supporting turn is constant over the step and is read from inputPara, so it follows a
    // rewrite by setInputPara even without a new phase.
    hold_Ankle.R = KIN->Rodrigues(salt::Vector3f(0, 0, 1), float(inputPara.holdZTheta));
}

void WalkOmniV5::solveLeg(bool isLeft, const Link& ankle, std::vector<double>& angles)
{
    std::vector<double>& reached = isLeft ? mLeftLegAngles : mRightLegAngles;
    std::vector<double> q;
    if (KIN->inverseKinematics(q, Torso, ankle, isLeft) && q.size() == 6)
        reached = q;
    else
        std::cout << "WalkOmni::ApplyTrajectory Error" << std::endl;
    // Angles are appended, so each leg gets its own empty vector from the caller.
    angles.insert(angles.end(), reached.begin(), reached.end());
}

void WalkOmniV5::ApplyTrajectory()
{
    std::vector<double> holdAngles, moveAngles;
    solveLeg(isLeftHold, hold_Ankle, holdAngles);
    solveLeg(!isLeftHold, move_Ankle, moveAngles);

    std::vector<double> angles;
    const std::vector<double>& leftLeg = isLeftHold ? holdAngles : moveAngles;
    const std::vector<double>& rightLeg = isLeftHold ? moveAngles : holdAngles;
    // The order sent is left leg then right leg, whichever leg supports.
    angles.insert(angles.end(), leftLeg.begin(), leftLeg.end());
    angles.insert(angles.end(), rightLeg.begin(), rightLeg.end());
    NewJointAngleContrl(angles);
}

void WalkOmniV5::NewJointAngleContrl(const std::vector<double>& angles)
{
    static const JointID kLegJoints[12] = {JID_LLEG_1, JID_LLEG_2, JID_LLEG_3, JID_LLEG_4, JID_LLEG_5, JID_LLEG_6,
                                           JID_RLEG_1, JID_RLEG_2, JID_RLEG_3, JID_RLEG_4, JID_RLEG_5, JID_RLEG_6};
    // Without twelve angles, message is not rebuilt and the previous command is returned.
    if (angles.size() != 12)
        return;

    message.clear();
    swingArms();
    for (int i = 0; i < 12; ++i)
        message += moveJointTo(kLegJoints[i], angles[i] * kRadToDeg, 1000, inputPara.pid);
}

void WalkOmniV5::swingArms()
{
    // The arms swing against the support: left support gives the left arm -80 and the right arm
    // -100, and right support the reverse.
    const double swing = isLeftHold ? 10 : -10;
    message += moveJointTo(JID_LARM_1, -90 + swing, 5, inputPara.pid);
    message += moveJointTo(JID_RARM_1, -90 - swing, 5, inputPara.pid);
    message += moveJointTo(JID_LARM_2, 0, 5, inputPara.pid);
    message += moveJointTo(JID_RARM_2, 0, 5, inputPara.pid);
}

// A done call returns "" even though message was built in it.
std::string WalkOmniV5::setActionCommand() const { return mIsDone ? std::string() : message; }
