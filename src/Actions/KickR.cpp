/*
 * Sets up the right-leg kick as a RampReplayMotion. A ramp of length 25 moves the body to fixed
 * targets: both arms pitched to -90, the right leg at 9, -34.39 and 25.75, and the left at 9.17,
 * -34.38 and 25.78. Then DataKickR is replayed, checked for 47 rows.
 */
#include "Actions/KickR.h"

#include "Actions/ActionData.h"

namespace
{
const RampReplayMotion::TRampTargets& rampTargets()
{
    // Built on the first call and kept, so the reference stays valid.
    static const RampReplayMotion::TRampTargets targets = {
        {JID_RARM_1, -90},    {JID_RARM_2, -22.92}, {JID_RARM_3, 0},      {JID_RARM_4, 0},
        {JID_LARM_1, -90},    {JID_LARM_2, -23},    {JID_LARM_3, 0},      {JID_LARM_4, 0},
        {JID_RLEG_1, 0},      {JID_RLEG_2, 0},       {JID_RLEG_3, 9},      {JID_RLEG_4, -34.39},
        {JID_RLEG_5, 25.75},  {JID_RLEG_6, 0},       {JID_LLEG_1, 0},      {JID_LLEG_2, 0},
        {JID_LLEG_3, 9.17},   {JID_LLEG_4, -34.38},  {JID_LLEG_5, 25.78},  {JID_LLEG_6, 0},
    };
    return targets;
}
}

KickR::KickR()
    : RampReplayMotion(kRampLength, rampTargets(), ActionData::checkedRowsOf("DataKickR", ActionData::DataKickR, kRows))
{
}
