// Side kick with the right leg: a ramp to the start posture, then the recorded rows.
#ifndef QORV_ACTIONS_KICKR_H
#define QORV_ACTIONS_KICKR_H

#include "Actions/Action.h"

class KickR : public Action
{
public:
    KickR();
    // Ends at once until the motion's tables and stages are in place.
    std::string execute(std::string params) override;
};

#endif
