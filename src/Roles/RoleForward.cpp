#include "Roles/RoleForward.h"

RoleForward* RoleForward::handleT = nullptr;

RoleForward* RoleForward::instance()
{
    if (handleT == nullptr)
        handleT = new RoleForward();
    return handleT;
}

void RoleForward::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

std::string RoleForward::execute(RoleType rt)
{
    roletype = rt;
    return playMode(*this);
}

// Until the forward behaviours are built every play mode stands.
std::string RoleForward::BeforeKickOff() { return stand(); }
std::string RoleForward::KickOff_Left() { return stand(); }
std::string RoleForward::KickOff_Right() { return stand(); }
std::string RoleForward::PlayOn() { return stand(); }
std::string RoleForward::Free_Kick_Left() { return stand(); }
std::string RoleForward::Free_Kick_Right() { return stand(); }
std::string RoleForward::Goal_Left() { return stand(); }
std::string RoleForward::Goal_Right() { return stand(); }
std::string RoleForward::KickIn_Left() { return stand(); }
std::string RoleForward::KickIn_Right() { return stand(); }
std::string RoleForward::Goal_Kick_Left() { return stand(); }
std::string RoleForward::Goal_Kick_Right() { return stand(); }
std::string RoleForward::Corner_Kick_Right() { return stand(); }
std::string RoleForward::Corner_Kick_Left() { return stand(); }
std::string RoleForward::Offside_Left() { return stand(); }
std::string RoleForward::Offside_Right() { return stand(); }
std::string RoleForward::Game_Over() { return stand(); }
