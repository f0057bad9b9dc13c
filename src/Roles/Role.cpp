#include "Roles/Role.h"

#include "Actions/ActionSwitchMechanism.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "WorldModel/Position.h"
#include "WorldModel/WorldModel.h"

Role::Role()
    : WM(WorldModel::instance()),
      ACS(ActionSwitchMechanism::instance()),
      SKS(Skills::instance()),
      POS(Position::instance()),
      TAC(Tactic::instance())
{
}

RoleGoalie* RoleGoalie::handleT = nullptr;
RoleDefender* RoleDefender::handleT = nullptr;

RoleGoalie* RoleGoalie::instance()
{
    if (handleT == nullptr)
        handleT = new RoleGoalie();
    return handleT;
}

RoleDefender* RoleDefender::instance()
{
    if (handleT == nullptr)
        handleT = new RoleDefender();
    return handleT;
}

std::string RoleGoalie::execute(RoleType roletype)
{
    mRoleType = roletype;
    return "";
}

std::string RoleDefender::execute(RoleType roletype)
{
    mRoleType = roletype;
    return "";
}
