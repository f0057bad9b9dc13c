/*
 * Builds an angled kick from a move table and a hold table of leg speeds, and plays it one cycle
 * at a time. The constructor checks and tokenizes both tables, then joins each row's six move-leg
 * speeds and six hold-leg speeds into effector text in S, one segment per row, each ended by 'z'.
 * execute routes each call: prepare drives a fixed crouch until the joints are close, kicking
 * replays one segment per cycle, then sends fix() and a recovery, then reports done. Any gap in
 * cycle numbers between calls restarts the run from prepare.
 */
#include "Actions/AngledKick.h"

#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include "Actions/ActionData.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Degrees allowed between a joint and its prepare target when prepare decides the posture is
// reached.
const double kArmTolerance = 10;
const double kLegTolerance = 2;
const double kLegToleranceLate = 6;

// Joints 1 to 6 of one leg with the speeds as written in the table.
std::string legText(bool left, const std::vector<std::string>& tokens, std::size_t i)
{
    std::string text;
    // char('1' + j) gives the joint digits 1 to 6; with left set and token "3" at i this begins
    // "(lle1 3)". The caller must leave six tokens from i.
    for (int j = 0; j < AngledKick::kRowValues; ++j)
        text += std::string(left ? "(lle" : "(rle") + char('1' + j) + " " + tokens[i + j] + ")";
    return text;
}
}

bool AngledKick::readTable(const char* const* table, int rows, std::vector<std::string>& tokens)
{
    const std::vector<std::string> lines = ActionData::rowsOf(table);
    // The row count must match exactly; a shorter or longer table is refused before any token is
    // read.
    if (lines.size() != std::size_t(rows))
        return false;
    for (const std::string& line : lines)
    {
        std::istringstream in(line);
        std::string token;
        int count = 0;
        // Tokens are split on any whitespace, so both the tab and the space layouts parse.
        while (in >> token)
        {
            std::size_t used = 0;
            double v = 0;
            try
            {
                // stod throws on text with no leading number or on a value out of range; either
                // refuses the table.
                v = std::stod(token, &used);
            }
            catch (const std::exception&)
            {
                return false;
            }
            // used != size refuses trailing text such as "1.5x"; isfinite refuses "inf" and "nan".
            // Tokens are kept as written, not reformatted.
            if (used != token.size() || !std::isfinite(v))
                return false;
            tokens.push_back(token);
            ++count;
        }
        // On any refusal, tokens may already hold earlier rows; the constructor drops them with
        // its locals.
        if (count != kRowValues)
            return false;
    }
    return true;
}

const AngledKick::Setup& AngledKick::toesOutSetupFor(NaoType type, const Setup& common, const Setup& type1,
                                                     const Setup& type2, const Setup& type3)
{
    switch (type)
    {
    case NAO_TYPE_0:
    case NAO_TYPE_1:
    case NAO_TYPE_4:
        return type1;
    case NAO_TYPE_2:
        return type2;
    case NAO_TYPE_3:
        return type3;
    default:
        return common;
    }
}

AngledKick::AngledKick(const Setup& setup) : mSetup(setup)
{
    std::vector<std::string> vecm, vech;
    const bool moveOk = readTable(mSetup.moveTable, mSetup.tableRows, vecm);
    const bool holdOk = readTable(mSetup.holdTable, mSetup.tableRows, vech);
    // tableRows rows give tableRows × 6 tokens, so segments may not exceed tableRows; endCycle may
    // not exceed segments, so each kicking cycle below endCycle has a segment.
    const std::size_t needed = std::size_t(mSetup.segments) * kRowValues;
    if (!moveOk || !holdOk || vecm.size() != vech.size() || vecm.size() < needed ||
        mSetup.endCycle > mSetup.segments)
    {
        std::cout << mSetup.mismatchLine << std::endl;
        std::cout << "AngledKick :: tables refused: each needs " << mSetup.tableRows << " rows of "
                  << kRowValues << " speeds; the kick is disabled" << std::endl;
        // A refused kick keeps mUsable false and S empty, so execute answers "" at once.
        return;
    }
    for (int k = 0; k < mSetup.segments; ++k)
    {
        // Segment k reads row k of both tables; k = 2 gives tokens 12 to 17.
        const std::size_t i = std::size_t(6 * k);
        S += legText(mSetup.moveLegIsLeft, vecm, i);
        S += legText(!mSetup.moveLegIsLeft, vech, i);
        S += 'z';
    }
    mUsable = true;
}

void AngledKick::restart()
{
    // This pair of flag values is the one that sends execute to prepare.
    mIsKickDone = true;
    mIsPrepareDone = false;
    mCycle = 0;
    m = 0;
    mPrepareCalls = 0;
}

std::string AngledKick::execute(std::string /*params*/)
{
    if (!mUsable)
        return "";

    // Not called in the previous cycle while kicking (or preparing): the run starts again from the top.
    const int now = WM->getCurrentCycle();
    // With the last call at cycle 100, a call at 100 or 101 continues and one at 103 restarts. The
    // first call, with -1 stored, never restarts.
    if (mLastCallCycle >= 0 && now != mLastCallCycle && now != mLastCallCycle + 1)
        restart();
    mLastCallCycle = now;

    if (!mIsPrepareDone && mIsKickDone)
        return prepare();
    if (mIsPrepareDone && !mIsKickDone)
        return kicking();
    // Reached once kicking has set mIsKickDone: this call returns "" and clears mIsPrepareDone, so
    // the next call prepares again. doAction takes the "" as the running action's end.
    mIsPrepareDone = false;
    return "";
}

std::string AngledKick::prepare()
{
    if (mSetup.trace)
        std::cout << "prepareing" << std::endl;

    struct Target
    {
        JointID jid;
        double angle;
        double maxDelta;
    };
    const double t = mSetup.armRollTarget;
    const double d = mSetup.armRollStep;
    const Target targets[] = {
        {JID_LARM_1, -90, 4},    {JID_RARM_1, -90, 4},    {JID_LARM_2, t, d},      {JID_RARM_2, t, d},
        {JID_LLEG_1, 0, 2},      {JID_RLEG_1, 0, 2},      {JID_LLEG_2, 0, 2},      {JID_RLEG_2, 0, 2},
        {JID_LLEG_3, 39.94, 3},  {JID_RLEG_3, 39.94, 3},  {JID_LLEG_4, -64.92, 3}, {JID_RLEG_4, -64.92, 3},
        {JID_LLEG_5, 39.94, 2},  {JID_RLEG_5, 39.94, 2},  {JID_LLEG_6, 0, 3},      {JID_RLEG_6, 0, 3},
    };
    const Kpid pid(0.4, 0, 0);
    std::string message = fix();
    for (const Target& target : targets)
        message += moveJointTo(target.jid, target.angle, target.maxDelta, pid);

    bool reached = true;
    if (mSetup.testArms)
        reached = std::fabs(WM->getJointAngle(JID_LARM_1) + 90) < kArmTolerance &&
                  std::fabs(WM->getJointAngle(JID_RARM_1) + 90) < kArmTolerance;
    // The leg targets are the entries 4 to 15 of the list, in the order lle1, rle1, ..., rle6.
    // Loaded leg joints can stay a few degrees off their targets for seconds: after a while the
    // posture counts as reached when every leg joint is near.
    ++mPrepareCalls;
    const double legTolerance = mPrepareCalls > kPrepareCallsAtStrictTolerance ? kLegToleranceLate : kLegTolerance;
    // After 40 calls a leg joint 5 degrees off still counts; before that it blocks the kick.
    for (int i = 4; reached && i < 16; ++i)
        reached = std::fabs(WM->getJointAngle(targets[i].jid) - targets[i].angle) < legTolerance;
    if (reached)
    {
        // The kick starts from its first segment and its first kicking cycle.
        mPrepareCalls = 0;
        mIsPrepareDone = true;
        mIsKickDone = false;
        mCycle = 0;
        m = 0;
    }
    return message;
}

std::string AngledKick::kicking()
{
    if (mSetup.trace)
        std::cout << "kicking" << std::endl;

    const int endCycle = mSetup.endCycle;
    std::string message;
    // With endCycle 5: segments at cycles 0 to 4, fix() at 5, recovery at 6 to 14, then "" with
    // the kick done at 15.
    if (mCycle == endCycle)
    {
        m = 0;
        message = fix();
    }
    else if (mCycle < endCycle)
    {
        const std::size_t end = S.find('z', m);
        // The constructor's checks leave a marker for every cycle below endCycle, so find succeeds
        // there.
        if (end != std::string::npos)
        {
            message = S.substr(m, end - m);
            m = end + 1;
        }
    }
    else if (mCycle < endCycle + 10)
    {
        message = resetJointShoot(mCycle);
    }
    else
    {
        mIsKickDone = true;
        // -1 becomes 0 after the increment below, ready for the next run.
        mCycle = -1;
    }
    ++mCycle;
    return message;
}
