// Placeholders for ball skills that are not built yet: each makes the one request of its kind, so
// the layers above can run and be tested.
#include "Actions/ActionSwitchMechanism.h"
#include "Skills/Skills.h"

std::string Skills::backwadDribbleBall(salt::Vector3f)
{
    return walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::FineDribbleBall(salt::Vector3f)
{
    return walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::noDirKickBallLeft45()
{
    return ACS->doAction(KICKLEFT45, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::noDirKickBallRight45()
{
    return ACS->doAction(KICKRIGHT45, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::advancedKick(salt::Vector3f, bool isQuickKick, bool, HeadActionType, Object)
{
    ACS->setNewKickParams(true, isQuickKick);
    return ACS->doAction(NEW_KICK, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Skills::advancedKick(bool, salt::Vector3f target, bool isQuickKick, HeadActionType h, Object o)
{
    return advancedKick(target, isQuickKick, false, h, o);
}
