// Kick 45 degrees to the left with the right leg: prepare posture, leg-velocity replay, recovery.
#ifndef QORV_ACTIONS_KICKLEFT45_H
#define QORV_ACTIONS_KICKLEFT45_H

#include "Actions/AngledKick.h"
#include "WorldModel/Types.h"

class KickLeft45 : public AngledKick
{
public:
    KickLeft45();
    static const Setup kSetup;
    static const Setup kSetupType1;
    static const Setup kSetupType2;
    // The setup a robot of this type plays: types 1 and 2 kick with their own move tables.
    static const Setup& setupFor(NaoType type);
};

#endif
