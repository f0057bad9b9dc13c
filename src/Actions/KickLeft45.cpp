#include "Actions/KickLeft45.h"

#include "Actions/ActionData.h"
#include "WorldModel/WorldModel.h"

const AngledKick::Setup KickLeft45::kSetup = {
    ActionData::DataKickLeft45move, ActionData::DataKickLeft45hold,
    113,       // rows in each table
    false,     // the move table drives the left leg
    30,        // segments built
    20,        // segments played
    -30, 6,    // lae2/rae2 target and largest step
    false,     // wait for lae1/rae1 as well
    false,     // trace lines
    "L_45",
};

// Types 1, 2 and 3: the kicking foot turned toes-out, each with its own table (types 0 and 4
// play type 1's); the rest as above.
const AngledKick::Setup KickLeft45::kSetupType1 = AngledKick::withMoveTable(kSetup, ActionData::DataKickLeft45moveType1);
const AngledKick::Setup KickLeft45::kSetupType2 = AngledKick::withMoveTable(kSetup, ActionData::DataKickLeft45moveType2);
const AngledKick::Setup KickLeft45::kSetupType3 = AngledKick::withMoveTable(kSetup, ActionData::DataKickLeft45moveType3);

const AngledKick::Setup& KickLeft45::setupFor(NaoType type)
{
    return toesOutSetupFor(type, kSetup, kSetupType1, kSetupType2, kSetupType3);
}

KickLeft45::KickLeft45() : AngledKick(setupFor(WorldModel::instance()->getNaoType())) {}
