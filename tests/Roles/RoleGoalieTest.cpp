#include "../Tactic/ForwardTestSupport.h"

#include <iterator>
#include <limits>

#include "Roles/RoleGoalie.h"

namespace
{
class RoleGoalieTest : public ForwardFixture
{
protected:
    void SetUp() override
    {
        ForwardFixture::SetUp();
        wb->scene.unum = 1;
        wb->scene.myPos = salt::Vector3f(-14, 1, 0.5f);
        wb->scene.ball = salt::Vector3f(-14, 0, 0.042f);
        tac->Goliar_1 = TEAMMATE_1;
        tac->Goliar_2 = TEAMMATE_2;
        role = RoleGoalie::instance();
    }
    std::string run(RoleType rt = RT_GOLIAR1)
    {
        tick();
        return role->execute(rt);
    }
    std::string traced(RoleType rt = RT_GOLIAR1)
    {
        Capture capture;
        run(rt);
        return capture.out();
    }
    // Goalkeeper 2 (this player when unum is 2) placed in the scene.
    void placeKeepers(salt::Vector3f g1, salt::Vector3f g2, bool fallen1 = false, bool fallen2 = false)
    {
        wb->scene.teammates.clear();
        if (wb->scene.unum == 1)
        {
            wb->scene.myPos = salt::Vector3f(g1.x(), g1.y(), 0.5f);
            wb->scene.fallen = fallen1;
            wb->teammate(2, g2, 10, fallen2);
        }
        else
        {
            wb->scene.myPos = salt::Vector3f(g2.x(), g2.y(), 0.5f);
            wb->scene.fallen = fallen2;
            wb->teammate(1, g1, 10, fallen1);
        }
    }
    RoleGoalie* role = nullptr;
};
}  // namespace

TEST_F(RoleGoalieTest, PlayModeChangeFlagLastsNineCalls)
{
    wb->scene.playMode = PM_BeforeKickOff;
    run();
    EXPECT_FALSE(role->mPlayModeChange.isPlayModechange);
    wb->scene.playMode = PM_Goal_Left;
    for (int i = 0; i < 9; ++i)
    {
        run();
        EXPECT_TRUE(role->mPlayModeChange.isPlayModechange) << i;
        wb->scene.playMode = i == 3 ? PM_PlayOn : wb->scene.playMode;  // a change inside does not restart
    }
    run();
    EXPECT_FALSE(role->mPlayModeChange.isPlayModechange);
}

TEST_F(RoleGoalieTest, KickOffStandOf599CallsExceptInTheGoalkeeperProgram)
{
    wb->scene.playMode = PM_KickOff_Left;
    run();
    wb->scene.playMode = PM_Unknown;
    for (int i = 2; i <= 599; ++i)
    {
        Capture capture;
        run();
        ASSERT_EQ("", capture.out()) << i;  // standing, not dispatched
        ASSERT_EQ(WALK_OMNI_STAND, rec->last().walk.walkType);
    }
    EXPECT_EQ("Role Error\n", traced());

    fresh();
    setCurrentProgram(Program::R1a);
    wb->scene.playMode = PM_KickOff_Left;
    EXPECT_EQ("我是1号\n", traced());
    EXPECT_FALSE(role->mKickOffStand.isKickOff);
}

TEST_F(RoleGoalieTest, WalkHomeAndStands)
{
    wb->scene.playMode = PM_Goal_Left;
    for (PlayMode pm : {PM_BeforeKickOff, PM_KickIn_Right, PM_Corner_Kick_Left})
    {
        role->mKickOffStand = RoleGoalie::KickOffStandMemory();
        wb->scene.playMode = pm;
        planNextWalk();
        EXPECT_EQ("我是2号\n", traced(RT_GOLIAR2)) << pm;
        EXPECT_POINT(RoleGoalie::homePos2, plannedTarget(), 1e-4);
    }
    // offside and goal: the ankle distance of every other stand
    for (PlayMode pm : {PM_Offside_Left, PM_Offside_Right, PM_Goal_Left, PM_Goal_Right})
    {
        wb->scene.playMode = pm;
        run();
        EXPECT_EQ(WALK_OMNI_STAND, rec->last().walk.walkType) << pm;
        EXPECT_DOUBLE_EQ(0.055, rec->last().walk.ankleDis) << pm;
    }
}

TEST_F(RoleGoalieTest, GoalKickTakerRules)
{
    struct Case
    {
        salt::Vector3f g1, g2;
        bool fallen1, fallen2;
        const char* label;
        Object kicker;
    };
    const Case cases[] = {
        {{-9, 0, 0}, {-14, 1, 0}, false, false, "1111111111111111", TEAMMATE_2},
        {{-14, 1, 0}, {-9, 0, 0}, false, false, "22222222222222222", TEAMMATE_1},
        {{-13, 0, 0}, {-14, 0.3f, 0}, false, false, "333333333333333333", TEAMMATE_2},
        {{-14, 1, 0}, {-14, -1, 0}, false, false, "4444444444444", TEAMMATE_1},
        {{-14, 1, 0}, {-13, 0, 0}, true, false, "5555555555555555", TEAMMATE_2},
        {{-13, 0, 0}, {-14, 1, 0}, false, true, "66666666666666", TEAMMATE_1},
        {{-13, 0, 0}, {-14, 1, 0}, true, true, "77777777777777777777", TEAMMATE_1},
    };
    for (const Case& c : cases)
    {
        fresh();
        wb->scene.playMode = PM_Goal_Kick_Left;
        placeKeepers(c.g1, c.g2, c.fallen1, c.fallen2);
        const std::string out = traced();
        EXPECT_NE(std::string::npos, out.find(c.label)) << c.label << out;
        EXPECT_EQ(c.kicker, role->mGoalKickLeft.KickBallObject) << c.label;
        EXPECT_NE(std::string::npos, out.find(c.kicker == TEAMMATE_1 ? "我是开球人" : "我不是开球人")) << out;
    }
}

TEST_F(RoleGoalieTest, GoalKickTakerChosenAgainAtEachGoalKick)
{
    wb->scene.playMode = PM_Goal_Kick_Right;
    wb->scene.side = TEAM_RIGHT;
    placeKeepers({-9, 0, 0}, {-14, 1, 0});
    run();
    run();  // the ball seen in this goal kick
    EXPECT_EQ(TEAMMATE_2, role->mGoalKickRight.KickBallObject);
    // the same goal kick: the choice holds, also after a pause in the calls (a fall, a cycle in
    // another role) with the keepers moved
    placeKeepers({-14, 1, 0}, {-9, 0, 0});
    run();
    EXPECT_EQ(TEAMMATE_2, role->mGoalKickRight.KickBallObject);
    wb->scene.serverTime += 2;
    run();
    EXPECT_EQ(TEAMMATE_2, role->mGoalKickRight.KickBallObject);
    // the next goal kick, after play: chosen again
    wb->scene.playMode = PM_PlayOn;
    run();
    wb->scene.playMode = PM_Goal_Kick_Right;
    wb->scene.serverTime += 30;
    run();
    EXPECT_EQ(TEAMMATE_1, role->mGoalKickRight.KickBallObject);
    // the taker is no goalkeeper any more: chosen again among the new ones
    tac->Goliar_1 = TEAMMATE_3;
    wb->teammate(3, salt::Vector3f(-14, 0.5f, 0));
    run();
    EXPECT_EQ(TEAMMATE_3, role->mGoalKickRight.KickBallObject);
    // the opponents' goal kick of the other side plays on
    wb->scene.playMode = PM_Goal_Kick_Left;
    Capture capture;
    run();
    EXPECT_EQ(std::string::npos, capture.out().find("开球人"));
    // the taker lies on the ground: the other keeper takes it; once both are up the distances
    // choose again, so a short fall does not leave the kick to a keeper far away
    struct Step
    {
        salt::Vector3f g1;
        bool fallen2;
        Object taker;
    };
    const Step shortFall[] = {
        {{-14, 1, 0}, false, TEAMMATE_2}, {{-14, 1, 0}, true, TEAMMATE_1}, {{-14, 1, 0}, false, TEAMMATE_2}};
    const Step longFall[] = {{{-14, 1, 0}, false, TEAMMATE_2},
                             {{-14, 1, 0}, true, TEAMMATE_1},
                             {{-13.9f, 0.05f, 0}, true, TEAMMATE_1},  // walked to the ball meanwhile
                             {{-13.9f, 0.05f, 0}, false, TEAMMATE_1}};
    for (const auto* steps : {&shortFall[0], &longFall[0]})
    {
        fresh();
        wb->scene.playMode = PM_Goal_Kick_Left;
        run();  // the ball seen in this goal kick
        const size_t n = steps == shortFall ? std::size(shortFall) : std::size(longFall);
        for (size_t i = 0; i < n; ++i)
        {
            placeKeepers(steps[i].g1, {-13.7f, 0.1f, 0}, false, steps[i].fallen2);
            run();
            EXPECT_EQ(steps[i].taker, role->mGoalKickLeft.KickBallObject) << n << " " << i;
        }
    }
}

// Each keeper chooses from its own view. Every view below errs by up to 0.15 m on the other
// keeper's distance to the ball and 0.05 m on its own: at least one keeper must take the kick.
TEST_F(RoleGoalieTest, BothKeepersViewsAgreeOnTheGoalKickTaker)
{
    struct Case
    {
        const char* name;
        salt::Vector3f ball, g1, g2;
        int sure;    // the keeper that takes it whatever the errors (0: none of them for sure)
        bool alone;  // and the other never does
    };
    const salt::Vector3f home1 = RoleGoalie::homePos1, home2 = RoleGoalie::homePos2;
    const Case cases[] = {
        {"on the spot, keepers at home", {-14, 0, 0}, home1, home2, 1, true},
        {"placed on goalkeeper 2's side", {-13.6f, 1, 0}, home1, home2, 2, false},
        {"placed on goalkeeper 1's side", {-13.6f, -1, 0}, home1, home2, 1, true},
        {"equally far", {-14, 0, 0}, {-14, 1, 0}, {-14, -1, 0}, 1, false},
        {"goalkeeper 2 a little nearer", {-13.5f, 0, 0}, {-13.5f, 1.2f, 0}, {-13.5f, -0.9f, 0}, 0, false},
        {"goalkeeper 2 far nearer", {-13, 1.5f, 0}, {-14, -0.2f, 0}, {-13.4f, 1.2f, 0}, 2, true},
        // a lost goal kick: from (-14, 0) goalkeeper 1 looked nearer to goalkeeper 2 and the
        // other way round, while the ball lay at (-13.6, 1)
        {"keepers equally far from the spot", {-13.6f, 1, 0}, {-14.3f, -0.35f, 0}, {-14.35f, 0.55f, 0}, 2, false},
    };
    // seen position of a keeper moved by `d` metres along the line from the ball
    auto away = [](const salt::Vector3f& ball, const salt::Vector3f& p, float d) {
        salt::Vector3f v = p - ball;
        v.z() = 0;
        const float l = v.Length();
        return l > 0 ? p + v * (d / l) : p;
    };
    for (const Case& c : cases)
        for (float err : {-0.15f, 0.0f, 0.15f})
            for (float own : {-0.05f, 0.05f})
            {
                SCOPED_TRACE(std::string(c.name) + " err " + std::to_string(err) + " own " + std::to_string(own));
                bool takes[3] = {};
                for (int unum : {1, 2})
                {
                    fresh();
                    wb->scene.unum = unum;
                    wb->scene.playMode = PM_Goal_Kick_Left;
                    wb->scene.ball = salt::Vector3f(c.ball.x(), c.ball.y(), 0.042f);
                    // each keeper sees the other off by `err` (opposite ways) and itself by `own`
                    const float e = unum == 1 ? err : -err;
                    placeKeepers(unum == 1 ? away(c.ball, c.g1, own) : away(c.ball, c.g1, e),
                                 unum == 2 ? away(c.ball, c.g2, own) : away(c.ball, c.g2, e));
                    run(unum == 1 ? RT_GOLIAR1 : RT_GOLIAR2);
                    run(unum == 1 ? RT_GOLIAR1 : RT_GOLIAR2);
                    takes[unum] = role->mGoalKickLeft.KickBallObject == me();
                }
                EXPECT_TRUE(takes[1] || takes[2]);
                if (c.sure != 0)
                {
                    EXPECT_TRUE(takes[c.sure]);
                }
                if (c.alone)
                {
                    EXPECT_FALSE(takes[3 - c.sure]);
                }
            }
}

TEST_F(RoleGoalieTest, GoalKickTakerChosenFromTheBallOnceSeenThenGivesWayToAKeeperAtTheBall)
{
    wb->scene.playMode = PM_Goal_Kick_Left;
    // the ball last seen before it was placed: chosen again at each call until it is seen
    wb->scene.ball = salt::Vector3f(-13.6f, -1, 0.042f);
    wb->scene.ballConf = 8;
    placeKeepers(RoleGoalie::homePos1, RoleGoalie::homePos2);
    run();
    EXPECT_EQ(TEAMMATE_1, role->mGoalKickLeft.KickBallObject);
    wb->scene.ball = salt::Vector3f(-13.4f, 1.3f, 0.042f);
    wb->scene.ballConf = 10;
    run();
    EXPECT_EQ(TEAMMATE_2, role->mGoalKickLeft.KickBallObject);
    // then it holds
    placeKeepers({-13.5f, 1, 0}, {-9, 0, 0});
    run();
    EXPECT_EQ(TEAMMATE_2, role->mGoalKickLeft.KickBallObject);

    // both keepers on their way (goalkeeper 2 nearer by 0.3 m): goalkeeper 1 gives way once
    // goalkeeper 2 is near the ball, and does not take it back
    struct Step
    {
        salt::Vector3f g1, g2;
        bool fallen2;
        Object taker;
    };
    const salt::Vector3f ball(-13.6f, 0.5f, 0);
    const Step steps[] = {
        {{-13.6f, -0.9f, 0}, {-13.6f, 1.6f, 0}, false, TEAMMATE_1},  // 1.4 / 1.1 m
        {{-13.6f, -0.6f, 0}, {-13.6f, 1.3f, 0}, false, TEAMMATE_1},  // 1.1 / 0.8 m
        {{-13.6f, -0.4f, 0}, {-13.6f, 1.1f, 0}, true, TEAMMATE_1},   // not to a fallen keeper
        {{-13.6f, -0.4f, 0}, {-13.6f, 1.1f, 0}, false, TEAMMATE_2},  // 0.9 / 0.6 m
        {{-13.6f, -0.2f, 0}, {-13.6f, 1.6f, 0}, false, TEAMMATE_2},
    };
    fresh();
    wb->scene.playMode = PM_Goal_Kick_Left;
    wb->scene.ball = salt::Vector3f(ball.x(), ball.y(), 0.042f);
    for (const Step& s : steps)
    {
        placeKeepers(s.g1, s.g2, false, s.fallen2);
        run();
        EXPECT_EQ(s.taker, role->mGoalKickLeft.KickBallObject) << s.g1.y();
    }
    // a taker already at the ball and kicking does not give way
    fresh();
    wb->scene.playMode = PM_Goal_Kick_Left;
    wb->scene.ball = salt::Vector3f(ball.x(), ball.y(), 0.042f);
    placeKeepers({-14.05f, 0.5f, 0}, {-13.6f, 1.4f, 0});
    run();
    run();
    ASSERT_TRUE(role->mGoalKickLeft.atBall);
    placeKeepers({-14.05f, 0.5f, 0}, {-13.6f, 0.9f, 0});
    run();
    EXPECT_EQ(TEAMMATE_1, role->mGoalKickLeft.KickBallObject);
    // goalkeeper 2 on its way gives way once goalkeeper 1 has come nearer
    fresh();
    wb->scene.unum = 2;
    wb->scene.playMode = PM_Goal_Kick_Left;
    wb->scene.ball = salt::Vector3f(ball.x(), ball.y(), 0.042f);
    placeKeepers({-13.6f, -0.7f, 0}, {-13.6f, 1.5f, 0});  // 1.2 / 1.0 m
    run(RT_GOLIAR2);
    run(RT_GOLIAR2);
    EXPECT_EQ(TEAMMATE_2, role->mGoalKickLeft.KickBallObject);
    placeKeepers({-13.6f, -0.1f, 0}, {-13.6f, 1.4f, 0});  // 0.6 / 0.9 m
    run(RT_GOLIAR2);
    EXPECT_EQ(TEAMMATE_1, role->mGoalKickLeft.KickBallObject);
}

TEST_F(RoleGoalieTest, GoalKickTakerGoesRoundTheBallThenKicksUpTheField)
{
    // goalkeeper 1 takes it (goalkeeper 2 far); ball on the spot (-14, 0); the kick goes up the
    // field within 45 degrees, toward the side the taker comes from
    struct Case
    {
        const char* name;
        salt::Vector3f me;
        bool kicks;
        double heading;
        salt::Vector3f walkTo;
    };
    const Case cases[] = {
        {"beside the ball: round it on a circle", {-14, 1, 0}, false, -45, {-14.424f, 0.424f, 0}},
        {"beside it on the other side", {-14, -1, 0}, false, 45, {-14.424f, -0.424f, 0}},
        {"ahead of it: round it, not over it", {-13.5f, 0.05f, 0}, false, -45, {-13.662f, 0.496f, 0}},
        {"behind it, within the cone: straight to the kick point", {-14.9f, 0.4f, 0}, false, -23.96, {-14.457f, 0.203f, 0}},
        {"at the kick point: kicks", {-14.45f, 0.02f, 0}, true, -2.54, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fresh();
        wb->scene.playMode = PM_Goal_Kick_Left;
        placeKeepers(c.me, {-9, 5, 0});
        planNextWalk();
        EXPECT_NE(std::string::npos, traced().find("我是开球人"));
        EXPECT_EQ(c.kicks, sks->advancedKickMem.started);
        EXPECT_EQ(c.kicks, role->mGoalKickLeft.atBall);
        EXPECT_NEAR(c.heading, role->mGoalKickLeft.heading, 0.05);
        if (!c.kicks)
            EXPECT_POINT(c.walkTo, plannedTarget(), 1e-3);
    }
    // bad input: straight up the field
    EXPECT_EQ(0, RoleGoalie::goalKickHeading({-14, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}));
    // kicking, it kicks on while the ball stays within 1 m; the next goal kick starts afresh
    fresh();
    wb->scene.playMode = PM_Goal_Kick_Left;
    placeKeepers({-14.45f, 0.02f, 0}, {-9, 5, 0});
    run();
    placeKeepers({-14, 0.8f, 0}, {-9, 5, 0});
    run();
    EXPECT_TRUE(role->mGoalKickLeft.atBall);
    EXPECT_NEAR(-2.54, role->mGoalKickLeft.heading, 0.05);  // the heading holds while kicking
    wb->scene.playMode = PM_PlayOn;
    run();
    wb->scene.playMode = PM_Goal_Kick_Left;
    wb->scene.serverTime += 30;
    run();
    EXPECT_FALSE(role->mGoalKickLeft.atBall);
}

TEST_F(RoleGoalieTest, NonKickerTurnsTowardTheBallAndBacksOffByTheKicker)
{
    struct Case
    {
        int unum;
        salt::Vector3f me;
        double myAngle;
        WalkOmniType expected;
    };
    // goalkeeper 1 takes the kick from (-14, 0) with goalkeeper 2 far: rule 2
    const Case cases[] = {
        {2, {-11, 3, 0}, 90, WALK_OMNI_TURN_L},    // ball and kicker behind on the left
        {2, {-11, -3, 0}, -90, WALK_OMNI_TURN_R},  // ball and kicker behind on the right
        {2, {-16, 0, 0}, 0, WALK_OMNI_STAND},      // kicker ahead, at the goal line: stops
        {2, {-12.3f, 0, 0}, 0, WALK_OMNI_FORWARD},  // kicker behind, faced: walks on
    };
    for (const Case& c : cases)
    {
        fresh();
        wb->scene.unum = c.unum;
        wb->scene.playMode = PM_Goal_Kick_Left;
        wb->scene.myAngle = c.myAngle;
        wb->scene.myPos = salt::Vector3f(c.me.x(), c.me.y(), 0.5f);
        wb->teammate(1, salt::Vector3f(-14, 0.2f, 0));
        tac->Goliar_1 = TEAMMATE_1;
        tac->Goliar_2 = TEAMMATE_2;
        if (c.expected == WALK_OMNI_FORWARD)
        {
            wb->scene.myAngle = 180;
        }
        run(RT_GOLIAR2);
        EXPECT_EQ(c.expected, rec->last().walk.walkType) << c.me.x() << " " << c.me.y();
    }
    // in front of the goal line, 1.5 m from the ball, it backs off
    fresh();
    wb->scene.unum = 2;
    wb->scene.playMode = PM_Goal_Kick_Left;
    wb->scene.ball = salt::Vector3f(-12.7f, 0.2f, 0.042f);
    wb->scene.myPos = salt::Vector3f(-14.3f, 0.2f, 0.5f);
    wb->teammate(1, salt::Vector3f(-13.3f, 0.15f, 0));  // nearer the ball: it kicks
    run(RT_GOLIAR2);
    EXPECT_EQ(WALK_OMNI_BACKWARD, rec->last().walk.walkType);
}

// Near the ball the keeper that does not kick walks clear of it: at least 1.2 m out on its own
// side, short of the goal line, away from the taker when it stands on the ball. Backing off from
// the taker instead left it beside the ball, where the two keepers met.
TEST_F(RoleGoalieTest, NonKickerNearTheBallWalksClearOfIt)
{
    struct Case
    {
        const char* name;
        salt::Vector3f ball, me, kicker, clear;
    };
    const Case cases[] = {
        {"beside the ball up the field", {-13.5f, 0, 0}, {-13.5f, 0.5f, 0}, {-14.2f, -0.3f, 0}, {-13.5f, 1.2f, 0}},
        {"held where it stands up to 1.5 m", {-13.5f, 0, 0}, {-13.5f, 1.4f, 0}, {-14.2f, -0.3f, 0}, {-13.5f, 1.4f, 0}},
        {"behind the ball at the goal line: sideways", {-14, 0, 0}, {-14.5f, 0.5f, 0}, {-14.1f, -0.5f, 0}, {-14.8f, 0.894f, 0}},
        {"on the ball: away from the taker", {-14, 0, 0}, {-14, 0, 0}, {-13.5f, 0.2f, 0}, {-14.8f, -0.894f, 0}},
        {"ahead of the ball: not out of the area's box", {-13.5f, 0, 0}, {-13.0f, 0.1f, 0}, {-14.2f, 0, 0}, {-13.4f, 0.235f, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_POINT(c.clear, RoleGoalie::clearPoint(c.ball, c.me, c.kicker), 2e-3);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const salt::Vector3f bad = RoleGoalie::clearPoint({-14, 0, 0}, {nan, nan, 0}, {-14, 1, 0});
    EXPECT_TRUE(std::isfinite(bad.x()) && std::isfinite(bad.y()));

    // in play: goalkeeper 2 beside the ball (1 kicks) walks to its clear point facing the ball
    fresh();
    wb->scene.unum = 2;
    wb->scene.playMode = PM_Goal_Kick_Left;
    wb->scene.ball = salt::Vector3f(-13.5f, 0, 0.042f);
    placeKeepers({-13.9f, -0.2f, 0}, {-13.5f, 0.5f, 0});
    planNextWalk();
    run(RT_GOLIAR2);
    ASSERT_EQ(TEAMMATE_1, role->mGoalKickLeft.KickBallObject);
    EXPECT_POINT(salt::Vector3f(-13.5f, 1.2f, 0), plannedTarget(), 2e-3);
}

// Each keeper's view of both keepers jumps cycle to cycle near the goal. A taker gives way only to
// a keeper at the ball, not on its choice's rule seen again; a keeper that has left the kick to the
// other chooses again when, 4 s later, it sees the taker still away from the ball (both had left
// it to the other and nobody kicked).
TEST_F(RoleGoalieTest, KeepersNeverBothLeaveTheGoalKick)
{
    const salt::Vector3f ball(-13.6f, 0.3f, 0);
    struct Step
    {
        double after;  // seconds since the goal kick began
        salt::Vector3f g1, g2;
        Object taker;
    };
    // goalkeeper 1's view; it took the kick at 1.0 / 1.2 m
    const Step steps[] = {
        {0.0, {-13.6f, -0.7f, 0}, {-13.6f, 1.5f, 0}, TEAMMATE_1},
        {0.5, {-13.6f, -1.0f, 0}, {-13.6f, 1.05f, 0}, TEAMMATE_1},  // a jumped view: 1.3 / 0.75 m
        {1.0, {-13.6f, -0.55f, 0}, {-13.6f, 0.9f, 0}, TEAMMATE_2},  // 0.85 / 0.6 m: at the ball first
        {3.0, {-13.6f, -0.55f, 0}, {-13.6f, 1.5f, 0}, TEAMMATE_2},  // it steps away: not yet
        {4.5, {-13.6f, -0.55f, 0}, {-13.6f, 1.2f, 0}, TEAMMATE_2},  // 0.9 m from the ball: kicking
        {5.2, {-13.6f, -0.55f, 0}, {-13.6f, 1.5f, 0}, TEAMMATE_1},  // away 4 s after: chosen again
    };
    wb->scene.playMode = PM_Goal_Kick_Left;
    wb->scene.ball = salt::Vector3f(ball.x(), ball.y(), 0.042f);
    run();
    const double start = wb->scene.serverTime;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.after);
        wb->scene.serverTime = start + s.after;
        placeKeepers(s.g1, s.g2);
        run();
        EXPECT_EQ(s.taker, role->mGoalKickLeft.KickBallObject);
    }
    // goalkeeper 2 left it to goalkeeper 1 at the choice; 1 is not seen coming: 2 takes it later
    fresh();
    wb->scene.unum = 2;
    wb->scene.playMode = PM_Goal_Kick_Left;
    wb->scene.ball = salt::Vector3f(-14, 0, 0.042f);
    placeKeepers(RoleGoalie::homePos1, RoleGoalie::homePos2);
    run(RT_GOLIAR2);
    run(RT_GOLIAR2);
    ASSERT_EQ(TEAMMATE_1, role->mGoalKickLeft.KickBallObject);
    placeKeepers({-14.1f, -1.5f, 0}, {-14.3f, 0.1f, 0});
    wb->scene.serverTime += 3.9;
    run(RT_GOLIAR2);
    EXPECT_EQ(TEAMMATE_1, role->mGoalKickLeft.KickBallObject);
    wb->scene.serverTime += 0.2;
    run(RT_GOLIAR2);
    EXPECT_EQ(TEAMMATE_2, role->mGoalKickLeft.KickBallObject);
}

TEST_F(RoleGoalieTest, GoalkeeperProgramGameOverAndTimedGoalKick)
{
    setCurrentProgram(Program::R1a);
    wb->scene.playMode = PM_GameOver;
    run();
    for (int i = 0; i < 1490; ++i)
        run();
    EXPECT_NE(WALK_OMNI_STAND, rec->last().walk.walkType);  // plays on for 30 s
    for (int i = 0; i < 20; ++i)
        run();
    EXPECT_EQ(WALK_OMNI_STAND, rec->last().walk.walkType);
    EXPECT_DOUBLE_EQ(0.055, rec->last().walk.ankleDis);

    // the kicker walks beside the ball, then kicks
    fresh();
    setCurrentProgram(Program::R1a);
    wb->scene.playMode = PM_Goal_Kick_Right;
    wb->scene.side = TEAM_RIGHT;
    wb->scene.ball = salt::Vector3f(-13, 0.5f, 0.042f);
    placeKeepers({-11, 0, 0}, {-5, 0, 0});
    Capture capture;
    run();
    EXPECT_EQ("我是1号\n我是开球人\n我是开球人\n点球用\n", capture.out());
    EXPECT_FALSE(role->mGoalKickRight.arrive);
    placeKeepers({-13, 1.5f, 0}, {-5, 0, 0});
    run();
    EXPECT_TRUE(role->mGoalKickRight.arrive);
    EXPECT_TRUE(sks->advancedKickMem.started || sks->preparedKickMem.started);
}

namespace
{
class GoaliePlayOnTest : public RoleGoalieTest
{
protected:
    void SetUp() override
    {
        RoleGoalieTest::SetUp();
        wb->scene.playMode = PM_PlayOn;
        wb->scene.myPos = salt::Vector3f(-14.1f, -0.5f, 0.5f);
    }
    // Rolls the ball from `from` to `to` over ten calls; returns the trace of the last call.
    std::string roll(salt::Vector3f from, salt::Vector3f to, RoleType rt = RT_GOLIAR1)
    {
        std::string out;
        for (int i = 0; i <= 9; ++i)
        {
            wb->scene.ball = from + (to - from) * (float(i) / 9.0f);
            wb->scene.ball.z() = 0.042f;
            out = traced(rt);
        }
        return out;
    }
};
}  // namespace

TEST_F(GoaliePlayOnTest, ZonesByBallPosition)
{
    struct Case
    {
        salt::Vector3f ball;
        const char* label;  // nullptr: the penalty area, no zone label
    };
    const Case cases[] = {
        {{-2, 0, 0}, "安全区 7"},
        {{-2.01f, 0, 0}, "中间6区"},
        {{-10.5f, 5.5f, 0}, nullptr},
        {{-10.49f, 0, 0}, "中间6区"},
        {{-12, 8, 0}, "低危险区 1"},
        {{-12, -8, 0}, "低危险区 2"},
        {{-6, 5, 0}, "次危险区 3 下方"},
        {{-9, 8, 0}, "次危险区 3 上方"},
        {{-9, -8, 0}, "次危险区 4  下方"},
        {{-6, -5, 0}, "次危险区 4 上方"},
        {{-8, -2.5f, 0}, "危险区 6 左下"},
        {{-8, 2.5f, 0}, "危险区 6 右上"},
    };
    for (const Case& c : cases)
    {
        fresh();
        wb->scene.playMode = PM_PlayOn;
        wb->scene.ball = salt::Vector3f(c.ball.x(), c.ball.y(), 0.042f);
        const std::string out = traced();
        if (c.label)
        {
            EXPECT_NE(std::string::npos, out.find(std::string(c.label) + "\n")) << c.ball.x() << " " << c.ball.y() << out;
        }
        else
        {
            EXPECT_EQ(0u, out.find("我是1号\n中间五区,最危险\n")) << out;  // the penalty-area play
        }
    }
}

TEST_F(GoaliePlayOnTest, DiveChoiceByCrossingPointAndSpeed)
{
    struct Case
    {
        salt::Vector3f from, to;  // ten calls
        float myY;
        ActionType dive;  // UNKNOWN: no dive
        const char* label;
    };
    const Case cases[] = {
        // zone 6 middle, straight at the goal, crossing beside the keeper
        {{-5, 0, 0}, {-10.4f, 0, 0}, -0.5f, DIVE_HAND_L, "左胳膊扑"},
        {{-5, 0, 0}, {-10.4f, 0, 0}, 0.5f, DIVE_HAND_R, "右胳膊扑"},
        {{-5, -0.6f, 0}, {-10.4f, -0.6f, 0}, -0.5f, DIVE_LEG_R, "右腿扑"},
        {{-5, -0.4f, 0}, {-10.4f, -0.4f, 0}, -0.5f, DIVE_LEG_L, "左腿扑"},
        // too slow: waits
        {{-10.2f, 0, 0}, {-10.4f, 0, 0}, -0.5f, UNKNOWN, nullptr},
        // rolling away from the goal: waits
        {{-10.4f, 0, 0}, {-5, 0, 0}, -0.5f, UNKNOWN, nullptr},
    };
    for (const Case& c : cases)
    {
        fresh();
        wb->scene.playMode = PM_PlayOn;
        wb->scene.myPos = salt::Vector3f(-14.1f, c.myY, 0.5f);
        wb->opponent(9, salt::Vector3f(-5, 3, 0));  // the nearest opponent far up: -9.8 is dangerous
        const std::string out = roll(c.from, c.to);
        if (c.dive == UNKNOWN)
        {
            EXPECT_EQ(std::string::npos, out.find("我要扑球")) << out;
            EXPECT_EQ(WALK_OMNI_V6, rec->last().act);
        }
        else
        {
            EXPECT_NE(std::string::npos, out.find(c.label)) << out;
            EXPECT_EQ(c.dive, rec->last().act);
            EXPECT_TRUE(role->mPlayOn.flagFallDown);
        }
    }
}

TEST_F(GoaliePlayOnTest, ZoneOneRightLegLabelHasTabs)
{
    // zone 1 behind the goal line, the path crossing it 0.1 m right of the keeper
    wb->scene.myPos = salt::Vector3f(-14.3f, 3.22f, 0.5f);
    const std::string out = roll({-14.2f, 3.6f, 0}, {-15.2f, 3.0f, 0});
    EXPECT_NE(std::string::npos, out.find("低危险区 1\n")) << out;
    EXPECT_NE(std::string::npos, out.find("右\t\t\t腿扑\n")) << out;
    EXPECT_EQ(DIVE_LEG_R, rec->last().act);
}

TEST_F(GoaliePlayOnTest, HistoryStartsAgainAfterAGapOrAJump)
{
    // a ball lying still after a set play far from where it was: no fake speed, no dive
    wb->opponent(9, salt::Vector3f(-5, 3, 0));
    roll({-5, 0, 0}, {-5, 0, 0});
    wb->scene.cycle += 50;  // calls resume after a pause
    wb->scene.ball = salt::Vector3f(-10.4f, -0.3f, 0.042f);
    for (int i = 0; i < 10; ++i)
    {
        const std::string out = traced();
        EXPECT_EQ(std::string::npos, out.find("我要扑球")) << i << out;
        EXPECT_NE(DIVE_HAND_L, rec->last().act);
    }
    // a jump of the ball without a gap in the calls restarts it too
    wb->scene.ball = salt::Vector3f(-5, 0, 0.042f);
    traced();
    wb->scene.ball = salt::Vector3f(-10.4f, -0.3f, 0.042f);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(std::string::npos, traced().find("我要扑球")) << i;
    EXPECT_FLOAT_EQ(0, role->mPlayOn.lastTenballPos[9].x() - role->mPlayOn.lastTenballPos[0].x());
}

TEST_F(GoaliePlayOnTest, PenaltyAreaReachesFurtherInTheGoalkeeperProgram)
{
    setCurrentProgram(Program::R1a);
    wb->scene.ball = salt::Vector3f(-10, 0, 0.042f);
    EXPECT_EQ(0u, traced().find("我是1号\n中间五区,最危险\n"));
    setCurrentProgram(Program::Match);
    EXPECT_NE(std::string::npos, traced().find("中间6区"));
}

namespace
{
// The ball in the penalty area: this player is goalkeeper 1 or 2, the other keeper a teammate.
class GoaliePenaltyAreaTest : public GoaliePlayOnTest
{
protected:
    struct Keeper
    {
        salt::Vector3f pos;
        bool fallen = false;
    };
    // Places this keeper (unum 1 or 2) at me and the other at other, with the ball.
    void scene(int unum, salt::Vector3f me, Keeper other, salt::Vector3f ball, double myAngle = 0)
    {
        wb->scene.unum = unum;
        wb->scene.myPos = salt::Vector3f(me.x(), me.y(), 0.5f);
        wb->scene.myAngle = myAngle;
        wb->teammate(unum == 1 ? 2 : 1, other.pos, 10, other.fallen);
        wb->scene.ball = salt::Vector3f(ball.x(), ball.y(), 0.042f);
    }
    // Calls in play-on with the ball far upfield until the play-mode change has passed.
    void settle(RoleType rt)
    {
        const salt::Vector3f ball = wb->scene.ball;
        wb->scene.ball = salt::Vector3f(5, 0, 0.042f);
        for (int i = 0; i < 10; ++i)
            traced(rt);
        wb->scene.ball = ball;
    }
    static bool has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }
    // Keeper 1 at (-14.1, 0.2), keeper 2 at (-14.5, 0.5); the ball rolls from -> to over ten
    // calls; returns the trace of the last call.
    std::string shotAtFirstKeeper(salt::Vector3f from, salt::Vector3f to)
    {
        fresh();
        scene(1, {-14.1f, 0.2f, 0}, {{-14.5f, 0.5f, 0}}, from);
        settle(RT_GOLIAR1);
        std::string out;
        for (int i = 0; i <= 9; ++i)
        {
            wb->scene.ball = from + (to - from) * (float(i) / 9.0f);
            wb->scene.ball.z() = 0.042f;
            out = traced();
        }
        return out;
    }
};
}  // namespace

TEST_F(GoaliePenaltyAreaTest, BlockerChosenByTheEntrySide)
{
    struct Case
    {
        salt::Vector3f ball;
        const char* label;
        bool keeper1Blocks;
    };
    const Case cases[] = {
        {{-12, 5, 0}, "中间五区,最危险", false},
        {{-13, 0.2f, 0}, "中间五区,最危险", false},
        {{-12, -0.29f, 0}, "中间五区,最危险", false},
        {{-12, -0.31f, 0}, "中间五区,最危险", true},
        {{-12, -2, 0}, "中间五区,最危险", true},
        {{-14.9f, -0.5f, 0}, "危险五区 在1区直线下方", false},
        {{-14.9f, -1, 0}, "危险五区 在2区直线下方", true},
    };
    for (const Case& c : cases)
    {
        fresh();
        scene(1, {-14.1f, -0.5f, 0}, {{-14.5f, 0.5f, 0}}, c.ball);
        const std::string out = traced();
        EXPECT_TRUE(has(out, c.label)) << c.ball.x() << " " << c.ball.y() << out;
        EXPECT_EQ(c.keeper1Blocks, role->mPlayOn.IsStemBall_First) << c.ball.y();
        EXPECT_NE(c.keeper1Blocks, role->mPlayOn.IsStemBall_Second) << c.ball.y();
        EXPECT_EQ(c.keeper1Blocks ? TEAMMATE_1 : TEAMMATE_2, role->mPlayOn.StemBallObject);
        EXPECT_TRUE(has(out, c.keeper1Blocks ? "我是1号阻球人\n" : "我是1号扑球人\n")) << out;
    }
    // the choice holds while the ball stays in the area and is dropped when it leaves
    fresh();
    scene(1, {-14.1f, -0.5f, 0}, {{-14.5f, 0.5f, 0}}, {-12, -2, 0});
    traced();
    wb->scene.ball = salt::Vector3f(-12, 4, 0.042f);
    EXPECT_TRUE(has(traced(), "我是1号阻球人"));
    wb->scene.ball = salt::Vector3f(-5, 4, 0.042f);
    traced();
    EXPECT_FALSE(role->mPlayOn.IsStemBall_First || role->mPlayOn.IsStemBall_Second);
}

TEST_F(GoaliePenaltyAreaTest, BlockerLeftBehindSwapsWithTheKeeperAtTheBall)
{
    // goalkeeper 2 blocks a ball entering in the middle; it stays at the goal 3.2 m away while
    // goalkeeper 1 is 0.5 m from the ball
    scene(1, {-11.3f, 0, 0}, {{-14, 0, 0}}, {-10.8f, 0, 0});
    const std::string out = traced();
    EXPECT_TRUE(has(out, "守门员角色切换" + std::string(75, '1') + "\n")) << out;
    EXPECT_TRUE(role->mPlayOn.IsStemBall_First);
    EXPECT_FALSE(role->mPlayOn.IsStemBall_Second);
    EXPECT_EQ(TEAMMATE_1, role->mPlayOn.StemBallObject);
    EXPECT_EQ(TEAMMATE_2, role->mPlayOn.DribbleBallObject);
    EXPECT_TRUE(has(out, "我是1号阻球人\n"));
    // 2.9 m away: no swap
    fresh();
    scene(1, {-11.3f, 0, 0}, {{-13.7f, 0, 0}}, {-10.8f, 0, 0});
    EXPECT_FALSE(has(traced(), "守门员角色切换"));
    EXPECT_TRUE(role->mPlayOn.IsStemBall_Second);
}

TEST_F(GoaliePenaltyAreaTest, BlockerDecisions)
{
    struct Case
    {
        Program program;
        salt::Vector3f me, ball;
        double myAngle;
        salt::Vector3f opp;
        const char* trace;  // the last lines of the trace
        WalkOmniType walk;  // WALK_OMNI_STAND: not checked
    };
    const salt::Vector3f far(5, 5, 0);
    const Case cases[] = {
        // clearance: opponent more than 1 m from the ball, me within 0.5 m behind it
        {Program::Match, {-14.3f, 0.05f, 0}, {-14.1f, 0, 0}, 0, {-12.1f, 0, 0}, "解围 挑球\n", WALK_OMNI_STAND},
        {Program::Match, {-14.3f, 0.05f, 0}, {-14.1f, 0, 0}, 0, {-13.2f, 0, 0},
         "不满足解围的条件\n球在门前  我在球后 直接干球\n", WALK_OMNI_STAND},
        // the goalkeeper program also wants the ball within 15 degrees of the heading
        {Program::Match, {-14.3f, 0.05f, 0}, {-14.1f, 0, 0}, 30, far, "解围 挑球\n", WALK_OMNI_STAND},
        {Program::R1a, {-14.3f, 0.05f, 0}, {-14.1f, 0, 0}, 30, far, "球在门前  我在球后 直接干球\n", WALK_OMNI_STAND},
        // in front of the goal, 0.4 m ahead of the ball, goal straight ahead: side steps by e
        {Program::Match, {-14.1f, 0.2f, 0}, {-14.5f, 0.3f, 0}, 0, far, "球在圆外 我在球前大于0.3 \n右右右\n",
         WALK_OMNI_RIGHT},
        {Program::Match, {-14.1f, 0.4f, 0}, {-14.5f, 0.3f, 0}, 0, far, "左左左\n", WALK_OMNI_LEFT},
        {Program::Match, {-14.1f, 0.6f, 0}, {-14.5f, 0.3f, 0}, 0, far, "后退后退\n", WALK_OMNI_BACKWARD},
        {Program::Match, {-14.1f, 0.2f, 0}, {-14.5f, 0.3f, 0}, 40, far, "保持朝向\n", WALK_OMNI_TURN_R},
        {Program::Match, {-14.1f, 0.5f, 0}, {-14.5f, 1.2f, 0}, 0, far, "球在门柱外沿  我在内沿 快速带球到界外\n",
         WALK_OMNI_STAND},
        {Program::Match, {-14.1f, 1.2f, 0}, {-14.5f, 0.5f, 0}, 0, far, "危险区带球\n", WALK_OMNI_RIGHT},
        {Program::Match, {-13.9f, 1.2f, 0}, {-14.5f, 0.5f, 0}, 0, far, "后退后退\n", WALK_OMNI_BACKWARD},
        {Program::R1a, {-13.9f, 1.2f, 0}, {-14.5f, 0.5f, 0}, 0, far, "危险区带球\n", WALK_OMNI_RIGHT},
        {Program::Match, {-14.3f, 0.5f, 0}, {-14.5f, 0, 0}, 0, far, "快速带球到homePos\n", WALK_OMNI_STAND},
        // away from the goal
        {Program::Match, {-13, 0.5f, 0}, {-12, 2, 0}, 0, far, "ballPos.x(): -12\n球不在门前 我在球后 直接干球\n",
         WALK_OMNI_STAND},
        {Program::Match, {-12, 1, 0}, {-13, 0.5f, 0}, 0, far, "所有不满足条件 \n回家\n", WALK_OMNI_STAND},
        {Program::Match, {-12, 0.5f, 0}, {-13, 1.5f, 0}, 0, far, "球不在门前 我在球后 直接干球\n", WALK_OMNI_STAND},
        {Program::R1a, {-12, 0.5f, 0}, {-13, 1.5f, 0}, 0, far, "所有不满足条件 \n把球带出界\n", WALK_OMNI_STAND},
    };
    for (const Case& c : cases)
    {
        fresh();
        setCurrentProgram(c.program);
        // goalkeeper 2 blocks every one of these balls
        scene(2, c.me, {{-14.1f, -0.5f, 0}}, c.ball, c.myAngle);
        wb->opponent(9, c.opp);
        const std::string out = traced(RT_GOLIAR2);
        EXPECT_TRUE(has(out, c.trace)) << c.me.x() << " " << c.me.y() << "\n" << out;
        EXPECT_TRUE(has(out, "我是2号阻球人\n")) << out;
        if (c.walk != WALK_OMNI_STAND)
        {
            EXPECT_EQ(c.walk, rec->last().walk.walkType) << out;
        }
    }
}

TEST_F(GoaliePenaltyAreaTest, DiverDivesAtAShotNeverRightAfterAModeChange)
{
    struct Case
    {
        salt::Vector3f from, to;  // ten calls
        bool modeChangesAtLast;
        ActionType dive;  // UNKNOWN: no dive
        const char* label;
    };
    // this keeper at (-14.1, 0.2), goalkeeper 2 blocks; body-relative ball y = ball y - 0.2
    const Case cases[] = {
        {{-13, 0.1f, 0}, {-13.5f, 0.1f, 0}, false, DIVE_LEG_R, "右腿扑"},   // in front of the goal, 0.5
        {{-13, 0.3f, 0}, {-13.5f, 0.3f, 0}, false, DIVE_LEG_L, "左腿扑"},
        {{-11.5f, 0.4f, 0}, {-12.3f, 0.4f, 0}, false, DIVE_LEG_L, "左腿扑"},  // 0.8, at the body
        {{-11.5f, -0.2f, 0}, {-12.3f, -0.2f, 0}, false, DIVE_HAND_R, "右手扑"},  // 0.8, not in front
        {{-11.5f, 0.7f, 0}, {-12.3f, 0.7f, 0}, false, DIVE_HAND_L, "左手扑"},
        {{-11.5f, 0.4f, 0}, {-12.0f, 0.4f, 0}, false, UNKNOWN, nullptr},  // 0.5 is too slow for the hands
        {{-13, 0.1f, 0}, {-13.5f, 0.1f, 0}, true, UNKNOWN, nullptr},
        {{-11.5f, 0.7f, 0}, {-12.3f, 0.7f, 0}, true, UNKNOWN, nullptr},
    };
    for (const Case& c : cases)
    {
        fresh();
        scene(1, {-14.1f, 0.2f, 0}, {{-14.5f, 0.5f, 0}}, c.from);
        settle(RT_GOLIAR1);
        std::string out;
        for (int i = 0; i <= 9; ++i)
        {
            wb->scene.ball = c.from + (c.to - c.from) * (float(i) / 9.0f);
            wb->scene.ball.z() = 0.042f;
            if (i == 9 && c.modeChangesAtLast)
                wb->scene.playMode = PM_FreeKick_Left;
            out = traced();
        }
        ASSERT_TRUE(has(out, "我是1号扑球人\n")) << out;
        if (c.dive == UNKNOWN)
        {
            EXPECT_FALSE(has(out, "我要扑球")) << out;
            EXPECT_TRUE(has(out, "不满足扑球的条件\n")) << out;
        }
        else
        {
            EXPECT_TRUE(has(out, (std::string(c.label) + "\n").c_str())) << out;
            EXPECT_EQ(c.dive, rec->last().act);
        }
    }
}

TEST_F(GoaliePenaltyAreaTest, DiverDivesToTheSideItsPathCrosses)
{
    // A slanting shot still lies on the side it came from when the dive begins; the keeper at
    // (-14.1, 0.2) dives to where its path crosses the keeper's line.
    struct Case
    {
        salt::Vector3f from, to;  // ten calls
        ActionType dive;
    };
    const Case cases[] = {
        {{-10.6f, 2.06f, 0}, {-11.5f, 1.4f, 0}, DIVE_HAND_R},  // seen 1.2 left, crosses 0.7 right
        {{-10.6f, 0.2f, 0}, {-11.5f, 0.5f, 0}, DIVE_HAND_L},   // seen 0.3 left, crosses 1.2 left
        {{-12.8f, 0.9f, 0}, {-13.25f, 0.6f, 0}, DIVE_LEG_R},   // before the goal: seen left, crosses right
    };
    for (const Case& c : cases)
    {
        const std::string out = shotAtFirstKeeper(c.from, c.to);
        ASSERT_TRUE(has(out, "我要扑球")) << c.from.y() << out;
        EXPECT_EQ(c.dive, rec->last().act) << c.from.y() << out;
    }
}

TEST_F(GoaliePenaltyAreaTest, DiverBlocksABallComingAtItsBodyWithTheLegs)
{
    // A hand dive throws the body out of the path of a ball that comes at it; within 0.3 m of the
    // keeper at (-14.1, 0.2) the legs block it, on the side the path crosses.
    struct Case
    {
        salt::Vector3f from, to;  // ten calls
        ActionType dive;
        const char* label;
    };
    const Case cases[] = {
        {{-11.5f, -0.25f, 0}, {-12.3f, -0.25f, 0}, DIVE_HAND_R, "右手扑"},  // crosses 0.45 right
        {{-11.5f, 0.0f, 0}, {-12.3f, 0.0f, 0}, DIVE_LEG_R, "右腿扑"},       // 0.2 right
        {{-11.5f, 0.3f, 0}, {-12.3f, 0.3f, 0}, DIVE_LEG_L, "左腿扑"},       // 0.1 left
        {{-11.5f, 0.45f, 0}, {-12.3f, 0.45f, 0}, DIVE_LEG_L, "左腿扑"},     // 0.25 left
        {{-11.5f, 0.65f, 0}, {-12.3f, 0.65f, 0}, DIVE_HAND_L, "左手扑"},    // 0.45 left
        {{-10.6f, 1.0f, 0}, {-11.5f, 0.85f, 0}, DIVE_LEG_L, "左腿扑"},      // seen 0.65 left, crosses 0.22 left
    };
    for (const Case& c : cases)
    {
        const std::string out = shotAtFirstKeeper(c.from, c.to);
        ASSERT_TRUE(has(out, "我是1号扑球人\n")) << c.from.y() << out;
        EXPECT_TRUE(has(out, std::string(c.label) + "\n")) << c.from.y() << out;
        EXPECT_EQ(c.dive, rec->last().act) << c.from.y() << out;
    }
}

TEST_F(GoaliePenaltyAreaTest, BlockerOfTheGoalkeeperProgramDivesAtAShot)
{
    // the ball enters on goalkeeper 1's side, so goalkeeper 1 blocks; in the goalkeeper program no
    // instance plays goalkeeper 2, so the blocker dives itself
    struct Case
    {
        Program program;
        salt::Vector3f from, to;  // ten calls
        bool dives;
    };
    const Case cases[] = {
        {Program::R1a, {-10.6f, -1.2f, 0}, {-11.5f, -1.0f, 0}, true},
        {Program::Match, {-10.6f, -1.2f, 0}, {-11.5f, -1.0f, 0}, false},
        {Program::R1a, {-11.5f, -1.0f, 0}, {-11.5f, -1.0f, 0}, false},  // lying still: no shot
    };
    for (const Case& c : cases)
    {
        fresh();
        setCurrentProgram(c.program);
        scene(1, {-14.1f, -0.5f, 0}, {{-14.5f, 0.5f, 0}}, c.from);
        settle(RT_GOLIAR1);
        bool dived = false;
        for (int i = 0; i <= 9; ++i)
        {
            wb->scene.ball = c.from + (c.to - c.from) * (float(i) / 9.0f);
            wb->scene.ball.z() = 0.042f;
            const std::string out = traced();
            ASSERT_TRUE(role->mPlayOn.IsStemBall_First) << out;
            dived = dived || has(out, "我要扑球");
        }
        EXPECT_EQ(c.dives, dived) << int(c.program) << " " << c.from.x();
        if (c.dives)
        {
            EXPECT_EQ(DIVE_LEG_L, rec->last().act);  // crosses 0.08 left: within reach of the body
        }
    }
}

TEST_F(GoaliePenaltyAreaTest, LocalisationJumpsOfTheKeeperFakeNoMovingBall)
{
    // The keeper's own position jumps by up to 0.5 m between localisations (seen while it turns);
    // the ball's field position, placed from it, jumps with it.
    const salt::Vector3f jumps[] = {{0, 0, 0},         {-0.035f, -0.08f, 0}, {-0.012f, 0.52f, 0},
                                    {-0.026f, 0.2f, 0}, {-0.015f, -0.28f, 0}, {0.008f, -0.35f, 0}};
    struct Case
    {
        Program program;
        salt::Vector3f from, to;  // the ball over the calls
        ActionType dive;  // UNKNOWN: no dive at any call
    };
    const Case cases[] = {
        // lying still: in the goalkeeper program's wider area, before the goal, in an outer zone
        {Program::R1a, {-10.65f, 2.71f, 0}, {-10.65f, 2.71f, 0}, UNKNOWN},
        {Program::Match, {-13.5f, 0.1f, 0}, {-13.5f, 0.1f, 0}, UNKNOWN},
        {Program::Match, {-12, 0.7f, 0}, {-12, 0.7f, 0}, UNKNOWN},
        {Program::Match, {-9, -0.5f, 0}, {-9, -0.5f, 0}, UNKNOWN},
        // a shot is still seen as one
        {Program::Match, {-11.5f, 0.7f, 0}, {-12.3f, 0.7f, 0}, DIVE_HAND_L},
        {Program::Match, {-13, 0.3f, 0}, {-13.5f, 0.3f, 0}, DIVE_LEG_L},
    };
    for (const Case& c : cases)
    {
        fresh();
        setCurrentProgram(c.program);
        const salt::Vector3f me(-14.1f, 0.2f, 0);
        scene(1, me, {{-14.5f, 0.5f, 0}}, c.from);
        wb->opponent(9, salt::Vector3f(5, 5, 0));
        settle(RT_GOLIAR1);
        const int calls = c.dive == UNKNOWN ? 40 : 10;
        bool dived = false;
        for (int i = 0; i < calls && !dived; ++i)
        {
            const salt::Vector3f jump = jumps[i % 6];
            const salt::Vector3f ball = c.from + (c.to - c.from) * (float(std::min(i, 9)) / 9.0f);
            wb->scene.myPos = salt::Vector3f(me.x() + jump.x(), me.y() + jump.y(), 0.5f);
            wb->scene.ball = salt::Vector3f(ball.x() + jump.x(), ball.y() + jump.y(), 0.042f);
            const std::string out = traced();
            dived = has(out, "我要扑球");
            if (c.dive == UNKNOWN)
            {
                EXPECT_FALSE(dived) << c.from.x() << " " << c.from.y() << " call " << i << out;
            }
        }
        if (c.dive != UNKNOWN)
        {
            EXPECT_TRUE(dived) << c.from.x() << " " << c.from.y();
            EXPECT_EQ(c.dive, rec->last().act) << c.from.x() << " " << c.from.y();
        }
    }
}

TEST_F(GoaliePenaltyAreaTest, NoDiveFromWhatWasSeenWhileGettingUp)
{
    // the ball seems to roll at the goal while the keeper gets up (its view tumbles)
    struct Case
    {
        ActionType running;  // the body action when the ball seems to roll
        bool fallen;
    };
    for (const Case& c : {Case{GET_UP_FRONT, false}, Case{GET_UP_BACK, false}, Case{DIVE_HAND_L, false},
                          Case{WALK_OMNI_V6, true}})
    {
        fresh();
        scene(1, {-14.1f, 0.2f, 0}, {{-14.5f, 0.5f, 0}}, {-11.5f, 0.7f, 0});
        wb->opponent(9, salt::Vector3f(5, 5, 0));
        settle(RT_GOLIAR1);
        ActionSwitchMechanism* acs = ActionSwitchMechanism::instance();
        for (int k = 0; k < 60 && acs->getCurAct() != c.running; ++k)
        {
            tick();
            acs->doAction(c.running, HEAD_FOCUS_ON_OBJECT, BALL);
        }
        ASSERT_EQ(c.running, acs->getCurAct());
        wb->scene.fallen = c.fallen;
        bool dived = false;
        for (int i = 0; i <= 9; ++i)
        {
            wb->scene.ball = salt::Vector3f(-11.5f - 0.8f * float(i) / 9.0f, 0.7f, 0.042f);
            dived = dived || has(traced(), "我要扑球");
        }
        EXPECT_FALSE(dived) << int(c.running) << " " << c.fallen;
        EXPECT_FLOAT_EQ(0, role->mPlayOn.lastTenBallFromMe[0].x() - role->mPlayOn.lastTenBallFromMe[9].x());
    }
}

TEST_F(GoaliePenaltyAreaTest, BallSeenAgainAfterLongIsNoShot)
{
    // the ball rolls slowly (0.25 m in nine calls) toward the goal; unseen for a number of calls
    // while it rolls on, then seen again
    struct Case
    {
        int unseenCalls;
        bool dives;
    };
    for (const Case& c : {Case{25, false}, Case{12, false}, Case{0, false}})
    {
        fresh();
        const salt::Vector3f start(-10, 0.7f, 0);
        scene(1, {-14.1f, 0.2f, 0}, {{-14.5f, 0.5f, 0}}, start);
        wb->opponent(9, salt::Vector3f(5, 5, 0));
        settle(RT_GOLIAR1);
        bool dived = false;
        for (int i = 0; i < 40; ++i)
        {
            wb->scene.ballConf = i >= 10 && i < 10 + c.unseenCalls ? 9.5 : 10;
            wb->scene.ball = salt::Vector3f(start.x() - 0.25f * float(i) / 9.0f, 0.7f, 0.042f);
            dived = dived || has(traced(), "我要扑球");
        }
        EXPECT_EQ(c.dives, dived) << c.unseenCalls;
    }
}

TEST_F(GoaliePenaltyAreaTest, DiverWithoutAShot)
{
    struct Case
    {
        Program program;
        salt::Vector3f me, ball;
        Keeper blocker;
        salt::Vector3f mate;  // a further teammate; (0, 0, 0) none
        salt::Vector3f opp;
        const char* trace;
    };
    const salt::Vector3f none(0, 0, 0), far(5, 5, 0);
    const Case cases[] = {
        {Program::Match, {-14.1f, 0.2f, 0}, {-13.5f, 0.5f, 0}, {{-12, -2, 0}, true}, none, {-13.4f, 0.5f, 0},
         "阻球人摔倒了 球在禁区 对面离球更近 我去干球\n"},
        {Program::Match, {-14.1f, 0.2f, 0}, {-12, 1, 0}, {{-11.5f, 1, 0}}, {-12, 1.2f, 0}, far, "等等等\n"},
        {Program::Match, {-14.1f, 0.2f, 0}, {-12, 1, 0}, {{-11.5f, 1, 0}}, none, far, "干球\n"},
        {Program::Match, {-14.1f, 0.2f, 0}, {-12, 2, 0}, {{-12.5f, 2, 0}}, none, far, "球在禁区外 我走策略点\n"},
        {Program::Match, {-14.3f, 0.2f, 0}, {-14, 0.5f, 0}, {{-14.5f, 0.5f, 0}}, none, far,
         "球在禁区内\n在圆内 球在我前 直接干球\n"},
        {Program::R1a, {-14.3f, 0.2f, 0}, {-14, 0.5f, 0}, {{-14.5f, 0.5f, 0}}, none, far, "球在禁区外 我走策略点\n"},
        {Program::Match, {-13.8f, 0.5f, 0}, {-14, 1.2f, 0}, {{-14.5f, -0.5f, 0}}, none, far,
         "球在禁区内\n球在门柱外沿  我在内沿 快速带球到界外\n"},
    };
    for (const Case& c : cases)
    {
        fresh();
        setCurrentProgram(c.program);
        scene(1, c.me, c.blocker, c.ball);
        if (c.mate.x() != 0)
            wb->teammate(5, c.mate);
        wb->opponent(9, c.opp);
        const std::string out = traced();
        const std::string tail = c.trace;
        ASSERT_TRUE(has(out, "我是1号扑球人\n")) << out;
        ASSERT_GE(out.size(), tail.size()) << out;
        EXPECT_EQ(tail, out.substr(out.size() - tail.size())) << c.ball.x() << " " << c.ball.y() << "\n" << out;
    }
    // with a teammate at the ball the wait is the V5 wait
    fresh();
    scene(1, {-14.1f, 0.2f, 0}, {{-11.5f, 1, 0}}, {-12, 1, 0});
    wb->teammate(5, salt::Vector3f(-12, 1.2f, 0));
    traced();
    EXPECT_EQ(WALK_OMNI_V5, rec->last().act);
    EXPECT_EQ(WALK_OMNI_WAIT, rec->last().walk.walkType);
}

TEST_F(GoaliePenaltyAreaTest, DiverWaitPoint)
{
    struct Case
    {
        Program program;
        salt::Vector3f before[2];  // the two history entries before the ball
        salt::Vector3f ball;
        bool home;  // waits at its home point, else at the dive point toward the ball
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {Program::Match, {{-12, 1, 0}, {-12, 1, 0}}, {-12, 1, 0}, false},
        {Program::R1a, {{-12, 1, 0}, {-12, 1, 0}}, {-12, 1, 0}, false},
        // the three newest positions behind the goal line on average
        {Program::Match, {{-15.3f, 0.4f, 0}, {-15.2f, 0.4f, 0}}, {-14.9f, 0.4f, 0}, true},
        {Program::R1a, {{-15.3f, 0.4f, 0}, {-15.2f, 0.4f, 0}}, {-14.9f, 0.4f, 0}, true},
        // a broken history gives no dive point
        {Program::R1a, {{inf, 0, 0}, {inf, 0, 0}}, {-12, 1, 0}, true},
        {Program::Match, {{inf, 0, 0}, {inf, 0, 0}}, {-12, 1, 0}, true},
    };
    for (const Case& c : cases)
    {
        fresh();
        setCurrentProgram(c.program);
        scene(1, {-14.1f, -0.5f, 0}, {{-14.8f, 1, 0}}, c.ball);
        wb->opponent(9, salt::Vector3f(5, 5, 0));
        traced();
        role->mPlayOn.lastTenballPos[8] = c.before[0];
        role->mPlayOn.lastTenballPos[9] = c.before[1];
        planNextWalk();
        const std::string out = traced();
        ASSERT_TRUE(has(out, "我是1号扑球人\n")) << out;
        const salt::Vector3f target = plannedTarget();
        ASSERT_TRUE(std::isfinite(target.x()) && std::isfinite(target.y())) << out;
        const salt::Vector3f g(-15, 0, 0);
        const salt::Vector3f mean = (c.before[0] + c.before[1] + c.ball) / 3.0f;
        if (c.home)
        {
            EXPECT_POINT(RoleGoalie::homePos1, target, 1e-3);
        }
        else
            EXPECT_POINT(g + (mean - g) * float(1.2 / std::hypot(mean.x() + 15, mean.y())), target, 1e-3);
    }
}

TEST_F(GoaliePenaltyAreaTest, PenaltyKeeperDivesByTheBallSide)
{
    struct Case
    {
        float ballY;  // this keeper at y 0, facing +x
        ActionType dive;
    };
    for (const Case& c : {Case{0.5f, DIVE_HAND_L}, Case{-0.5f, DIVE_HAND_R}, Case{0.1f, DIVE_LEG_L},
                          Case{-0.1f, DIVE_LEG_R}})
    {
        fresh();
        wb->scene.myPos = salt::Vector3f(-14.4f, 0, 0.5f);
        wb->scene.ball = salt::Vector3f(-11, c.ballY, 0.042f);
        tick();
        role->Penalty_Kick_Ball();
        EXPECT_EQ(WALK_OMNI_V6, rec->last().act) << c.ballY;  // not coming: it keeps to its point
        wb->scene.ball = salt::Vector3f(-11.5f, c.ballY, 0.042f);
        tick();
        role->Penalty_Kick_Ball();
        EXPECT_EQ(c.dive, rec->last().act) << c.ballY;
        EXPECT_TRUE(role->mPenaltyKick.flagFallDown);
        EXPECT_FALSE(role->mPlayOn.started);  // its own bookkeeping
    }
}
