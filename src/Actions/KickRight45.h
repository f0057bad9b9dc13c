// Kick 45 degrees to the right: prepare posture, leg-velocity replay, recovery.
#ifndef QORV_ACTIONS_KICKRIGHT45_H
#define QORV_ACTIONS_KICKRIGHT45_H

#include "Actions/Action.h"

class KickRight45 : public Action
{
public:
    KickRight45();
    // Ends at once until the motion's tables and stages are in place.
    std::string execute(std::string params) override;
};

#endif
