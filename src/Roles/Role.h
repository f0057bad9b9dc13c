// Base of the role behaviours; the agent calls execute with the role type of its player.
#ifndef QORV_ROLES_ROLE_H
#define QORV_ROLES_ROLE_H

#include <string>

#include "WorldModel/Types.h"

class ActionSwitchMechanism;
class Position;
class Skills;
class Tactic;
class WorldModel;

class Role
{
public:
    virtual std::string execute(RoleType roletype) = 0;

protected:
    Role();
    virtual ~Role() = default;

    WorldModel* WM;
    ActionSwitchMechanism* ACS;
    Skills* SKS;
    Position* POS;
    Tactic* TAC;
    RoleType mRoleType = RT_NONE;
};

// The role behaviours are not built yet: each stores its role type and answers the empty message.
class RoleGoalie : public Role
{
public:
    static RoleGoalie* instance();
    std::string execute(RoleType roletype) override;

private:
    RoleGoalie() = default;
    static RoleGoalie* handleT;
};

class RoleDefender : public Role
{
public:
    static RoleDefender* instance();
    std::string execute(RoleType roletype) override;

private:
    RoleDefender() = default;
    static RoleDefender* handleT;
};

#endif
