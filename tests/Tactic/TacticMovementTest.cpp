/*
 * Checks the walking helpers of Tactic: obstacle avoidance, moving without the ball, holding a
 * heading, the defender's line moves and the forward's moves to a point or to the ball. Each test
 * builds a scene, applies it or ticks a cycle, and calls one helper. It then reads the walk type
 * of the last request from rec, the printed lines through Capture, or the walk target from
 * plannedTarget. planNextWalk always comes before a helper whose planned target is read.
 */
#include "ForwardTestSupport.h"

namespace
{
// Only the omni left and right walks count as a side step; the no-avoidance cases check that
// neither was sent.
bool isSideStep(const ActionRequest& r)
{
    return r.walk.walkType == WALK_OMNI_LEFT || r.walk.walkType == WALK_OMNI_RIGHT;
}
}  // namespace

using TacticMovementTest = ForwardFixture;

TEST_F(TacticMovementTest, AvoidObstacleSidesByBearing)
{
    struct Case
    {
        const char* name;
        salt::Vector3f obstacle;
        double conf;
        bool useMax;
        WalkOmniType side;  // WALK_OMNI_FORWARD: no side step, the walk to the target
    };
    // With the target 5 m ahead, an obstacle ahead on the left gives a right step and one ahead on
    // the right gives a left step. An obstacle dead ahead or behind, one at conf 9.8 instead of
    // 10, or OBJECT_MAX gives neither step nor flag.
    const Case cases[] = {
        {"ahead left", {1, 0.5f, 0}, 10, false, WALK_OMNI_RIGHT},
        {"ahead right", {1, -0.5f, 0}, 10, false, WALK_OMNI_LEFT},
        {"exactly ahead", {1, 0, 0}, 10, false, WALK_OMNI_FORWARD},
        {"behind", {-1, 0.5f, 0}, 10, false, WALK_OMNI_FORWARD},
        {"seen 0.2 s ago", {1, 0.5f, 0}, 9.8, false, WALK_OMNI_FORWARD},
        {"nobody", {1, 0.5f, 0}, 10, true, WALK_OMNI_FORWARD},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fresh();
        wb->teammate(3, c.obstacle, c.conf);
        apply();
        Capture capture;
        tac->avoidObstacle(wb->scene.myPos, salt::Vector3f(5, 0, 0), c.useMax ? OBJECT_MAX : TEAMMATE_3);
        if (c.side == WALK_OMNI_FORWARD)
        {
            EXPECT_FALSE(isSideStep(rec->last()));
            EXPECT_FALSE(tac->mAvoidObstacle.one_left_flag || tac->mAvoidObstacle.one_right_flag);
        }
        else
        {
            EXPECT_EQ(c.side, rec->last().walk.walkType);
            EXPECT_NE(std::string::npos, capture.out().find(c.side == WALK_OMNI_RIGHT ? "  右拐" : "  左拐"));
        }
    }
}

TEST_F(TacticMovementTest, AvoidObstacleKeepsItsSideForTheEpisode)
{
    wb->teammate(3, {1, 0.5f, 0});
    apply();
    // This first call opens an episode on the right. Later calls keep stepping right wherever the
    // obstacle now lies, until a gap ends the episode.
    tac->avoidObstacle(wb->scene.myPos, {5, 0, 0}, TEAMMATE_3);
    EXPECT_EQ(WALK_OMNI_RIGHT, rec->last().walk.walkType);

    // the obstacle now lies to the right: the right step goes on
    wb->scene.teammates[0].pos = salt::Vector3f(1, -0.5f, 0);
    tick();
    tac->avoidObstacle(wb->scene.myPos, {5, 0, 0}, TEAMMATE_3);
    EXPECT_EQ(WALK_OMNI_RIGHT, rec->last().walk.walkType);

    // one skipped cycle keeps the side
    tick();
    tick();
    tac->avoidObstacle(wb->scene.myPos, {5, 0, 0}, TEAMMATE_3);
    EXPECT_EQ(WALK_OMNI_RIGHT, rec->last().walk.walkType);

    // two skipped cycles start a new episode
    tick();
    // Three ticks leave two cycles without a call. The new episode chooses by the obstacle's
    // current bearing, now on the right, so it steps left.
    tick();
    tick();
    tac->avoidObstacle(wb->scene.myPos, {5, 0, 0}, TEAMMATE_3);
    EXPECT_EQ(WALK_OMNI_LEFT, rec->last().walk.walkType);
}

TEST_F(TacticMovementTest, MovingWithoutBallAvoidsATeammateWithHysteresis)
{
    tac->mapStrategyPos[RT_ATTACKER_FORWARD] = salt::Vector3f(3, 0, 0);
    wb->scene.ball = salt::Vector3f(2, 0, 0.042f);
    wb->teammate(3, {0.45f, 0.1f, 0});
    apply();
    // Both lists are filled with OBJECT_MAX except the first entry, which names either this player
    // or teammate 3 as closest to the ball.
    auto avoids = [&](bool meClosest) {
        tac->ourAllEquivalentDistToBall = std::vector<Object>(11, OBJECT_MAX);
        tac->ourAllEquivalentDistToBall[0] = meClosest ? me() : TEAMMATE_3;
        tac->ourForwardEquivalentDistToBall = std::vector<Object>(5, OBJECT_MAX);
        Capture capture;
        tac->movingWithoutBall();
        return capture.out().find("避障-->") != std::string::npos;
    };
    // 0.45 m: avoidance only while another player goes for the ball (memory cleared every cycle)
    EXPECT_TRUE(avoids(false));
    tick();
    EXPECT_FALSE(avoids(true));
    tick();
    EXPECT_TRUE(avoids(false));
    // 0.35 m: an avoidance under way goes on even for the player closest to the ball
    wb->scene.teammates[0].pos = salt::Vector3f(0.35f, 0.05f, 0);
    tick();
    EXPECT_TRUE(avoids(true));
    tick();
    EXPECT_TRUE(avoids(true));
}

TEST_F(TacticMovementTest, MovingWithoutBallTargets)
{
    struct Case
    {
        const char* name;
        salt::Vector3f strategy;
        salt::Vector3f expected;
    };
    // the own player stands at (0, 0) with the ball at its feet, so every walk is planned
    const Case cases[] = {
        {"far behind: one more metre back", {-3.5f, 0, 0}, {-4.5f, 0, 0}},
        {"far to the side: half a metre ahead, then sideways", {2, 3.5f, 0}, {0, 3.5f, 0}},
        {"near: the point itself, facing the ball", {1, 0.5f, 0}, {1, 0.5f, 0}},
        {"middle distance straight ahead", {2.5f, 0.5f, 0}, {2.5f, 0.5f, 0}},
    };
    // A strategy point 3.5 m behind is overshot by a metre, to (-4.5, 0). One at (2, 3.5) gives
    // (0, 3.5), at the player's own x. Nearer points are the target themselves.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fresh();
        wb->scene.ball = salt::Vector3f(0.3f, 0, 0.042f);
        tac->mapStrategyPos[RT_ATTACKER_FORWARD] = c.strategy;
        apply();
        planNextWalk();
        tac->movingWithoutBall();
        EXPECT_POINT(c.expected, plannedTarget(), 1e-4);
    }
}

TEST_F(TacticMovementTest, KeepDirToTargetTurnsOutside20Degrees)
{
    struct Case
    {
        double heading;
        WalkOmniType type;
    };
    // target straight down the field axis: its bearing is minus the heading
    const Case cases[] = {{-20, WALK_OMNI_WAIT}, {-20.5, WALK_OMNI_TURN_L}, {20, WALK_OMNI_WAIT}, {20.5, WALK_OMNI_TURN_R}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.heading);
        wb->scene.myAngle = c.heading;
        apply();
        tac->keepDirToTarget(salt::Vector3f(10, 0, 0));
        EXPECT_EQ(c.type, rec->last().walk.walkType);
    }
}

TEST_F(TacticMovementTest, DefenderMoveToLineTurnsBackThenSteps)
{
    const salt::Vector3f target(0, 3, 0);
    // With the target at (0, 3), headings of 12 and 7 degrees both lie outside the tolerance, and
    // each call sends a right turn.
    wb->scene.myAngle = 12;
    apply();
    tac->defenderMoveToLine(target);
    EXPECT_EQ(WALK_OMNI_TURN_R, rec->last().walk.walkType);
    wb->scene.myAngle = 7;
    tick();
    tac->defenderMoveToLine(target);
    EXPECT_EQ(WALK_OMNI_TURN_R, rec->last().walk.walkType);
    // within 5 degrees: this cycle's turn still goes out, then the step
    wb->scene.myAngle = 4;
    tick();
    tac->defenderMoveToLine(target);
    EXPECT_EQ(WALK_OMNI_TURN_R, rec->last().walk.walkType);
    EXPECT_FALSE(tac->mDefenderMoveToLine.isNeedTurn);
    // The call after isNeedTurn cleared sends the left step toward the target and prints its
    // marker.
    tick();
    Capture capture;
    tac->defenderMoveToLine(target);
    EXPECT_EQ(WALK_OMNI_LEFT, rec->last().walk.walkType);
    EXPECT_EQ("左移\n", capture.out());
}

TEST_F(TacticMovementTest, DefenderMoveToLineStepsByBearing)
{
    struct Case
    {
        salt::Vector3f target;
        WalkOmniType type;
        const char* trace;
        double ankleDis;
    };
    // A target ahead, behind, left or right picks the matching step. Only the forward step uses
    // ankleDis 0.056; the others use 0.055. The single apply serves all four calls in one cycle.
    const Case cases[] = {
        {{3, 0.1f, 0}, WALK_OMNI_FORWARD, "前进\n", 0.056},
        {{-3, 0.1f, 0}, WALK_OMNI_BACKWARD, "后退\n", 0.055},
        {{0, 3, 0}, WALK_OMNI_LEFT, "左移\n", 0.055},
        {{0.5f, -3, 0}, WALK_OMNI_RIGHT, "右移\n", 0.055},
    };
    apply();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trace);
        Capture capture;
        tac->defenderMoveToLine(c.target);
        EXPECT_EQ(c.type, rec->last().walk.walkType);
        EXPECT_DOUBLE_EQ(c.ankleDis, rec->last().walk.ankleDis);
        EXPECT_EQ(c.trace, capture.out());
    }
}

TEST_F(TacticMovementTest, ForwardMoveToPointGoesSidewaysWhenMoreToTheSide)
{
    wb->scene.ball = salt::Vector3f(0.3f, 0, 0.042f);
    apply();
    planNextWalk();
    // Target (1, 2) lies more to the side than ahead, so the walk first goes to (0, 2), level with
    // the player. Target (2, 1) lies more ahead and is walked to directly.
    tac->forwardMoveToPoint(salt::Vector3f(1, 2, 0));
    EXPECT_POINT(salt::Vector3f(0, 2, 0), plannedTarget(), 1e-5);
    planNextWalk();
    tac->forwardMoveToPoint(salt::Vector3f(2, 1, 0));
    EXPECT_POINT(salt::Vector3f(2, 1, 0), plannedTarget(), 1e-5);
}

TEST_F(TacticMovementTest, ForwardMoveToBallPredictsWithGrowingOffset)
{
    struct Case
    {
        const char* name;
        float ballX;  // ball on the x axis, the own player at the origin
        salt::Vector3f opponent;  // relative to the ball
        salt::Vector3f expected;  // relative to the ball
    };
    // With the opponent 1 m behind the ball, a ball 1.5 m away gives k 1 and a target 1.8 m beyond
    // the ball; at 5.6 m, k is 1.8, giving 3.24 m. With the opponent at (-1, -1), the offset runs
    // diagonally, shortened to 0.9 × 1.8 ≈ 1.62 m (about 1.146 per axis), then shifted 0.3 toward
    // -y.
    const Case cases[] = {
        {"1.5 m: k = 1", 1.5f, {-1, 0, 0}, {1.8f, 0, 0}},
        {"5.6 m: k = 1.8", 5.6f, {-1, 0, 0}, {1.8f * 1.8f, 0, 0}},
        {"turned line: shortened and shifted", 1.5f, {-1, -1, 0},
         {0.9f * 1.8f / std::sqrt(2.0f), 0.9f * 1.8f / std::sqrt(2.0f) - 0.3f, 0}},
        {"opponent ahead of the ball: the ball itself", 1.5f, {1, 0, 0}, {0, 0, 0}},
        {"opponent exactly on the ball: the ball itself", 1.5f, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fresh();
        const salt::Vector3f ball(c.ballX, 0, 0);
        wb->scene.ball = salt::Vector3f(c.ballX, 0, 0.042f);
        wb->opponent(5, ball + c.opponent);
        apply();
        planNextWalk();
        tac->forwardMoveToBall();
        const salt::Vector3f target = plannedTarget();
        // An opponent exactly on the ball gives a zero-length line to the ball. The finiteness
        // check shows that this case, like an opponent ahead of the ball, aims at the ball itself.
        EXPECT_TRUE(std::isfinite(target.x()) && std::isfinite(target.y()));
        EXPECT_POINT(ball + c.expected, target, 1e-3);
    }
}
