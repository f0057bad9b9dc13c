#include "Actions/WalkOmniV6.h"

#include <cmath>
#include <iostream>

#include "Math/Kinematics.h"
#include "WorldModel/WorldModel.h"

namespace
{
const double kCycle = 0.02;
const double kRadToDeg = 57.29577951308232;
const double kDegToRad = 0.017453292519943295;
// The first PREPARE step lowers the robot from the straight posture into the crouch; a quick
// drop can tip the robot over, so that step takes this long.
const double kFirstPrepareTime = 1.0;
// The walking arms bend their elbows once the elbow yaw is this close (degrees) to its walking angle.
const double kElbowTurnedTolerance = 20;

// Robot types whose long forearms strike the thighs when the elbows bend before the forearms turn.
bool hasLongForearms(NaoType type)
{
    return type == NAO_TYPE_1 || type == NAO_TYPE_3;
}

// Number of cycles of a phase of the given duration.
int cyclesOf(double duration)
{
    return static_cast<int>(std::lround(static_cast<float>(duration / kCycle)));
}
}

WalkOmniV6* WalkOmniV6::handleT = nullptr;

WalkOmniV6* WalkOmniV6::instance()
{
    if (handleT == nullptr)
        handleT = new WalkOmniV6();
    return handleT;
}

void WalkOmniV6::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

WalkOmniV6::WalkOmniV6() : KIN(Kinematics::instance()) { restartFromStraight(); }

void WalkOmniV6::restartFromStraight()
{
    isFirst = true;
    standStill(PREPARE);
    mFirstPrepareWaiting = true;
    mElbowsWaitForTurn = false;

    preLeftAngleVector = standingAngles(true);
    preRightAngleVector = standingAngles(false);
    mJointAngle = preLeftAngleVector;
    mJointAngle.insert(mJointAngle.end(), preRightAngleVector.begin(), preRightAngleVector.end());
}

void WalkOmniV6::setWalkOmniPara(WalkOmniPara walkOmniPara)
{
    inputPara = walkOmniPara;
}

void WalkOmniV6::resetWalkOmniPara()
{
    standStill(FIRST);
}

void WalkOmniV6::restartAfterGetUp()
{
    standStill(FIRST);
    mElbowsWaitForTurn = hasLongForearms(WM->getNaoType());
}

void WalkOmniV6::standStill(PhaseSet phase)
{
    // a standing request; its foot yaw and ankle distance stay as they are
    inputPara.walkType = WALK_OMNI_STAND;
    inputPara.moveZthe = 0;
    inputPara.holdZthe = 0;
    inputPara.maxSpeed = 0;
    mPhaseCmdFromDoAction = "";
    mPhaseCycle = 0;
    mPhaseStartCycle = 0;
    mPhaseTime = 0;
    mPhase = phase;
    mWalkOmniType = WALK_OMNI_STAND;
    mSpeed = 0;
    mHoldZTheta = 0;
    mExpectedHoldZTheta = 0;
    mAnkleYawZTheta = 10 * kDegToRad;
    mAnkleDis = 0.055;
    mSpeedRatio = 0;
    mExpectedAnkleYaw = 0;
    mExpectedAnkleDis = 0.055;
    mIsCurStepDone = true;
    mWalkPara.isLeftHold = true;

    // a step boundary with the standing request, then the step's trajectories
    setWalkPara();
    generateTorsoTrajectory();
    generateMoveAnkleTrajectory();
    generateHoldAnkleTrajectory();
}

std::string WalkOmniV6::execute(std::string phaseCmdFromDoAction)
{
    if (WM->getIsObjectFallDown(WM->getMyObject()))
        return "";

    // the first step after a beam (the arms straight) or a start after another action (a kick
    // leaves the arms straight): long forearms wait for the turn before the elbows bend
    if (mFirstPrepareWaiting || phaseCmdFromDoAction == "start")
        mElbowsWaitForTurn = mElbowsWaitForTurn || hasLongForearms(WM->getNaoType());

    // the first PREPARE step starts when the walk first runs, not when it was built
    if (mFirstPrepareWaiting)
    {
        mFirstPrepareWaiting = false;
        mPhaseStartCycle = WM->getCurrentCycle();
    }

    mPhaseCmdFromDoAction = phaseCmdFromDoAction;
    setWalkPara();
    mPhaseSetControl();
    calculateTrajectoryMatrix();
    calculateJointAngle();
    jointAngleControl();
    return setActionCommand();
}

double WalkOmniV6::phaseDuration(PhaseSet phase) const
{
    switch (phase)
    {
    case PREPARE:
        return mFirstPrepare ? kFirstPrepareTime : mWalkPara.prepareTime;
    case FIRST:
        return mWalkPara.startTime;
    case NORMAL:
        return mWalkPara.cycleTime;
    case LAST:
        return mWalkPara.endTime;
    }
    return mWalkPara.cycleTime;
}

bool WalkOmniV6::isPrepareDone() const { return mPhaseCycle >= cyclesOf(phaseDuration(PREPARE)) - 1; }
bool WalkOmniV6::isFirstStepDone() const { return mPhaseCycle >= cyclesOf(mWalkPara.startTime) - 1; }
bool WalkOmniV6::isNormalStepDone() const { return mPhaseCycle >= cyclesOf(mWalkPara.cycleTime) - 1; }
bool WalkOmniV6::isLastStepDone() const { return mPhaseCycle >= cyclesOf(mWalkPara.endTime) - 1; }

void WalkOmniV6::mPhaseSetControl()
{
    bool stepEnded = false;
    if (mPhaseCmdFromDoAction.empty())
    {
        switch (mPhase)
        {
        case PREPARE:
            stepEnded = isPrepareDone();
            break;
        case FIRST:
            stepEnded = isFirstStepDone();
            break;
        case NORMAL:
            stepEnded = isNormalStepDone();
            break;
        case LAST:
            stepEnded = isLastStepDone();
            break;
        }
    }

    if (stepEnded)
    {
        mIsCurStepDone = true;
    }
    else if (mPhaseCmdFromDoAction == "start")
    {
        mIsCurStepDone = false;
        mPhase = PREPARE;
        mPhaseStartCycle = WM->getCurrentCycle();
        generateTorsoTrajectory();
        generateMoveAnkleTrajectory();
        generateHoldAnkleTrajectory();
    }
    else if (mPhaseCmdFromDoAction == "normal")
    {
        checkWalkOmniStandToOtherType();
        mIsCurStepDone = false;
        mPhaseStartCycle = WM->getCurrentCycle();
        mWalkPara.isLeftHold = !mWalkPara.isLeftHold;
        generateTorsoTrajectory();
        generateMoveAnkleTrajectory();
        generateHoldAnkleTrajectory();
    }
    else if (mPhaseCmdFromDoAction == "end")
    {
        mIsCurStepDone = false;
        mPhase = LAST;
        mPhaseStartCycle = WM->getCurrentCycle();
        mWalkPara.isLeftHold = !mWalkPara.isLeftHold;
        generateTorsoTrajectory();
        generateMoveAnkleTrajectory();
        generateHoldAnkleTrajectory();
    }
    else
    {
        mIsCurStepDone = false;
    }

    mPhaseCycle = WM->getCurrentCycle() - mPhaseStartCycle;
    mPhaseTime = mPhaseCycle * kCycle;
}

void WalkOmniV6::checkWalkOmniStandToOtherType()
{
    if (!mLastTypeSet)
    {
        lastType = mWalkOmniType;
        mLastTypeSet = true;
    }

    if (mWalkOmniType == lastType)
        mPhase = (mPhase == PREPARE) ? FIRST : NORMAL;
    else if (lastType == WALK_OMNI_STAND)
        mPhase = FIRST;
    else
        mPhase = LAST;

    lastType = mWalkOmniType;
}

void WalkOmniV6::jointAngleControl()
{
    message.clear();
    swingArms();

    const Kpid pid = mWalkPara.pid;
    for (int i = 0; i < 6; ++i)
        appendJointTo(message, JointID(JID_LLEG_1 + 2 * i), mJointAngle[i] * kRadToDeg, 1000, pid);
    for (int i = 0; i < 6; ++i)
        appendJointTo(message, JointID(JID_RLEG_1 + 2 * i), mJointAngle[6 + i] * kRadToDeg, 1000, pid);
}

void WalkOmniV6::swingArms()
{
    if (mPhase != NORMAL)
        return;

    // No step limit, like the legs: with a limit of 5 degrees the arms need over a second to come
    // down from the beam posture (stretched forward), and robot types 1 and 3 tip forward meanwhile.
    const double maxDelta = 1000;
    const double s = mWalkPara.isLeftHold ? 10 : -10;
    const Kpid pid = mWalkPara.pid;
    appendJointTo(message, JID_LARM_1, -90 + s, maxDelta, pid);
    appendJointTo(message, JID_RARM_1, -90 - s, maxDelta, pid);
    appendJointTo(message, JID_LARM_2, 0, maxDelta, pid);
    appendJointTo(message, JID_RARM_2, 0, maxDelta, pid);
    appendJointTo(message, JID_LARM_3, -90, maxDelta, pid);
    appendJointTo(message, JID_RARM_3, 90, maxDelta, pid);
    // After a get-up the elbows bend only once the forearms are turned forward: bending while
    // still turned towards the body, the long forearms of robot types 1 and 3 touch the thighs,
    // the server holds every joint for a second, and the robot falls again at its first steps.
    const bool turnedL = std::fabs(WM->getJointAngle(JID_LARM_3) + 90) <= kElbowTurnedTolerance;
    const bool turnedR = std::fabs(WM->getJointAngle(JID_RARM_3) - 90) <= kElbowTurnedTolerance;
    if (turnedL && turnedR)
        mElbowsWaitForTurn = false;
    const double elbowL = !mElbowsWaitForTurn || turnedL ? -50 : WM->getJointAngle(JID_LARM_4);
    const double elbowR = !mElbowsWaitForTurn || turnedR ? 50 : WM->getJointAngle(JID_RARM_4);
    appendJointTo(message, JID_LARM_4, elbowL, maxDelta, pid);
    appendJointTo(message, JID_RARM_4, elbowR, maxDelta, pid);
}

std::string WalkOmniV6::setActionCommand() const
{
    return mIsCurStepDone ? std::string() : message;
}
