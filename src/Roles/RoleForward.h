// The forward role: one object serves every role type bound to it.
#ifndef QORV_ROLES_ROLEFORWARD_H
#define QORV_ROLES_ROLEFORWARD_H

#include "Roles/Role.h"

class RoleForward final : public Role
{
    friend class Role;

public:
    static RoleForward* instance();
    std::string execute(RoleType roletype) override;
    ~RoleForward() = default;

private:
    RoleForward() = default;
    static void deleteT();
    static RoleForward* handleT;

    QORV_ROLE_PLAY_MODES
};

#endif
