// Goalkeeper dive to the right with the arms, played from its key-frame table.
#ifndef QORV_ACTIONS_DIVEHANDR_H
#define QORV_ACTIONS_DIVEHANDR_H

#include "Actions/Action.h"

class DiveHandR : public Action
{
public:
    DiveHandR();
    // Plays the next cycle of the key-frames; the phase word is not looked at.
    std::string execute(std::string params) override;
};

#endif
