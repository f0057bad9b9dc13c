// Standing up from lying on the back: a ramp to the start posture, then the recorded rows.
#ifndef QORV_ACTIONS_GETUPBACK_H
#define QORV_ACTIONS_GETUPBACK_H

#include "Actions/Action.h"

class GetUpBack : public Action
{
public:
    GetUpBack();
    // Ends at once until the motion's tables and stages are in place.
    std::string execute(std::string params) override;
};

#endif
