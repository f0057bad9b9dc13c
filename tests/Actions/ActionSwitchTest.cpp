// The action switch: hand-over rules, initState, walk and kick settings, refused requests.
#include <array>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>

#include "ActionTestSupport.h"
#include "Actions/DiveFront.h"
#include "Actions/DiveLegL.h"
#include "Actions/GetUpBack.h"
#include "Actions/GetUpFront.h"
#include "Actions/KickL.h"
#include "Actions/KickLeft45.h"
#include "Actions/KickLeft90.h"
#include "Actions/KickR.h"
#include "Actions/KickRight45.h"
#include "Actions/KickRight90.h"
#include "Actions/Wait.h"
#include "Actions/DiveBack.h"
#include "Actions/DiveHandL.h"
#include "Actions/DiveHandR.h"
#include "Actions/DiveLegR.h"
#include "WorldModel/Position.h"

namespace
{
// Records every call; its results follow a repeating pattern, '.' a command, 'E' the end.
class RecordingAction : public Action
{
public:
    RecordingAction(std::string tag, std::string pattern, std::vector<std::string>& log)
        : mTag(std::move(tag)), mPattern(std::move(pattern)), mLog(log)
    {
    }
    std::string execute(std::string params) override
    {
        mLog.push_back(params.empty() ? mTag : mTag + ":" + params);
        const char step = mPattern[mCalls++ % mPattern.size()];
        return step == 'E' ? "" : "(" + mTag + " 1)";
    }

private:
    std::string mTag;
    std::string mPattern;
    std::vector<std::string>& mLog;
    std::size_t mCalls = 0;
};

// Head and say parts of every message when the robot is not localised and not in its say slot.
const std::string kTail = "(he1 10)(he2 0)";

class ActionSwitchTest : public MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        acs = ActionSwitchMechanism::instance();
    }
    void install(ActionType type, const std::string& tag, const std::string& pattern)
    {
        recorders.push_back(std::make_unique<RecordingAction>(tag, pattern, log));
        ActionTestPeer::concreteAct(*acs)[type] = recorders.back().get();
    }

    // A fresh switch whose walks make steps of three cycles and whose wait lasts four.
    void restartWithRecordedWalks()
    {
        TearDown();
        SetUp();
        install(WALK_OMNI_V6, "V6", "..E");
        install(WALK_OMNI_V5, "V5", "..E");
        install(WAIT, "WAIT", "...E");
    }

    // A fresh switch running a kick of two cycles (its first call made and cleared from the log),
    // with the left hip rolled to -10 degrees and these joints where the kick leaves them.
    void startTwoCycleKick(ActionType kick, std::initializer_list<std::pair<JointID, double>> joints = {})
    {
        restartWithRecordedWalks();
        install(kick, "KICK", ".E");
        setJoint(JID_LLEG_2, -10);
        for (const auto& j : joints)
            setJoint(j.first, j.second);
        acs->doAction(kick, NONE, BALL);
        log.clear();
    }

    // The settle step's speed of the rolled hip back to 0.
    static double settleHipSpeed() { return 2 * M_PI / 180 * 0.35 / 0.02; }

    ActionSwitchMechanism* acs = nullptr;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<RecordingAction>> recorders;
};

struct Cycle
{
    ActionType request;
    std::vector<std::string> calls;
    bool bodyEmpty;
};

struct HandOverCase
{
    const char* name;
    std::vector<Cycle> cycles;
};
}

TEST_F(ActionSwitchTest, HandOverRules)
{
    // V6 and V5 make steps of three cycles, WAIT lasts four, KICK three, GETUP two.
    const HandOverCase cases[] = {
        {"first cycle calls the walk with the empty word", {{WALK_OMNI_V6, {"V6"}, false}}},
        {"walk to other: one more step on end, then start",
         {{WALK_OMNI_V6, {"V6"}, false},
          {GET_UP_FRONT, {"V6"}, false},
          {GET_UP_FRONT, {"V6", "V6:end"}, false},
          {GET_UP_FRONT, {"V6"}, false},
          {GET_UP_FRONT, {"V6", "GETUP:start"}, false},
          {GET_UP_FRONT, {"GETUP", "GETUP:normal"}, false}}},
        {"walk to walk",
         {{WALK_OMNI_V6, {"V6"}, false},
          {WALK_OMNI_V5, {"V6"}, false},
          {WALK_OMNI_V5, {"V6", "V6:end"}, false},
          {WALK_OMNI_V5, {"V6"}, false},
          {WALK_OMNI_V5, {"V6", "V5:start"}, false}}},
        {"same walk asked again during its end step goes on with normal",
         {{WALK_OMNI_V6, {"V6"}, false},
          {WAIT, {"V6"}, false},
          {WAIT, {"V6", "V6:end"}, false},
          {WALK_OMNI_V6, {"V6"}, false},
          {WALK_OMNI_V6, {"V6", "V6:normal"}, false},
          {WALK_OMNI_V6, {"V6"}, false}}},
        {"same action again restarts at once with normal",
         {{WAIT, {"WAIT"}, false},
          {WAIT, {"WAIT"}, false},
          {WAIT, {"WAIT"}, false},
          {WAIT, {"WAIT", "WAIT:normal"}, false},
          {WAIT, {"WAIT"}, false}}},
        {"non-walk to other hands over at once with the empty word",
         {{GET_UP_FRONT, {"GETUP"}, false},
          {WALK_OMNI_V6, {"GETUP", "V6"}, false},
          {WALK_OMNI_V6, {"V6"}, false},
          {WALK_OMNI_V6, {"V6", "V6:normal"}, false}}},
        {"kick to a non-walk other than the wait hands over at once",
         {{KICK, {"KICK"}, false},
          {GET_UP_FRONT, {"KICK"}, false},
          {GET_UP_FRONT, {"KICK", "GETUP"}, false}}},
        {"non-walk to non-walk keeps the phase word untouched",
         {{GET_UP_FRONT, {"GETUP"}, false},
          {WAIT, {"GETUP", "WAIT"}, false},
          {WAIT, {"WAIT"}, false}}},
    };
    for (const HandOverCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        restartWithRecordedWalks();
        install(KICK, "KICK", "..E");
        install(GET_UP_FRONT, "GETUP", ".E");
        int n = 0;
        for (const Cycle& cycle : c.cycles)
        {
            SCOPED_TRACE("cycle " + std::to_string(++n));
            log.clear();
            const std::string message = acs->doAction(cycle.request, HEAD_SWING_AROUND_OBJECT, BALL);
            EXPECT_EQ(log, cycle.calls);
            EXPECT_LE(log.size(), 2u);
            ASSERT_GE(message.size(), kTail.size());
            EXPECT_EQ(message.substr(message.size() - kTail.size()), kTail);
            EXPECT_EQ(message.size() == kTail.size(), cycle.bodyEmpty);
        }
    }
}

TEST_F(ActionSwitchTest, KickSettlesTheLegsThenStartsTheWalk)
{
    struct Case
    {
        const char* name;
        ActionType kick;
        ActionType next;
        std::string firstCall;  // the hand-over call after the settle
    };
    const Case cases[] = {
        {"typed kick to V6", KICK, WALK_OMNI_V6, "V6:start"},
        {"quick kick to V5", NEW_KICK, WALK_OMNI_V5, "V5:start"},
        {"90-degree kick to V5", KICKRIGHT90, WALK_OMNI_V5, "V5:start"},
        {"45-degree kick to V5", KICKLEFT45, WALK_OMNI_V5, "V5:start"},
        {"side kick to V6", KICK_L, WALK_OMNI_V6, "V6:start"},
        {"typed kick to the wait", KICK, WAIT, "WAIT"},
    };
    const int settle = ActionSwitchMechanism::kKickSettleCycles;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // knees at the typed kick's crouch (right) and at the V5 walk's stand (left), the left
        // ankle where a side kick stands
        startTwoCycleKick(c.kick, {{JID_RLEG_4, -28.5}, {JID_LLEG_4, -63.4}, {JID_LLEG_5, 25.8}});
        // the kick ends: the legs settle for a while, no action is called meanwhile
        for (int i = 0; i < settle; ++i)
        {
            SCOPED_TRACE("settle cycle " + std::to_string(i));
            const std::string message = acs->doAction(c.next, NONE, BALL);
            EXPECT_EQ(log, (i == 0 ? std::vector<std::string>{"KICK"} : std::vector<std::string>{}));
            log.clear();
            // a small step of the rolled hip back to 0, a leg joint already there holds still
            EXPECT_NEAR(speedOf(message, "lle2"), settleHipSpeed(), 1e-4);
            EXPECT_EQ(speedOf(message, "lae1"), 0);
            // the side kicks settle at their own deeper stance (the ankle there holds still), the
            // angled kicks at the V5 walk's stand (that knee holds, the other bends, the ankle
            // bends further), the others at the typed kick's crouch (the knee there holds, the
            // ankle straightens)
            if (c.kick == KICK_L)
                EXPECT_EQ(speedOf(message, "lle5"), 0);
            else if (c.kick == KICKRIGHT90 || c.kick == KICKLEFT45)
            {
                EXPECT_EQ(speedOf(message, "lle4"), 0);
                EXPECT_LT(speedOf(message, "rle4"), 0);
                EXPECT_GT(speedOf(message, "lle5"), 0);
            }
            else
            {
                EXPECT_EQ(speedOf(message, "rle4"), 0);
                EXPECT_LT(speedOf(message, "lle5"), 0);
            }
        }
        const std::string tag = c.firstCall.substr(0, c.firstCall.find(':'));
        EXPECT_EQ(acs->doAction(c.next, NONE, BALL), "(" + tag + " 1)" + kTail);
        EXPECT_EQ(log, std::vector<std::string>{c.firstCall});
        EXPECT_EQ(acs->getCurAct(), c.next);
        log.clear();
        acs->doAction(c.next, NONE, BALL);
        EXPECT_EQ(log, std::vector<std::string>{tag});
    }
}

// A side kick asked again after it ends settles first (a replay at once from the end of the swing
// tipped the robot over); the other kicks start again at once.
TEST_F(ActionSwitchTest, SideKickAskedAgainSettlesBeforeItsNextRun)
{
    struct Case
    {
        const char* name;
        ActionType kick;
        bool settles;
    };
    const Case cases[] = {
        {"left side kick", KICK_L, true},
        {"right side kick", KICK_R, true},
        {"typed kick", KICK, false},
        {"90-degree kick", KICKLEFT90, false},
    };
    const int settle = ActionSwitchMechanism::kKickSettleCycles;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        startTwoCycleKick(c.kick);
        std::string message = acs->doAction(c.kick, NONE, BALL);  // the kick ends
        if (!c.settles)
        {
            EXPECT_EQ(log, (std::vector<std::string>{"KICK", "KICK:normal"}));
            continue;
        }
        for (int i = 0; i < settle; ++i)
        {
            SCOPED_TRACE("settle cycle " + std::to_string(i));
            if (i > 0)
                message = acs->doAction(c.kick, NONE, BALL);
            EXPECT_EQ(log, (i == 0 ? std::vector<std::string>{"KICK"} : std::vector<std::string>{}));
            log.clear();
            EXPECT_NEAR(speedOf(message, "lle2"), settleHipSpeed(), 1e-4);
            EXPECT_EQ(acs->getCurAct(), c.kick);
        }
        EXPECT_EQ(acs->doAction(c.kick, NONE, BALL), "(KICK 1)" + kTail);
        EXPECT_EQ(log, std::vector<std::string>{"KICK"}) << "the next run starts with the empty word";
        log.clear();
        message = acs->doAction(c.kick, NONE, BALL);
        EXPECT_EQ(log, std::vector<std::string>{"KICK"}) << "it ends and settles again";
        EXPECT_NEAR(speedOf(message, "lle2"), settleHipSpeed(), 1e-4);
    }
}

// After a side kick the arms are straight and the forearms not turned. The V6 walk that follows
// bends the elbows of types 1 and 3 only once the forearms are turned: bent before, their long
// forearms touched the thighs and the server held the robot for a second.
TEST_F(ActionSwitchTest, WalkAfterASideKickBendsLongArmsOnlyOnceTheForearmsAreTurned)
{
    const auto hasArmSwing = [](const std::string& m) {
        for (const Effector& e : effectorsOf(m))
            if (e.name == "lae4")
                return true;
        return false;
    };
    // walks on (a new cycle each call) until the walk itself swings the arms (the settle after a
    // kick holds them); that message
    const auto walkUntilArmSwing = [&](bool& found) {
        std::string m;
        found = false;
        for (int guard = 0; guard < 300 && !found; ++guard)
        {
            wm->updateCurrentCycle();
            m = acs->doAction(WALK_OMNI_V6, NONE, BALL);
            found = acs->getCurAct() == WALK_OMNI_V6 && hasArmSwing(m);
        }
        return m;
    };
    for (int type : {0, 1, 3})
    {
        SCOPED_TRACE("robot type " + std::to_string(type));
        const bool waits = type != 0;
        resetMotionSingletons();
        recorders.clear();
        wm = WorldModel::instance();
        wm->setNaoType(type);
        acs = ActionSwitchMechanism::instance();
        install(KICK_L, "KICK", "..E");
        WalkOmniPara forward;
        forward.walkType = WALK_OMNI_FORWARD;
        forward.maxSpeed = 1;
        WalkOmniV6::instance()->setWalkOmniPara(forward);

        // walking with the forearms turned: the wait of the first start is over
        setJoint(JID_LARM_3, -90);
        setJoint(JID_RARM_3, 90);
        bool found = false;
        walkUntilArmSwing(found);
        ASSERT_TRUE(found);

        // the side kick, which ends with the arms straight
        log.clear();
        for (int guard = 0; guard < 300 && log.empty(); ++guard)
        {
            wm->updateCurrentCycle();
            acs->doAction(KICK_L, NONE, BALL);
        }
        ASSERT_EQ(log, std::vector<std::string>{"KICK:start"});
        for (JointID j : {JID_LARM_3, JID_RARM_3, JID_LARM_4, JID_RARM_4})
            setJoint(j, 0);

        // the settle, the hand-over with "start", the walk's first arm swing
        std::string m = walkUntilArmSwing(found);
        ASSERT_TRUE(found);
        EXPECT_EQ(acs->getCurAct(), WALK_OMNI_V6);
        EXPECT_LT(speedOf(m, "lae3"), 0);
        EXPECT_GT(speedOf(m, "rae3"), 0);
        if (waits)
        {
            EXPECT_EQ(speedOf(m, "lae4"), 0);
            EXPECT_EQ(speedOf(m, "rae4"), 0);
        }
        else
        {
            EXPECT_LT(speedOf(m, "lae4"), 0);
            EXPECT_GT(speedOf(m, "rae4"), 0);
        }

        // turned: the elbows bend
        setJoint(JID_LARM_3, -90);
        setJoint(JID_RARM_3, 90);
        m = walkUntilArmSwing(found);
        ASSERT_TRUE(found);
        EXPECT_LT(speedOf(m, "lae4"), 0);
        EXPECT_GT(speedOf(m, "rae4"), 0);
    }
}

TEST_F(ActionSwitchTest, OtherRequestOrBeamEndsTheSettleAtOnce)
{
    install(WALK_OMNI_V6, "V6", "..E");
    install(KICK, "KICK", ".E");
    install(GET_UP_FRONT, "GETUP", ".E");
    acs->doAction(KICK, NONE, BALL);
    acs->doAction(WALK_OMNI_V6, NONE, BALL);  // the settle begins
    log.clear();
    acs->doAction(GET_UP_FRONT, NONE, BALL);  // fallen: the get-up cannot wait
    EXPECT_EQ(log, std::vector<std::string>{"GETUP"});
    EXPECT_EQ(acs->getCurAct(), GET_UP_FRONT);

    acs->initState();
    acs->doAction(KICK, NONE, BALL);
    acs->doAction(KICK, NONE, BALL);
    acs->doAction(WALK_OMNI_V6, NONE, BALL);  // the settle begins
    acs->initState();                         // a beam
    log.clear();
    acs->doAction(WALK_OMNI_V6, NONE, BALL);
    EXPECT_EQ(log, std::vector<std::string>{"V6"});  // started at once with ""
}

TEST_F(ActionSwitchTest, HandOverCallThatEndsAtOnceLeavesOnlyHeadAndSay)
{
    install(WAIT, "WAIT", ".E");
    install(WALK_OMNI_V6, "V6", "EE.");  // a walk whose stored step has already ended
    EXPECT_EQ(acs->doAction(WAIT, HEAD_SWING_AROUND_OBJECT, BALL), "(WAIT 1)" + kTail);
    log.clear();
    EXPECT_EQ(acs->doAction(WALK_OMNI_V6, HEAD_SWING_AROUND_OBJECT, BALL), kTail);
    EXPECT_EQ(log, (std::vector<std::string>{"WAIT", "V6"}));
    log.clear();
    EXPECT_EQ(acs->doAction(WALK_OMNI_V6, HEAD_SWING_AROUND_OBJECT, BALL), "(V6 1)" + kTail);
    EXPECT_EQ(log, (std::vector<std::string>{"V6", "V6:normal"}));
}

TEST_F(ActionSwitchTest, PhaseWordSurvivesInitState)
{
    install(WALK_OMNI_V6, "V6", "E");
    install(WAIT, "WAIT", "..E");
    acs->doAction(WALK_OMNI_V6, NONE, BALL);
    acs->doAction(WAIT, NONE, BALL);  // V6 ends its step: "end"
    EXPECT_EQ(ActionTestPeer::phase(*acs), "end");
    acs->initState();
    EXPECT_EQ(acs->getCurAct(), UNKNOWN);
    EXPECT_EQ(ActionTestPeer::phase(*acs), "end");
    log.clear();
    acs->doAction(WAIT, NONE, BALL);
    EXPECT_EQ(log, std::vector<std::string>{"WAIT"});  // started at once with ""
    EXPECT_EQ(acs->getCurAct(), WAIT);
}

TEST_F(ActionSwitchTest, RequestWithoutAnActionKeepsTheRunningOne)
{
    const ActionType invalid[] = {UNKNOWN, ACTION_MAX, ActionType(25), ActionType(31)};
    for (ActionType request : invalid)
    {
        SCOPED_TRACE(int(request));
        TearDown();
        SetUp();
        log.clear();
        install(WAIT, "WAIT", ".E");
        {
            Capture capture;
            EXPECT_EQ(acs->doAction(request, HEAD_SWING_AROUND_OBJECT, BALL), kTail);
            EXPECT_NE(capture.out().find("ActionSwitchMechanism::doAction Error"), std::string::npos);
        }
        EXPECT_EQ(acs->getCurAct(), UNKNOWN);
        EXPECT_TRUE(log.empty());

        acs->doAction(WAIT, HEAD_SWING_AROUND_OBJECT, BALL);
        log.clear();
        Capture capture;
        EXPECT_EQ(acs->doAction(request, HEAD_SWING_AROUND_OBJECT, BALL), kTail);  // WAIT ends, no hand-over
        EXPECT_EQ(acs->doAction(request, HEAD_SWING_AROUND_OBJECT, BALL), "(WAIT 1)" + kTail);
        EXPECT_EQ(log, (std::vector<std::string>{"WAIT", "WAIT"}));
        EXPECT_EQ(acs->getCurAct(), WAIT);
        EXPECT_EQ(ActionTestPeer::concreteAct(*acs).count(request), 0u);
    }
}

TEST_F(ActionSwitchTest, EveryBodyActionHasItsObject)
{
    std::map<ActionType, Action*>& act = ActionTestPeer::concreteAct(*acs);
    EXPECT_EQ(act.size(), 19u);
    EXPECT_NE(dynamic_cast<DiveFront*>(act[DIVE_FRONT]), nullptr);
    EXPECT_NE(dynamic_cast<DiveBack*>(act[DIVE_BACK]), nullptr);
    EXPECT_NE(dynamic_cast<DiveHandL*>(act[DIVE_HAND_L]), nullptr);
    EXPECT_NE(dynamic_cast<DiveHandR*>(act[DIVE_HAND_R]), nullptr);
    EXPECT_NE(dynamic_cast<DiveLegL*>(act[DIVE_LEG_L]), nullptr);
    EXPECT_NE(dynamic_cast<DiveLegR*>(act[DIVE_LEG_R]), nullptr);
    EXPECT_NE(dynamic_cast<GetUpFront*>(act[GET_UP_FRONT]), nullptr);
    EXPECT_NE(dynamic_cast<GetUpBack*>(act[GET_UP_BACK]), nullptr);
    EXPECT_EQ(act[WALK_OMNI_V6], WalkOmniV6::instance());
    EXPECT_EQ(act[WALK_OMNI_V5], WalkOmniV5::instance());
    EXPECT_NE(dynamic_cast<Wait*>(act[WAIT]), nullptr);
    EXPECT_EQ(act[KICK], Kick::instance());
    EXPECT_EQ(act[NEW_KICK], NewKick::instance());
    EXPECT_NE(dynamic_cast<KickLeft90*>(act[KICKLEFT90]), nullptr);
    EXPECT_NE(dynamic_cast<KickRight90*>(act[KICKRIGHT90]), nullptr);
    EXPECT_NE(dynamic_cast<KickLeft45*>(act[KICKLEFT45]), nullptr);
    EXPECT_NE(dynamic_cast<KickRight45*>(act[KICKRIGHT45]), nullptr);
    EXPECT_NE(dynamic_cast<KickL*>(act[KICK_L]), nullptr);
    EXPECT_NE(dynamic_cast<KickR*>(act[KICK_R]), nullptr);
}

TEST_F(ActionSwitchTest, RealKeyFrameMotionRunsThroughTheSwitch)
{
    std::string message = acs->doAction(DIVE_FRONT, HEAD_SWING_AROUND_OBJECT, BALL);
    EXPECT_EQ(effectorsOf(message).size(), 22u + 2u);  // joints and head; no say outside its slot
    EXPECT_EQ(message.substr(message.size() - kTail.size()), kTail);
    for (int cycle = 2; cycle <= 10; ++cycle)
        acs->doAction(DIVE_FRONT, HEAD_SWING_AROUND_OBJECT, BALL);

    // a beam cuts the dive off; it resumes where it stopped
    Action* dive = ActionTestPeer::concreteAct(*acs)[DIVE_FRONT];
    const double stopped = dive->getTime();
    EXPECT_NEAR(stopped, 0.2, 1e-9);
    acs->initState();
    EXPECT_EQ(dive->getTime(), stopped);
    acs->doAction(DIVE_FRONT, HEAD_SWING_AROUND_OBJECT, BALL);
    EXPECT_NEAR(dive->getTime(), 0.22, 1e-9);
}

TEST_F(ActionSwitchTest, InitStateDrivesEveryJointTowardZero)
{
    const std::string still = acs->initState();
    EXPECT_EQ(still,
              "(he1 0)(he2 0)(lle1 0)(rle1 0)(lle2 0)(rle2 0)(lle3 0)(rle3 0)(lle4 0)(rle4 0)(lle5 0)(rle5 0)"
              "(lle6 0)(rle6 0)(lae1 0)(rae1 0)(lae2 0)(rae2 0)(lae3 0)(rae3 0)(lae4 0)(rae4 0)");

    setJoint(JID_LLEG_3, 45);
    setJoint(JID_RLEG_4, -3);
    setJoint(JID_LARM_1, 0.99);
    setJoint(JID_RARM_2, std::numeric_limits<double>::quiet_NaN());
    Capture capture;
    const std::string message = acs->initState();
    EXPECT_EQ(effectorsOf(message).size(), 22u);
    EXPECT_EQ(valueOf(message, "lle3"), "-5.23599");  // -30 degrees in radians x 0.2 / 0.02
    EXPECT_NEAR(speedOf(message, "rle4"), 3 * M_PI / 180 * 0.2 / 0.02, 1e-5);
    EXPECT_EQ(valueOf(message, "lae1"), "0");
    EXPECT_EQ(valueOf(message, "rae2"), "0");
    EXPECT_TRUE(allSpeedsFinite(message));
    EXPECT_EQ(message.find("say"), std::string::npos);
}

// In team runs the server applied a joint speed two cycles after the angle it came from (more
// under load); the
// reset must still straighten the body inside the beam's tolerance before the beam's deadline
// and keep it there (no swing around 0), stepping a joint at most 6 degrees a cycle.
TEST_F(ActionSwitchTest, InitStateSettlesWhenItsSpeedsTakeEffectLate)
{
    // a standing crouch with the arms down and the head turned
    const std::initializer_list<std::pair<JointID, double>> crouch = {
        {JID_HEAD_1, -83},  {JID_LLEG_3, 31},  {JID_RLEG_3, 31},  {JID_LLEG_4, -68}, {JID_RLEG_4, -68},
        {JID_LLEG_5, 37},   {JID_RLEG_5, 37},  {JID_LLEG_2, -2}, {JID_LARM_1, -94}, {JID_RARM_1, -100},
        {JID_LARM_2, 12},   {JID_RARM_2, -12}, {JID_LARM_4, -30}, {JID_RARM_4, 1.5}};
    for (int delay = 0; delay <= 4; ++delay)
    {
        SCOPED_TRACE(delay);
        TearDown();
        SetUp();
        std::array<double, JID_MAX> angle{};
        for (const auto& joint : crouch)
            angle[joint.first] = joint.second;
        std::deque<std::array<double, JID_MAX>> sent;
        int straightAt = 0;
        for (int call = 1; call <= 80; ++call)
        {
            for (int j = 0; j < JID_MAX; ++j)
                setJoint(JointID(j), angle[j]);
            const std::string message = acs->initState();
            std::array<double, JID_MAX> speed{};
            for (int j = 0; j < JID_MAX; ++j)
                speed[j] = speedOf(message, Types::instance()->effectorName(JointID(j)));
            sent.push_back(speed);
            if (static_cast<int>(sent.size()) > delay)
            {
                for (int j = 0; j < JID_MAX; ++j)
                {
                    const double step = sent.front()[j] * 0.02 * 180 / M_PI;
                    ASSERT_LE(std::fabs(step), 6 + 1e-4) << "joint " << j << " call " << call;
                    angle[j] += step;
                }
                sent.pop_front();
            }
            bool straight = true;
            for (int j = JID_LLEG_1; j < JID_MAX; ++j)
                straight = straight && std::fabs(angle[j]) <= Position::StraightJointTolerance;
            if (straight && straightAt == 0)
                straightAt = call;
            if (straightAt != 0)
            {
                ASSERT_TRUE(straight) << "swung out again at call " << call << ", straight at " << straightAt;
            }
        }
        EXPECT_GT(straightAt, 0);
        EXPECT_LT(straightAt, Position::BeamDeadlineCall);
    }
}

TEST_F(ActionSwitchTest, WalkRequestsGoToTheEngineTheVersionNames)
{
    WalkOmniPara request;
    request.walkType = WALK_OMNI_TURN_L;
    request.holdZthe = 12.5;
    request.maxSpeed = 0.7;

    acs->setWalkOmniPara(request, VersionInfo("6.0", "any description"));
    EXPECT_EQ(ActionTestPeer::request(*WalkOmniV6::instance()).walkType, WALK_OMNI_TURN_L);
    EXPECT_EQ(ActionTestPeer::request(*WalkOmniV6::instance()).holdZthe, 12.5);
    EXPECT_EQ(ActionTestPeer::request(*WalkOmniV5::instance()).walkType, WALK_OMNI_FORWARD);

    request.walkType = WALK_OMNI_LEFT;
    acs->setWalkOmniPara(request, VersionInfo("5.0", ""));
    EXPECT_EQ(ActionTestPeer::request(*WalkOmniV5::instance()).walkType, WALK_OMNI_LEFT);
    EXPECT_EQ(ActionTestPeer::request(*WalkOmniV5::instance()).maxSpeed, 0.7);
    EXPECT_EQ(ActionTestPeer::request(*WalkOmniV6::instance()).walkType, WALK_OMNI_TURN_L);

    request.walkType = WALK_OMNI_RIGHT;
    Capture capture;
    acs->setWalkOmniPara(request, VersionInfo("7.0", "Used for 2015 Robocup China"));
    EXPECT_EQ(capture.out(), "ActionSwitchMechanism :: setWalkOmniPara ::  Error in WalkOmni Version\n");
    EXPECT_EQ(ActionTestPeer::request(*WalkOmniV6::instance()).walkType, WALK_OMNI_TURN_L);
    EXPECT_EQ(ActionTestPeer::request(*WalkOmniV5::instance()).walkType, WALK_OMNI_LEFT);
}

TEST_F(ActionSwitchTest, KickSettingsReachTheKicks)
{
    EXPECT_FALSE(ActionTestPeer::isLeftHold(*Kick::instance()));
    EXPECT_EQ(ActionTestPeer::kickType(*Kick::instance()), KICK_TYPE_1);
    acs->setIsLeftHold(true);
    acs->setKickType(KICK_TYPE_3);
    EXPECT_TRUE(ActionTestPeer::isLeftHold(*Kick::instance()));
    EXPECT_EQ(ActionTestPeer::kickType(*Kick::instance()), KICK_TYPE_3);

    EXPECT_TRUE(ActionTestPeer::isLeftHold(*NewKick::instance()));
    EXPECT_TRUE(ActionTestPeer::isQuickKick(*NewKick::instance()));
    acs->setNewKickParams(false, false);
    EXPECT_FALSE(ActionTestPeer::isLeftHold(*NewKick::instance()));
    EXPECT_FALSE(ActionTestPeer::isQuickKick(*NewKick::instance()));
    acs->setNewKickParams(true, false);
    EXPECT_TRUE(ActionTestPeer::isLeftHold(*NewKick::instance()));
    EXPECT_FALSE(ActionTestPeer::isQuickKick(*NewKick::instance()));
}

TEST_F(ActionSwitchTest, NoNonFiniteNumberInAnyMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // localised, ball seen now but its direction broken, every joint angle broken
    wm->setServerTime(3.0);
    WorldModelPeer::vision(*wm)[wm->getMyObject()].timeLastLocalized = 3.0;
    VisionSense ball;
    ball.distance = nan;
    ball.theta = nan;
    ball.phi = nan;
    wm->setObjectVision(BALL, ball);
    for (int j = 0; j < 22; ++j)
        setJoint(JointID(j), nan);

    Capture capture;
    for (HeadActionType head : {HEAD_FOCUS_ON_OBJECT, HEAD_SWING_AROUND_OBJECT, NONE})
        for (int type = DIVE_FRONT; type < ACTION_MAX; ++type)
            for (int cycle = 0; cycle < 5; ++cycle)
                ASSERT_TRUE(allSpeedsFinite(acs->doAction(ActionType(type), head, BALL))) << type;
    EXPECT_TRUE(allSpeedsFinite(acs->initState()));
}
