#include "Tactic/Tactic.h"

#include "Actions/ActionSwitchMechanism.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

Tactic* Tactic::handleT = nullptr;

Tactic* Tactic::instance()
{
    if (handleT == nullptr)
        handleT = new Tactic();
    return handleT;
}

void Tactic::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Tactic::Tactic() : WM(WorldModel::instance()), ACS(ActionSwitchMechanism::instance()), SKS(Skills::instance()) {}

// Team tactics are not built yet: the orderings stay empty, no ticket is made and every
// player keeps the default role.
void Tactic::sortOurAllByDistToBall(std::vector<Object>&) {}
void Tactic::sortOurAllByDistToMe(std::vector<Object>&) {}
void Tactic::sortOppAllByDistToBall(std::vector<Object>&) {}
void Tactic::sortOppAllByDistToMe(std::vector<Object>&) {}
void Tactic::sortOurAllByEquivalentDistToBall(std::vector<Object>&) {}
void Tactic::sortOurDefensiveByEquivalentDistToBall(std::vector<Object>&) {}
void Tactic::sortOurForwardByEquivalentDistBall(std::vector<Object>&) {}
void Tactic::setStrategyPos() {}
void Tactic::SortRoleToPos(bool, bool) {}
void Tactic::selectBestTicket() {}

RoleType Tactic::getRoleType(Object Obj)
{
    auto it = mapObjToRoleType.find(Obj);
    return it == mapObjToRoleType.end() ? RT_ATTACKER_FORWARD : it->second;
}
