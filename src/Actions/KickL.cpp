#include "Actions/KickL.h"

#include "Actions/ActionData.h"

namespace
{
// The start posture of KickR with the legs exchanged: the kicking leg stands at 9 / -34.39 / 25.75.
// With KickR's own leg targets the left kick leaned back, lifted the foot over the ball or came down
// on it.
const RampReplayMotion::TRampTargets& rampTargets()
{
    static const RampReplayMotion::TRampTargets targets = {
        {JID_RARM_1, -90},    {JID_RARM_2, 22.92}, {JID_RARM_3, 0},      {JID_RARM_4, 0},
        {JID_LARM_1, -90},    {JID_LARM_2, 23},    {JID_LARM_3, 0},      {JID_LARM_4, 0},
        {JID_RLEG_1, 0},      {JID_RLEG_2, 0},       {JID_RLEG_3, 9.17},   {JID_RLEG_4, -34.38},
        {JID_RLEG_5, 25.78},  {JID_RLEG_6, 0},       {JID_LLEG_1, 0},      {JID_LLEG_2, 0},
        {JID_LLEG_3, 9},      {JID_LLEG_4, -34.39},  {JID_LLEG_5, 25.75},  {JID_LLEG_6, 0},
    };
    return targets;
}
}

KickL::KickL()
    : RampReplayMotion(kRampLength, rampTargets(), ActionData::checkedRowsOf("DataKickL", ActionData::DataKickL, kRows))
{
}
