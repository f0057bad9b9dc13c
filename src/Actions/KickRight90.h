// Kick 90 degrees to the right with the right leg: prepare posture, leg-velocity replay, recovery.
#ifndef QORV_ACTIONS_KICKRIGHT90_H
#define QORV_ACTIONS_KICKRIGHT90_H

#include "Actions/AngledKick.h"

class KickRight90 : public AngledKick
{
public:
    KickRight90();
    static const Setup kSetup;
};

#endif
