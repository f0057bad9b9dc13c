#include "Actions/WalkOmniV5.h"

WalkOmniV5* WalkOmniV5::handleT = nullptr;

WalkOmniV5* WalkOmniV5::instance()
{
    if (handleT == nullptr)
        handleT = new WalkOmniV5();
    return handleT;
}

void WalkOmniV5::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

WalkOmniV5::WalkOmniV5()
{
    mWalkOmniPara.walkType = WALK_OMNI_FORWARD;
    mWalkOmniPara.relTheta = 1.5707963267948966;
    mWalkOmniPara.holdZthe = 0;
    mWalkOmniPara.moveZthe = 0;
    mWalkOmniPara.maxSpeed = 1;
}

std::string WalkOmniV5::execute(std::string /*params*/) { return ""; }

void WalkOmniV5::setWalkOmniPara(WalkOmniPara walkOmniPara) { mWalkOmniPara = walkOmniPara; }
