// Quick and strong kick: prepare posture, then recorded command rows by robot type and side.
#ifndef QORV_ACTIONS_NEWKICK_H
#define QORV_ACTIONS_NEWKICK_H

#include "Actions/Action.h"

class NewKick : public Action
{
public:
    static NewKick* instance();
    static void deleteT();

    // Ends at once until the kick's tables and stages are in place.
    std::string execute(std::string params) override;
    // Support leg (true: the left leg supports) and quick (true) or strong kick.
    void setNewKickParams(bool isLeftHold, bool isQuickKick);

private:
    friend struct ActionTestPeer;

    NewKick();
    static NewKick* handleT;

    bool isLeftHold = true;
    bool isQuickKick = true;
};

#endif
