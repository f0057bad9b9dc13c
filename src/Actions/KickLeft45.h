// Kick 45 degrees to the left: prepare posture, leg-velocity replay, recovery.
#ifndef QORV_ACTIONS_KICKLEFT45_H
#define QORV_ACTIONS_KICKLEFT45_H

#include "Actions/Action.h"

class KickLeft45 : public Action
{
public:
    KickLeft45();
    // Ends at once until the motion's tables and stages are in place.
    std::string execute(std::string params) override;
};

#endif
