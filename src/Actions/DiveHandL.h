// Goalkeeper dive to the left with the arms, played from its key-frame table.
#ifndef QORV_ACTIONS_DIVEHANDL_H
#define QORV_ACTIONS_DIVEHANDL_H

#include "Actions/Action.h"

class DiveHandL : public Action
{
public:
    DiveHandL();
    // Plays the next cycle of the key-frames; the phase word is not looked at.
    std::string execute(std::string params) override;
};

#endif
