// Beam places, beam windows per play mode and the beam command.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "Actions/ActionSwitchMechanism.h"
#include "Actions/WalkOmniV6.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/Localization.h"
#include "WorldModel/Position.h"
#include "WorldModel/WorldModel.h"
#include "support/Peers.h"

namespace
{

class PositionTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { Position::deleteT(); }

    void reset(int num = 7)
    {
        Position::deleteT();
        FallDownRecognition::deleteT();
        Localization::deleteT();
        ActionSwitchMechanism::deleteT();
        WalkOmniV6::deleteT();
        WorldModel::deleteT();
        WM = WorldModel::instance();
        WM->setNum(num);
        POS = Position::instance();
    }

    // canBeam over n calls in one play mode; the number of true answers.
    int beamCalls(PlayMode mode, int n)
    {
        WM->setGameState(mode);
        int yes = 0;
        for (int i = 0; i < n; ++i)
            yes += POS->canBeam() ? 1 : 0;
        return yes;
    }

    // One call of the beam step as the think step makes it, for player 7: 'B' the beam with the
    // joint reset, 'R' the joint reset alone, '-' no open window, '?' anything else.
    char beamStep()
    {
        if (!POS->canBeam())
            return '-';
        const std::string reset = ActionSwitchMechanism::instance()->initState();
        const std::string msg = POS->beam();
        if (msg == "(beam -0.5 0 0)" + reset)
            return 'B';
        return msg == reset ? 'R' : '?';
    }

    WorldModel* WM = nullptr;
    Position* POS = nullptr;
};

TEST_F(PositionTest, BeamTableAndCommand)
{
    struct Row
    {
        int num;
        const char* beam;
        float x, y;
    };
    const Row rows[] = {
        {1, "(beam -14.1 -0.5025 0)", -14.1f, -0.5025f}, {2, "(beam -14.5 0.5025 0)", -14.5f, 0.5025f},
        {3, "(beam -9 -3 0)", -9, -3},                   {4, "(beam -9.5 0 0)", -9.5f, 0},
        {5, "(beam -9 3 0)", -9, 3},                     {6, "(beam -6 0 0)", -6, 0},
        {7, "(beam -0.5 0 0)", -0.5f, 0},                {8, "(beam -2.1 -2.6 0)", -2.1f, -2.6f},
        {9, "(beam -2.1 2.6 0)", -2.1f, 2.6f},           {10, "(beam -4.7 1.5 0)", -4.7f, 1.5f},
        {11, "(beam -4.2 -1.8 0)", -4.2f, -1.8f},
    };
    for (const Row& r : rows)
    {
        reset(r.num);
        SCOPED_TRACE(r.num);
        const std::string reset = ActionSwitchMechanism::instance()->initState();
        const std::string msg = POS->beam();
        EXPECT_EQ(msg, std::string(r.beam) + reset);

        // three finite numbers between "(beam " and ")"
        std::istringstream in(msg.substr(6, msg.find(')') - 6));
        double x = NAN, y = NAN, a = NAN;
        in >> x >> y >> a;
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(a));

        EXPECT_EQ(POS->getHomePos(), salt::Vector3f(r.x, r.y, 0));
    }
}

TEST_F(PositionTest, NumberWithoutAPlaceSendsOnlyTheJointReset)
{
    for (int num : {0, 12})
    {
        reset(num);
        SCOPED_TRACE(num);
        const std::string reset = ActionSwitchMechanism::instance()->initState();
        testing::internal::CaptureStdout();
        const std::string msg = POS->beam();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(msg, reset);
        EXPECT_EQ(msg.find("beam"), std::string::npos);
        EXPECT_NE(out.find("Position::beam Error"), std::string::npos);
        EXPECT_EQ(POS->getHomePos(), salt::Vector3f(0, 0, 0));
    }
}

TEST_F(PositionTest, OneBeamPerWindowThenTheJointResetAlone)
{
    // the beam step as the think step runs it: beam() on every call that canBeam allows
    struct Step
    {
        PlayMode mode;
        int calls;
        int beams;   // messages that carry the beam
        int resets;  // messages with the joint reset alone
    };
    const Step steps[] = {
        {PM_BeforeKickOff, 120, 1, 98},  // the start-up window
        {PM_KickOff_Left, 5, 0, 0},
        {PM_PlayOn, 50, 0, 0},
        {PM_Goal_Left, 30, 1, 29},       // a goal window
        {PM_BeforeKickOff, 30, 1, 29},   // a new kick-off right after it
        {PM_Goal_Right, 1, 1, 0},
        {PM_BeforeKickOff, 150, 1, 98},
        {PM_GameOver, 5, 0, 0},
    };
    int i = 0;
    for (const Step& s : steps)
    {
        WM->setGameState(s.mode);
        int beams = 0, resets = 0;
        for (int c = 0; c < s.calls; ++c)
        {
            const char step = beamStep();
            beams += step == 'B' ? 1 : 0;
            resets += step == 'R' ? 1 : 0;
            EXPECT_NE(step, '?') << "step " << i;
            EXPECT_TRUE(step != 'R' || beams == 1) << "step " << i << ": the beam comes first";
        }
        EXPECT_EQ(s.beams, beams) << "step " << i;
        EXPECT_EQ(s.resets, resets) << "step " << i;
        ++i;
    }
}

// The server turns a beamed robot so that its torso is upright: a robot bent in mid-step is then
// thrown over. The beam waits (joint reset alone) until the body joints are straight.
TEST_F(PositionTest, BeamWaitsForStraightBodyJoints)
{
    struct Case
    {
        const char* name;
        JointID joint;
        double angle;
        int straightAfter;   // calls after which every joint is 0 (-1: never)
        int beamAtCall;      // the window call whose message carries the beam
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"all straight", JID_LLEG_4, 0, -1, 1},
        {"within the tolerance", JID_RLEG_3, -2.9, -1, 1},
        {"a bent head does not count", JID_HEAD_2, 40, -1, 1},
        {"bent knee straightened after 12 calls", JID_LLEG_4, -60, 12, 13},
        {"bent arm straightened after 3 calls", JID_RARM_4, 45, 3, 4},
        {"just outside the tolerance, never straight", JID_RLEG_3, 3.1, -1, Position::BeamDeadlineCall},
        {"fallen and stuck", JID_LLEG_3, 90, -1, Position::BeamDeadlineCall},
        {"unknown angle", JID_RLEG_5, std::nan(""), -1, Position::BeamDeadlineCall},
        {"infinite angle", JID_LARM_1, -inf, -1, Position::BeamDeadlineCall},
    };
    for (const PlayMode mode : {PM_BeforeKickOff, PM_Goal_Left})
    {
        for (const Case& c : cases)
        {
            reset();
            SCOPED_TRACE(std::string(c.name) + (mode == PM_Goal_Left ? ", goal" : ", kick-off"));
            WM->setGameState(mode);
            WorldModelPeer::joints(*WM)[c.joint] = c.angle;
            int beamCall = 0, beams = 0, resetsBefore = 0;
            for (int call = 1; call <= 120; ++call)
            {
                if (call == c.straightAfter + 1)
                    WorldModelPeer::joints(*WM)[c.joint] = 0;
                const char step = beamStep();
                EXPECT_NE(step, '?') << "call " << call;
                if (step == 'B')
                {
                    ++beams;
                    beamCall = call;
                }
                resetsBefore += step == 'R' && beams == 0 ? 1 : 0;
            }
            EXPECT_EQ(beams, 1);
            EXPECT_EQ(beamCall, c.beamAtCall);
            EXPECT_EQ(resetsBefore, c.beamAtCall - 1);
        }
    }
}

TEST_F(PositionTest, StartUpWindowHas99Calls)
{
    EXPECT_EQ(beamCalls(PM_BeforeKickOff, 99), 99);
    EXPECT_FALSE(POS->canBeam());
    EXPECT_EQ(beamCalls(PM_BeforeKickOff, 300), 0);
    // kick-off closes it at once
    EXPECT_EQ(beamCalls(PM_KickOff_Left, 5), 0);
}

TEST_F(PositionTest, WindowsPerPlayMode)
{
    struct Step
    {
        PlayMode mode;
        int calls;
        int expectedTrue;
    };
    const Step steps[] = {
        {PM_BeforeKickOff, 10, 10},  // window cut short by the kick-off
        {PM_KickOff_Left, 3, 0},
        {PM_PlayOn, 200, 0},
        {PM_Goal_Left, 150, 99},     // a goal reopens it
        {PM_KickOff_Right, 2, 0},
        {PM_PlayOn, 2, 0},
        {PM_Goal_Right, 20, 20},     // not run out yet ...
        {PM_BeforeKickOff, 150, 99}, // ... and a new window on the change
        {PM_Goal_Left, 1, 1},
        {PM_GameOver, 5, 0},
    };
    int i = 0;
    for (const Step& s : steps)
    {
        EXPECT_EQ(beamCalls(s.mode, s.calls), s.expectedTrue) << "step " << i;
        ++i;
    }
}

TEST_F(PositionTest, NoBeamOutsideTheBeamModes)
{
    const PlayMode modes[] = {PM_KickOff_Left, PM_KickOff_Right, PM_PlayOn, PM_FreeKick_Left,
                              PM_FreeKick_Right, PM_KickIn_Left, PM_KickIn_Right,
                              PM_Goal_Kick_Left, PM_Goal_Kick_Right, PM_Corner_Kick_Right,
                              PM_Corner_Kick_Left, PM_Offside_Left, PM_Offside_Right,
                              PM_GameOver, PM_Unknown};
    for (PlayMode m : modes)
    {
        reset();
        EXPECT_EQ(beamCalls(m, 10), 0) << m;
        // a window opened afterwards is complete
        EXPECT_EQ(beamCalls(PM_BeforeKickOff, 120), 99) << m;
    }
}

} // namespace
