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
    // target on the left (bearing > 0), own player at the origin facing +x; the ball beside or
    // behind lies beyond reach (a ball within reach is circled, below)
    const Step steps[] = {
        {0, 0.3, {-9, 9, 0}, "drrible", WALK_OMNI_STAND},
        {40, 0.3, {-9, 9, 0}, "drrible", WALK_OMNI_STAND},          // clears only beyond 50
        {55, 0.7, {-9, 9, 0}, "left", WALK_OMNI_LEFT},             // side step toward the ball
        {85, 0.7, {-9, 9, 0}, "left", WALK_OMNI_LEFT},             // not yet behind: still sideways
        {95, 0.7, {-9, 9, 0}, "back left", WALK_OMNI_BACKWARD},     // behind on the left
        {-100, 0.7, {-9, 9, 0}, "back right", WALK_OMNI_BACKWARD},  // behind on the right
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

// A team run: the forward faced -70 degrees with the ball 0.22 m away at -76 and the goal at +77.
// Every side step toward the ball pushed it along, and the ball travelled 4.6 m toward the own
// goal. A ball within reach beside or behind, with the target off the heading, is circled to its
// far side as seen from the target instead.
TEST_F(TacticDribbleTest, BallBesideTheFeetWithTheTargetAbeamIsCircledNotPushedAlong)
{
    struct Row
    {
        double heading;      // the player's heading
        double ballBearing;  // the ball, 0.22 m away
        const char* why;
    };
    const salt::Vector3f target(15, 0, 0);
    const Row rows[] = {
        {-70, -76, "ball on the right, goal on the left"},
        {70, 76, "ball on the left, goal on the right"},
        {-70, -120, "ball behind on the right"},
        {110, 110, "ball behind on the left, goal on the right"},
        {-100, -40, "ball in the cone ahead after circling began: still circling"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.why);
        fresh();
        wb->scene.myPos = salt::Vector3f(2.0f, r.heading < 0 ? -1.5f : 1.5f, 0);
        wb->scene.myAngle = r.heading;
        const double a = (r.heading + r.ballBearing) * M_PI / 180.0;
        wb->scene.ball = wb->scene.myPos + salt::Vector3f(float(0.22 * std::cos(a)), float(0.22 * std::sin(a)), 0.042f);
        apply();
        tac->mForwardDrrible.started = true;
        tac->mForwardDrrible.haveAngleToDrrible = false;
        tac->mForwardDrrible.smallBallAngle = false;
        tac->mForwardDrrible.goRound = std::fabs(r.ballBearing) < 50;
        planNextWalk();
        Capture capture;
        tac->forwardDrrible(target, false);
        ASSERT_EQ(0u, capture.out().find("go round\nSkills::backwadDribbleBall\n")) << capture.out();
        // the first move walks round the ball, 0.5 m from it, toward its side away from the
        // target: the angle at the ball between the walk's point and the target grows
        const salt::Vector3f point = plannedTarget();
        EXPECT_NEAR(0.5, dist(point, wb->scene.ball), 0.01);
        auto angleAtBall = [&](const salt::Vector3f& p) {
            const salt::Vector3f a = p - wb->scene.ball;
            const salt::Vector3f b = target - wb->scene.ball;
            return std::fabs(std::remainder(std::atan2(a.y(), a.x()) - std::atan2(b.y(), b.x()), 2 * M_PI)) * 180 / M_PI;
        };
        EXPECT_GT(angleAtBall(point), angleAtBall(wb->scene.myPos) + 20) << angleAtBall(wb->scene.myPos);
    }
}

// Circling ends once the target lies within 30 degrees (the dribble takes over) or the ball is
// beyond 1.2 m; a target not far enough off, or a ball out of reach, keeps the side steps.
TEST_F(TacticDribbleTest, CirclingTheBallStartsAndEndsAtItsThresholds)
{
    struct Row
    {
        double heading;
        double ballBearing;
        double ballDist;
        bool circling;      // before the call
        const char* trace;  // first line printed
        bool circlingAfter;
    };
    // own player at the origin, target (0, 10)
    const Row rows[] = {
        {0, 60, 0.3, false, "go round", true},    // target 90 off
        {40, 60, 0.3, false, "turn to ball left", false},  // target 50 off: not yet, turn to the ball
        {0, 60, 0.7, false, "left", false},        // ball out of reach
        {45, 20, 0.3, true, "go round", true},     // target 45 off: still circling
        {65, 0, 0.3, true, "drrible", false},      // target 25 off: the dribble takes over
        {0, 60, 1.3, true, "left", false},         // the ball got away
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.heading << " " << r.ballBearing << " " << r.ballDist);
        fresh();
        wb->scene.myPos = salt::Vector3f(0, 0, 0);
        wb->scene.myAngle = r.heading;
        wb->scene.ball = ballAt(r.heading + r.ballBearing, r.ballDist);
        apply();
        tac->mForwardDrrible.started = true;
        tac->mForwardDrrible.haveAngleToDrrible = std::fabs(r.ballBearing) < 30;
        tac->mForwardDrrible.smallBallAngle = false;
        tac->mForwardDrrible.goRound = r.circling;
        Capture capture;
        tac->forwardDrrible(salt::Vector3f(0, 10, 0), false);
        EXPECT_EQ(0u, capture.out().find(std::string(r.trace) + "\n")) << capture.out();
        EXPECT_EQ(r.circlingAfter, tac->mForwardDrrible.goRound);
    }
}

// A solo trial: the ball 0.2 m beside the feet and the target 30 to 55 degrees off; every side step
// toward the ball pushed it along the flank, 3 to 5 m in 15 s. Within reach the player turns to the
// ball until it lies ahead, on either side of the target; beyond reach it still steps sideways.
TEST_F(TacticDribbleTest, BallBesideTheFeetWithTheTargetLessFarOffIsTurnedToNotPushedAlong)
{
    struct Row
    {
        double targetBearing;
        double ballBearing;
        double ballDist;
        const char* trace;  // first line printed
        WalkOmniType type;
    };
    const Row rows[] = {
        {30, 60, 0.2, "turn to ball left", WALK_OMNI_TURN_L},     // ball on the target's side
        {-45, -85, 0.25, "turn to ball right", WALK_OMNI_TURN_R},
        {55, -60, 0.2, "turn to ball right", WALK_OMNI_TURN_R},   // ball on the other side
        {-40, 78, 0.3, "turn to ball left", WALK_OMNI_TURN_L},
        {45, 60, 0.59, "turn to ball left", WALK_OMNI_TURN_L},    // just within reach
        {45, 60, 0.61, "left", WALK_OMNI_LEFT},                   // beyond it: side steps
        {-30, -60, 0.8, "right", WALK_OMNI_RIGHT},
        {50, 120, 0.2, "back left", WALK_OMNI_BACKWARD},          // behind: not a side step
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.targetBearing << " " << r.ballBearing << " " << r.ballDist);
        fresh();
        wb->scene.myPos = salt::Vector3f(0, 0, 0);
        wb->scene.ball = ballAt(r.ballBearing, r.ballDist);
        apply();
        tac->mForwardDrrible.started = true;
        tac->mForwardDrrible.haveAngleToDrrible = false;
        tac->mForwardDrrible.smallBallAngle = false;
        Capture capture;
        const double a = r.targetBearing * M_PI / 180.0;
        tac->forwardDrrible(salt::Vector3f(float(10 * std::cos(a)), float(10 * std::sin(a)), 0), false);
        EXPECT_EQ(0u, capture.out().find(std::string(r.trace) + "\n")) << capture.out();
        EXPECT_EQ(r.type, rec->last().walk.walkType);
        EXPECT_FALSE(tac->mForwardDrrible.goRound);
    }
}

// Turning to a ball beside the feet ends once it lies within the dribble's cone ahead; a target
// that the turn leaves more than 55 degrees off, with the ball still beside, is circled instead.
TEST_F(TacticDribbleTest, TurnToTheBallHandsOverToTheDribbleOrTheCircling)
{
    wb->scene.myPos = salt::Vector3f(0, 0, 0);
    const salt::Vector3f target(10, 10, 0);  // 45 degrees off at heading 0
    struct Step
    {
        double heading;
        double ballWorld;  // the ball's direction in the field, 0.22 m away
        const char* trace;
    };
    const Step steps[] = {
        {0, 70, "turn to ball left"},    // ball 70 off, target 45
        {20, 70, "turn to ball left"},   // ball 50 off, target 25: not yet in the cone
        {45, 70, "drrible"},             // ball 25 off: dribble
    };
    tac->mForwardDrrible.started = true;
    tac->mForwardDrrible.haveAngleToDrrible = false;
    tac->mForwardDrrible.smallBallAngle = false;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.heading);
        wb->scene.myAngle = s.heading;
        wb->scene.ball = ballAt(s.ballWorld, 0.22);
        tick();
        Capture capture;
        tac->forwardDrrible(target, false);
        EXPECT_EQ(0u, capture.out().find(std::string(s.trace) + "\n")) << capture.out();
    }

    // ball on the right, turned to until the target is 60 off on the left: the circling starts
    fresh();
    wb->scene.myPos = salt::Vector3f(0, 0, 0);
    wb->scene.myAngle = -15;
    wb->scene.ball = ballAt(-75, 0.22);
    apply();
    tac->mForwardDrrible.started = true;
    tac->mForwardDrrible.haveAngleToDrrible = false;
    tac->mForwardDrrible.smallBallAngle = false;
    Capture capture;
    tac->forwardDrrible(target, false);
    EXPECT_EQ(0u, capture.out().find("go round\n")) << capture.out();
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
