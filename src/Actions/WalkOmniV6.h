// Omnidirectional walk engine, version "6.0".
#ifndef QORV_ACTIONS_WALKOMNIV6_H
#define QORV_ACTIONS_WALKOMNIV6_H

#include "Actions/Action.h"

class WalkOmniV6 : public Action
{
public:
    static WalkOmniV6* instance();
    static void deleteT();

    // One cycle of the walk; ends at once until the engine is in place.
    std::string execute(std::string phaseCmdFromDoAction) override;
    // Stores the whole request; the engine reads it at step boundaries.
    void setWalkOmniPara(WalkOmniPara walkOmniPara);
    // Puts the engine back into standing.
    void resetWalkOmniPara();

private:
    friend struct ActionTestPeer;

    WalkOmniV6();
    static WalkOmniV6* handleT;

    WalkOmniPara inputPara;
};

#endif
