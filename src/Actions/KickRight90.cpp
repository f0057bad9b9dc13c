#include "Actions/KickRight90.h"

#include "Actions/ActionData.h"

const AngledKick::Setup KickRight90::kSetup = {
    ActionData::DataKickRight90move, ActionData::DataKickRight90hold,
    35,        // rows in each table
    false,     // the move table drives the left leg
    31,        // segments built
    31,        // segments played
    -30, 4,    // lae2/rae2 target and largest step
    true,      // wait for lae1/rae1 as well
    false,     // trace lines
    "R_90",
};

KickRight90::KickRight90() : AngledKick(kSetup) {}
