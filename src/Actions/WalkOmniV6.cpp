#include "Actions/WalkOmniV6.h"

WalkOmniV6* WalkOmniV6::handleT = nullptr;

WalkOmniV6* WalkOmniV6::instance()
{
    if (handleT == nullptr)
        handleT = new WalkOmniV6();
    return handleT;
}

void WalkOmniV6::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

WalkOmniV6::WalkOmniV6()
{
    inputPara.walkType = WALK_OMNI_STAND;
    inputPara.moveZthe = 0;
    inputPara.holdZthe = 0;
    inputPara.maxSpeed = 0;
}

std::string WalkOmniV6::execute(std::string /*phaseCmdFromDoAction*/) { return ""; }

void WalkOmniV6::setWalkOmniPara(WalkOmniPara walkOmniPara) { inputPara = walkOmniPara; }

void WalkOmniV6::resetWalkOmniPara() {}
