// Kick 90 degrees to the left with the left leg: prepare posture, leg-velocity replay, recovery.
#ifndef QORV_ACTIONS_KICKLEFT90_H
#define QORV_ACTIONS_KICKLEFT90_H

#include "Actions/AngledKick.h"

class KickLeft90 : public AngledKick
{
public:
    KickLeft90();
    static const Setup kSetup;
};

#endif
