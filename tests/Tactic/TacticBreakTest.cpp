/*
 * Tests the ball-carrying break logic of the tactics: turning vectors into an axis frame, counting
 * opponents ahead on the way to a target, a side choice adopted only after repeated preferences,
 * the cost of passing an obstacle on either side, and that degenerate scenes give only finite
 * break points and walk requests. Each test builds a scene with the fixture's world builder,
 * applies it, calls breakWithBall or calculateValue, then reads mBreakWithBall or the lines
 * captured from stdout.
 */
#include "ForwardTestSupport.h"

using TacticBreakTest = ForwardFixture;

namespace
{
// True only when none of the three components is NaN or infinite; the degenerate cases below use
// it.
bool finite(const salt::Vector3f& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
}  // namespace

TEST_F(TacticBreakTest, ChangeVectorTurnsIntoTheAxisFrame)
{
    struct Case
    {
        salt::Vector3f axis, v, expected;
    };
    // The axis becomes the new x direction whatever its length: with axis (0, 2, 0), v (1, 0, 0)
    // turns to (0, -1, 0), and v on the axis (1, 1, 0) gets length sqrt(2) along x. In the first
    // case z 5 comes back as 0.
    const Case cases[] = {
        {{1, 0, 0}, {2, 3, 5}, {2, 3, 0}},
        {{0, 2, 0}, {1, 0, 0}, {0, -1, 0}},
        {{1, 1, 0}, {1, 1, 0}, {std::sqrt(2.0f), 0, 0}},
        {{0, 0, 0}, {2, 3, 0}, {2, 3, 0}},  // no axis: the field axes
    };
    for (const Case& c : cases)
    {
        const salt::Vector3f r = tac->changeVector(c.axis, c.v);
        EXPECT_POINT(c.expected, r, 1e-5);
        EXPECT_TRUE(finite(r));
    }
}

TEST_F(TacticBreakTest, ObstaclesAheadWithinFourMetres)
{
    struct Case
    {
        const char* name;
        salt::Vector3f me, opponent;
        bool isBreakGoliar;
        size_t expected;
    };
    // Only the opponent 2 m ahead counts; one 0.03 m ahead, one behind and one 5 m ahead do not,
    // and the keeper at the goal mouth counts only with isBreakGoliar true.
    const Case cases[] = {
        {"nobody near", {0, 0, 0}, {5, 0, 0}, false, 0},
        {"0.03 m ahead", {0, 0, 0}, {0.03f, 0, 0}, false, 0},
        {"2 m ahead", {0, 0, 0}, {2, 0, 0}, false, 1},
        {"behind", {0, 0, 0}, {-1, 0, 0}, false, 0},
        {"keeper in the mouth", {12, 0, 0}, {14.5f, 0.3f, 0}, false, 0},
        {"keeper counted when breaking the keeper", {12, 0, 0}, {14.5f, 0.3f, 0}, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fresh();
        wb->scene.myPos = c.me;
        wb->opponent(1, c.opponent);
        apply();
        Capture capture;
        tac->breakWithBall(salt::Vector3f(15.2f, 0, 0), c.isBreakGoliar);
        // The obstacle count is read from the printed "size : N" line; with none, the stored point
        // stays the target.
        EXPECT_NE(std::string::npos, capture.out().find("size : " + std::to_string(c.expected) + "\n"));
        if (c.expected == 0)
            EXPECT_POINT(salt::Vector3f(15.2f, 0, 0), tac->mBreakWithBall.stragyPos, 1e-6);
    }
}

TEST_F(TacticBreakTest, SideAdoptedAfterSixPreferencesAndDroppedWhenRejected)
{
    // one obstacle 2 m ahead, a little to the right: passing left is cheaper
    wb->opponent(1, salt::Vector3f(2, -0.2f, 0));
    apply();
    // Radius expected for an obstacle 2 m ahead: 0.7 + 0.571 = 1.271, so the left passing point is
    // (2.05, -0.2 + 1.271) = (2.05, 1.071).
    const double r = 0.7 + 2 / 3.5;
    // Five calls on successive cycles each raise count by one without storing a side point.
    for (int i = 1; i <= 5; ++i)
    {
        tac->breakWithBall(salt::Vector3f(10, 0, 0), false);
        EXPECT_EQ(i, tac->mBreakWithBall.count);
        tick();
    }
    // The sixth call prints its line, resets count to 0 and stores the left passing point.
    Capture capture;
    tac->breakWithBall(salt::Vector3f(10, 0, 0), false);
    EXPECT_NE(std::string::npos, capture.out().find("~~~去\n"));
    EXPECT_EQ(0, tac->mBreakWithBall.count);
    EXPECT_POINT(salt::Vector3f(2.05f, float(-0.2 + r), 0), tac->mBreakWithBall.stragyPos, 1e-4);

    // the obstacle moves to the left: one call preferring the right drops the left point
    wb->scene.opponents[0].pos = salt::Vector3f(2, 0.2f, 0);
    tick();
    // A single call preferring the right drops the adopted left point back to the target.
    tac->breakWithBall(salt::Vector3f(10, 0, 0), false);
    EXPECT_POINT(salt::Vector3f(10, 0, 0), tac->mBreakWithBall.stragyPos, 1e-6);
}

TEST_F(TacticBreakTest, AlternatingPreferencesNeverChoose)
{
    wb->opponent(1, salt::Vector3f(2, -0.2f, 0));
    apply();
    for (int i = 0; i < 20; ++i)
    {
        wb->scene.opponents[0].pos = salt::Vector3f(2, i % 2 ? 0.2f : -0.2f, 0);
        tick();
        tac->breakWithBall(salt::Vector3f(10, 0, 0), false);
        // With the obstacle switching sides each cycle, count never passes ±1, so no side is
        // adopted.
        EXPECT_LE(std::abs(tac->mBreakWithBall.count), 1);
    }
    EXPECT_POINT(salt::Vector3f(10, 0, 0), tac->mBreakWithBall.stragyPos, 1e-6);
}

TEST_F(TacticBreakTest, TargetBeyondTheGoalLineHasNowhereToGo)
{
    wb->scene.myPos = salt::Vector3f(10, 0, 0);
    wb->opponent(1, salt::Vector3f(12, -0.2f, 0));
    apply();
    Capture capture;
    // A target at x 15.3 is reported as having no way and is kept as the stored point.
    tac->breakWithBall(salt::Vector3f(15.3f, 0, 0), false);
    EXPECT_NE(std::string::npos, capture.out().find("咱无路可走QAQ\n"));
    EXPECT_POINT(salt::Vector3f(15.3f, 0, 0), tac->mBreakWithBall.stragyPos, 1e-6);
}

TEST_F(TacticBreakTest, SecondObstacleClosingTheGapRaisesThatSide)
{
    // Front 2 m ahead on the line; a second opponent just left of it closes the left lane
    wb->opponent(1, salt::Vector3f(2, 0, 0));
    wb->opponent(2, salt::Vector3f(2.5f, 1.0f, 0));
    apply();
    std::vector<Object> bar = {OPPONENT_1, OPPONENT_2};
    std::map<Object, double> range = {{OPPONENT_1, 0.7 + 2 / 3.5}, {OPPONENT_2, 0.7 + 2.5 / 3.5}};
    // The test expects v[0].x above v[0].y, and v[1].y at 1.0 + 1.414 = 2.414, past the second
    // opponent.
    const auto v = tac->calculateValue(bar, range, OPPONENT_1, salt::Vector3f(0, 0, 0), salt::Vector3f(10, 0, 0), 3);
    EXPECT_GT(v[0].x(), v[0].y());
    // the left edge moves past the second opponent
    EXPECT_NEAR(1.0 + range[OPPONENT_2], v[1].y(), 1e-4);
}

TEST_F(TacticBreakTest, ObstacleLevelWithTheOriginGivesFiniteCosts)
{
    // Front level with the origin (no distance ahead) and a second obstacle ahead of it
    wb->opponent(1, salt::Vector3f(0, 1, 0));
    wb->opponent(2, salt::Vector3f(1, 2.5f, 0));
    apply();
    std::vector<Object> bar = {OPPONENT_1, OPPONENT_2};
    std::map<Object, double> range = {{OPPONENT_1, 0.7}, {OPPONENT_2, 0.9}};
    // The front obstacle has zero distance ahead of the origin; every returned point must still be
    // finite.
    const auto v = tac->calculateValue(bar, range, OPPONENT_1, salt::Vector3f(0, 0, 0), salt::Vector3f(10, 0, 0), 3);
    for (const salt::Vector3f& p : v)
        EXPECT_TRUE(finite(p));
    EXPECT_GT(v[0].x(), 0);
}

TEST_F(TacticBreakTest, KeeperBreakWithAnOpponentLevelStaysFinite)
{
    // fresh() resets the fixture, so each program starts from the same scene.
    for (Program program : {Program::Match, Program::R1b})
    {
        fresh();
        setCurrentProgram(program);
        wb->scene.myPos = salt::Vector3f(13.5f, 0.3f, 0);
        wb->opponent(1, salt::Vector3f(13.47f, 0.6f, 0));  // slightly behind, beside the player
        wb->opponent(2, salt::Vector3f(14.4f, 0.1f, 0));
        apply();
        for (int i = 0; i < 8; ++i)
        {
            tac->breakWithBall(salt::Vector3f(15.3f, 0, 0), true);
            tick();
        }
        EXPECT_TRUE(finite(tac->mBreakWithBall.stragyPos));
        // Every walk request recorded over the eight cycles must have a finite maxSpeed and
        // holdZthe.
        for (const ActionRequest& r : rec->requests())
            EXPECT_TRUE(std::isfinite(r.walk.maxSpeed) && std::isfinite(r.walk.holdZthe));
    }
}
