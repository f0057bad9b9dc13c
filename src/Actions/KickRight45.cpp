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

// Type 2: its own toes-out kicking foot.
const AngledKick::Setup KickRight45::kSetupType2 = AngledKick::withMoveTable(kSetup, ActionData::DataKickRight45moveType2);

const AngledKick::Setup& KickRight45::setupFor(NaoType type)
{
    if (type == NAO_TYPE_1)
        return kSetupType1;
    if (type == NAO_TYPE_2)
        return kSetupType2;
    return kSetup;
}

KickRight45::KickRight45() : AngledKick(setupFor(WorldModel::instance()->getNaoType())) {}
