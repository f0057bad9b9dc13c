// The agent: one sense-think-act cycle per server message.
#ifndef QORV_AGENT_AGENT_H
#define QORV_AGENT_AGENT_H

#include <map>
#include <string>

#include "WorldModel/Types.h"

class ActionSwitchMechanism;
class Connection;
class Localization;
class Parser;
class Position;
class Role;
class Skills;
class Tactic;
class WorldModel;

extern bool gLoop;

class Agent
{
    // Test access to the think-step memory.
    friend struct AgentPeer;

public:
    static Agent* instance();
    static void deleteT();

    void Sense(std::string& message);
    void Think(std::string& message);
    void Act(const std::string& message);

    void ConstructAgent();
    std::string InitiateAgent();
    void setupRoleMap();
    void setupNaoTypeTostringMap();
    void checkIsCtrlBall();

    // False once the server link is gone; the loop then ends.
    bool isLinkUp() const;

private:
    Agent();
    ~Agent();

    static Agent* handleT;

    WorldModel* WM;
    ActionSwitchMechanism* ACS;
    Skills* SKS;
    Tactic* TAC;
    Parser* PS;
    Localization* LZ;
    Position* POS;
    Connection* CON;
    bool isInit;
    std::map<RoleType, Role*> role;
    TNaoTypeToStringMap mNaoTypeToStringMap;

    // Think-step memory.
    bool mStartTimeSet = false;
    double startTime = 0;
    bool mLastPlayModeSet = false;
    PlayMode lastPlayMode = PM_BeforeKickOff;
    int con = 0;
    int AttackFlagCount = 0;

    // Own-position jump memory. A trainer's move puts the robot down elsewhere with no velocity and
    // its torso set upright, about 10 degrees back from the lean it walks and stands with; walking
    // on from there it fell backward within a second.
    bool mHaveFix = false;    // mLastFix holds a fix taken while not lying
    salt::Vector3f mLastFix;  // the last own position localised while not lying (z 0)
    double mLastFixTime = 0;  // its server time
    int mSettleCycles = 0;    // stand cycles left after a jump
    static constexpr double kMovedJump = 1.0;    // m between two fixes ...
    static constexpr double kMovedWithin = 0.5;  // ... this many seconds apart: no step does that
    static constexpr int kSettleCycles = 10;
    // Whether this cycle's own fix lies farther from the last one than walking can take the robot.
    bool ownPositionJumped();
    static constexpr float DefensiveLine = -1.0f;
    static constexpr float DefensiveCtrlLine = -3.0f;

    // checkIsCtrlBall memory.
    bool isCtrl = false;
    bool canWalkOmni = false;
};

#endif
