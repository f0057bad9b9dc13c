// Goalkeeper leg dive to the right, played from its key-frame table.
#ifndef QORV_ACTIONS_DIVELEGR_H
#define QORV_ACTIONS_DIVELEGR_H

#include "Actions/Action.h"

class DiveLegR : public Action
{
public:
    DiveLegR();
    // Plays the next cycle of the key-frames; the phase word is not looked at.
    std::string execute(std::string params) override;
};

#endif
