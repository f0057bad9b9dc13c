// Side kick with the left leg: a ramp to the start posture, then the recorded rows.
#ifndef QORV_ACTIONS_KICKL_H
#define QORV_ACTIONS_KICKL_H

#include "Actions/Action.h"

class KickL : public Action
{
public:
    KickL();
    // Ends at once until the motion's tables and stages are in place.
    std::string execute(std::string params) override;
};

#endif
