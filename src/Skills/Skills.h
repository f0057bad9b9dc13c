// Single-player abilities over the action switch. Each skill runs one cycle of one ability: it
// chooses a body action, hands over the walk or kick settings, requests the action once through
// ActionSwitchMechanism::doAction and returns that cycle's effector message unchanged.
//
// Operations are grouped by source file:
//   Skills.cpp        instance, memory, getUp, dive, the walk-request senders
//   SkillsWalkV6.cpp  the V6 walks, walking to a point or object through the walk planner,
//                     walkOmniToPoint, turnToObject
//   SkillsWalkV5.cpp  the V5 walks and walking to a point or object with the V5 walk-type choice
// Ball skills (dribbles, kicks) live in their own files and add their operations and memory in
// the sections marked for them below.
#ifndef QORV_SKILLS_SKILLS_H
#define QORV_SKILLS_SKILLS_H

#include <string>

#include <salt/vector.h>

#include "WorldModel/Types.h"

class ActionSwitchMechanism;
class WorldModel;

class Skills
{
public:
    static Skills* instance();
    static void deleteT();

    // ---- Core -------------------------------------------------------------------------------
    // Gets up by the fall direction (back: GET_UP_BACK, front and sides: GET_UP_FRONT), after
    // putting the V6 walk back to standing; stands when not fallen.
    std::string getUp(HeadActionType headType, Object obj);
    // Requests a dive; any other action is reported and passed on.
    std::string dive(ActionType mActionType, HeadActionType headType, Object obj);

    // ---- V6 walks (turn terms in degrees, ankle yaw in degrees, ankle distance in metres) ------
    std::string walkOmniForward(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                bool isProtectSpeed, HeadActionType headType, Object obj);
    std::string walkOmniBackward(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                 bool isProtectSpeed, HeadActionType headType, Object obj);
    std::string walkOmniLeft(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                             HeadActionType headType, Object obj);
    std::string walkOmniRight(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                              HeadActionType headType, Object obj);
    std::string walkOmniTurnLeft(double speed, double ankleYawZTheDeg, double ankleDis, HeadActionType headType,
                                 Object obj);
    std::string walkOmniTurnRight(double speed, double ankleYawZTheDeg, double ankleDis, HeadActionType headType,
                                  Object obj);
    std::string walkOmniWait(double ankleYawZTheDeg, double ankleDis, HeadActionType headType, Object obj);
    std::string walkOmniStand(double ankleYawZTheDeg, double ankleDis, HeadActionType headType, Object obj);

    // V6 walk planned by GetWalkOmniPara. Without the ball: target is the point to reach and
    // direction the field point to face there ((1e6, 1e6, 1e6): no facing). With the ball: target
    // is where the ball is to go.
    std::string walkOmni(salt::Vector3f target, bool isWithBall, salt::Vector3f direction, HeadActionType headType,
                         Object obj);
    // The same towards the object's last field position.
    std::string walkOmni(Object target, bool isWithBall, salt::Vector3f direction, HeadActionType headType,
                         Object obj);
    // Walks to a point with the head on the ball: planner near the ball, else turn or walk fast.
    std::string walkOmniToPoint(salt::Vector3f target, salt::Vector3f direction);
    // Turns in place until obj lies within +-MaxRelAngBall degrees, then stands.
    std::string turnToObject(Object obj, float MaxRelAngBall);

    // ---- V5 walks (turn terms and directions in radians inside the request) ----------------------
    std::string walkOmniForward(VersionInfo verInfo, double speed, HeadActionType headType, Object obj);
    std::string walkOmniBackward(VersionInfo verInfo, double speed, HeadActionType headType, Object obj);
    // relTheta: walking direction in degrees, 0 straight ahead, positive to the left.
    std::string walkOmniIncline(VersionInfo verInfo, double relTheta, double speed, HeadActionType headType,
                                Object obj);
    std::string walkOmniLeft(VersionInfo verInfo, double speed, HeadActionType headType, Object obj);
    std::string walkOmniRight(VersionInfo verInfo, double speed, HeadActionType headType, Object obj);
    std::string walkOmniTurnLeft(VersionInfo verInfo, HeadActionType headType, Object obj);
    std::string walkOmniTurnRight(VersionInfo verInfo, HeadActionType headType, Object obj);
    std::string walkOmniWait(VersionInfo verInfo, HeadActionType headType, Object obj);
    // V5 walk to a point or object with the type chosen by GetWalkOmniType; turns in place use the
    // V6 turns. slow: slow down over the last metre.
    std::string walkOmni(VersionInfo verInfo, salt::Vector3f target, bool slow, HeadActionType headType, Object obj);
    std::string walkOmni(VersionInfo verInfo, Object target, bool slow, HeadActionType headType, Object obj);

    // ---- Ball skills ----------------------------------------------------------------------------
    std::string drrible(salt::Vector3f target, double expFullOmega);
    std::string kickBall(salt::Vector3f targetPos);

    // ---- Cross-cycle memory: one struct per routine ---------------------------------------------
    // Speed ramp of one V6 walk: con is the cycle of the last ramped call.
    struct SpeedRamp
    {
        bool started = false;
        int con = 0;
        double tempSpeed = 0;
    };
    struct WalkToPointMemory
    {
        bool isNearToTarget = false;  // near-ball latch
        bool isTurn = false;          // turn-in-place latch
        double ankle = 0;             // turn term of the forward walk, degrees
    };
    struct TurnToObjectMemory
    {
        double relAngle = 0;  // last trusted bearing, degrees
    };

    SpeedRamp forwardRamp;
    SpeedRamp backwardRamp;
    SpeedRamp leftRamp;
    SpeedRamp rightRamp;
    WalkToPointMemory walkToPointMem;
    TurnToObjectMemory turnToObjectMem;
    // Ball-skill memory goes below this line.

    // Puts every routine's memory back to its start value.
    void resetMemory();

    // Kind of kick the ball approach prepares (quick when true) and whether it lines the ball up.
    bool isQuickKick = true;
    bool isCorrectDirection = true;

    // Placeholders until the ball skills land (SkillsPending.cpp).
    std::string backwadDribbleBall(salt::Vector3f StragyPos);
    std::string FineDribbleBall(salt::Vector3f StragyPos);
    std::string noDirKickBallLeft45();
    std::string noDirKickBallRight45();
    std::string advancedKick(salt::Vector3f target, bool isQuickKick, bool isCorrectDirection, HeadActionType headType,
                             Object obj);
    std::string advancedKick(bool isUseNewVesion, salt::Vector3f target, bool isQuickKick, HeadActionType headType,
                             Object obj);

private:
    Skills();
    Skills(const Skills&) = delete;
    Skills& operator=(const Skills&) = delete;

    // Hands a V6 / V5 request to the switch and requests the walk; a request with a non-finite
    // field is reported and replaced by standing (V6) or stepping in place (V5).
    std::string sendWalkV6(WalkOmniPara para, HeadActionType headType, Object obj);
    std::string sendWalkV5(WalkOmniPara para, HeadActionType headType, Object obj);
    // The speed to send for one cycle of a ramped walk.
    double rampSpeed(SpeedRamp& ramp, double speed);
    // Sends what GetWalkOmniType chose: turns in place as V6 turns, the rest as a V5 walk.
    std::string walkOmniV5Chosen(const WalkOmniPara& para, HeadActionType headType, Object obj);
    // Prints the version error of a V5 skill called with another tag.
    static void checkV5Version(const VersionInfo& verInfo);

    static Skills* handleT;

public:
    ActionSwitchMechanism* ACS;
    WorldModel* WM;
};

#endif
