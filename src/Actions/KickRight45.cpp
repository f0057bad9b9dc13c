#include "Actions/KickRight45.h"

#include "Actions/ActionData.h"
#include "WorldModel/WorldModel.h"

const AngledKick::Setup KickRight45::kSetup = {
    ActionData::DataKickRight45move, ActionData::DataKickRight45hold,
    113,       // rows in each table
    true,      // the move table drives the left leg
    30,        // segments built
    20,        // segments played
    30, 6,     // lae2/rae2 target and largest step
    false,     // wait for lae1/rae1 as well
    true,      // trace lines
    "R_45",
};

// Type 1: the kicking foot turned toes-out; the rest as above.
const AngledKick::Setup KickRight45::kSetupType1 = AngledKick::withMoveTable(kSetup, ActionData::DataKickRight45moveType1);

// Type 4: its own toes-out move table.
const AngledKick::Setup KickRight45::kSetupType4 = AngledKick::withMoveTable(kSetup, ActionData::DataKickRight45moveType4);

const AngledKick::Setup& KickRight45::setupFor(NaoType type)
{
    switch (type)
    {
    case NAO_TYPE_1:
        return kSetupType1;
    case NAO_TYPE_4:
        return kSetupType4;
    default:
        return kSetup;
    }
}

KickRight45::KickRight45() : AngledKick(setupFor(WorldModel::instance()->getNaoType())) {}
