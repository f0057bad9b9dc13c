#include "Actions/ActionSwitchMechanism.h"

#include <array>
#include <cmath>
#include <iostream>

#include <salt/gmath.h>

#include "Actions/DiveBack.h"
#include "Actions/DiveFront.h"
#include "Actions/DiveHandL.h"
#include "Actions/DiveHandR.h"
#include "Actions/DiveLegL.h"
#include "Actions/DiveLegR.h"
#include "Actions/GetUpBack.h"
#include "Actions/GetUpFront.h"
#include "Actions/HeadAction.h"
#include "Actions/JointCommand.h"
#include "Actions/Kick.h"
#include "Actions/KickL.h"
#include "Actions/KickLeft45.h"
#include "Actions/KickLeft90.h"
#include "Actions/KickR.h"
#include "Actions/KickRight45.h"
#include "Actions/KickRight90.h"
#include "Actions/NewKick.h"
#include "Actions/Say.h"
#include "Actions/Wait.h"
#include "Actions/WalkOmniV5.h"
#include "Actions/WalkOmniV6.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Where the legs settle after a kick, slowly: a kick ends with the weight over the support leg and
// the kicking leg still swinging back; this is a two-legged crouch with the feet flat under the hips.
struct StanceAngle
{
    JointID jid;
    double angle;
};
const std::array<StanceAngle, 12> kSettleStance = {{
    {JID_LLEG_1, 0},    {JID_RLEG_1, 0},    {JID_LLEG_2, 0},     {JID_RLEG_2, 0},
    {JID_LLEG_3, 13},   {JID_RLEG_3, 13},   {JID_LLEG_4, -28.5}, {JID_RLEG_4, -28.5},
    {JID_LLEG_5, 15.5}, {JID_RLEG_5, 15.5}, {JID_LLEG_6, 0},     {JID_RLEG_6, 0},
}};
// The side kicks stand deeper; straightening the ankles from there tips the robot backwards.
const std::array<StanceAngle, 12> kSideKickSettleStance = {{
    {JID_LLEG_1, 0},    {JID_RLEG_1, 0},    {JID_LLEG_2, 0},     {JID_RLEG_2, 0},
    {JID_LLEG_3, 9},    {JID_RLEG_3, 9},    {JID_LLEG_4, -34.4}, {JID_RLEG_4, -34.4},
    {JID_LLEG_5, 25.8}, {JID_RLEG_5, 25.8}, {JID_LLEG_6, 0},     {JID_RLEG_6, 0},
}};
// The 45- and 90-degree kicks end in a deep crouch with the torso bent forward; they settle into
// the V5 walk's stand, which is about as deep: straightening the legs first and bending them again
// for the walk swung the robot over backwards.
const std::array<StanceAngle, 12> kAngledKickSettleStance = {{
    {JID_LLEG_1, 0},     {JID_RLEG_1, 0},     {JID_LLEG_2, 0},      {JID_RLEG_2, 0},
    {JID_LLEG_3, 28.7},  {JID_RLEG_3, 28.7},  {JID_LLEG_4, -63.4},  {JID_RLEG_4, -63.4},
    {JID_LLEG_5, 34.7},  {JID_RLEG_5, 34.7},  {JID_LLEG_6, 0},      {JID_RLEG_6, 0},
}};
}

ActionSwitchMechanism* ActionSwitchMechanism::handleT = nullptr;

ActionSwitchMechanism* ActionSwitchMechanism::instance()
{
    if (handleT == nullptr)
        handleT = new ActionSwitchMechanism();
    return handleT;
}

void ActionSwitchMechanism::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

ActionSwitchMechanism::ActionSwitchMechanism() : WM(WorldModel::instance())
{
    auto own = [this](ActionType type, Action* action) {
        mOwnedActions.emplace_back(action);
        concreteAct[type] = action;
    };
    concreteAct.clear();
    own(DIVE_FRONT, new DiveFront());
    own(DIVE_BACK, new DiveBack());
    own(DIVE_HAND_L, new DiveHandL());
    own(DIVE_HAND_R, new DiveHandR());
    own(DIVE_LEG_L, new DiveLegL());
    own(DIVE_LEG_R, new DiveLegR());
    own(GET_UP_FRONT, new GetUpFront());
    own(GET_UP_BACK, new GetUpBack());
    concreteAct[WALK_OMNI_V6] = WalkOmniV6::instance();
    concreteAct[WALK_OMNI_V5] = WalkOmniV5::instance();
    own(WAIT, new Wait());
    concreteAct[KICK] = Kick::instance();
    concreteAct[NEW_KICK] = NewKick::instance();
    own(KICKLEFT45, new KickLeft45());
    own(KICKRIGHT45, new KickRight45());
    own(KICKLEFT90, new KickLeft90());
    own(KICKRIGHT90, new KickRight90());
    own(KICK_L, new KickL());
    own(KICK_R, new KickR());
}

ActionSwitchMechanism::~ActionSwitchMechanism() = default;

bool ActionSwitchMechanism::isWalk(ActionType act)
{
    return act == WALK_OMNI_V6 || act == WALK_OMNI_V5;
}

bool ActionSwitchMechanism::settlesAfterKick(ActionType act)
{
    return isWalk(act) || act == WAIT;
}

std::string ActionSwitchMechanism::kickSettleStep()
{
    const Kpid pid(0.35, 0, 0);
    std::string message;
    // the kick that ended is still the current action
    const std::array<StanceAngle, 12>& stance =
        isSideKick(curAct) ? kSideKickSettleStance : (isAngledKick(curAct) ? kAngledKickSettleStance : kSettleStance);
    for (const StanceAngle& t : stance)
        message += moveJointTo(t.jid, t.angle, kKickSettleStep, pid);
    for (int j = JID_LARM_1; j <= JID_RARM_4; ++j)
        message += moveJoint(JointID(j), 0);
    return message;
}

std::string ActionSwitchMechanism::handOverAfterKick(ActionType act, Action* requested)
{
    mKickSettle = KickSettle();
    curAct = act;
    if (!isWalk(act))
        return requested->execute("");
    // and the walk starts over with its prepare step instead of resuming with a normal step
    phase = "start";
    return requested->execute("start");
}

bool ActionSwitchMechanism::isSideKick(ActionType act)
{
    return act == KICK_L || act == KICK_R;
}

bool ActionSwitchMechanism::isAngledKick(ActionType act)
{
    return act == KICKLEFT45 || act == KICKRIGHT45 || act == KICKLEFT90 || act == KICKRIGHT90;
}

bool ActionSwitchMechanism::isKick(ActionType act)
{
    switch (act)
    {
    case KICK:
    case NEW_KICK:
    case KICKLEFT45:
    case KICKRIGHT45:
    case KICKLEFT90:
    case KICKRIGHT90:
    case KICK_L:
    case KICK_R:
        return true;
    default:
        return false;
    }
}

Action* ActionSwitchMechanism::actionOf(ActionType act) const
{
    auto it = concreteAct.find(act);
    return it == concreteAct.end() ? nullptr : it->second;
}

std::string ActionSwitchMechanism::doAction(ActionType ActType, HeadActionType HeadType, Object obj)
{
    if (mRecorder != nullptr)
        mRecorder->onDoAction(ActType, HeadType, obj);
    std::string message;
    Action* requested = actionOf(ActType);
    if (requested == nullptr)
        std::cout << "ActionSwitchMechanism::doAction Error: no action for type " << int(ActType)
                  << ", the running action goes on" << std::endl;

    Action* running = actionOf(curAct);
    if (mKickSettle.active && requested != nullptr)
    {
        // the kick has ended: the legs come back under the robot before anything else moves them
        if (mKickSettle.cyclesLeft > 0 && (settlesAfterKick(ActType) || (ActType == curAct && isSideKick(curAct))))
        {
            --mKickSettle.cyclesLeft;
            message = kickSettleStep();
        }
        else
            message = handOverAfterKick(ActType, requested);
    }
    else if (running == nullptr)
    {
        if (requested != nullptr)
        {
            curAct = ActType;
            message = requested->execute("");
        }
    }
    else
    {
        message = running->execute("");
        if (message.empty() && requested != nullptr)
        {
            if (curAct != ActType && phase != "end" && isWalk(curAct))
            {
                phase = "end";
                message = running->execute("end");
            }
            else if (curAct != ActType && isWalk(curAct))
            {
                phase = "start";
                curAct = ActType;
                message = requested->execute("start");
            }
            else if (curAct == ActType && isSideKick(curAct))
            {
                // a side kick asked again: the legs settle before its next ramp, as before a walk
                mKickSettle.active = true;
                mKickSettle.cyclesLeft = kKickSettleCycles - 1;
                message = kickSettleStep();
            }
            else if (curAct == ActType)
            {
                phase = "normal";
                message = running->execute("normal");
            }
            else if (isKick(curAct) && settlesAfterKick(ActType))
            {
                mKickSettle.active = true;
                mKickSettle.cyclesLeft = kKickSettleCycles - 1;
                message = kickSettleStep();
            }
            else
            {
                curAct = ActType;
                message = requested->execute("");
            }
        }
    }

    message += HeadAction::instance()->mergeHeadMsg(HeadType, obj);
    message += Say::instance()->mergeSayMsg();
    return message;
}

namespace
{
// initState's joint step: kResetGain times the angle, at most kResetGain x kResetLimit (6 degrees)
// a cycle. The server can apply a speed two or more cycles after the angle it came from; with a
// gain of 0.6 the joints then swing around 0 by up to 10 degrees, shake the robot over and are
// never straight for the beam. A gain of 0.2 settles with up to four cycles of delay.
constexpr double kResetGain = 0.2;
constexpr double kResetLimit = 30;
}

std::string ActionSwitchMechanism::initState()
{
    curAct = UNKNOWN;
    mKickSettle = KickSettle();
    // from the straight posture the walk must lower the robot slowly again
    WalkOmniV6::instance()->restartFromStraight();
    std::string message;
    for (int j = JID_HEAD_1; j < JID_MAX; ++j)
    {
        const JointID jid = JointID(j);
        if (std::fabs(WM->getJointAngle(jid) - 0) < 1)
            message += moveJoint(jid, 0);
        else
            message += moveJointTo(jid, 0, kResetLimit, Kpid(kResetGain, 0, 0));
    }
    return message;
}

void ActionSwitchMechanism::setWalkOmniPara(const WalkOmniPara& walkPara, const VersionInfo& verInfo)
{
    if (mRecorder != nullptr)
        mRecorder->onWalkOmniPara(walkPara, verInfo);
    // tags are equal by their version
    if (verInfo.Version == "5.0")
        WalkOmniV5::instance()->setWalkOmniPara(walkPara);
    else if (verInfo.Version == "6.0")
        WalkOmniV6::instance()->setWalkOmniPara(walkPara);
    else
        std::cout << "ActionSwitchMechanism :: setWalkOmniPara ::  Error in WalkOmni Version" << std::endl;
}

void ActionSwitchMechanism::setIsLeftHold(bool isLeftHold)
{
    if (mRecorder != nullptr)
        mRecorder->onIsLeftHold(isLeftHold);
    Kick::instance()->setIsLeftHold(isLeftHold);
}

void ActionSwitchMechanism::setKickType(KickType kickType)
{
    if (mRecorder != nullptr)
        mRecorder->onKickType(kickType);
    Kick::instance()->setKickType(kickType);
}

void ActionSwitchMechanism::setNewKickParams(bool isLeftHold, bool isQuickKick)
{
    if (mRecorder != nullptr)
        mRecorder->onNewKickParams(isLeftHold, isQuickKick);
    NewKick::instance()->setNewKickParams(isLeftHold, isQuickKick);
}

ActionType ActionSwitchMechanism::getCurAct() const { return curAct; }

void ActionSwitchMechanism::abandonGetUpFront()
{
    if (curAct != GET_UP_FRONT)
        return;
    if (Action* running = actionOf(curAct))
        running->rewind();
    curAct = UNKNOWN;
}

void ActionSwitchMechanism::setRecorder(ActionRecorder* recorder) { mRecorder = recorder; }

std::string ActionSwitchMechanism::moveJoint(JointID jid, double vel)
{
    return JointCommand::effector(jid, vel);
}

std::string ActionSwitchMechanism::moveJointTo(JointID jid, double expectedAngle, double maxDeltaAngle, Kpid pid)
{
    return JointCommand::towards(jid, WM->getJointAngle(jid), expectedAngle, maxDeltaAngle, pid.Kp, "ActionSwitchMechanism");
}
