// Kick 90 degrees to the right: prepare posture, leg-velocity replay, recovery.
#ifndef QORV_ACTIONS_KICKRIGHT90_H
#define QORV_ACTIONS_KICKRIGHT90_H

#include "Actions/Action.h"

class KickRight90 : public Action
{
public:
    KickRight90();
    // Ends at once until the motion's tables and stages are in place.
    std::string execute(std::string params) override;
};

#endif
