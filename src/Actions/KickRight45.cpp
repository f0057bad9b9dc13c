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

// Types 1, 2 and 3: the kicking foot turned toes-out, each with its own table (types 0 and 4
// play type 1's); the rest as above.
const AngledKick::Setup KickRight45::kSetupType1 = AngledKick::withMoveTable(kSetup, ActionData::DataKickRight45moveType1);
const AngledKick::Setup KickRight45::kSetupType2 = AngledKick::withMoveTable(kSetup, ActionData::DataKickRight45moveType2);
const AngledKick::Setup KickRight45::kSetupType3 = AngledKick::withMoveTable(kSetup, ActionData::DataKickRight45moveType3);

const AngledKick::Setup& KickRight45::setupFor(NaoType type)
{
    return toesOutSetupFor(type, kSetup, kSetupType1, kSetupType2, kSetupType3);
}

KickRight45::KickRight45() : AngledKick(setupFor(WorldModel::instance()->getNaoType())) {}
