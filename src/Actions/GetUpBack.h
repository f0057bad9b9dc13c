// Standing up from lying on the back: a ramp to the start posture, then the recorded rows.
#ifndef QORV_ACTIONS_GETUPBACK_H
#define QORV_ACTIONS_GETUPBACK_H

#include "Actions/RampReplayMotion.h"

class GetUpBack : public RampReplayMotion
{
public:
    // Reads the robot type from the world model once: types 2 and 3 replay their own tables.
    GetUpBack();

    static const int kRampLength = 36;
    static const int kRows = 99;     // DataGetUpBack (robot types 0, 1 and 4)
    static const int kRows2 = 96;    // DataGetUpBack2 (type 2)
    static const int kRows3 = 102;   // DataGetUpBack3 (type 3)
    // Type 1's ramp divisor for the arms' pitch (lae1, rae1) stops here instead of running down
    // to 1: the arms come from over the head and arrive late, and with the commands taking effect
    // a cycle late the last cycles' high gain swung them past the start posture.
    static const int kArmMinDivisor1 = 10;
};

#endif
