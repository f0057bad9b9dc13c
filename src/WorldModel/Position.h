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
    // window, later calls of the same window give the joint reset alone. The beam waits, with the
    // joint reset alone, until the body joints are straight (at most until the window's
    // BeamDeadlineCall-th call): the server turns the beamed robot so that its torso is upright,
    // which throws a robot that is bent in mid-step over.
    std::string beam();
    // Largest body-joint angle (degrees) the beam accepts as straight.
    static constexpr double StraightJointTolerance = 3.0;
    // The call of a window at which the beam goes out however the joints stand.
    static constexpr int BeamDeadlineCall = 50;
    // This player's kick-off place.
    salt::Vector3f getHomePos();
    void setupObjectToBeamPosMap();

private:
    Position();
    Position(const Position&) = delete;
    Position& operator=(const Position&) = delete;

    // Every body joint (legs and arms) within StraightJointTolerance of 0; an unknown angle is not.
    bool bodyIsStraight() const;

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
