/*
 * Produces one cycle's head-joint speed commands as effector text, through one lazily created
 * instance that reads the world model. mergeHeadMsg picks the mode. The head sweeps the full yaw
 * range while the robot's own global confidence is 9.0 or less, or the object's local confidence
 * is 9.95 or less; otherwise it focuses on the object or sweeps around it. Every mode emits the
 * JID_HEAD_1 command, then the JID_HEAD_2 command. The two sweep flags persist between calls, so a
 * sweep continues across cycles.
 */
#include "Actions/HeadAction.h"

#include <cmath>
#include <iostream>

#include <salt/gmath.h>

#include "Actions/JointCommand.h"
#include "WorldModel/WorldModel.h"

namespace
{
// moveJointTo reads only Kp, so the zero integral and derivative terms have no effect.
const Kpid kHeadPid(0.6, 0, 0);
const double kFocusPitch = -22;
const double kSwingAroundHalfWidth = 30;
const double kSwingAroundYawLimit = 115;
const double kSweepTurn = 119;
const double kSweepGuard = 130;
const double kSweepSpeed = 10;
}

HeadAction* HeadAction::handleT = nullptr;

// The instance is created on the first call. deleteT frees it and clears the handle, so a later
// call builds a fresh one with both sweep flags back at true.
HeadAction* HeadAction::instance()
{
    if (handleT == nullptr)
        handleT = new HeadAction();
    return handleT;
}

void HeadAction::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

HeadAction::HeadAction() : WM(WorldModel::instance()) {}

std::string HeadAction::mergeHeadMsg(HeadActionType HeadType, Object obj)
{
    mObjectFocused = obj;
    // Localisation is checked first, so a poorly localised robot sweeps whatever type or object
    // was asked for.
    if (WM->getGlobalConfidence(WM->getMyObject()) <= 9.0)
        return swingHead();
    // Only a value strictly above 9.95 selects the mode; exactly 9.95 falls through to the full
    // sweep.
    if (WM->getLocalConfidence(obj) > 9.95)
    {
        switch (HeadType)
        {
        case HEAD_FOCUS_ON_OBJECT:
            return focusOnObject();
        case HEAD_SWING_AROUND_OBJECT:
            return swingAroundObject();
        // Any other type sends no command at all this cycle.
        default:
            std::cerr << "HeadAction::mergeVisionMsg HeadType Error" << std::endl;
            return "";
        }
    }
    return swingHead();
}

std::string HeadAction::focusOnObject()
{
    // The yaw target is the current yaw plus theta.
    const double theta = WM->getObjectVision(mObjectFocused).theta;
    const double yaw = WM->getJointAngle(JID_HEAD_1);
    double yawLimit = 0;
    // The step limit depends on the gap. Above 15 the limit is 10; from 5 to 15 it is 1; within 5
    // it is 0, which sends speed 0. Example: theta 20 and yaw 30 give target 50, and the gap of 20
    // is clipped to 10.
    if (std::fabs(theta) > 15)
        yawLimit = 10;
    else if (std::fabs(theta) > 5)
        yawLimit = 1;
    std::string message = moveJointTo(JID_HEAD_1, theta + yaw, yawLimit, kHeadPid);

    // Pitch is servoed toward the fixed -22 with gap thresholds of 15 and 2.
    const double pitchGap = std::fabs(kFocusPitch - WM->getJointAngle(JID_HEAD_2));
    double pitchLimit = 0;
    if (pitchGap > 15)
        pitchLimit = 10;
    else if (pitchGap > 2)
        pitchLimit = 1;
    message += moveJointTo(JID_HEAD_2, kFocusPitch, pitchLimit, kHeadPid);
    return message;
}

std::string HeadAction::swingAroundObject()
{
    const double yaw = WM->getJointAngle(JID_HEAD_1);
    // Beyond 115 either way, the head stops sweeping and centres on the object, which pulls the
    // yaw back.
    if (std::fabs(yaw) > kSwingAroundYawLimit)
        return focusOnObject();

    const double theta = WM->getObjectVision(mObjectFocused).theta;
    std::string message;
    // While the flag is true, the head aims at theta + yaw + 30 until theta reaches -30. Then it
    // aims at theta + yaw - 30 until theta reaches 30, which sets the flag back.
    if (theta <= kSwingAroundHalfWidth && mSwingAroundTurnLeft)
    {
        message += moveJointTo(JID_HEAD_1, theta + yaw + kSwingAroundHalfWidth, 10, kHeadPid);
        if (theta <= -kSwingAroundHalfWidth)
            mSwingAroundTurnLeft = false;
    }
    else
    {
        message += moveJointTo(JID_HEAD_1, theta + yaw - kSwingAroundHalfWidth, 10, kHeadPid);
        if (theta >= kSwingAroundHalfWidth)
            mSwingAroundTurnLeft = true;
    }
    // Pitch gets speed 0 rather than a target.
    message += moveJoint(JID_HEAD_2, 0);
    return message;
}

std::string HeadAction::swingHead()
{
    const double yaw = WM->getJointAngle(JID_HEAD_1);
    std::string message;
    // The head turns at speed 10 until yaw reaches 119, then at -10 until yaw reaches -119. A yaw
    // already above 130 takes the -10 branch even while the flag is true.
    if (yaw <= kSweepGuard && mSwingHeadTurnLeft)
    {
        message += moveJoint(JID_HEAD_1, kSweepSpeed);
        if (yaw >= kSweepTurn)
            mSwingHeadTurnLeft = false;
    }
    else
    {
        message += moveJoint(JID_HEAD_1, -kSweepSpeed);
        if (yaw <= -kSweepTurn)
            mSwingHeadTurnLeft = true;
    }
    message += moveJoint(JID_HEAD_2, 0);
    return message;
}

std::string HeadAction::moveJoint(JointID jid, double vel)
{
    return JointCommand::effector(jid, vel);
}

// The current angle comes from the world model; only pid.Kp reaches the command.
std::string HeadAction::moveJointTo(JointID jid, double expectedAngle, double maxDeltaAngle, Kpid pid)
{
    return JointCommand::towards(jid, WM->getJointAngle(jid), expectedAngle, maxDeltaAngle, pid.Kp, "HeadAction");
}
