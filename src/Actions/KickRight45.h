// Kick 45 degrees to the right with the left leg: prepare posture, leg-velocity replay, recovery.
#ifndef QORV_ACTIONS_KICKRIGHT45_H
#define QORV_ACTIONS_KICKRIGHT45_H

#include "Actions/AngledKick.h"
#include "WorldModel/Types.h"

class KickRight45 : public AngledKick
{
public:
    KickRight45();
    static const Setup kSetup;
    static const Setup kSetupType1;
    static const Setup kSetupType2;
    // The setup a robot of this type plays: types 1 and 2 kick with their own move tables.
    static const Setup& setupFor(NaoType type);
};

#endif
