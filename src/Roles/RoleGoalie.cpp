#include "Roles/RoleGoalie.h"

RoleGoalie* RoleGoalie::handleT = nullptr;

RoleGoalie* RoleGoalie::instance()
{
    if (handleT == nullptr)
        handleT = new RoleGoalie();
    return handleT;
}

void RoleGoalie::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

std::string RoleGoalie::execute(RoleType rt)
{
    roletype = rt;
    return playMode(*this);
}

// Until the goalie behaviours are built every play mode stands.
std::string RoleGoalie::BeforeKickOff() { return stand(); }
std::string RoleGoalie::KickOff_Left() { return stand(); }
std::string RoleGoalie::KickOff_Right() { return stand(); }
std::string RoleGoalie::PlayOn() { return stand(); }
std::string RoleGoalie::Free_Kick_Left() { return stand(); }
std::string RoleGoalie::Free_Kick_Right() { return stand(); }
std::string RoleGoalie::Goal_Left() { return stand(); }
std::string RoleGoalie::Goal_Right() { return stand(); }
std::string RoleGoalie::KickIn_Left() { return stand(); }
std::string RoleGoalie::KickIn_Right() { return stand(); }
std::string RoleGoalie::Goal_Kick_Left() { return stand(); }
std::string RoleGoalie::Goal_Kick_Right() { return stand(); }
std::string RoleGoalie::Corner_Kick_Right() { return stand(); }
std::string RoleGoalie::Corner_Kick_Left() { return stand(); }
std::string RoleGoalie::Offside_Left() { return stand(); }
std::string RoleGoalie::Offside_Right() { return stand(); }
std::string RoleGoalie::Game_Over() { return stand(); }
