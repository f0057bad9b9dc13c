/*
 * Runs a kick in three stages across calls to execute. First it servos into a crouch until the
 * posture has held for 15 calls in a row. Then it plays one row of a move table and one of a hold
 * leg-velocity table per call, and it ends with a fixed closing command. The six tables are parsed
 * once in the constructor, and a table that fails to parse disables its kick type. Side and type
 * from the setters are latched when kicking begins. mIsPrepareDone, mIsKickDone and mLastCallCycle
 * decide which stage a call runs.
 */
#include "Actions/Kick.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "Actions/ActionData.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Sent once, replacing the last kicking cycle's row.
const char* const kClosingCommand =
    "(lle1 0.000000)(rle1 0.000000)(lle2 0.000000)(rle2 0.000000)(lle3 0.000000)(rle3 0.000000)"
    "(lle4 0.000000)(rle4 0.000000)(lle5 0.000000)(rle5 0.000000)(lle6 0.000000)(rle6 0.000000)"
    "(lae1 -0.001000)(rae1 -0.001000)(lae2 0.279000)(rae2 -0.279000)(lae3 -0.726000)(rae3 0.726000)"
    "(lae4 0.000000)(rae4 0.000000)(he2 0.000000)(he1 2.801000)";

// Degrees by which the arm pitch joints and each leg joint may miss their prepare targets and
// still count as reached.
const double kArmTolerance = 10;
const double kLegTolerance = 2;
}

// A token counts only when stod consumes all of it and gives a finite value. A bad token, a row
// without exactly 6 tokens or a table without exactly 43 rows clears everything, so the result
// holds either 258 numbers or none.
std::vector<double> Kick::readTable(const char* const* table, const char* name)
{
    std::vector<double> values;
    const std::vector<std::string> rows = ActionData::rowsOf(table);
    bool ok = rows.size() == std::size_t(kTableRows);
    for (std::size_t r = 0; ok && r < rows.size(); ++r)
    {
        std::istringstream in(rows[r]);
        std::string token;
        int count = 0;
        while (ok && in >> token)
        {
            std::size_t used = 0;
            double v = 0;
            try
            {
                v = std::stod(token, &used);
            }
            catch (const std::exception&)
            {
                // stod throws on text with no leading number or on overflow; setting used to 0
                // makes that token fail the check.
                used = 0;
            }
            ok = used == token.size() && std::isfinite(v);
            values.push_back(v);
            ++count;
        }
        ok = ok && count == kRowValues;
    }
    if (!ok)
    {
        std::cout << "Kick :: table " << name << " does not hold " << kTableRows << " rows of " << kRowValues
                  << " speeds; its kick type is disabled" << std::endl;
        values.clear();
    }
    return values;
}

namespace
{
// One prepare joint, with its target for each support side and the largest step moveJointTo may
// take. In kPrepare only the arm and leg roll rows differ by side, and they differ only in sign.
struct PrepareTarget
{
    JointID jid;
    double leftHold;   // target when the left leg supports
    double rightHold;  // target when the right leg supports
    double maxDelta;
};

// In the order the commands are sent: the side-independent joints, then the side-dependent ones.
const PrepareTarget kPrepare[] = {
    {JID_LARM_1, -60, -60, 4},           {JID_RARM_1, -60, -60, 4},
    {JID_LLEG_1, 0, 0, 2},               {JID_RLEG_1, 0, 0, 2},
    {JID_LLEG_3, 12.9947, 12.9947, 3},   {JID_RLEG_3, 12.9947, 12.9947, 3},
    {JID_LLEG_4, -28.5677, -28.5677, 3}, {JID_RLEG_4, -28.5677, -28.5677, 3},
    {JID_LLEG_5, 15.573, 15.573, 2},     {JID_RLEG_5, 15.573, 15.573, 2},
    {JID_LARM_2, 30, -30, 4},            {JID_RARM_2, 30, -30, 4},
    {JID_LLEG_2, -8.1303, 8.1303, 2},    {JID_RLEG_2, -8.1303, 8.1303, 2},
    {JID_LLEG_6, 8.1303, -8.1303, 3},    {JID_RLEG_6, 8.1303, -8.1303, 3},
};

// Returns the side's prepare target; a joint not in kPrepare gets 0.
double targetOf(JointID jid, bool isLeftHold)
{
    for (const PrepareTarget& t : kPrepare)
        if (t.jid == jid)
            return isLeftHold ? t.leftHold : t.rightHold;
    return 0;
}
}

Kick* Kick::handleT = nullptr;

// The instance is created lazily. After deleteT, the next call builds a new one, which parses all
// six tables again.
Kick* Kick::instance()
{
    if (handleT == nullptr)
        handleT = new Kick();
    return handleT;
}

void Kick::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

// A table that fails readTable is stored empty, and hasTables then rejects its kick type.
Kick::Kick()
{
    vecm1 = readTable(ActionData::DataKickRMove1, "DataKickRMove1");
    vech1 = readTable(ActionData::DataKickRHold1, "DataKickRHold1");
    vecm2 = readTable(ActionData::DataKickRMove2, "DataKickRMove2");
    vech2 = readTable(ActionData::DataKickRHold2, "DataKickRHold2");
    vecm3 = readTable(ActionData::DataKickRMove3, "DataKickRMove3");
    vech3 = readTable(ActionData::DataKickRHold3, "DataKickRHold3");
}

void Kick::setIsLeftHold(bool isLeftHold) { mIsLeftHold = isLeftHold; }

void Kick::setKickType(KickType kickType) { mKickType = kickType; }

// Kick types other than 1 to 3 have no table and get null.
const std::vector<double>* Kick::moveTable(KickType kickType) const
{
    switch (kickType)
    {
    case KICK_TYPE_1: return &vecm1;
    case KICK_TYPE_2: return &vecm2;
    case KICK_TYPE_3: return &vecm3;
    default: return nullptr;
    }
}

const std::vector<double>* Kick::holdTable(KickType kickType) const
{
    switch (kickType)
    {
    case KICK_TYPE_1: return &vech1;
    case KICK_TYPE_2: return &vech2;
    case KICK_TYPE_3: return &vech3;
    default: return nullptr;
    }
}

bool Kick::hasTables(KickType kickType) const
{
    // A full table holds 258 values: 43 rows of 6.
    const std::size_t full = std::size_t(kTableRows * kRowValues);
    const std::vector<double>* move = moveTable(kickType);
    const std::vector<double>* hold = holdTable(kickType);
    return move != nullptr && hold != nullptr && move->size() == full && hold->size() == full;
}

void Kick::restart()
{
    mIsKickDone = true;
    mIsPrepareDone = false;
    mCycle = 0;
    mPostureHeld = 0;
}

std::string Kick::execute(std::string /*params*/)
{
    const int now = WM->getCurrentCycle();
    // Printed on every call.
    std::cout << "stepped in:  " << now << std::endl;

    // Not called in the previous cycle: a run left in mid-kick (or a posture being held) starts
    // again from the top.
    if (mLastCallCycle >= 0 && now != mLastCallCycle && now != mLastCallCycle + 1)
        restart();
    // Two calls in one cycle, or calls in consecutive cycles, continue the run. Any other gap,
    // including a cycle number that goes back, restarts it. The very first call, with -1 stored,
    // never restarts.
    mLastCallCycle = now;

    // In the resting state the call prepares, unless the type currently set lacks full tables;
    // then every call returns "".
    if (!mIsPrepareDone && mIsKickDone)
    {
        if (!hasTables(mKickType))
        {
            std::cout << "Kick :: no kick table for kick type " << int(mKickType) << std::endl;
            return "";
        }
        return prepare();
    }
    // The kicking stage uses the latched side and type, so setter calls made mid-kick take effect
    // only on the next kick.
    if (mIsPrepareDone && !mIsKickDone)
        return kicking(mRunIsLeftHold, mRunKickType);

    // This is reached only on the call after the closing command, when both flags are true. It
    // returns "" and clears mIsPrepareDone, so the next call prepares again.
    mIsPrepareDone = false;
    return "";
}

std::string Kick::prepare()
{
    // fix()'s text comes first, then the 16 targets in kPrepare's order with Kp 0.35.
    const Kpid pid(0.35, 0, 0);
    std::string message = fix();
    for (const PrepareTarget& t : kPrepare)
        message += moveJointTo(t.jid, mIsLeftHold ? t.leftHold : t.rightHold, t.maxDelta, pid);

    bool reached = std::fabs(WM->getJointAngle(JID_LARM_1) + 60) < kArmTolerance &&
                   std::fabs(WM->getJointAngle(JID_RARM_1) + 60) < kArmTolerance;
    // After the arm check, the loop walks joint IDs from JID_LLEG_1 to JID_RLEG_6. It stops at the
    // first joint more than 2 away from its side's target.
    for (int j = JID_LLEG_1; reached && j <= JID_RLEG_6; ++j)
    {
        const JointID jid = JointID(j);
        reached = std::fabs(WM->getJointAngle(jid) - targetOf(jid, mIsLeftHold)) < kLegTolerance;
    }
    // The posture must hold for a while: reached on the way, the body still sways, and a kick begun
    // then tips the robot over.
    mPostureHeld = reached ? mPostureHeld + 1 : 0;
    // On the 15th reaching call in a row, kicking starts at cycle 0 with side and type latched. A
    // single unreached call resets the count to 0.
    if (mPostureHeld >= kPostureHoldCycles)
    {
        mPostureHeld = 0;
        mIsPrepareDone = true;
        mIsKickDone = false;
        mCycle = 0;
        mRunIsLeftHold = mIsLeftHold;
        mRunKickType = mKickType;
    }
    return message;
}

std::string Kick::kicking(bool isLeftHold, KickType kickType)
{
    std::string result;
    // If the tables are missing, the result stays empty but the cycle still advances.
    if (mCycle <= endCycle && hasTables(kickType))
    {
        const std::vector<double>& move = *moveTable(kickType);
        const std::vector<double>& hold = *holdTable(kickType);
        // Row mCycle starts at 6 * mCycle; for example, cycle 37 reads values 222 to 227.
        const std::size_t b = std::size_t(6 * mCycle);
        result = fix();
        // With left support, the hold table drives the left leg and the move table drives the
        // right leg. Joints 1 to 6 are sent in turn, each as a hold command then a move command.
        if (isLeftHold)
        {
            const JointID holdLeg[6] = {JID_LLEG_1, JID_LLEG_2, JID_LLEG_3, JID_LLEG_4, JID_LLEG_5, JID_LLEG_6};
            const JointID moveLeg[6] = {JID_RLEG_1, JID_RLEG_2, JID_RLEG_3, JID_RLEG_4, JID_RLEG_5, JID_RLEG_6};
            for (int j = 0; j < 6; ++j)
            {
                result += moveJoint(holdLeg[j], hold[b + j]);
                result += moveJoint(moveLeg[j], move[b + j]);
            }
        }
        else
        {
            // The mirror: the roll joints (2 and 6) change sign.
            const JointID holdLeg[6] = {JID_RLEG_1, JID_RLEG_2, JID_RLEG_3, JID_RLEG_4, JID_RLEG_5, JID_RLEG_6};
            const JointID moveLeg[6] = {JID_LLEG_1, JID_LLEG_2, JID_LLEG_3, JID_LLEG_4, JID_LLEG_5, JID_LLEG_6};
            for (int j = 0; j < 6; ++j)
            {
                const double sign = (j == 1 || j == 5) ? -1.0 : 1.0;
                result += moveJoint(holdLeg[j], sign * hold[b + j]);
                result += moveJoint(moveLeg[j], sign * move[b + j]);
            }
        }
    }

    ++mCycle;
    // Calls with mCycle 0 to 37 send rows 0 to 37. On the call with mCycle 38, row 38 is built,
    // the counter reaches 39 and the closing command replaces it, so the kick is done. Rows 39 to
    // 42 are never built.
    if (mCycle >= endCycle + 1)
    {
        mCycle = 0;
        mIsKickDone = true;
        result = kClosingCommand;
    }
    return result;
}
