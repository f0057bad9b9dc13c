#include "ForwardTestSupport.h"

#include "Skills/GetWalkOmniType.h"

using TacticDribbleTest = ForwardFixture;

namespace
{
// The ball at a bearing from the own player at (0, 0) facing +x.
salt::Vector3f ballAt(double bearingDeg, double dist)
{
    const double a = bearingDeg * M_PI / 180.0;
    return salt::Vector3f(float(dist * std::cos(a)), float(dist * std::sin(a)), 0.042f);
}
}  // namespace

TEST_F(TacticDribbleTest, FirstCallDribblesAndFarBallAimsBeyondIt)
{
    wb->scene.myPos = salt::Vector3f(0, 0, 0);
    wb->scene.ball = ballAt(0, 0.3);
    apply();
    Capture capture;
    tac->forwardDrrible(salt::Vector3f(15, 0, 0), false);
    EXPECT_EQ(0u, capture.out().find("drrible\n"));
    EXPECT_FALSE(tac->mForwardDrrible.needNewDrriblePos);

    // 1.3 m away: aim 0.8 m beyond the ball until closer than 1 m
    for (double d : {1.3, 1.1})
    {
        wb->scene.ball = ballAt(0, d);
        tick();
        tac->forwardDrrible(salt::Vector3f(15, 0, 0), false);
        EXPECT_TRUE(tac->mForwardDrrible.needNewDrriblePos) << d;
    }
    wb->scene.ball = ballAt(0, 0.9);
    tick();
    tac->forwardDrrible(salt::Vector3f(15, 0, 0), false);
    EXPECT_FALSE(tac->mForwardDrrible.needNewDrriblePos);
}

TEST_F(TacticDribbleTest, BranchesAtTheirThresholds)
{
    struct Step
    {
        double bearing;
        double dist;
        salt::Vector3f opponent;
        const char* trace;  // first line printed
        WalkOmniType type;  // WALK_OMNI_STAND: no walk request of its own checked
    };
    // target on the left (bearing > 0), own player at the origin facing +x
    const Step steps[] = {
        {0, 0.3, {-9, 9, 0}, "drrible", WALK_OMNI_STAND},
        {40, 0.3, {-9, 9, 0}, "drrible", WALK_OMNI_STAND},          // clears only beyond 50
        {55, 0.3, {-9, 9, 0}, "left", WALK_OMNI_LEFT},             // side step toward the ball
        {85, 0.3, {-9, 9, 0}, "left", WALK_OMNI_LEFT},             // not yet behind: still sideways
        {95, 0.3, {-9, 9, 0}, "back left", WALK_OMNI_BACKWARD},     // behind on the left
        {-100, 0.3, {-9, 9, 0}, "back right", WALK_OMNI_BACKWARD},  // behind on the right
    };
    wb->scene.myPos = salt::Vector3f(0, 0, 0);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.bearing);
        wb->scene.ball = ballAt(s.bearing, s.dist);
        wb->scene.opponents.clear();
        wb->opponent(2, s.opponent);
        tick();
        Capture capture;
        tac->forwardDrrible(salt::Vector3f(0, 10, 0), false);
        EXPECT_EQ(0u, capture.out().find(std::string(s.trace) + "\n")) << capture.out();
        if (s.type != WALK_OMNI_STAND)
        {
            EXPECT_EQ(s.type, rec->last().walk.walkType);
        }
    }
}

TEST_F(TacticDribbleTest, SideStepsAtSpeed16WithAnOpponentNear)
{
    wb->scene.myPos = salt::Vector3f(0, 0, 0);
    wb->scene.ball = salt::Vector3f(0.15f, 1.0f, 0.042f);  // 81 degrees, ahead in x
    wb->opponent(2, salt::Vector3f(0.15f, 1.6f, 0));       // 0.6 m from the ball
    apply();
    tac->mForwardDrrible.started = true;
    tac->mForwardDrrible.haveAngleToDrrible = false;
    Capture capture;
    tac->forwardDrrible(salt::Vector3f(15, 0, 0), false);
    EXPECT_EQ("Version5\ndrrile left\n", capture.out());
    EXPECT_EQ(WALK_OMNI_LEFT, rec->last().walk.walkType);
}

TEST_F(TacticDribbleTest, NearOpponentIsBelievedGoneAfter100Calls)
{
    wb->scene.myPos = salt::Vector3f(0, 0, 0);
    wb->scene.ball = ballAt(0, 0.3);
    wb->opponent(2, salt::Vector3f(0.3f, 0.5f, 0));
    apply();
    tac->forwardDrrible(Goal, false);
    EXPECT_TRUE(tac->mForwardDrrible.isThereOpp);
    wb->scene.opponents[0].pos = salt::Vector3f(0.3f, 3.0f, 0);
    for (int i = 1; i <= 100; ++i)
    {
        tick();
        tac->forwardDrrible(Goal, false);
        ASSERT_TRUE(tac->mForwardDrrible.isThereOpp) << i;
    }
    tick();
    tac->forwardDrrible(Goal, false);
    EXPECT_FALSE(tac->mForwardDrrible.isThereOpp);
}

TEST_F(TacticDribbleTest, RecentlyFallenPlayerStandsInsteadOfSteppingBack)
{
    wb->scene.myPos = salt::Vector3f(0, 0, 0);
    wb->scene.ball = ballAt(-120, 0.3);
    apply();
    tac->mapIsStragyFallDown[me()] = 30;
    tac->mForwardDrrible.started = true;
    tac->mForwardDrrible.haveAngleToDrrible = false;
    tac->forwardDrrible(salt::Vector3f(15, 0, 0), false);
    EXPECT_EQ(WALK_OMNI_STAND, rec->last().walk.walkType);
    EXPECT_EQ(HEAD_SWING_AROUND_OBJECT, rec->last().head);
}

TEST_F(TacticDribbleTest, StraightDrribleWithTheBallOnThePlayerStaysFinite)
{
    wb->scene.myPos = salt::Vector3f(14.9f, 0.5f, 0.042f);
    wb->scene.ball = salt::Vector3f(14.9f, 0.5f, 0.042f);
    apply();
    tac->straightDrrible(wb->scene.ball);
    const ActionRequest r = rec->last();
    ASSERT_TRUE(r.hasWalk || r.act != UNKNOWN);
    for (double v : {r.walk.maxSpeed, r.walk.holdZthe, r.walk.relTheta, r.walk.ankleYawZthe, r.walk.ankleDis})
        EXPECT_TRUE(std::isfinite(v));
    const salt::Vector3f t = GetWalkOmniType::instance()->mTargetPos;
    EXPECT_TRUE(std::isfinite(t.x()) && std::isfinite(t.y()));
}

TEST_F(TacticDribbleTest, GetNewSpeedMovesByAtMostDelta)
{
    struct Case
    {
        double last, exp, delta, result;
    };
    const Case cases[] = {{0, 1, 0.08, 0.08}, {0.95, 1, 0.08, 1}, {1, 0.5, 0.08, 0.92}, {0.55, 0.5, 0.08, 0.5},
                          {0.6, 0.6, 0.08, 0.6}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.result, tac->getNewSpeed(c.last, c.exp, c.delta));
}

TEST_F(TacticDribbleTest, ProtectedDribbleRampsItsSideSteps)
{
    wb->scene.myPos = salt::Vector3f(0, 0, 0);
    wb->scene.ball = ballAt(55, 0.3);
    wb->opponent(2, salt::Vector3f(-9, 9, 0));
    apply();
    tac->mForwardDrribleProtect.started = true;
    tac->mForwardDrribleProtect.haveAngleToDrrible = false;
    for (int i = 1; i <= 3; ++i)
    {
        tick();
        Capture capture;
        tac->forwardDrribleProtect(salt::Vector3f(0, 10, 0), false);
        EXPECT_EQ("left\n", capture.out());
        EXPECT_NEAR(0.08 * i, tac->mForwardDrribleProtect.Speed, 1e-9);
    }
}
