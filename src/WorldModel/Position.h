// Kick-off places, the beam windows per play mode and the beam command.
#ifndef QORV_WORLDMODEL_POSITION_H
#define QORV_WORLDMODEL_POSITION_H

#include <string>

#include <salt/vector.h>

#include "WorldModel/Types.h"

class WorldModel;
class ActionSwitchMechanism;

class Position
{
public:
    static Position* instance();
    // Releases the instance; the next instance() builds a fresh one.
    static void deleteT();

    // True while a beam window is open; counts the calls of the window.
    bool canBeam();
    // "(beam x y 0)" for this player followed by the joint reset; the beam goes out once per
    // window, later calls of the same window give the joint reset alone.
    std::string beam();
    // This player's kick-off place.
    salt::Vector3f getHomePos();
    void setupObjectToBeamPosMap();

private:
    Position();
    Position(const Position&) = delete;
    Position& operator=(const Position&) = delete;

    static Position* handleT;

    int beamCounter = 0;
    bool isBeaming = false;
    bool isGameStateChanged = false;
    // The beam of the open window has been sent: the server must not beam a resting robot
    // over and over.
    bool isBeamSent = false;
    PlayMode mLastPlayMode = PM_Unknown;
    TObjectToBeamPosMap mObjectToBeamPosMap;
    WorldModel* WM;
    ActionSwitchMechanism* ACS;
};

#endif
