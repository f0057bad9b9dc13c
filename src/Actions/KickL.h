// Kick with the left leg: a ramp to the start posture, then the recorded rows.
#ifndef QORV_ACTIONS_KICKL_H
#define QORV_ACTIONS_KICKL_H

#include "Actions/RampReplayMotion.h"

class KickL : public RampReplayMotion
{
public:
    KickL();

    static const int kRampLength = 25;
    static const int kRows = 47;
};

#endif
