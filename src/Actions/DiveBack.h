// Goalkeeper dive backward, played from its key-frame table.
#ifndef QORV_ACTIONS_DIVEBACK_H
#define QORV_ACTIONS_DIVEBACK_H

#include "Actions/Action.h"

class DiveBack : public Action
{
public:
    DiveBack();
    // Plays the next cycle of the key-frames; the phase word is not looked at.
    std::string execute(std::string params) override;
};

#endif
