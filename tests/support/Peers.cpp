/*
 * Releases the role objects, then each process-wide component through its deleteT, ending with the
 * world model. Connection, Kinematics and DrawInRoboviz are not released here; PlayerContext's
 * destructor releases them separately.
 */
#include "Peers.h"

#include "PlayerContext.h"

#include "Actions/ActionSwitchMechanism.h"
#include "Actions/HeadAction.h"
#include "Actions/Kick.h"
#include "Actions/NewKick.h"
#include "Actions/Say.h"
#include "Actions/WalkOmniV5.h"
#include "Actions/WalkOmniV6.h"
#include "Agent/Agent.h"
#include "Skills/GetWalkOmniPara.h"
#include "Skills/GetWalkOmniType.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/Localization.h"
#include "WorldModel/Position.h"

void resetSingletons()
{
    deleteRoles();
    Agent::deleteT();
    Position::deleteT();
    Tactic::deleteT();
    Skills::deleteT();
    GetWalkOmniPara::deleteT();
    GetWalkOmniType::deleteT();
    ActionSwitchMechanism::deleteT();
    HeadAction::deleteT();
    Say::deleteT();
    Kick::deleteT();
    NewKick::deleteT();
    WalkOmniV5::deleteT();
    WalkOmniV6::deleteT();
    Localization::deleteT();
    FallDownRecognition::deleteT();
    WorldModel::deleteT();
}
