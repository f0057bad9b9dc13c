// Head control: keep the camera on an object, sweep around it, or sweep the whole yaw range.
#ifndef QORV_ACTIONS_HEADACTION_H
#define QORV_ACTIONS_HEADACTION_H

#include <string>

#include "WorldModel/Types.h"

class WorldModel;

class HeadAction
{
public:
    static HeadAction* instance();
    static void deleteT();

    // This cycle's head commands (he1 then he2); "" for a head type it does not know while the
    // robot is localised and the object freshly seen.
    std::string mergeHeadMsg(HeadActionType HeadType, Object obj);

    std::string focusOnObject();
    std::string swingAroundObject();
    std::string swingHead();

    std::string moveJoint(JointID jid, double vel);
    std::string moveJointTo(JointID jid, double expectedAngle, double maxDeltaAngle, Kpid pid);

private:
    friend struct ActionTestPeer;

    HeadAction();
    static HeadAction* handleT;

    WorldModel* WM;
    Object mObjectFocused = BALL;
    // Sweep directions, true while turning left; each kept until its turning point.
    bool mSwingAroundTurnLeft = true;
    bool mSwingHeadTurnLeft = true;
};

#endif
