// Goalkeeper dive forward, played from its key-frame table.
#ifndef QORV_ACTIONS_DIVEFRONT_H
#define QORV_ACTIONS_DIVEFRONT_H

#include "Actions/Action.h"

class DiveFront : public Action
{
public:
    DiveFront();
    // Plays the next cycle of the key-frames; the phase word is not looked at.
    std::string execute(std::string params) override;
};

#endif
