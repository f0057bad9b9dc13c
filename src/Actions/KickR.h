// Kick with the right leg: a ramp to the start posture, then the recorded rows.
#ifndef QORV_ACTIONS_KICKR_H
#define QORV_ACTIONS_KICKR_H

#include "Actions/RampReplayMotion.h"

class KickR : public RampReplayMotion
{
public:
    KickR();

    static const int kRampLength = 25;
    static const int kRows = 47;
};

#endif
