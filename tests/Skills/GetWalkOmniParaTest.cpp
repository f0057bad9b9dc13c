#include <cmath>
#include <string>
#include <vector>

#include "Skills/GetWalkOmniPara.h"
#include "SkillsTestSupport.h"
#include "WorldModel/WorldModel.h"

namespace
{
const double kDeg = M_PI / 180.0;
const salt::Vector3f kNoFacing(1e6f, 1e6f, 1e6f);
}  // namespace

class Planner : public SkillsFixture
{
protected:
    void SetUp() override
    {
        SkillsFixture::SetUp();
        gp = GetWalkOmniPara::instance();
        // the ball out of the way unless a case places it
        wb->scene.ball = salt::Vector3f(10, 9, 0.042f);
        wb->apply();
    }
    // One no-ball step towards the point at dist and bearing from the own pose.
    WalkOmniPara toPoint(double dist, double bearing, salt::Vector3f facing = kNoFacing)
    {
        const salt::Vector3f t = wb->relPoint(dist, bearing);
        const WalkOmniPara p = gp->execute(t, false, facing);
        wb->tick();
        return p;
    }
    GetWalkOmniPara* gp = nullptr;
};

TEST_F(Planner, StartsFromItsDocumentedState)
{
    EXPECT_EQ(gp->mTargetPos, salt::Vector3f(15, 10, 0));
    EXPECT_EQ(gp->mStrategyPos, salt::Vector3f(0, 0, 0));
    EXPECT_TRUE(gp->farToTarget);
    EXPECT_EQ(gp->keyDisToTarget, 2);
    EXPECT_NEAR(gp->mAnkleYawZTheta, 10 * kDeg, 1e-12);
}

TEST_F(Planner, TargetsOffTheFieldOrNotFiniteBecomeTheOrigin)
{
    const salt::Vector3f bad[] = {{20, 0, 0}, {0, -12.5f, 0}, {NAN, 1, 0}, {1, INFINITY, 0}, {1, 1, NAN}};
    for (const salt::Vector3f& t : bad)
    {
        gp->setStrategyPos(salt::Vector3f(3, 3, 0));
        gp->execute(t, false, kNoFacing);
        EXPECT_EQ(gp->mStrategyPos, salt::Vector3f(0, 0, 0));
        gp->setTargetPos(salt::Vector3f(3, 3, 0));
        gp->execute(t, true, kNoFacing);
        EXPECT_EQ(gp->mTargetPos, salt::Vector3f(0, 0, 0));
    }
    // all-NaN stands for the ball, z dropped
    gp->execute(salt::Vector3f(NAN, NAN, NAN), false, kNoFacing);
    EXPECT_EQ(gp->mStrategyPos, salt::Vector3f(10, 9, 0));
    // a ball never placed is far in the corner: the origin
    wb->scene.ballConf = -990;
    wb->apply();
    gp->execute(salt::Vector3f(NAN, NAN, NAN), false, kNoFacing);
    EXPECT_EQ(gp->mStrategyPos, salt::Vector3f(0, 0, 0));
    gp->execute(salt::Vector3f(3, -4, 7), false, kNoFacing);
    EXPECT_EQ(gp->mStrategyPos, salt::Vector3f(3, -4, 0));
}

TEST_F(Planner, DistanceAndBearingKeptWhileNotLocalised)
{
    toPoint(3, 50);
    EXPECT_NEAR(gp->mDisToStrategyPos, 3, 1e-4);
    EXPECT_NEAR(gp->mRelThetaToStrategyPos, 50, 1e-3);
    wb->scene.myConf = 9.9;
    wb->apply();
    gp->execute(wb->relPoint(1, -10), false, kNoFacing);
    EXPECT_NEAR(gp->mDisToStrategyPos, 3, 1e-4);
    EXPECT_NEAR(gp->mRelThetaToStrategyPos, 50, 1e-3);
}

TEST_F(Planner, ArrivalStandsOrTurnsToTheFacingPoint)
{
    gp->farToTarget = false;
    WalkOmniPara p = toPoint(0.1, 0);
    EXPECT_EQ(p.walkType, WALK_OMNI_STAND);
    EXPECT_EQ(p.maxSpeed, 1);
    EXPECT_EQ(p.holdZthe, 0);
    EXPECT_NEAR(p.ankleYawZthe, 10 * kDeg, 1e-12);
    EXPECT_NEAR(p.ankleDis, 0.055, 1e-12);
    EXPECT_TRUE(gp->withoutBall.flagTurn);

    const struct
    {
        double facingBearing;
        WalkOmniType type;
        double hold;
    } cases[] = {{40, WALK_OMNI_TURN_L, 6}, {-33, WALK_OMNI_TURN_R, 3}, {-90, WALK_OMNI_TURN_R, 6},
                 {29, WALK_OMNI_STAND, 0}, {0, WALK_OMNI_STAND, 0}};
    for (const auto& c : cases)
    {
        const salt::Vector3f facing = wb->relPoint(5, c.facingBearing);
        p = toPoint(0.3, 0, facing);  // within the arrival latch
        EXPECT_EQ(p.walkType, c.type) << c.facingBearing;
        EXPECT_NEAR(p.holdZthe, c.hold, 1e-9);
        if (c.type != WALK_OMNI_STAND)
        {
            EXPECT_EQ(p.ankleYawZthe, 0);
        }
    }
    // the first cycle beyond 0.4 m is still arrival and clears the latch
    p = toPoint(0.5, 0);
    EXPECT_EQ(p.walkType, WALK_OMNI_STAND);
    EXPECT_FALSE(gp->withoutBall.flagTurn);
    p = toPoint(0.5, 0);
    EXPECT_EQ(p.walkType, WALK_OMNI_FORWARD);
}

TEST_F(Planner, FarTurnsInPlaceThenWalksWithATurnTerm)
{
    const struct
    {
        double bearing;
        WalkOmniType type;
        double hold;
    } seq[] = {
        {90, WALK_OMNI_TURN_L, 6},     {50, WALK_OMNI_TURN_L, 6},     {40, WALK_OMNI_TURN_L, 3},
        {29, WALK_OMNI_TURN_L, 3},     {29, WALK_OMNI_FORWARD, 1.5},  {12, WALK_OMNI_FORWARD, 0.7},
        {5, WALK_OMNI_FORWARD, 0},     {-7, WALK_OMNI_FORWARD, -0.7}, {-100, WALK_OMNI_TURN_R, 6},
    };
    for (const auto& s : seq)
    {
        const WalkOmniPara p = toPoint(3, s.bearing);
        EXPECT_EQ(p.walkType, s.type) << s.bearing;
        EXPECT_NEAR(p.holdZthe, s.hold, 1e-9) << s.bearing;
        EXPECT_EQ(p.maxSpeed, 1);
        if (s.type == WALK_OMNI_FORWARD)
        {
            EXPECT_NEAR(p.ankleDis, 0.0565, 1e-12);
            EXPECT_NEAR(p.ankleYawZthe, 10 * kDeg, 1e-12);
        }
    }
}

TEST_F(Planner, FarLatchHoldsDownToFortyCentimetres)
{
    toPoint(3, 0);
    EXPECT_TRUE(gp->farToTarget);
    // near and the target 30 degrees off: the far latch still walks forward with 1.5
    WalkOmniPara p = toPoint(0.6, 30);
    EXPECT_EQ(p.walkType, WALK_OMNI_FORWARD);
    EXPECT_NEAR(p.holdZthe, 1.5, 1e-9);
    p = toPoint(0.35, 20);  // first cycle below 0.4: far result, releases
    EXPECT_NEAR(p.holdZthe, 1.5, 1e-9);
    EXPECT_FALSE(gp->farToTarget);
    p = toPoint(0.35, 20);  // near result
    EXPECT_EQ(p.walkType, WALK_OMNI_FORWARD);
    EXPECT_NEAR(p.holdZthe, 1.5, 1e-9);
    p = toPoint(0.35, 8);
    EXPECT_NEAR(p.holdZthe, 0.5, 1e-9);
}

// Near, the target behind or to the side: step onto it keeping the facing axis.
TEST_F(Planner, NearSideOrBehindChoosesTheStep)
{
    // own pose (-5, 0) facing +x; facing axis x from the target towards +x; the ball on the target
    // line so the reference bearing is straight ahead
    struct Case
    {
        const char* name;
        salt::Vector3f target;
        WalkOmniType type;
    };
    const std::vector<Case> cases = {
        {"target behind: on the facing side", salt::Vector3f(-5.6f, 0, 0), WALK_OMNI_BACKWARD},
        {"target to the left: step left", salt::Vector3f(-5, 0.6f, 0), WALK_OMNI_LEFT},
        {"target to the right: step right", salt::Vector3f(-5, -0.6f, 0), WALK_OMNI_RIGHT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gp->resetMemory();
        gp->farToTarget = false;
        wb->scene.ball = c.target;
        wb->apply();
        const salt::Vector3f facing = c.target + salt::Vector3f(5, 0, 0);
        const WalkOmniPara p = gp->execute(c.target, false, facing);
        EXPECT_EQ(p.walkType, c.type);
        EXPECT_EQ(p.holdZthe, 0);
        EXPECT_EQ(p.maxSpeed, 1);
    }
    // the reference bearing 35 degrees or more off: turn by its sign with term 5
    gp->resetMemory();
    gp->farToTarget = false;
    wb->scene.ball = salt::Vector3f(-5, 0, 0);
    wb->apply();
    const WalkOmniPara p = gp->execute(salt::Vector3f(-5.6f, 0, 0), false, salt::Vector3f(-5.6f, 5, 0));
    EXPECT_EQ(p.walkType, WALK_OMNI_TURN_L);
    EXPECT_EQ(p.holdZthe, 5);
}

// Degenerate geometry never gives a NaN: on the target with a stale distance, or facing the
// target itself.
TEST_F(Planner, ZeroLengthsCountAsBehind)
{
    gp->farToTarget = false;
    gp->mDisToStrategyPos = 0.7;
    gp->mRelThetaToStrategyPos = 120;
    wb->scene.myConf = 5;  // not localised: the stale values stay
    wb->scene.ball = wb->scene.myPos;
    wb->apply();
    const salt::Vector3f here(wb->scene.myPos.x(), wb->scene.myPos.y(), 0);
    WalkOmniPara p = gp->execute(here, false, here + salt::Vector3f(3, 0, 0));
    EXPECT_EQ(p.walkType, WALK_OMNI_FORWARD);
    EXPECT_TRUE(std::isfinite(p.holdZthe));
    const salt::Vector3f t(-5.5f, 0, 0);
    p = gp->execute(t, false, t);
    EXPECT_EQ(p.walkType, WALK_OMNI_FORWARD);
    EXPECT_TRUE(std::isfinite(p.holdZthe));
    // a facing point that is not finite means no facing
    gp->withoutBall.flagTurn = true;
    p = gp->execute(t, false, salt::Vector3f(NAN, 0, 0));
    EXPECT_EQ(p.walkType, WALK_OMNI_STAND);
}

TEST_F(Planner, WithBallCases)
{
    struct Case
    {
        const char* name;
        double ballX, ballY;     // torso frame
        double targetBearing;    // of the ball's destination
        WalkOmniType type;
        double speed;
        double hold;
        double yawDeg;
        double ankleDis;
    };
    const std::vector<Case> cases = {
        {"at the feet, target 40 left: turn with the ball", 0.3, 0.05, 40, WALK_OMNI_TURN_L, 1, 1.2, 10, 0.055},
        {"at the feet, target right: turn right", 0.3, 0.05, -40, WALK_OMNI_TURN_R, 1, 1.2, 10, 0.055},
        {"tight window, target 15 right: steer to it", 0.3, 0.02, -15, WALK_OMNI_FORWARD, 1.25, -0.4, 15, 0.058},
        {"tight window, target ahead", 0.3, 0.02, 5, WALK_OMNI_FORWARD, 1.25, 0, 15, 0.058},
        {"outside the window: steer by the ball", 0.3, 0.07, 10, WALK_OMNI_FORWARD, 1.3, 0.4, 15, 0.058},
        {"0.5 ahead, target 22 left: stand", 0.5, 0, 22, WALK_OMNI_STAND, 0.45, 0, 10, 0.055},
        {"0.5 ahead, target 22 right: approach", 0.5, 0, -22, WALK_OMNI_FORWARD, 1, 0, 15, 0.058},
        {"3 m, 70 right: turn", 3 * 0.342, -3 * 0.940, 0, WALK_OMNI_TURN_R, 1, 6, 10, 0.055},
        {"3 m ahead a little left: forward", 3, 0.5, 0, WALK_OMNI_FORWARD, 1.25, 0.3, 10, 0.0565},
        {"near, 0.9 ahead: forward", 0.9, 0.25, 0, WALK_OMNI_FORWARD, 1, 0, 12, 0.0565},
        {"near, 0.5 ahead, to the left: step left", 0.5, 0.2, 0, WALK_OMNI_LEFT, 1, 0, 10, 0.055},
        {"near, 0.5 ahead, to the right: step right", 0.5, -0.12, 22, WALK_OMNI_RIGHT, 0.45, 0.25, 10, 0.055},
        {"near, beside: step back", 0.2, 0.3, 0, WALK_OMNI_BACKWARD, 1, 0, 10, 0.055},
        {"near, close in front off-centre: sidestep", -0.1, 0.05, 0, WALK_OMNI_LEFT, 0.6, 0, 10, 0.055},
        {"near, 1.5 ahead, 20 left: forward turning away", 1.41, 0.51, 0, WALK_OMNI_FORWARD, 1, -0.5, 8, 0.0565},
        {"near, target 30 left: turn to it", 1.41, 0.51, 30, WALK_OMNI_TURN_L, 1, 4, 10, 0.055},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gp->resetMemory();
        gp->farToTarget = false;
        wb->scene.ball = wb->relPoint(std::hypot(c.ballX, c.ballY), std::atan2(c.ballY, c.ballX) * 180 / M_PI);
        wb->apply();
        const WalkOmniPara p = gp->execute(wb->relPoint(8, c.targetBearing), true, kNoFacing);
        EXPECT_EQ(p.walkType, c.type);
        EXPECT_NEAR(p.maxSpeed, c.speed, 1e-9);
        EXPECT_NEAR(p.holdZthe, c.hold, 1e-9);
        EXPECT_NEAR(p.ankleYawZthe, c.yawDeg * kDeg, 1e-9);
        EXPECT_NEAR(p.ankleDis, c.ankleDis, 1e-9);
    }
}

TEST_F(Planner, WithBallLatches)
{
    gp->farToTarget = false;
    // ball at the feet, target 40 left: turns until the target is within 15 degrees
    wb->scene.ball = wb->relPoint(0.3, 0);
    const double bearings[] = {40, 20, 16, 14, 14};
    const WalkOmniType types[] = {WALK_OMNI_TURN_L, WALK_OMNI_TURN_L, WALK_OMNI_TURN_L, WALK_OMNI_TURN_L,
                                  WALK_OMNI_FORWARD};
    for (int i = 0; i < 5; ++i)
    {
        wb->apply();
        EXPECT_EQ(gp->execute(wb->relPoint(8, bearings[i]), true, kNoFacing).walkType, types[i]) << i;
        wb->tick();
    }

    // far from the ball, 70 degrees right: turn 6, then 3 within 40, release within 25, forward
    gp->resetMemory();
    const struct
    {
        double ballBearing;
        WalkOmniType type;
        double hold;
    } seq[] = {{-70, WALK_OMNI_TURN_R, 6}, {-35, WALK_OMNI_TURN_R, 3}, {-20, WALK_OMNI_TURN_R, 3},
               {-20, WALK_OMNI_FORWARD, -0.7}, {-10, WALK_OMNI_FORWARD, -0.3}};
    for (const auto& s : seq)
    {
        wb->scene.ball = wb->relPoint(3, s.ballBearing);
        wb->apply();
        const WalkOmniPara p = gp->execute(wb->relPoint(8, 0), true, kNoFacing);
        EXPECT_EQ(p.walkType, s.type) << s.ballBearing;
        EXPECT_NEAR(p.holdZthe, s.hold, 1e-9) << s.ballBearing;
        wb->tick();
    }
    // the far latch is shared with the no-ball mode and released by the ball distance below 1 m
    EXPECT_TRUE(gp->farToTarget);
    wb->scene.ball = wb->relPoint(0.9, 60);
    wb->apply();
    gp->execute(wb->relPoint(8, 0), true, kNoFacing);
    EXPECT_FALSE(gp->farToTarget);
}
