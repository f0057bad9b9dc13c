// Team reasoning of one cycle: orderings, formation, role assignment.
#ifndef QORV_TACTIC_TACTIC_H
#define QORV_TACTIC_TACTIC_H

#include <map>
#include <string>
#include <vector>

#include <salt/vector.h>

#include "WorldModel/Types.h"

class ActionSwitchMechanism;
class Skills;
class WorldModel;

class Tactic
{
public:
    static Tactic* instance();
    static void deleteT();

    void sortOurAllByDistToBall(std::vector<Object>& v);
    void sortOurAllByDistToMe(std::vector<Object>& v);
    void sortOppAllByDistToBall(std::vector<Object>& v);
    void sortOppAllByDistToMe(std::vector<Object>& v);
    void sortOurAllByEquivalentDistToBall(std::vector<Object>& v);
    void sortOurDefensiveByEquivalentDistToBall(std::vector<Object>& v);
    void sortOurForwardByEquivalentDistBall(std::vector<Object>& v);

    void setStrategyPos();
    void SortRoleToPos(bool isFollowBall, bool AttackFlag);
    void selectBestTicket();
    RoleType getRoleType(Object Obj);

    // Placeholders until the tactics core lands (TacticPending.cpp).
    Object getObject(RoleType RT);
    salt::Vector3f getStrategyPos(Object obj);
    bool isMeMostCloseToBall();
    bool getIsStragyFallDown(Object obj);
    std::map<RoleType, salt::Vector3f> mapStrategyPos;
    std::map<Object, int> mapIsStragyFallDown;

    std::vector<Object> ourAllDistToBall;
    std::vector<Object> ourAllDistToMe;
    std::vector<Object> oppAllDistToBall;
    std::vector<Object> oppAllDistToMe;
    std::vector<Object> ourAllEquivalentDistToBall;
    std::vector<Object> ourDefensiveEquivalentDistToBall;
    std::vector<Object> ourForwardEquivalentDistToBall;

    std::map<Object, RoleType> mapObjToRoleType;
    std::map<RoleType, Object> mapRoleTypeToObj;

    Object Goliar_1 = TEAMMATE_1;
    Object Goliar_2 = TEAMMATE_2;
    bool isOurCtrlBall = false;
    bool AttackFlag = true;

    // ---- Forward routines: movement and avoidance, goal aim, break-through, dribble decisions ----

    std::string avoidObstacle(salt::Vector3f myPos, salt::Vector3f targetPos, Object obj);
    std::string movingWithoutBall();
    std::string keepDirToTarget(salt::Vector3f targetPos);
    std::string defenderMoveToLine(salt::Vector3f target);
    std::string forwardMoveToPoint(salt::Vector3f strategyPos);
    std::string forwardMoveToBall();

    salt::Vector3f updateGatePos();
    bool getKickGoalPos(salt::Vector3f& kickGoalPos);
    bool hasObstacle(salt::Vector3f start, salt::Vector3f end);

    std::string breakWithBall(salt::Vector3f targetPos, bool isBreakGoliar);
    std::vector<salt::Vector3f> calculateValue(std::vector<Object> barOpp, std::map<Object, double> defendRange,
                                               Object Front, salt::Vector3f relPos, salt::Vector3f targetPos,
                                               int level);
    salt::Vector3f changeVector(salt::Vector3f x, salt::Vector3f globalPos);

    std::string forwardDrrible(salt::Vector3f strategyPos, bool drribleGoal);
    std::string straightDrrible(salt::Vector3f ballPos);
    std::string forwardDrribleProtect(salt::Vector3f strategyPos, bool drribleGoal);
    double getNewSpeed(double LastSpeed, double expSpeed, double delta);

    // Memory of the forward routines, one record per routine; assign {} to start afresh.
    struct AvoidObstacleMemory
    {
        bool started = false;
        bool one_right_flag = false;
        bool one_left_flag = false;
        int oldCycle = 0;
    };
    struct MovingWithoutBallMemory
    {
        bool started = false;
        salt::Vector3f oldStrategyPos;
        salt::Vector3f ourPersonClosedToMePos;
        bool avoidFreePlayerFlag = false;
    };
    struct DefenderMoveToLineMemory
    {
        bool isNeedTurn = false;
    };
    struct GatePosMemory
    {
        bool started = false;
        salt::Vector3f SPos{15.3f, 0, 0};
        salt::Vector3f myPos{0, 0, 0};
        salt::Vector3f bPos{0, 0, 0};
        bool noAngle = false;
        int updateCount = 0;
        int CurrentCycle = 0;
        int mis = 0;
    };
    struct KickGoalPosMemory
    {
        bool started = false;
        Object myObject = OBJECT_MAX;
        salt::Vector3f myPos;
        salt::Vector3f ballPos;
    };
    struct BreakWithBallMemory
    {
        salt::Vector3f stragyPos{15.2f, 0, 0};
        int count = 0;
        double turnAngle = 0;
    };
    struct DrribleFlagsMemory
    {
        bool started = false;
        bool haveAngleToDrrible = true;
        bool smallBallAngle = true;
        bool smallBackBallAngle = false;
        bool bigBallAngle = true;
        bool left0right1 = true;
        bool smallGoalAngle = true;
        bool needBack = false;
        double dangerDis = 0;
        int dangerCount = 0;
        bool isThereOpp = true;
        bool useVersion5 = false;
        bool needNewDrriblePos = false;
        // forwardDrribleProtect's walk ramps
        double Speed = 0;
        double HoldZ = 0;
        double YawZ = 0;
    };

    AvoidObstacleMemory mAvoidObstacle;
    MovingWithoutBallMemory mMovingWithoutBall;
    DefenderMoveToLineMemory mDefenderMoveToLine;
    GatePosMemory mGatePos;
    KickGoalPosMemory mKickGoalPos;
    BreakWithBallMemory mBreakWithBall;
    DrribleFlagsMemory mForwardDrrible;
    DrribleFlagsMemory mForwardDrribleProtect;

private:
    Tactic();

    static Tactic* handleT;

    WorldModel* WM;
    ActionSwitchMechanism* ACS;
    Skills* SKS;
};

#endif
