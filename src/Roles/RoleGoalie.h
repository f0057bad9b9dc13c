// The goalie role: one object serves every role type bound to it.
#ifndef QORV_ROLES_ROLEGOALIE_H
#define QORV_ROLES_ROLEGOALIE_H

#include "Roles/Role.h"

class RoleGoalie final : public Role
{
    friend class Role;

public:
    static RoleGoalie* instance();
    std::string execute(RoleType roletype) override;
    ~RoleGoalie() = default;

private:
    RoleGoalie() = default;
    static void deleteT();
    static RoleGoalie* handleT;

    QORV_ROLE_PLAY_MODES
};

#endif
