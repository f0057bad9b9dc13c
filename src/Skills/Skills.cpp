#include "Skills/Skills.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "Actions/ActionData.h"
#include "Actions/ActionSwitchMechanism.h"
#include "Actions/WalkOmniV6.h"
#include "Skills/SkillMath.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/WorldModel.h"

Skills* Skills::handleT = nullptr;

Skills* Skills::instance()
{
    if (handleT == nullptr)
        handleT = new Skills();
    return handleT;
}

void Skills::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Skills::Skills() : ACS(ActionSwitchMechanism::instance()), WM(WorldModel::instance()) {}

void Skills::resetMemory()
{
    forwardRamp = SpeedRamp();
    backwardRamp = SpeedRamp();
    leftRamp = SpeedRamp();
    rightRamp = SpeedRamp();
    walkToPointMem = WalkToPointMemory();
    turnToObjectMem = TurnToObjectMemory();
    getUpHold = GetUpHold();
}

namespace
{
// The wait posture's joint targets, read from its key-frame table (a header, two time rows, then
// one row per joint: its number and target); the head joints it leaves out stay at -1000.
std::array<double, JID_MAX> waitPoseTargets()
{
    std::array<double, JID_MAX> pose;
    pose.fill(-1000);
    const std::vector<std::string> rows = ActionData::rowsOf(ActionData::DataWait);
    for (std::size_t r = 3; r < rows.size(); ++r)
    {
        std::istringstream in(rows[r]);
        int joint = 0;
        double target = 0;
        if (in >> joint >> target && joint >= 1 && joint <= JID_MAX)
            pose[joint - 1] = target;
    }
    return pose;
}
}  // namespace

const std::array<double, JID_MAX> Skills::kWaitPose = waitPoseTargets();

void Skills::trackGetUpJoints(bool consecutive)
{
    for (int j = 0; j < JID_MAX; ++j)
    {
        const double a = WM->getJointAngle(JointID(j));
        if (!std::isfinite(a))
        {
            getUpHold.unchanged[j] = 0;
            continue;
        }
        if (std::fabs(a - getUpHold.angle[j]) >= 1e-3)
        {
            getUpHold.moved[j] = true;
            getUpHold.unchanged[j] = 0;
        }
        else if (consecutive)
            ++getUpHold.unchanged[j];
        else
            getUpHold.unchanged[j] = 0;
        getUpHold.angle[j] = a;
    }
}

bool Skills::getUpJointsHeld() const
{
    // Arms still turned in with bent elbows, as the walk holds them: the ramp to the get-up's start
    // posture would swing the forearms into the thighs.
    for (JointID j : {JID_LARM_3, JID_RARM_3, JID_LARM_4, JID_RARM_4})
        if (std::fabs(getUpHold.angle[j] - kWaitPose[j]) > kArmTurnedIn)
            return true;
    for (int j = 0; j < JID_MAX; ++j)
    {
        if (kWaitPose[j] < -360 || !getUpHold.moved[j] || getUpHold.unchanged[j] < kJointStopCycles)
            continue;
        if (std::fabs(getUpHold.angle[j] - kWaitPose[j]) > 5)
            return true;
    }
    return false;
}

std::string Skills::getUp(HeadActionType headType, Object obj)
{
    FallDownRecognition* fall = FallDownRecognition::instance();
    const FeltType felt = fall->getFeltType();
    const int cycle = WM->getCurrentCycle();
    ActionType running = ACS->getCurAct();
    // The front get-up's arm swing rolls a robot lying on its side onto its back about a second
    // in; the rest of the table would play out there. Once it lies on its back, that get-up ends
    // and the back get-up follows.
    if (running == GET_UP_FRONT && getUpHold.fromSide)
    {
        const float ay = WM->getAcc().y();
        const bool onBack = felt == FT_BACK && std::isfinite(ay) && ay > 7;
        getUpHold.onBack = onBack ? getUpHold.onBack + 1 : 0;
        if (getUpHold.onBack >= kRolledOntoBackCycles)
        {
            ACS->abandonGetUpFront();
            running = ACS->getCurAct();
            getUpHold.fromSide = false;
            getUpHold.onBack = 0;
        }
    }
    const bool getUpRuns = running == GET_UP_FRONT || running == GET_UP_BACK;
    // the hold is counted afresh in each fall and after each get-up
    const bool consecutive = getUpHold.lastCycle == cycle - 1;
    if (!consecutive || getUpRuns)
        getUpHold.cycles = 0;
    getUpHold.lastCycle = cycle;
    trackGetUpJoints(consecutive);
    const salt::Vector3f gyro = WM->getGyro();
    const float turn = gyro.Length();
    if (consecutive && std::isfinite(turn) && turn < kSettledGyro)
        getUpHold.settled = std::min(getUpHold.settled + 1, kGetUpSettledCycles);
    else
        getUpHold.settled = 0;
    if (felt != FT_NONE)
    {
        // Still tumbling, or the torso reads upright this cycle (a knock, not a fall): a get-up
        // started now would begin from the wrong pose and throw the robot over again. A get-up
        // under way goes on; the request only matters once it ends.
        // On the back or the front, nor while the server holds a limb's joints or the arms are
        // still turned in: the ramp to the start posture would end before the joints follow.
        const bool upright = WM->getAcc().z() > 7;
        const bool held = (felt == FT_BACK || felt == FT_FRONT) && getUpJointsHeld();
        // Type 3 on the back sat up lopsided when its get-up began while the torso still rolled
        // slowly (as after a dive): it holds until the torso has settled, and its hold counts only
        // the cycles the wait posture runs, not those of a dive still playing.
        const bool type3Back = felt == FT_BACK && WM->getNaoType() == NAO_TYPE_3;
        const bool rolling = type3Back && getUpHold.settled < kGetUpSettledCycles;
        // On the front the server's hold outlasts the back's cap: the lower arm meets the thigh
        // as the robot falls, and a get-up begun in the last cycles of that hold lands on the face.
        const int maxHold = felt == FT_FRONT && held ? kGetUpMaxHoldFront : kGetUpMaxHold;
        if (getUpHold.cycles < maxHold && (upright || fall->stillCycles() < kGetUpStillCycles || held || rolling))
        {
            if (type3Back ? running == WAIT : !getUpRuns)
                ++getUpHold.cycles;
            return ACS->doAction(WAIT, headType, obj);
        }
    }
    switch (felt)
    {
    case FT_BACK:
        WalkOmniV6::instance()->restartAfterGetUp();
        return ACS->doAction(GET_UP_BACK, headType, obj);
    case FT_FRONT:
    case FT_LEFT:
    case FT_RIGHT:
        WalkOmniV6::instance()->restartAfterGetUp();
        if (running != GET_UP_FRONT)
        {
            getUpHold.fromSide = felt != FT_FRONT;
            getUpHold.onBack = 0;
        }
        return ACS->doAction(GET_UP_FRONT, headType, obj);
    default:
        std::cout << "Skills::getUp Error" << std::endl;
        return walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
    }
}

std::string Skills::dive(ActionType mActionType, HeadActionType headType, Object obj)
{
    switch (mActionType)
    {
    case DIVE_FRONT:
    case DIVE_BACK:
    case DIVE_HAND_L:
    case DIVE_HAND_R:
    case DIVE_LEG_L:
    case DIVE_LEG_R:
        break;
    default:
        std::cout << "Skills :: Error in Dive Type!" << std::endl;
        break;
    }
    return ACS->doAction(mActionType, headType, obj);
}

std::string Skills::sendWalkV6(WalkOmniPara para, HeadActionType headType, Object obj)
{
    if (!skill::isFiniteWalk(para))
    {
        std::cout << "Skills :: non-finite V6 walk request; standing instead" << std::endl;
        para = WalkOmniPara();
        para.walkType = WALK_OMNI_STAND;
    }
    ACS->setWalkOmniPara(para, skill::v6Tag());
    return ACS->doAction(WALK_OMNI_V6, headType, obj);
}

std::string Skills::sendWalkV5(WalkOmniPara para, HeadActionType headType, Object obj)
{
    if (!skill::isFiniteWalk(para))
    {
        std::cout << "Skills :: non-finite V5 walk request; stepping in place instead" << std::endl;
        para = WalkOmniPara();
        para.walkType = WALK_OMNI_WAIT;
    }
    ACS->setWalkOmniPara(para, skill::v5Tag());
    return ACS->doAction(WALK_OMNI_V5, headType, obj);
}

void Skills::checkV5Version(const VersionInfo& verInfo)
{
    if (verInfo != skill::v5Tag())
        std::cout << "Skills  ::  Error in Version" << std::endl;
}
