// The role base: singletons, the play-mode dispatch and what the three roles answer in every play
// mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "Agent/DrawInRoboviz.h"
#include "Roles/RoleDefender.h"
#include "Roles/RoleForward.h"
#include "Roles/RoleGoalie.h"
#include "Skills/GetWalkOmniPara.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"
#include "support/Peers.h"
#include "support/WorldBuilder.h"

namespace
{
// A role whose every play-mode operation answers its own name.
class ProbeRole : public Role
{
public:
    // Stores the role type first, so getMyRoleType reports it afterwards, then lets playMode pick
    // the operation for the world's current mode. What that operation returns becomes execute's
    // answer, which the tests compare with the expected name.
    std::string execute(RoleType rt) override
    {
        roletype = rt;
        return playMode(*this);
    }
    std::string KickOff_Left() override { return "KickOff_Left"; }
    std::string KickOff_Right() override { return "KickOff_Right"; }
    std::string PlayOn() override { return "PlayOn"; }
    std::string KickIn_Left() override { return "KickIn_Left"; }
    std::string KickIn_Right() override { return "KickIn_Right"; }
    std::string Corner_Kick_Left() override { return "Corner_Kick_Left"; }
    std::string Corner_Kick_Right() override { return "Corner_Kick_Right"; }
    std::string Goal_Kick_Left() override { return "Goal_Kick_Left"; }
    std::string Goal_Kick_Right() override { return "Goal_Kick_Right"; }
    // These carry no override keyword, yet the dispatch test expects playMode to reach each of
    // them by its own mode, just like the overridden ones above.
    std::string BeforeKickOff() { return "BeforeKickOff"; }
    std::string Offside_Left() { return "Offside_Left"; }
    std::string Offside_Right() { return "Offside_Right"; }
    std::string Game_Over() { return "Game_Over"; }
    std::string Goal_Left() { return "Goal_Left"; }
    std::string Goal_Right() { return "Goal_Right"; }
    std::string Free_Kick_Left() { return "Free_Kick_Left"; }
    std::string Free_Kick_Right() { return "Free_Kick_Right"; }
    using Role::kickInTake;
    using Role::lateKickTarget;
    using Role::mKickInAtBall;
    using Role::takeFromBehind;
    using Role::walkRoundPoint;
};

// Every test reads and writes shared singletons, such as the tactic, the skills and the drawing,
// so TearDown resets them to stop one test's state from leaking into the next.
class RoleTest : public ::testing::Test
{
protected:
    void TearDown() override { resetSingletons(); }
    // Builds the scene a test describes; apply or tick then pushes it into the world model before
    // a role reads it.
    WorldBuilder wb;
};

// Pairs a printable role name with a getter. The name labels failures and picks out the forward's
// own role type. The getter fetches the singleton only when it is called, so the world is already
// built by then.
struct RoleCase
{
    const char* name;
    std::function<Role*()> object;
};

const RoleCase roles[] = {
    {"goalie", [] { return static_cast<Role*>(RoleGoalie::instance()); }},
    {"defender", [] { return static_cast<Role*>(RoleDefender::instance()); }},
    {"forward", [] { return static_cast<Role*>(RoleForward::instance()); }},
};
} // namespace

// Any mode that reached the wrong operation would return a different name, so each row checks one
// branch of the dispatch.
TEST_F(RoleTest, EveryPlayModeReachesTheOperationOfItsName)
{
    const std::pair<PlayMode, const char*> table[] = {
        {PM_BeforeKickOff, "BeforeKickOff"},     {PM_KickOff_Left, "KickOff_Left"},
        {PM_KickOff_Right, "KickOff_Right"},     {PM_PlayOn, "PlayOn"},
        {PM_FreeKick_Left, "Free_Kick_Left"},    {PM_FreeKick_Right, "Free_Kick_Right"},
        {PM_Goal_Left, "Goal_Left"},             {PM_Goal_Right, "Goal_Right"},
        {PM_KickIn_Left, "KickIn_Left"},         {PM_KickIn_Right, "KickIn_Right"},
        {PM_Goal_Kick_Left, "Goal_Kick_Left"},   {PM_Goal_Kick_Right, "Goal_Kick_Right"},
        {PM_Corner_Kick_Right, "Corner_Kick_Right"}, {PM_Corner_Kick_Left, "Corner_Kick_Left"},
        {PM_Offside_Left, "Offside_Left"},       {PM_Offside_Right, "Offside_Right"},
        {PM_GameOver, "Game_Over"},
    };
    ProbeRole probe;
    for (const auto& c : table)
    {
        // The mode is changed and applied before each execute, because the dispatch reads it from
        // the world rather than taking it as an argument.
        wb.scene.playMode = c.first;
        wb.apply();
        Capture capture;
        EXPECT_EQ(c.second, probe.execute(RT_ATTACKER_LEFT)) << c.second;
        // Known modes must print nothing; only the unknown-mode branch prints an error.
        EXPECT_EQ("", capture.out()) << c.second;
    }
    // After seventeen executes the stored type is still the one passed in, since execute sets it
    // before dispatching.
    EXPECT_EQ(RT_ATTACKER_LEFT, probe.getMyRoleType());
}

TEST_F(RoleTest, ServerModeNamesOutsideTheTableArePlayedAsTheirNearestMode)
{
    const std::pair<const char*, const char*> names[] = {
        {"direct_free_kick_left", "Free_Kick_Left"},
        {"direct_free_kick_right", "Free_Kick_Right"},
        {"pass_left", "PlayOn"},
        {"pass_right", "PlayOn"},
    };
    ProbeRole probe;
    for (const auto& n : names)
    {
        // findPlayMode turns the server's text into a PlayMode. The dispatch then plays a direct
        // free kick as a free kick and a pass as play on.
        wb.scene.playMode = Types::instance()->findPlayMode(n.first);
        wb.apply();
        EXPECT_EQ(n.second, probe.execute(RT_ATTACKER_LEFT)) << n.first;
    }
}

TEST_F(RoleTest, UnknownPlayModeIsReportedAndThePlayerStands)
{
    RecordingSwitch recorder;
    for (const RoleCase& role : roles)
    {
        for (PlayMode pm : {PM_Unknown, PlayMode(25)})  // 25: no play mode, yet a value the type holds
        {
            wb.scene.playMode = pm;
            // Unlike the dispatch tests, this one uses tick, so the roles see a fully updated
            // world before they act.
            wb.tick();
            // Clearing after the tick leaves the recorder holding only the commands that this
            // execute sends.
            recorder.clear();
            Capture capture;
            const std::string message = role.object()->execute(RT_ATTACKER_LEFT);
            // The exact text, newline included, is the whole output expected for a mode the
            // dispatch does not know.
            EXPECT_EQ("Role Error\n", capture.out()) << role.name << " " << pm;
            ASSERT_EQ(1, recorder.count()) << role.name;
            EXPECT_EQ(WALK_OMNI_V6, recorder.last().act);
            EXPECT_EQ(WALK_OMNI_STAND, recorder.last().walk.walkType);
            // Even in the error case the returned message still carries a head command.
            EXPECT_NE(std::string::npos, message.find("(he1 ")) << role.name;
        }
    }
}

TEST_F(RoleTest, EveryRoleSendsABodyCommandInEveryPlayMode)
{
    RecordingSwitch recorder;
    for (const RoleCase& role : roles)
    {
        // The loop covers every value from PM_BeforeKickOff through PM_GameOver inclusive, so it
        // relies on those enumerators being contiguous.
        for (int pm = PM_BeforeKickOff; pm <= PM_GameOver; ++pm)
        {
            wb.scene.playMode = PlayMode(pm);
            wb.tick();
            recorder.clear();
            Capture capture;
            const std::string message = role.object()->execute(RT_GOLIAR2);
            // Exactly one body command is expected per execute, never none and never two.
            EXPECT_EQ(1, recorder.count()) << role.name << " " << pm;
            EXPECT_NE(std::string::npos, message.find("(he1 ")) << role.name << " " << pm;
            // the forward's play-on (also played after the game is over) takes the player's own role type
            const bool ownType = std::string(role.name) == "forward" && (pm == PM_PlayOn || pm == PM_GameOver);
            // Every other role and mode keeps RT_GOLIAR2, the type passed to execute.
            EXPECT_EQ(ownType ? RT_ATTACKER_FORWARD : RT_GOLIAR2, role.object()->getMyRoleType());
        }
    }
}

TEST_F(RoleTest, EachRoleIsOneObjectAndDrawsTheGoalArea)
{
    DrawInRoboviz* draw = DrawInRoboviz::instance();
    // The circles are cleared so that only those drawn while the roles are fetched get counted.
    // The line list gets two entries, so the later empty check shows that fetching the roles
    // empties it.
    draw->drawCircleMessage.clear();
    draw->drawLineMessage.resize(2);
    Role* forward = RoleForward::instance();
    Role* goalie = RoleGoalie::instance();
    Role* defender = RoleDefender::instance();
    EXPECT_EQ(forward, RoleForward::instance());
    EXPECT_EQ(goalie, RoleGoalie::instance());
    EXPECT_EQ(defender, RoleDefender::instance());
    EXPECT_TRUE(draw->drawLineMessage.empty());
    // Three circles, one per role, assume that no role was built before this test; the reset in
    // TearDown makes that hold.
    ASSERT_EQ(3u, draw->drawCircleMessage.size());
    for (const auto& circle : draw->drawCircleMessage)
    {
        EXPECT_EQ(salt::Vector3f(-15, 0, 0), circle.center);
        EXPECT_FLOAT_EQ(1.2f, circle.radius);
        EXPECT_FLOAT_EQ(1.0f, circle.thickness);
        EXPECT_EQ("unnamed", circle.name);
    }
    EXPECT_EQ(WorldModel::instance(), goalie->WM);
    // No execute has run yet, so the goalie still reports RT_NONE.
    EXPECT_EQ(RT_NONE, goalie->getMyRoleType());
}

TEST_F(RoleTest, TakerOfAnOwnSetPlayWaitsWhileTheBallIsWithinReach)
{
    struct Case
    {
        const char* name;
        PlayMode setPlay;
        int unum;
        // The ball is moved along x only, so this is also its horizontal distance to the player.
        float ballAhead;  // metres in front of the player once play is on
        bool waits;
    };
    const Case cases[] = {
        {"kick-in taker beside the ball", PM_KickIn_Left, 7, 0.5f, true},
        {"kick-off taker beside the ball", PM_KickOff_Left, 7, 0.9f, true},
        {"goalkeeper after its goal kick", PM_Goal_Kick_Left, 1, 0.5f, true},
        {"ball out of reach", PM_KickIn_Left, 7, 1.5f, false},
        {"their kick-in", PM_KickIn_Right, 7, 0.5f, false},
        {"their goal kick", PM_Goal_Kick_Right, 1, 0.5f, false},
    };
    for (const Case& c : cases)
    {
        // Each case gets a fresh builder and recorder, so no state carries over from the previous
        // case.
        WorldBuilder b;
        RecordingSwitch recorder;
        b.scene.unum = c.unum;
        b.scene.myPos = salt::Vector3f(-4, 9.5f, 0.5f);
        // During the set play the ball lies 0.5 m from the player, at (-4, 10) against (-4, 9.5).
        b.scene.ball = salt::Vector3f(-4, 10, 0.042f);
        b.scene.playMode = c.setPlay;
        b.tick();
        Tactic* tac = Tactic::instance();
        // Turns a uniform number into an object id counted from TEAMMATE_1; for example, number 7
        // gives TEAMMATE_1 + 6.
        const Object me = Object(TEAMMATE_1 + c.unum - 1);
        // Every slot is filled with OBJECT_MAX and this player is put first, so setKickTaker can
        // only choose it.
        tac->ourAllDistToBall.assign(11, OBJECT_MAX);
        tac->ourAllDistToBall[0] = me;
        tac->setKickTaker();
        b.scene.playMode = PM_PlayOn;
        b.scene.ball = salt::Vector3f(-4 + c.ballAhead, 9.5f, 0.042f);
        b.tick();
        // setKickTaker runs again once play is on, so the role sees both the set play's taker and
        // the current mode.
        tac->setKickTaker();
        ProbeRole probe;
        const std::string message = probe.execute(RT_ATTACKER_LEFT);
        // A waiting taker is held back before the dispatch, so the answer differs from "PlayOn".
        EXPECT_EQ(c.waits, message != "PlayOn") << c.name;
        if (c.waits)
        {
            ASSERT_EQ(1, recorder.count()) << c.name;
            // standing: a foot stepping on the spot beside the ball touches it
            EXPECT_EQ(WALK_OMNI_STAND, recorder.last().walk.walkType) << c.name;
        }
    }
}

TEST_F(RoleTest, KickInTargetTurnsTheTakersWayIntoTheField)
{
    struct Case
    {
        const char* name;
        salt::Vector3f me, ball, target;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the first two cases the target lies 3 m from the ball at 20 degrees off +x: (-2.181,
    // -8.974) minus (-5, -10) is (2.819, 1.026), whose length is 3. From up the field the target
    // is 3 m straight toward -y.
    const Case cases[] = {
        {"from the field side: up the line, 20 degrees in", {-5.9f, -9, 0}, {-5, -10, 0}, {-2.181f, -8.974f, 0}},
        {"along the line", {-7, -10, 0}, {-5, -10, 0}, {-2.181f, -8.974f, 0}},
        {"from up the field: never back toward the own goal", {-3, 8, 0}, {-5, 10, 0}, {-5, 7, 0}},
        {"straight from the field: beyond the ball, not between", {1, -7, 0}, {1, -10, 0}, {3.819f, -8.974f, 0}},
        {"from beyond the line: on its way", {-6, -11, 0}, {-5, -10, 0}, {-2.879f, -7.879f, 0}},
        {"on the ball: the goal", {-5, -10, 0}, {-5, -10, 0}, {15.2f, 0, 0}},
        {"no position: the goal", {nan, nan, 0}, {-5, -10, 0}, {15.2f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // lateKickTarget is called without an object, so it uses no state of a role.
        const salt::Vector3f t = ProbeRole::lateKickTarget(c.ball, c.me);
        EXPECT_NEAR(c.target.x(), t.x(), 1e-3) << c.name;
        EXPECT_NEAR(c.target.y(), t.y(), 1e-3) << c.name;
    }
}

TEST_F(RoleTest, KickInTakerGoesBehindTheBallThenKicksAlongItsLine)
{
    // ball on the near touch line at (1, -10); the kick goes up the line, 20 degrees in
    struct Case
    {
        const char* name;
        salt::Vector3f me;
        bool atBall;  // was kicking in the last cycle
        bool kicks;
        salt::Vector3f walkTo;
    };
    // behind lies 0.5 m back from the ball along the kick line: (-0.47, -0.171) is 0.5 times (-cos
    // 20°, -sin 20°). side shares its x, on the field side of the ball.
    const salt::Vector3f side(0.530f, -9.586f, 0), behind(0.530f, -10.171f, 0);
    const Case cases[] = {
        {"straight from the field: round the ball on its side", {1, -9, 0.5f}, false, false, side},
        {"from up the field: kick into the field, round the ball", {2, -9.5f, 0.5f}, false, false, {1.55f, -10.3f, 0}},
        {"from behind, 3 m away: to the kick point", {-2, -10.5f, 0.5f}, false, false, behind},
        {"at the kick point: kicks", {0.55f, -10.15f, 0.5f}, false, true, {}},
        {"close behind, near the line: kicks", {0.7548f, -9.9402f, 0.5f}, false, true, {}},
        {"on the line 0.85 m behind, where the walk stands: kicks", {0.2013f, -10.2907f, 0.5f}, false, true, {}},
        {"on the line 1.05 m behind: to the kick point", {0.0046f, -10.3591f, 0.5f}, false, false, behind},
        {"kicking, pushed 0.8 m away: kicks on", {1, -9.2f, 0.5f}, true, true, {}},
        {"kicking, 1.2 m away: back to the walk", {1, -8.8f, 0.5f}, true, false, side},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WorldBuilder b;
        b.scene.playMode = PM_KickIn_Left;
        b.scene.myPos = c.me;
        b.scene.ball = salt::Vector3f(1, -10, 0.042f);
        b.tick();
        Skills* sks = Skills::instance();
        sks->resetBallSkillMemory();
        sks->walkToPointMem.isNearToTarget = true;
        GetWalkOmniPara::instance()->mStrategyPos = salt::Vector3f(99, 99, 0);
        ProbeRole probe;
        // Passes in whether the player was already kicking in the previous cycle, which decides
        // whether being 0.8 m away still counts.
        probe.mKickInAtBall = c.atBall;
        probe.kickInTake(b.scene.ball, c.me);
        EXPECT_EQ(c.kicks, sks->advancedKickMem.started);
        // The flag that the next cycle reads must agree with whether a kick started in this cycle.
        EXPECT_EQ(c.kicks, probe.mKickInAtBall);
        if (!c.kicks)
        {
            const salt::Vector3f t = GetWalkOmniPara::instance()->mStrategyPos;
            EXPECT_NEAR(c.walkTo.x(), t.x(), 1e-3);
            EXPECT_NEAR(c.walkTo.y(), t.y(), 1e-3);
        }
        // The test loops through cases itself, so it resets the singletons between cases as well
        // as in TearDown.
        resetSingletons();
    }
}

TEST_F(RoleTest, KickInTakerThatStandsShortOfThePointBesideTheBallGoesOnToTheKick)
{
    // The walk to a point stands once within 0.2 m of it and walks again beyond 0.4 m. A taker
    // coming from the field side to the point beside the ball stood short of it, not yet behind
    // the ball, and was sent to that point again and again until the kick-in ran out. From every
    // start on the field side of the ball at (1, -10) it now reaches the kick, never nearer the
    // ball than 0.35 m on the way.
    const salt::Vector3f ball(1, -10, 0.042f);
    // Angles from 15 to 165 degrees have a positive sine, so every start lies on the field side of
    // the touch line at y = -10.
    for (double r : {0.9, 1.5, 2.5})
        for (int deg = 15; deg <= 165; deg += 30)
        {
            SCOPED_TRACE(testing::Message() << r << " m at " << deg << " degrees");
            const double a = deg * M_PI / 180;
            salt::Vector3f me(ball.x() + float(r * std::cos(a)), ball.y() + float(r * std::sin(a)), 0.5f);
            WorldBuilder b;
            b.scene.playMode = PM_KickIn_Left;
            b.scene.myPos = me;
            b.scene.ball = ball;
            b.tick();
            Skills* sks = Skills::instance();
            sks->resetBallSkillMemory();
            ProbeRole probe;
            bool standing = false;
            double nearest = r;
            int cycle = 0;
            // The loop stops at the first cycle in which the kick starts, or after 300 cycles.
            for (; cycle < 300 && !sks->advancedKickMem.started; ++cycle)
            {
                b.scene.myPos = me;
                b.tick();
                sks->walkToPointMem.isNearToTarget = true;
                GetWalkOmniPara::instance()->mStrategyPos = salt::Vector3f(99, 99, 0);
                probe.kickInTake(ball, me);
                if (sks->advancedKickMem.started)
                    break;
                salt::Vector3f to = GetWalkOmniPara::instance()->mStrategyPos - me;
                to.z() = 0;
                const double d = to.Length();
                // A player that is standing walks again only beyond kLeaveDist, while a walking
                // one stops once within kArriveDist, the same rule the walk uses.
                standing = standing ? d <= GetWalkOmniPara::kLeaveDist : d < GetWalkOmniPara::kArriveDist;
                if (!standing)
                    me += to * float(std::min(0.03, d) / d);
                // hDist ignores height, so the player's 0.5 m z against the ball's 0.042 m does
                // not change the distance.
                nearest = std::min(nearest, double(tactic::hDist(me, ball)));
            }
            EXPECT_TRUE(sks->advancedKickMem.started) << "stood at " << me.x() << ", " << me.y();
            EXPECT_GE(nearest, 0.35);
            resetSingletons();
        }
}

TEST_F(RoleTest, GoalKickTakerWalksRoundTheBallWithoutTouchingIt)
{
    // The taker walks in small steps toward the point it is given, from all round the ball and
    // from near and far. Its way never comes nearer the ball than it started (nor than 0.4 m), and
    // it reaches the point behind the ball. The kick goes up the line, 20 degrees in.
    const salt::Vector3f ball(1, -10, 0), target(3.819f, -8.974f, 0), behind(0.530f, -10.171f, 0);
    // Radii of 0.25 and 0.35 start inside 0.4 m, so for them the bound is their own start
    // distance.
    for (double r : {0.25, 0.35, 0.5, 0.8, 1.5, 3.0})
        for (int deg = 0; deg < 360; deg += 15)
        {
            const double a = deg * M_PI / 180;
            salt::Vector3f me(ball.x() + float(r * std::cos(a)), ball.y() + float(r * std::sin(a)), 0);
            // For example, r = 0.25 gives 0.24 and r = 3.0 gives 0.39; the 0.01 m allows for
            // rounding in the walk.
            const double keep = std::min(r, 0.4) - 0.01;
            double nearest = r;
            int steps = 0;
            // A start counts as arrived within 0.05 m of behind; 400 steps of 0.03 m covers far
            // more than the longest way round.
            for (; steps < 400 && (me - behind).Length() > 0.05f; ++steps)
            {
                const salt::Vector3f to = ProbeRole::walkRoundPoint(ball, me, target) - me;
                // A step shorter than 0.03 m lands exactly on the point, so the walk cannot
                // overshoot it.
                me += to.Length() > 0.03f ? to * (0.03f / to.Length()) : to;
                nearest = std::min(nearest, double((me - ball).Length()));
            }
            EXPECT_GE(nearest, keep) << "from " << r << " m at " << deg << " degrees";
            EXPECT_LT(steps, 400) << "from " << r << " m at " << deg << " degrees";
        }
}

TEST_F(RoleTest, GoalKickTakerWithoutAKickLineStands)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const salt::Vector3f ball(1, -10, 0);
    // no line to kick along, or no position of its own: it stays where it is
    EXPECT_EQ(salt::Vector3f(2, -9, 0), ProbeRole::walkRoundPoint(ball, {2, -9, 0}, ball));
    // With no position of its own, walkRoundPoint must still return finite coordinates.
    const salt::Vector3f p = ProbeRole::walkRoundPoint(ball, {nan, nan, 0}, {4, -10, 0});
    EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    WorldBuilder b;
    b.scene.playMode = PM_KickIn_Left;
    b.scene.ball = salt::Vector3f(1, -10, 0.042f);
    b.tick();
    RecordingSwitch recorder;
    ProbeRole probe;
    bool atBall = true;
    // atBall starts true, so the check below shows that takeFromBehind clears it when the player
    // has no position.
    probe.takeFromBehind(ball, {nan, nan, 0}, {4, -10, 0}, atBall);
    EXPECT_FALSE(atBall);
    ASSERT_EQ(1, recorder.count());
    // The one command sent is a stand, and no kick starts.
    EXPECT_EQ(WALK_OMNI_STAND, recorder.last().walk.walkType);
    EXPECT_FALSE(Skills::instance()->advancedKickMem.started);
}

