#include "Actions/KickLeft90.h"

#include "Actions/ActionData.h"

const AngledKick::Setup KickLeft90::kSetup = {
    ActionData::DataKickLeft90move, ActionData::DataKickLeft90hold,
    35,        // rows in each table
    true,      // the move table drives the left leg
    31,        // segments built
    31,        // segments played
    30, 6,     // lae2/rae2 target and largest step
    true,      // wait for lae1/rae1 as well
    false,     // trace lines
    "L_90",
};

KickLeft90::KickLeft90() : AngledKick(kSetup) {}
