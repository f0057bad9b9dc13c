// Kick 90 degrees to the left: prepare posture, leg-velocity replay, recovery.
#ifndef QORV_ACTIONS_KICKLEFT90_H
#define QORV_ACTIONS_KICKLEFT90_H

#include "Actions/Action.h"

class KickLeft90 : public Action
{
public:
    KickLeft90();
    // Ends at once until the motion's tables and stages are in place.
    std::string execute(std::string params) override;
};

#endif
