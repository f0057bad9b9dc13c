// The single entry point of body motion: runs one body action per cycle, hands over between
// actions, and appends the head commands and the say effector.
#ifndef QORV_ACTIONS_ACTIONSWITCHMECHANISM_H
#define QORV_ACTIONS_ACTIONSWITCHMECHANISM_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WorldModel/Types.h"

class Action;
class WorldModel;

// Sees every request made to the switch, before the switch carries it out. Tests install one to
// find out what a decision asked for.
class ActionRecorder
{
public:
    virtual ~ActionRecorder() = default;
    virtual void onDoAction(ActionType, HeadActionType, Object) {}
    virtual void onWalkOmniPara(const WalkOmniPara&, const VersionInfo&) {}
    virtual void onKickType(KickType) {}
    virtual void onIsLeftHold(bool) {}
    virtual void onNewKickParams(bool, bool) {}
};

class ActionSwitchMechanism
{
public:
    static ActionSwitchMechanism* instance();
    // Releases the switch and the actions it owns; the next instance() builds a fresh one.
    static void deleteT();

    // One motion cycle: body commands, then head commands, then the say effector.
    std::string doAction(ActionType ActType, HeadActionType HeadType, Object obj);
    // Forgets the running action and drives all 22 hinge joints toward 0 degrees.
    std::string initState();

    void setWalkOmniPara(const WalkOmniPara& walkPara, const VersionInfo& verInfo);
    void setIsLeftHold(bool isLeftHold);
    void setKickType(KickType kickType);
    void setNewKickParams(bool isLeftHold, bool isQuickKick);
    ActionType getCurAct() const;
    // Ends a front get-up under way before its table is through; the next request starts at once.
    void abandonGetUpFront();
    // Null removes the recorder.
    void setRecorder(ActionRecorder* recorder);

    // Cycles between the end of a kick and the walk (or wait) that follows it.
    static const int kKickSettleCycles = 20;

    std::string moveJoint(JointID jid, double vel);
    std::string moveJointTo(JointID jid, double expectedAngle, double maxDeltaAngle, Kpid pid);

private:
    friend struct ActionTestPeer;

    ActionSwitchMechanism();
    ~ActionSwitchMechanism();
    ActionSwitchMechanism(const ActionSwitchMechanism&) = delete;
    ActionSwitchMechanism& operator=(const ActionSwitchMechanism&) = delete;

    static bool isWalk(ActionType act);
    static bool isKick(ActionType act);
    static bool isSideKick(ActionType act);
    // The 45- and 90-degree kicks.
    static bool isAngledKick(ActionType act);
    // Actions that wait for the legs to settle when they follow a kick (a side kick asked again
    // waits as well).
    static bool settlesAfterKick(ActionType act);
    std::string kickSettleStep();
    std::string handOverAfterKick(ActionType act, Action* requested);
    // The action object of a type; null for a type without one.
    Action* actionOf(ActionType act) const;

    static ActionSwitchMechanism* handleT;

    WorldModel* WM;
    ActionRecorder* mRecorder = nullptr;
    ActionType curAct = UNKNOWN;
    std::string phase = "start";

    // Largest joint step of a settle cycle, degrees.
    static constexpr double kKickSettleStep = 2;
    struct KickSettle
    {
        bool active = false;
        int cyclesLeft = 0;
    };
    KickSettle mKickSettle;
    std::map<ActionType, Action*> concreteAct;
    // The actions created here (all but the walk engines and the two kick singletons).
    std::vector<std::unique_ptr<Action>> mOwnedActions;
};

#endif
