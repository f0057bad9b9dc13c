/*
 * Keeps each uniform's start place and decides when and what to beam. canBeam counts its own calls
 * since the last play-mode change and allows beaming for up to 99 calls in BeforeKickOff and after
 * either goal. beam sends the (beam x y z) command at most once per such window. Until
 * BeamDeadlineCall it waits for a straight body, and every path ends with ACS->initState().
 */
#include "WorldModel/Position.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "Actions/ActionSwitchMechanism.h"
#include "WorldModel/WorldModel.h"

Position* Position::handleT = nullptr;

Position* Position::instance()
{
    if (handleT == nullptr)
        handleT = new Position();
    return handleT;
}

void Position::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Position::Position() : WM(WorldModel::instance()), ACS(ActionSwitchMechanism::instance())
{
    setupObjectToBeamPosMap();
}

void Position::setupObjectToBeamPosMap()
{
    // Cleared first so a rerun starts from exactly these eleven entries.
    mObjectToBeamPosMap.clear();
    mObjectToBeamPosMap[TEAMMATE_1] = salt::Vector3f(-14.1f, -0.5025f, 0);
    mObjectToBeamPosMap[TEAMMATE_2] = salt::Vector3f(-14.5f, 0.5025f, 0);
    mObjectToBeamPosMap[TEAMMATE_3] = salt::Vector3f(-9, -3, 0);
    mObjectToBeamPosMap[TEAMMATE_4] = salt::Vector3f(-9.5f, 0, 0);
    mObjectToBeamPosMap[TEAMMATE_5] = salt::Vector3f(-9, 3, 0);
    mObjectToBeamPosMap[TEAMMATE_6] = salt::Vector3f(-6, 0, 0);
    mObjectToBeamPosMap[TEAMMATE_7] = salt::Vector3f(-0.5f, 0, 0);
    mObjectToBeamPosMap[TEAMMATE_8] = salt::Vector3f(-2.1f, -2.6f, 0);
    mObjectToBeamPosMap[TEAMMATE_9] = salt::Vector3f(-2.1f, 2.6f, 0);
    mObjectToBeamPosMap[TEAMMATE_10] = salt::Vector3f(-4.7f, 1.5f, 0);
    mObjectToBeamPosMap[TEAMMATE_11] = salt::Vector3f(-4.2f, -1.8f, 0);
}

bool Position::canBeam()
{
    const PlayMode mode = WM->getGameState();
    // A mode change resets the counter and marks the change; the mode is stored for the next
    // call's comparison.
    if (mLastPlayMode == mode)
    {
        isGameStateChanged = false;
    }
    else
    {
        beamCounter = 0;
        isGameStateChanged = true;
    }
    mLastPlayMode = mode;

    // Trace: on entering BeforeKickOff the counter goes to 1 and isBeamSent resets. Calls 2 to 99
    // return true, call 100 returns false, and later calls return false until the mode changes.
    if (beamCounter > 99)
        isBeaming = false;
    if (!isBeaming && !isGameStateChanged)
        return false;
    if (mode != PM_BeforeKickOff && mode != PM_Goal_Left && mode != PM_Goal_Right)
        return false;
    ++beamCounter;
    if (beamCounter == 1)
        isBeamSent = false;  // a new window
    if (beamCounter > 99)
        return false;
    isBeaming = true;
    return true;
}

bool Position::bodyIsStraight() const
{
    for (int j = JID_LLEG_1; j < JID_MAX; ++j)
    {
        // Written as !(<=) so that a NaN angle also counts as bent.
        if (!(std::fabs(WM->getJointAngle(JointID(j))) <= StraightJointTolerance))
            return false;
    }
    return true;
}

std::string Position::beam()
{
    std::string message;
    if (isBeamSent)
        return ACS->initState();
    // Before the deadline a bent body delays the beam; after it, the beam goes out regardless.
    if (beamCounter < BeamDeadlineCall && !bodyIsStraight())
        return ACS->initState();
    isBeamSent = true;
    auto it = mObjectToBeamPosMap.find(WM->getMyObject());
    // Without an entry only initState is returned, and the window still counts as sent.
    if (it == mObjectToBeamPosMap.end())
    {
        std::cout << "Position::beam Error: no beam place for uniform number " << WM->getNum()
                  << std::endl;
    }
    else
    {
        const salt::Vector3f& pos = it->second;
        // the server crashes on a non-finite beam angle
        if (std::isfinite(pos.x()) && std::isfinite(pos.y()) && std::isfinite(pos.z()))
        {
            std::ostringstream os;
            os << "(beam " << pos.x() << " " << pos.y() << " " << pos.z() << ")";
            message = os.str();
        }
        else
        {
            std::cout << "Position::beam Error: beam place is not finite" << std::endl;
        }
    }
    return message + ACS->initState();
}

salt::Vector3f Position::getHomePos()
{
    auto it = mObjectToBeamPosMap.find(WM->getMyObject());
    if (it == mObjectToBeamPosMap.end())
        return salt::Vector3f(0, 0, 0);
    // z is always zero, whatever the stored place holds.
    return salt::Vector3f(it->second.x(), it->second.y(), 0);
}
