/*
 * Checks the goal aim point that Tactic::updateGatePos chooses, with hasObstacle and
 * getKickGoalPos at the end. Each test builds a scene, applies it or ticks a cycle, calls
 * updateGatePos, and then reads one of three things: the returned kept point, the mGatePos state
 * (noAngle, updateCount, mis, SPos), or the fresh point taken from the last line drawn through
 * DrawInRoboviz. Tests that read the fresh point first give the attacker role to the own player.
 * Tests that follow the kept point tick once between calls, so the calls fall in consecutive
 * cycles.
 */
#include "ForwardTestSupport.h"

#include "Agent/DrawInRoboviz.h"

using TacticGoalAimTest = ForwardFixture;

namespace
{
// The fresh aim point of the last call: the end of the line drawn for the attacker.
salt::Vector3f freshPoint()
{
    // An empty draw list yields (-1, -1, -1), far from every expected point, so a call that drew
    // nothing fails the comparison instead of reading past an empty vector.
    const auto& lines = DrawInRoboviz::instance()->drawLineMessage;
    return lines.empty() ? salt::Vector3f(-1, -1, -1) : lines.back().endPoint;
}
}  // namespace

TEST_F(TacticGoalAimTest, FreshPoints)
{
    struct Case
    {
        const char* name;
        Program program;
        salt::Vector3f me, ball;
        salt::Vector3f expected;
    };
    // A ball y of 0.3 lies inside the clamp and is kept at x 15.3. A ball y of 3 is clamped to
    // 0.65 under Match and to 0.77 under R1b. A ball in the goal mouth gives x 15.5, or 15.2 under
    // R1c.
    const Case cases[] = {
        {"ball behind, left", Program::Match, {10, 0, 0}, {8, 1, 0}, {15.3f, 0.65f, 0}},
        {"ball behind, right", Program::Match, {10, 0, 0}, {8, -1, 0}, {15.3f, -0.65f, 0}},
        {"wide point clamped", Program::Match, {5, 0, 0}, {8, 3, 0}, {15.3f, 0.65f, 0}},
        {"wide point clamped wider", Program::R1b, {5, 0, 0}, {8, 3, 0}, {15.3f, 0.77f, 0}},
        {"straight: toward the ball's y", Program::Match, {5, 0, 0}, {8, 0.3f, 0}, {15.3f, 0.3f, 0}},
        {"goal mouth, ball to the left", Program::Match, {13, 0, 0}, {14.8f, 0.5f, 0}, {15.5f, 0.55f, 0}},
        {"goal mouth, ball to the right", Program::Match, {13, 1, 0}, {14.8f, 0.5f, 0}, {15.5f, 0.45f, 0}},
        {"goal mouth, penalty program", Program::R1c, {13, 0, 0}, {14.8f, 0.5f, 0}, {15.2f, 0.6f, 0}},
        {"no angle: near post", Program::Match, {12, 0, 0}, {14, 2.2f, 0}, {14.5f, 0.75f, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fresh();
        setCurrentProgram(c.program);
        wb->scene.myPos = c.me;
        wb->scene.ball = c.ball;
        apply();
        tac->mapRoleTypeToObj[RT_ATTACKER_FORWARD] = me();
        tac->updateGatePos();
        EXPECT_POINT(c.expected, freshPoint(), 1e-4);
    }
}

TEST_F(TacticGoalAimTest, NoAngleHysteresis)
{
    wb->scene.myPos = salt::Vector3f(12, 0, 0);
    struct Step
    {
        float y;
        bool noAngle;
    };
    // at x 14 the bounds are 2.15 (set) and 1.95 (clear)
    const Step steps[] = {{2.1f, false}, {2.2f, true}, {2.0f, true}, {1.9f, false}};
    for (const Step& s : steps)
    {
        wb->scene.ball = salt::Vector3f(14, s.y, 0.042f);
        tick();
        tac->updateGatePos();
        EXPECT_EQ(s.noAngle, tac->mGatePos.noAngle) << s.y;
    }
}

TEST_F(TacticGoalAimTest, KeptPointRenewedAfterSixCallsWithACause)
{
    wb->scene.myPos = salt::Vector3f(5, 0, 0);
    wb->scene.ball = salt::Vector3f(8, 0.3f, 0.042f);
    apply();
    // kept points behind the goal line, taken while the player stood back, come back as x 15.05
    for (int i = 1; i <= 5; ++i)
    {
        EXPECT_POINT(salt::Vector3f(15.05f, 0, 0), tac->updateGatePos(), 1e-6);
        tick();
    }
    // The sixth consecutive call takes the fresh y 0.3 but keeps x 15.05; after it updateCount is
    // back at 0.
    EXPECT_POINT(salt::Vector3f(15.05f, 0.3f, 0), tac->updateGatePos(), 1e-4);
    // accepted: no cause any more, the kept point stays
    tick();
    EXPECT_POINT(salt::Vector3f(15.05f, 0.3f, 0), tac->updateGatePos(), 1e-4);
    EXPECT_EQ(0, tac->mGatePos.updateCount);
}

TEST_F(TacticGoalAimTest, CallsMoreThanTwoCyclesApartRestartTheCount)
{
    wb->scene.myPos = salt::Vector3f(5, 0, 0);
    wb->scene.ball = salt::Vector3f(8, 0.3f, 0.042f);
    apply();
    for (int i = 0; i < 3; ++i)
    {
        tac->updateGatePos();
        tick();
    }
    EXPECT_EQ(3, tac->mGatePos.updateCount);
    // Calls one tick apart count up, so three calls give 3. These two extra ticks leave three
    // cycles between the last call and the next, which restarts the count at 1.
    tick();
    tick();
    tac->updateGatePos();
    EXPECT_EQ(1, tac->mGatePos.updateCount);
}

TEST_F(TacticGoalAimTest, FarPointRefusedFiveTimesAcceptedAtTheSixth)
{
    wb->scene.myPos = salt::Vector3f(5, 0, 0);
    wb->scene.ball = salt::Vector3f(8, -0.6f, 0.042f);  // fresh point (15.3, -0.6), 0.65 m from the kept one
    apply();
    int due = 0;
    salt::Vector3f kept;
    // A call counts as due when mis changes or the kept y leaves 0. The first five due calls still
    // return (15.05, 0), and the sixth takes y -0.6 and resets mis. The bound of 30 ends the loop
    // if the point is never accepted.
    for (int i = 0; i < 30 && due < 6; ++i)
    {
        const int misBefore = tac->mGatePos.mis;
        kept = tac->updateGatePos();
        if (tac->mGatePos.mis != misBefore || kept.y() != 0)
            ++due;
        if (due < 6)
            EXPECT_POINT(salt::Vector3f(15.05f, 0, 0), kept, 1e-6);
        tick();
    }
    EXPECT_EQ(6, due);
    EXPECT_POINT(salt::Vector3f(15.05f, -0.6f, 0), kept, 1e-4);
    EXPECT_EQ(0, tac->mGatePos.mis);
}

TEST_F(TacticGoalAimTest, GoalMouthPointTakenFromAfarGoesBackOntoTheLine)
{
    // first a near-post point is kept, then the ball rolls into the mouth while the player stays back
    wb->scene.myPos = salt::Vector3f(12, 0, 0);
    wb->scene.ball = salt::Vector3f(14, 2.2f, 0.042f);
    apply();
    for (int i = 0; i < 20; ++i)
    {
        tac->updateGatePos();
        tick();
    }
    // Twenty calls leave the near-post point kept. Once the ball rolls into the mouth, ten calls
    // later the kept point carries the mouth's y 0.55 at x 15.05, not at the fresh x 15.5.
    EXPECT_POINT(salt::Vector3f(14.5f, 0.75f, 0), tac->mGatePos.SPos, 1e-4);
    wb->scene.ball = salt::Vector3f(14.8f, 0.5f, 0.042f);
    salt::Vector3f kept;
    for (int i = 0; i < 10; ++i)
    {
        tick();
        kept = tac->updateGatePos();
    }
    EXPECT_POINT(salt::Vector3f(15.05f, 0.55f, 0), kept, 1e-4);
}

TEST_F(TacticGoalAimTest, BallUnderControlAimsAtTheBallsY)
{
    wb->scene.myPos = salt::Vector3f(5, 0, 0);
    wb->scene.ball = salt::Vector3f(5.3f, 0.05f, 0.042f);
    apply();
    // Checking the control state first makes a failure point at the scene rather than at
    // updateGatePos; the fresh y then follows the ball's 0.05.
    ASSERT_TRUE(WorldModel::instance()->getIsCtrlBall());
    tac->mapRoleTypeToObj[RT_ATTACKER_FORWARD] = me();
    Capture capture;
    tac->updateGatePos();
    EXPECT_NEAR(0.05, freshPoint().y(), 1e-5);
    EXPECT_EQ("Ctrl 1\n", capture.out());
}

TEST_F(TacticGoalAimTest, ObstacleOnALine)
{
    wb->opponent(1, salt::Vector3f(5, 0.4f, 0));
    apply();
    // Opponent 1 stands at (5, 0.4). Lines passing it at 0.4 m and 0.3 m report an obstacle, and
    // lines passing at 0.6 m and 1.0 m do not, whether horizontal or vertical.
    EXPECT_TRUE(tac->hasObstacle(salt::Vector3f(0, 0, 0), salt::Vector3f(10, 0, 0)));
    EXPECT_FALSE(tac->hasObstacle(salt::Vector3f(0, 1, 0), salt::Vector3f(10, 1, 0)));
    EXPECT_TRUE(tac->hasObstacle(salt::Vector3f(5.3f, 0, 0), salt::Vector3f(5.3f, 10, 0)));  // vertical line
    EXPECT_FALSE(tac->hasObstacle(salt::Vector3f(6, 0, 0), salt::Vector3f(6, 10, 0)));
}

TEST_F(TacticGoalAimTest, PassTargetAheadOfTheBall)
{
    wb->scene.ball = salt::Vector3f(0.3f, 0, 0.042f);
    apply();
    // The target starts at a sentinel, so a call returning false can be shown to leave it
    // untouched.
    salt::Vector3f target(-7, -7, -7);
    {
        Capture capture;
        EXPECT_FALSE(tac->getKickGoalPos(target));
        EXPECT_EQ("最前。。\n", capture.out());
        EXPECT_POINT(salt::Vector3f(-7, -7, -7), target, 0);
    }
    wb->teammate(3, salt::Vector3f(3, 1, 0));
    wb->teammate(4, salt::Vector3f(6, -1, 0));
    apply();
    Capture capture;
    // Teammate 3 lies about 2.9 m from the ball, inside the range, and teammate 4 about 5.8 m,
    // beyond it; the printed lines are compared verbatim.
    EXPECT_TRUE(tac->getKickGoalPos(target));
    // in passing range (2 to 5 m) and no opponent in its direction
    EXPECT_POINT(salt::Vector3f(3, 1, 0), target, 1e-6);
    EXPECT_EQ("踢球给-11\n", capture.out());
}
