#include "Roles/RoleDefender.h"

RoleDefender* RoleDefender::handleT = nullptr;

RoleDefender* RoleDefender::instance()
{
    if (handleT == nullptr)
        handleT = new RoleDefender();
    return handleT;
}

void RoleDefender::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

std::string RoleDefender::execute(RoleType rt)
{
    roletype = rt;
    return playMode(*this);
}

// Until the defender behaviours are built every play mode stands.
std::string RoleDefender::BeforeKickOff() { return stand(); }
std::string RoleDefender::KickOff_Left() { return stand(); }
std::string RoleDefender::KickOff_Right() { return stand(); }
std::string RoleDefender::PlayOn() { return stand(); }
std::string RoleDefender::Free_Kick_Left() { return stand(); }
std::string RoleDefender::Free_Kick_Right() { return stand(); }
std::string RoleDefender::Goal_Left() { return stand(); }
std::string RoleDefender::Goal_Right() { return stand(); }
std::string RoleDefender::KickIn_Left() { return stand(); }
std::string RoleDefender::KickIn_Right() { return stand(); }
std::string RoleDefender::Goal_Kick_Left() { return stand(); }
std::string RoleDefender::Goal_Kick_Right() { return stand(); }
std::string RoleDefender::Corner_Kick_Right() { return stand(); }
std::string RoleDefender::Corner_Kick_Left() { return stand(); }
std::string RoleDefender::Offside_Left() { return stand(); }
std::string RoleDefender::Offside_Right() { return stand(); }
std::string RoleDefender::Game_Over() { return stand(); }
