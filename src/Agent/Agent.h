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
    static constexpr float DefensiveLine = -1.0f;
    static constexpr float DefensiveCtrlLine = -3.0f;

    // checkIsCtrlBall memory.
    bool isCtrl = false;
    bool canWalkOmni = false;
};

#endif
