/*
 * Ramps the target joints toward their angles for rampLength calls, then replays the prepared rows
 * one per call, then answers "" once and resets both counters, so the next call starts a fresh
 * ramp.
 */
#include "Actions/RampReplayMotion.h"

#include <algorithm>

#include "Actions/JointCommand.h"
#include "WorldModel/WorldModel.h"

namespace
{
bool isTimeRow(const std::string& row) { return row.find('(') == std::string::npos; }
}

RampReplayMotion::RampReplayMotion(int rampLength, TRampTargets targets, std::vector<std::string> rows)
    : mRampLength(rampLength), mTargets(std::move(targets)), mMinDivisor(mTargets.size(), 1),
      mRampSpeed(mTargets.size(), 0.0)
{
    // Time rows ahead of the first command row repeat the output of fix().
    std::string lastCommand = fix();
    for (const std::string& row : rows)
    {
        if (!isTimeRow(row))
            lastCommand = row;
        mSend.push_back(isTimeRow(row) ? lastCommand : row);
    }
    fLength = int(mSend.size());
}

std::string RampReplayMotion::execute(std::string /*params*/)
{
    // mRowIndex stays 0 through the whole ramp, so this branch runs rampLength times before the
    // first row is sent.
    if (mRowIndex == 0 && counter < mRampLength)
    {
        for (std::size_t i = 0; i < mTargets.size(); ++i)
        {
            // The divisor counts down with the calls left: rampLength 10 gives 10 at the first
            // call and 1 at the last, unless setMinDivisor stops it earlier; 30 degrees to go
            // gives (30 / 10) * 3 = 9 at the first call.
            const int divisor = std::max(mRampLength - counter, mMinDivisor[i]);
            const double a = WM->getJointAngle(mTargets[i].first);
            mRampSpeed[i] = ((mTargets[i].second - a) / divisor) * 3;
        }
        ++counter;
        return rampMessage();
    }
    if (mRowIndex < fLength)
        return mSend[mRowIndex++];
    mRowIndex = 0;
    counter = 0;
    return "";
}

void RampReplayMotion::setMinDivisor(JointID jid, int minDivisor)
{
    for (std::size_t i = 0; i < mTargets.size(); ++i)
        if (mTargets[i].first == jid)
            mMinDivisor[i] = std::max(1, minDivisor);
}

double RampReplayMotion::getRampSpeed(JointID jid) const
{
    for (std::size_t i = 0; i < mTargets.size(); ++i)
        if (mTargets[i].first == jid)
            return mRampSpeed[i];
    return 0;
}

std::string RampReplayMotion::rampMessage()
{
    std::string message;
    for (std::size_t i = 0; i < mTargets.size(); ++i)
    {
        message += ' ';
        JointCommand::appendEffector(message, mTargets[i].first, mRampSpeed[i]);
        message += ' ';
    }
    return message;
}
