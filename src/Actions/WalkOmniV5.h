// Omnidirectional walk engine, version "5.0".
#ifndef QORV_ACTIONS_WALKOMNIV5_H
#define QORV_ACTIONS_WALKOMNIV5_H

#include "Actions/Action.h"

class WalkOmniV5 : public Action
{
public:
    static WalkOmniV5* instance();
    static void deleteT();

    // One cycle of the walk; ends at once until the engine is in place.
    std::string execute(std::string params) override;
    // Copies the whole request; nothing else happens until the next execute.
    void setWalkOmniPara(WalkOmniPara walkOmniPara);

private:
    friend struct ActionTestPeer;

    WalkOmniV5();
    static WalkOmniV5* handleT;

    WalkOmniPara mWalkOmniPara;
};

#endif
