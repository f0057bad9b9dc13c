/*
 * Sets up the get-up from the back as a RampReplayMotion. It first ramps over 36 steps toward a
 * posture with both arms pitched to -80 and the legs nearly straight, then plays a recorded table
 * whose row count is checked. The robot type is read from the world model: types 2 and 3 get their
 * own tables and every other type gets the common one. Type 1 also floors the arms' pitch ramp
 * divisor at 10.
 */
#include "Actions/GetUpBack.h"

#include "Actions/ActionData.h"
#include "WorldModel/WorldModel.h"

namespace
{
const RampReplayMotion::TRampTargets& rampTargets()
{
    // Built on the first call and kept, so the reference handed to the base stays valid.
    static const RampReplayMotion::TRampTargets targets = {
        {JID_HEAD_1, 0},     {JID_HEAD_2, 0},    {JID_RARM_1, -80}, {JID_RARM_2, 5},
        {JID_RARM_3, 0},     {JID_RARM_4, 0},    {JID_LARM_1, -80}, {JID_LARM_2, -5},
        {JID_LARM_3, 0},     {JID_LARM_4, 0},    {JID_RLEG_1, 0},   {JID_RLEG_2, 0},
        {JID_RLEG_3, 10},    {JID_RLEG_4, 0},    {JID_RLEG_5, -5.74}, {JID_RLEG_6, 0},
        {JID_LLEG_1, 0},     {JID_LLEG_2, 0},    {JID_LLEG_3, 10},  {JID_LLEG_4, 0},
        {JID_LLEG_5, -5.74}, {JID_LLEG_6, 0},
    };
    return targets;
}

// Each table is checked against its own expected row count: 96 rows for type 2, 102 for type 3 and
// 99 for the rest.
std::vector<std::string> tableFor(NaoType type)
{
    if (type == NAO_TYPE_2)
        return ActionData::checkedRowsOf("DataGetUpBack2", ActionData::DataGetUpBack2, GetUpBack::kRows2);
    if (type == NAO_TYPE_3)
        return ActionData::checkedRowsOf("DataGetUpBack3", ActionData::DataGetUpBack3, GetUpBack::kRows3);
    return ActionData::checkedRowsOf("DataGetUpBack", ActionData::DataGetUpBack, GetUpBack::kRows);
}
}

GetUpBack::GetUpBack()
    : RampReplayMotion(kRampLength, rampTargets(), tableFor(WorldModel::instance()->getNaoType()))
{
    if (WorldModel::instance()->getNaoType() == NAO_TYPE_1)
    {
        setMinDivisor(JID_LARM_1, kArmMinDivisor1);
        setMinDivisor(JID_RARM_1, kArmMinDivisor1);
    }
}
