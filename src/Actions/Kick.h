// Typed kick: prepare posture, then leg-velocity replay chosen by kick type and support leg.
#ifndef QORV_ACTIONS_KICK_H
#define QORV_ACTIONS_KICK_H

#include "Actions/Action.h"

class Kick : public Action
{
public:
    static Kick* instance();
    static void deleteT();

    // Ends at once until the kick's tables and stages are in place.
    std::string execute(std::string params) override;
    // True: the left leg supports and the right leg kicks.
    void setIsLeftHold(bool isLeftHold);
    void setKickType(KickType kickType);

private:
    friend struct ActionTestPeer;

    Kick();
    static Kick* handleT;

    bool mIsLeftHold = false;
    KickType mKickType = KICK_TYPE_1;
};

#endif
