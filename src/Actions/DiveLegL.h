// Goalkeeper leg dive to the left, played from its key-frame table.
#ifndef QORV_ACTIONS_DIVELEGL_H
#define QORV_ACTIONS_DIVELEGL_H

#include "Actions/Action.h"

class DiveLegL : public Action
{
public:
    DiveLegL();
    // Plays the next cycle of the key-frames; the phase word is not looked at.
    std::string execute(std::string params) override;
};

#endif
