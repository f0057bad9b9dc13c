// Crouched wait posture, played from its key-frame table.
#ifndef QORV_ACTIONS_WAIT_H
#define QORV_ACTIONS_WAIT_H

#include "Actions/Action.h"

class Wait : public Action
{
public:
    Wait();
    // Plays the next cycle of the key-frames; the phase word is not looked at.
    std::string execute(std::string params) override;
};

#endif
