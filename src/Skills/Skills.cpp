#include "Skills/Skills.h"

#include "Actions/ActionSwitchMechanism.h"
#include "WorldModel/WorldModel.h"

Skills* Skills::handleT = nullptr;

Skills* Skills::instance()
{
    if (handleT == nullptr)
        handleT = new Skills();
    return handleT;
}

void Skills::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Skills::Skills() : ACS(ActionSwitchMechanism::instance()), WM(WorldModel::instance()) {}

// The skills layer is not built yet: every skill answers the empty message, so the cycle
// goes on with tactics and role.
std::string Skills::getUp(HeadActionType, Object)
{
    return "";
}

std::string Skills::drrible(salt::Vector3f, double)
{
    return "";
}

std::string Skills::kickBall(salt::Vector3f)
{
    return "";
}

std::string Skills::walkOmni(salt::Vector3f, bool, salt::Vector3f, HeadActionType, Object)
{
    return "";
}
