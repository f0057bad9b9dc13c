// The defender role: one object serves every role type bound to it.
#ifndef QORV_ROLES_ROLEDEFENDER_H
#define QORV_ROLES_ROLEDEFENDER_H

#include "Roles/Role.h"

class RoleDefender final : public Role
{
    friend class Role;

public:
    static RoleDefender* instance();
    std::string execute(RoleType roletype) override;
    ~RoleDefender() = default;

private:
    RoleDefender() = default;
    static void deleteT();
    static RoleDefender* handleT;

    QORV_ROLE_PLAY_MODES
};

#endif
