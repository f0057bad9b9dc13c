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
    static const Setup kSetupType3;
    // The setup a robot of `type` kicks with: every robot type turns the kicking foot toes-out
    // (types 0, 1 and 4 with type 1's table); the common table is the fallback.
    static const Setup& setupFor(NaoType type);
};

#endif
