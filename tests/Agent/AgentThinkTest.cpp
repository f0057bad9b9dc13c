// The think step and the ball-control flags, in-process without a server.
#include <gtest/gtest.h>

#include <cmath>

#include "Agent/Agent.h"
#include "Agent/Program.h"
#include "Tactic/Tactic.h"
#include "support/Peers.h"

struct AgentPeer
{
    static int con(Agent& a) { return a.con; }
    static int attackFlagCount(Agent& a) { return a.AttackFlagCount; }
};

namespace
{
class AgentThinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetSingletons();
        wm = WorldModel::instance();
        agent = Agent::instance();
        tac = Tactic::instance();
        wm->setGameState(PM_PlayOn);
        wm->setServerTime(10);
        think();  // the init step
    }
    void TearDown() override { resetSingletons(); }

    std::string think()
    {
        Capture quiet;
        std::string message = "received text";
        agent->Think(message);
        wm->setServerTime(wm->getServerTime() + 0.02);
        return message;
    }

    void setBallX(float x) { WorldModelPeer::vision(*wm)[BALL].globalPos = salt::Vector3f(x, 0, 0); }

    // Puts the ball at (x, y) in the torso frame, seen with the head straight.
    void setBallRel(double x, double y)
    {
        VisionSense& ball = WorldModelPeer::vision(*wm)[BALL];
        ball.localPos = salt::Vector3f(float(std::hypot(x, y)), 0, 0);
        ball.theta = std::atan2(y, x) * 180.0 / M_PI;
        WorldModelPeer::joints(*wm)[JID_HEAD_1] = 0;
    }

    // The team keeps the ball (this player stands on it) or has lost it for good (the nearest
    // opponent stands on it and the ball-control counter is at its floor).
    void setTeamBall(bool ours, float ballX)
    {
        TObjectToVisionMap& vision = WorldModelPeer::vision(*wm);
        const salt::Vector3f onBall(ballX, 0, 0);
        const salt::Vector3f nowhere(-1000, -1000, -1000);
        vision[wm->getMyObject()].globalPos = ours ? onBall : nowhere;
        vision[OPPONENT_1].globalPos = ours ? nowhere : onBall;
        tac->mCtrlBall.ctrlCount = ours ? 0 : -5;
        tac->isOurCtrlBall = ours;
    }

    WorldModel* wm = nullptr;
    Agent* agent = nullptr;
    Tactic* tac = nullptr;
};
}

TEST(AgentInit, FirstThinkIsInitWhateverThePlayMode)
{
    for (PlayMode mode : {PM_BeforeKickOff, PM_PlayOn, PM_Goal_Left, PM_GameOver})
    {
        resetSingletons();
        WorldModel::instance()->setNum(4);
        WorldModel::instance()->setGameState(mode);
        std::string message = "received text";
        Agent::instance()->Think(message);
        EXPECT_EQ("(init (unum 4)(teamname Qorv3D))", message);
    }
    resetSingletons();
}

TEST_F(AgentThinkTest, AttackFlagChangesOnTheSixthDisagreeingCycle)
{
    ASSERT_TRUE(tac->AttackFlag);
    setBallX(-5);
    for (int i = 0; i < 5; ++i)
    {
        think();
        EXPECT_TRUE(tac->AttackFlag) << i;
    }
    think();
    EXPECT_FALSE(tac->AttackFlag);
    EXPECT_EQ(0, AgentPeer::attackFlagCount(*agent));

    // one agreeing cycle starts the count again
    setBallX(5);
    for (int i = 0; i < 4; ++i)
        think();
    setBallX(-5);
    think();
    EXPECT_EQ(0, AgentPeer::attackFlagCount(*agent));
    setBallX(5);
    for (int i = 0; i < 5; ++i)
        think();
    EXPECT_FALSE(tac->AttackFlag);
    think();
    EXPECT_TRUE(tac->AttackFlag);
}

TEST_F(AgentThinkTest, AttackDecisionAtTheLines)
{
    struct Case
    {
        float ballX;
        bool ourBall;
        bool attack;
    };
    const Case cases[] = {
        {-0.99f, false, true}, {-1.0f, false, false}, {-1.0f, true, true},
        {-3.0f, true, true},   {-3.01f, true, false}, {-2.0f, false, false},
    };
    for (const auto& c : cases)
    {
        tac->AttackFlag = !c.attack;
        setBallX(c.ballX);
        setTeamBall(c.ourBall, c.ballX);
        for (int i = 0; i < 6; ++i)
            think();
        EXPECT_EQ(c.attack, tac->AttackFlag) << c.ballX << " " << c.ourBall;
    }
}

TEST_F(AgentThinkTest, FallCounterCountsWithinOnePlayMode)
{
    wm->setIsObjectFallDown(wm->getMyObject(), true);
    for (int i = 1; i <= 5; ++i)
    {
        think();
        EXPECT_EQ(i, AgentPeer::con(*agent));
    }
    wm->setGameState(PM_KickIn_Left);
    think();
    EXPECT_EQ(0, AgentPeer::con(*agent));
    think();
    EXPECT_EQ(1, AgentPeer::con(*agent));
    wm->setIsObjectFallDown(wm->getMyObject(), false);
    think();
    EXPECT_EQ(0, AgentPeer::con(*agent));
}

TEST_F(AgentThinkTest, PlayPrintsTheRoleType)
{
    Capture capture;
    std::string message;
    agent->Think(message);
    // the role's own trace lines come between the role type and the closing empty line
    const std::string out = capture.out();
    EXPECT_EQ(0u, out.find("defend type 0\nroletype 11\n"));
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ("\n\n", out.substr(out.size() - 2));
}

TEST_F(AgentThinkTest, EveryPlayingCycleSendsTheBodyCommandOfTheRole)
{
    struct Case
    {
        int unum;
        PlayMode mode;
        const char* roleLine;
        bool error;
    };
    const Case cases[] = {
        {1, PM_PlayOn, "roletype 1\n", false},
        {2, PM_Goal_Kick_Left, "roletype 2\n", false},
        {7, PM_PlayOn, "roletype 11\n", false},
        {7, PM_Unknown, "roletype 11\n", true},
    };
    for (const Case& c : cases)
    {
        wm->setNum(c.unum);
        wm->setGameState(c.mode);
        Capture capture;
        std::string message;
        agent->Think(message);
        EXPECT_NE(std::string::npos, capture.out().find(c.roleLine)) << capture.out();
        EXPECT_EQ(c.error, capture.out().find("Role Error\n") != std::string::npos) << c.unum;
        EXPECT_NE(std::string::npos, message.find("(he1 ")) << c.unum;
        EXPECT_EQ(std::string::npos, message.find("(say )")) << c.unum;
        wm->setServerTime(wm->getServerTime() + 0.02);
    }
}

TEST_F(AgentThinkTest, StandsForTenCyclesAfterAJumpOfItsOwnPosition)
{
    // (x, 0) localised in this cycle; whether the role ran
    auto thinkWithFix = [&](float x, bool fix) {
        if (fix)
        {
            WorldModelPeer::myPos(*wm) = salt::Vector3f(x, 0, 0.4f);
            WorldModelPeer::vision(*wm)[wm->getMyObject()].timeLastLocalized = wm->getServerTime();
        }
        Capture capture;
        std::string message;
        agent->Think(message);
        wm->setServerTime(wm->getServerTime() + 0.02);
        EXPECT_FALSE(message.empty());
        return capture.out().find("roletype") != std::string::npos;
    };
    struct Case
    {
        float jump;      // m from the first fix
        int gapCycles;   // cycles without a fix between the two
        bool lyingFirst; // the first fix was taken lying down
        bool stands;
    };
    const Case cases[] = {
        {20.0f, 2, false, true},  // a trainer's move between two visions
        {1.2f, 2, false, true},
        {0.8f, 2, false, false},  // within what noise and a step can give
        {20.0f, 30, false, false}, // fixes too far apart to tell a move from a walk
        {20.0f, 2, true, false},  // a lying robot's fix starts nothing
    };
    for (const Case& c : cases)
    {
        SetUp();
        wm->setIsObjectFallDown(wm->getMyObject(), c.lyingFirst);
        EXPECT_TRUE(thinkWithFix(-14, true));
        wm->setIsObjectFallDown(wm->getMyObject(), false);
        for (int i = 0; i < c.gapCycles; ++i)
            thinkWithFix(0, false);
        EXPECT_EQ(!c.stands, thinkWithFix(-14 + c.jump, true)) << c.jump << " " << c.gapCycles;
        if (!c.stands)
            continue;
        // standing whatever the next fixes say, then playing again
        for (int i = 1; i < 10; ++i)
            EXPECT_FALSE(thinkWithFix(-14 + c.jump, i % 3 == 0)) << i;
        EXPECT_TRUE(thinkWithFix(-14 + c.jump, true));
    }
}

TEST_F(AgentThinkTest, BallControlFlagsKeepOneCycleAfterLeaving)
{
    struct Step
    {
        double x, y;
        bool ctrl, walk;
    };
    // entry zones: 0..0.4 and |y| < 0.1 (control), < 0.065 (walk); keep zones: x <= 0.45 and |y| < 0.11 / 0.07
    const Step steps[] = {
        {0.42, 0.05, false, false},  // in the keep zone only, nothing set before
        {0.30, 0.00, true, true},    // entry
        {0.42, 0.068, true, true},   // kept
        {0.60, 0.00, true, true},    // left the keep zone: one more cycle
        {0.60, 0.00, false, false},
        {0.20, 0.08, true, false},   // control entry only
        {-0.1, 0.0, true, false},    // no lower bound while kept
        {0.30, std::nan(""), true, false},  // NaN fails every comparison: the flag goes next cycle
        {0.30, std::nan(""), false, false},
    };
    int i = 0;
    for (const auto& s : steps)
    {
        setBallRel(s.x, s.y);
        if (std::isnan(s.y))
        {
            VisionSense& ball = WorldModelPeer::vision(*wm)[BALL];
            ball.localPos = salt::Vector3f(NAN, NAN, 0);
        }
        agent->checkIsCtrlBall();
        EXPECT_EQ(s.ctrl, wm->getIsCtrlBall()) << "step " << i;
        EXPECT_EQ(s.walk, wm->getCanWalkOmniWithBall()) << "step " << i;
        ++i;
    }
}

TEST(AgentProgram, TheMatchAgentSetsTheMatchProgram)
{
    setCurrentProgram(Program::R1c);
    resetSingletons();
    Agent::instance();
    EXPECT_EQ(currentProgram(), Program::Match);
    resetSingletons();
}
