// A motion that ramps the joints from where they are to a start posture, then replays a
// command-row table one row per cycle, then answers "" once.
#ifndef QORV_ACTIONS_RAMPREPLAYMOTION_H
#define QORV_ACTIONS_RAMPREPLAYMOTION_H

#include <string>
#include <utility>
#include <vector>

#include "Actions/Action.h"

class RampReplayMotion : public Action
{
public:
    // One ramp joint: its id and target angle in degrees, in the order of the ramp message.
    typedef std::vector<std::pair<JointID, double>> TRampTargets;

    std::string execute(std::string params) override;

    int getRowIndex() const { return mRowIndex; }
    int getCounter() const { return counter; }
    int getRowCount() const { return fLength; }
    int getRampLength() const { return mRampLength; }
    // The latest ramp speed of a joint (0 for a joint outside the ramp).
    double getRampSpeed(JointID jid) const;

protected:
    // rows: the table's rows (already checked for size). A row holding only a time (no
    // effector) paces the replay: in its cycle the previous command row is sent again.
    RampReplayMotion(int rampLength, TRampTargets targets, std::vector<std::string> rows);

    // The ramp's divisor for this joint stops at minDivisor instead of running down to 1.
    void setMinDivisor(JointID jid, int minDivisor);

private:
    std::string rampMessage();

    int mRampLength;
    TRampTargets mTargets;
    std::vector<int> mMinDivisor;   // per ramp joint, 1 unless set
    // The text sent for each row: the row itself, or for a time row the last command row.
    std::vector<std::string> mSend;
    int fLength = 0;
    int mRowIndex = 0;   // next row to send; 0 during the ramp
    int counter = 0;     // ramp cycles done
    std::vector<double> mRampSpeed;
};

#endif
