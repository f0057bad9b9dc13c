#include "Actions/NewKick.h"

NewKick* NewKick::handleT = nullptr;

NewKick* NewKick::instance()
{
    if (handleT == nullptr)
        handleT = new NewKick();
    return handleT;
}

void NewKick::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

NewKick::NewKick() = default;

std::string NewKick::execute(std::string /*params*/) { return ""; }

void NewKick::setNewKickParams(bool isLeftHold, bool isQuickKick)
{
    this->isLeftHold = isLeftHold;
    this->isQuickKick = isQuickKick;
}
