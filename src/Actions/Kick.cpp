#include "Actions/Kick.h"

Kick* Kick::handleT = nullptr;

Kick* Kick::instance()
{
    if (handleT == nullptr)
        handleT = new Kick();
    return handleT;
}

void Kick::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Kick::Kick() = default;

std::string Kick::execute(std::string /*params*/) { return ""; }

void Kick::setIsLeftHold(bool isLeftHold) { mIsLeftHold = isLeftHold; }

void Kick::setKickType(KickType kickType) { mKickType = kickType; }
