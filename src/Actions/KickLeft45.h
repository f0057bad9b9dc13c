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
    static const Setup kSetupType0;
    static const Setup kSetupType1;
    // The setup a robot of that type kicks with.
    static const Setup& setupFor(NaoType type);
};

#endif
