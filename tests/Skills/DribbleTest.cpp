#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BallSkillTestSupport.h"
#include "Skills/BallGeometry.h"
#include "WorldModel/WorldModel.h"

using namespace balltest;

namespace
{
// Robot at (mx, my) facing +x; the ball at the origin, so the ball ring averages exactly from the
// first call on.
Scene nearBall(double mx, double my = 0)
{
    Scene s;
    s.myPos = salt::Vector3f(float(mx), float(my), 0.5f);
    s.ball = salt::Vector3f(0, 0, 0.042f);
    return s;
}
}  // namespace

TEST(Drrible, FirstDecisionChoosesTheModeByDistanceAndSide)
{
    struct Case
    {
        const char* name;
        double mx;
        salt::Vector3f target;
        DrribleType mode;
    } cases[] = {
        {"ball 2 m away", -2.0, salt::Vector3f(5, 0, 0), DRRIBLE_FAR_STRONG_MANEUVERING},
        {"behind the ball", -1.0, salt::Vector3f(5, 0, 0), DRRIBLE_NEAR_WEAK_MANEUVERING},
        {"on the target side", -1.0, salt::Vector3f(-5, 0, 0), DRRIBLE_NEAR_OMNI},
        {"beside the ball (90 degrees)", -1.0, salt::Vector3f(0, 5, 0), DRRIBLE_NEAR_OMNI},
        {"target on the ball counts as behind", -1.0, salt::Vector3f(0, 0, 0), DRRIBLE_NEAR_WEAK_MANEUVERING},
        {"ball already at the feet", -0.3, salt::Vector3f(5, 0, 0), DRRIBLE_FAR_STRONG_MANEUVERING},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(nearBall(c.mx));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        sk->drrible(c.target, 3.5);
        EXPECT_EQ(sk->drribleMem.mDrribleType, c.mode) << c.name;
        ASSERT_EQ(rec.count(), 1) << c.name;
        EXPECT_EQ(rec.last().act, WALK_OMNI_V6) << c.name;
        EXPECT_NE(rec.last().walk.walkType, WALK_OMNI_STAND) << c.name;
    }
}

// With the ball at the feet from the first call the robot dribbles instead of standing on it.
TEST(Drrible, BallUnderControlAtTheFirstCallDribbles)
{
    WorldBuilder wb(nearBall(-0.3));
    RecordingSwitch rec;
    ASSERT_TRUE(WorldModel::instance()->getIsCtrlBall());
    for (int i = 0; i < 5; ++i)
    {
        Skills::instance()->drrible(salt::Vector3f(5, 0, 0), 3.5);
        wb.tick();
    }
    for (const ActionRequest& r : rec.requests())
    {
        EXPECT_EQ(r.walk.walkType, WALK_OMNI_FORWARD);
        EXPECT_NEAR(r.walk.holdZthe, 0.0, 1e-9);  // target straight ahead: turn term 0.2 * sign(0)
    }
    EXPECT_NEAR(rec.last().walk.maxSpeed, 0.25, 1e-6);  // the forward ramp runs
}

// Target 90 degrees off with the ball at the feet: slow down straight, then turn with a growing
// turn term; once the target is nearer the heading the turn term decays to its floor.
TEST(Drrible, StrongTurnRampsAndDecays)
{
    WorldBuilder wb(nearBall(-0.3));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    const salt::Vector3f left(-0.3f, 5, 0);
    std::vector<double> turns;
    for (int i = 0; i < 260; ++i)
    {
        sk->drrible(left, 3.5);
        turns.push_back(rec.last().walk.holdZthe);
        wb.tick();
    }
    int firstTurn = 0;
    while (firstTurn < int(turns.size()) && turns[firstTurn] == 0)
        ++firstTurn;
    EXPECT_GE(firstTurn, 40);
    EXPECT_LE(firstTurn, 41);
    EXPECT_NEAR(turns[firstTurn], 0.02, 1e-9);
    EXPECT_NEAR(turns[firstTurn + 10], 0.22, 1e-9);
    EXPECT_NEAR(turns.back(), 3.5, 1e-9);  // capped at expFullOmega
    EXPECT_NEAR(sk->drribleMem.speed, 0.6, 0.011);

    // target 30 degrees off: the latch lets go, then the turn term decays 0.1 a cycle to 1.5
    const salt::Vector3f off30 = fieldAtBearing(wb.scene, 30, 5);
    sk->drrible(off30, 3.5);
    wb.tick();
    const double speed0 = sk->drribleMem.speed;
    std::vector<double> decay;
    for (int i = 0; i < 25; ++i)
    {
        sk->drrible(off30, 3.5);
        decay.push_back(rec.last().walk.holdZthe);
        wb.tick();
    }
    EXPECT_NEAR(decay[0], 3.4, 1e-6);
    EXPECT_NEAR(decay[1], 3.3, 1e-6);
    EXPECT_NEAR(decay.back(), 1.5, 1e-9);
    EXPECT_NEAR(sk->drribleMem.speed, 1.0, 1e-9);
    EXPECT_GT(sk->drribleMem.speed, speed0);

    // within 25 degrees: the straight dribble at 1.1 steering by 1.2
    const salt::Vector3f off12 = fieldAtBearing(wb.scene, 12, 5);
    sk->drrible(off12, 3.5);
    EXPECT_NEAR(rec.last().walk.holdZthe, 1.2, 1e-9);
}

// A near mode is left only through ball control, unless a skipped cycle or a ball jump forces a
// new decision.
TEST(Drrible, NearModeKeptUntilSkippedCycleOrBallJump)
{
    WorldBuilder wb(nearBall(-1.0));
    Skills* sk = Skills::instance();
    Capture cap;
    const salt::Vector3f back(-5, 0, 0);
    sk->drrible(back, 3.5);
    ASSERT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_NEAR_OMNI);
    // the target moves behind the ball as seen from the robot: no new decision
    wb.tick();
    sk->drrible(salt::Vector3f(5, 0, 0), 3.5);
    EXPECT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_NEAR_OMNI);
    // one cycle without a call: decided again
    wb.tick();
    wb.tick();
    sk->drrible(salt::Vector3f(5, 0, 0), 3.5);
    EXPECT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_NEAR_WEAK_MANEUVERING);

    // the ball teleports 6 m: its average jumps more than 1 m at once
    wb.scene.ball = salt::Vector3f(6, 0, 0.042f);
    wb.tick();
    sk->drrible(salt::Vector3f(10, 0, 0), 3.5);
    EXPECT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_FAR_STRONG_MANEUVERING);
}

TEST(Drrible, ControlGainedInANearModeStepsStraightThenFarMode)
{
    WorldBuilder wb(nearBall(-1.0));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    sk->drrible(salt::Vector3f(5, 0, 0), 3.5);
    ASSERT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_NEAR_WEAK_MANEUVERING);
    wb.scene.myPos = salt::Vector3f(-0.3f, 0, 0.5f);
    wb.tick();
    sk->drrible(salt::Vector3f(5, 0, 0.5f), 3.5);
    EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD);
    EXPECT_EQ(rec.last().walk.holdZthe, 0);
    EXPECT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_FAR_STRONG_MANEUVERING);
    EXPECT_TRUE(sk->drribleMem.isNeedUpdate);
}

// Near-omni placement by the ball's place, the target ahead.
TEST(Drrible, NearOmniPlacesTheRobotByTheBall)
{
    struct Case
    {
        double x, y;
        WalkOmniType type;
        double turn;
    } cases[] = {
        {0.1, 0.3, WALK_OMNI_BACKWARD, 0},  // beside the feet: back off
        {0.1, 0.15, WALK_OMNI_LEFT, 0},
        {0.1, -0.15, WALK_OMNI_RIGHT, 0},
        {0.4, 0.3, WALK_OMNI_LEFT, 0},
        {0.8, 0.5, WALK_OMNI_FORWARD, 0},
        {1.1, -0.6, WALK_OMNI_FORWARD, 0.7},  // turn away from the ball's side
    };
    for (const Case& c : cases)
    {
        Scene s;
        s.myPos = salt::Vector3f(-1, 0, 0.5f);
        s.ball = fieldAt(s, c.x, c.y);
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->drribleMem.started = true;
        sk->drribleMem.con = s.cycle - 1;
        sk->drribleMem.preBallPos = s.ball;
        sk->drribleMem.mDrribleType = DRRIBLE_NEAR_OMNI;
        sk->drrible(fieldAtBearing(s, 0, 8), 3.5);
        EXPECT_EQ(rec.last().walk.walkType, c.type) << c.x << " " << c.y;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.turn, 1e-9) << c.x << " " << c.y;
    }
}

TEST(Drrible, SpecialProgramsTurnTheAnklesMore)
{
    ProgramGuard guard;
    struct Case
    {
        Program program;
        double yawBreak, yawInterim;
    } cases[] = {{Program::Match, 16.5, 11.5}, {Program::R1a, 18.0, 13.0}, {Program::R1b, 18.0, 13.0},
                 {Program::R1c, 18.0, 13.0}};
    for (const Case& c : cases)
    {
        setCurrentProgram(c.program);
        EXPECT_EQ(Skills::drribleAnkleYaw().ankleYawBreak, c.yawBreak);
        EXPECT_EQ(Skills::drribleAnkleYaw().ankleYawBreakInterim, c.yawInterim);
        WorldBuilder wb(nearBall(-0.3));
        RecordingSwitch rec;
        Skills::instance()->drrible(salt::Vector3f(5, 0, 0), 3.5);
        EXPECT_NEAR(rec.last().walk.ankleYawZthe, c.yawBreak * kDeg, 1e-9);
    }
}

// A penalty kicker that holds the ball with the goal well off its heading circles the ball (side
// steps turning toward the goal) until the goal lies within 25 degrees, then dribbles; the match
// program walks on with the ball while its turn builds up.
TEST(Drrible, PenaltyKickerCirclesTheBallAtItsFeetTowardAFarTarget)
{
    ProgramGuard guard;
    const struct
    {
        const char* name;
        Program program;
        double bearing;  // of the target
        WalkOmniType walk;
        double turn;
    } cases[] = {
        {"r1c, target 90 degrees left", Program::R1c, 90, WALK_OMNI_RIGHT, 1.8},
        {"r1c, target 60 degrees right", Program::R1c, -60, WALK_OMNI_LEFT, -1.8},
        {"r1b, target 90 degrees left", Program::R1b, 90, WALK_OMNI_RIGHT, 1.8},
        {"r1b, target 120 degrees right", Program::R1b, -120, WALK_OMNI_LEFT, -1.8},
        {"match, target 90 degrees left", Program::Match, 90, WALK_OMNI_FORWARD, 0},
        {"r1c, target 40 degrees left: no circling yet", Program::R1c, 40, WALK_OMNI_FORWARD, 1.5},
    };
    for (const auto& c : cases)
    {
        setCurrentProgram(c.program);
        Skills::instance()->resetBallSkillMemory();
        WorldBuilder wb(nearBall(-0.3));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        ASSERT_TRUE(WorldModel::instance()->getIsCtrlBall()) << c.name;
        sk->drrible(fieldAtBearing(wb.scene, c.bearing, 5), 3.5);
        EXPECT_EQ(rec.last().walk.walkType, c.walk) << c.name;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.turn, 1e-9) << c.name;
    }

    // the circling holds down to 25 degrees and then hands over to the straight dribble
    setCurrentProgram(Program::R1c);
    Skills::instance()->resetBallSkillMemory();
    WorldBuilder wb(nearBall(-0.3));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    const double bearings[] = {70, 40, 26, 24};
    const WalkOmniType walks[] = {WALK_OMNI_RIGHT, WALK_OMNI_RIGHT, WALK_OMNI_RIGHT, WALK_OMNI_FORWARD};
    for (int i = 0; i < 4; ++i)
    {
        sk->drrible(fieldAtBearing(wb.scene, bearings[i], 5), 3.5);
        EXPECT_EQ(rec.last().walk.walkType, walks[i]) << bearings[i];
        wb.tick();
    }
}

// Type 1 in the penalty programs walks the last metre to a ball in the far mode with the
// fine steering near the axis and a hard swing beyond 8 degrees, slow within 0.6 m; other types and
// programs, and a ball farther out, keep the far steering.
TEST(Drrible, TypeOnePenaltyComesInBehindANearBall)
{
    ProgramGuard guard;
    const struct
    {
        const char* name;
        Program program;
        NaoType type;
        double x, y;  // ball in the torso frame after the far start
        double turn;
        double speed;
    } cases[] = {
        {"r1c type 1, near, on the axis", Program::R1c, NAO_TYPE_1, 0.7, 0.02, 0.1, 1.0},
        {"r1c type 1, near, 12 degrees right", Program::R1c, NAO_TYPE_1, 0.5, -0.11, -2.5, 0.6},
        {"r1c type 1, near, 12 degrees left", Program::R1c, NAO_TYPE_1, 0.5, 0.11, 2.5, 0.6},
        {"r1c type 1, 0.8 m away, 12 degrees right", Program::R1c, NAO_TYPE_1, 0.8, -0.17, -2.5, 1.0},
        {"r1c type 1, 1.5 m away", Program::R1c, NAO_TYPE_1, 1.5, 0.05, 1.2, 1.0},
        {"r1c type 0, near", Program::R1c, NAO_TYPE_0, 0.7, 0.02, 1.2, 1.0},
        {"r1c type 0, near, 12 degrees right", Program::R1c, NAO_TYPE_0, 0.7, -0.15, -1.2, 1.0},
        {"r1b type 1, near", Program::R1b, NAO_TYPE_1, 0.7, 0.02, 0.1, 1.0},
        {"r1b type 1, near, 12 degrees left", Program::R1b, NAO_TYPE_1, 0.5, 0.11, 2.5, 0.6},
        {"r1b type 0, near", Program::R1b, NAO_TYPE_0, 0.7, 0.02, 1.2, 1.0},
        {"match type 1, near", Program::Match, NAO_TYPE_1, 0.7, 0.02, 1.2, 1.0},
    };
    for (const auto& c : cases)
    {
        setCurrentProgram(c.program);
        Skills::instance()->resetBallSkillMemory();
        Scene s = ballAt(2.0, 0, c.type);
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        const salt::Vector3f goal(15, 0, 0);
        sk->drrible(goal, 3.5);
        ASSERT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_FAR_STRONG_MANEUVERING) << c.name;
        wb.scene.ball = fieldAt(wb.scene, c.x, c.y);
        for (int i = 0; i < 30; ++i)
        {
            wb.tick();
            sk->drrible(goal, 3.5);
        }
        EXPECT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_FAR_STRONG_MANEUVERING) << c.name;
        EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD) << c.name;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.turn, 1e-9) << c.name;
        EXPECT_NEAR(rec.last().walk.maxSpeed, c.speed, 1e-6) << c.name;
    }
}

// Walking at a ball within reach, without control, pushes it along the facing. Unless the robot
// already stands behind it as seen from the target, the far mode aims 0.2 m behind the ball on the
// line from the target, so the push sends the ball toward the target.
TEST(Drrible, FarModeNearTheBallAimsBehindItAsSeenFromTheTarget)
{
    const struct
    {
        const char* name;
        double x, y;  // ball in the torso frame, outside the control box
        salt::Vector3f target;
        double turn;
    } cases[] = {
        {"target abeam on the ball's side: curl round the ball", 0.45, -0.15, salt::Vector3f(-5, -10, 0), 1.2},
        {"target abeam on the other side: aim outside the ball", 0.45, -0.15, salt::Vector3f(-5, 10, 0), -2.5},
        {"robot behind the ball: walk at it", 0.45, -0.15, salt::Vector3f(15, 0, 0), -1.2},
        {"ball out of reach: walk at it", 0.66, -0.23, salt::Vector3f(-5, -10, 0), -1.2},
    };
    for (const auto& c : cases)
    {
        Skills::instance()->resetBallSkillMemory();
        WorldBuilder wb(ballAt(2.0, 0));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->drrible(c.target, 3.5);
        ASSERT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_FAR_STRONG_MANEUVERING) << c.name;
        wb.scene.ball = fieldAt(wb.scene, c.x, c.y);
        for (int i = 0; i < 30; ++i)
        {
            wb.tick();
            sk->drrible(c.target, 3.5);
        }
        ASSERT_FALSE(WorldModel::instance()->getIsCtrlBall()) << c.name;
        EXPECT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_FAR_STRONG_MANEUVERING) << c.name;
        EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD) << c.name;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.turn, 1e-9) << c.name;
    }
}

// The type-1 penalty kickers come in on the ball's line to the target: a ball whose line bends away
// is not walked straight at (that pushed it off the line); without a line they walk to the ball.
TEST(Drrible, TypeOneBreakThroughComesInOnTheBallsLineToTheTarget)
{
    ProgramGuard guard;
    const double nan = std::nan("");
    const struct
    {
        const char* name;
        Program program;
        double x, y;    // ball in the torso frame after the far start
        double tx, ty;  // target relative to the ball, field frame (robot faces +x)
        double turn;
        double speed;
    } cases[] = {
        {"on the axis, target ahead", Program::R1b, 0.7, 0.02, 20, 0, 0.1, 1.0},
        {"ahead, line bends 45 degrees left: from the right", Program::R1b, 0.65, 0.05, 5, 5, -2.5, 1.0},
        {"12 degrees left, line bends left: on, slightly right", Program::R1b, 0.5, 0.11, 5, 5, -0.1, 1.0},
        {"12 degrees left, line bends right: swing left", Program::R1b, 0.5, 0.11, 5, -5, 2.5, 0.6},
        {"15 degrees left, target 11 degrees right of the heading", Program::R1b, 0.62, 0.17, 2, -0.4, 2.5, 1.0},
        {"target on the ball: to the ball", Program::R1b, 0.5, 0.11, 0, 0, 2.5, 0.6},
        {"target not a number: to the ball", Program::R1b, 0.5, -0.11, nan, nan, -2.5, 0.6},
        {"r1c, ahead, line bends 45 degrees left: from the right", Program::R1c, 0.65, 0.05, 5, 5, -2.5, 1.0},
        {"r1c, 12 degrees left, line bends left: on, slightly right", Program::R1c, 0.5, 0.11, 5, 5, -0.1, 1.0},
        {"r1c, 12 degrees left, line bends right: swing left", Program::R1c, 0.5, 0.11, 5, -5, 2.5, 0.6},
    };
    for (const auto& c : cases)
    {
        setCurrentProgram(c.program);
        Skills::instance()->resetBallSkillMemory();
        WorldBuilder wb(ballAt(2.0, 0, NAO_TYPE_1));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        const salt::Vector3f ball = fieldAt(wb.scene, c.x, c.y);
        const salt::Vector3f target(float(ball.x() + c.tx), float(ball.y() + c.ty), 0);
        sk->drrible(target, 3.5);
        wb.scene.ball = ball;
        for (int i = 0; i < 30; ++i)
        {
            wb.tick();
            sk->drrible(target, 3.5);
        }
        EXPECT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_FAR_STRONG_MANEUVERING) << c.name;
        EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD) << c.name;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.turn, 1e-9) << c.name;
        EXPECT_NEAR(rec.last().walk.maxSpeed, c.speed, 1e-6) << c.name;
    }
}

// A ball that slips off the feet ahead and to one side leaves the robot behind it (the near mode
// behind the ball): the type-1 penalty kickers come in behind it on its line to the target instead
// of walking at it, which pushed it on along the robot's line (traced: from x 10 the ball went out
// past the post). Other types and the match program keep walking at the ball.
TEST(Drrible, TypeOnePenaltyComesInBehindABallLostOffTheFeet)
{
    ProgramGuard guard;
    const struct
    {
        const char* name;
        Program program;
        NaoType type;
        double x, y;    // ball in the torso frame once lost
        double tx, ty;  // target relative to the ball, field frame (robot faces +x)
        double turn;
        double speed;
    } cases[] = {
        {"r1c, lost ahead-left, goal ahead (traced)", Program::R1c, NAO_TYPE_1, 0.61, 0.25, 4.8, -0.27, 2.5, 1.0},
        {"r1b, lost ahead-left, goal ahead", Program::R1b, NAO_TYPE_1, 0.61, 0.25, 4.8, -0.27, 2.5, 1.0},
        {"r1c, ahead, line bends right: swing left", Program::R1c, NAO_TYPE_1, 0.7, 0.1, 2, -2, 2.5, 1.0},
        {"r1c, ahead, line bends left: from the right", Program::R1c, NAO_TYPE_1, 0.7, 0.1, 2, 2, -2.5, 1.0},
        {"r1c, near, 10 degrees left, on the line: fine", Program::R1c, NAO_TYPE_1, 0.45, 0.08, 5, 1.5, 0.1, 1.0},
        {"r1c type 0: at the ball", Program::R1c, NAO_TYPE_0, 0.61, 0.25, 4.8, -0.27, 1.6, 1.0},
        {"match type 1: at the ball", Program::Match, NAO_TYPE_1, 0.61, 0.25, 4.8, -0.27, 1.6, 1.0},
        {"match type 1, near: at the ball", Program::Match, NAO_TYPE_1, 0.45, 0.08, 5, 1.5, 1.6, 1.0},
    };
    for (const auto& c : cases)
    {
        setCurrentProgram(c.program);
        Skills::instance()->resetBallSkillMemory();
        WorldBuilder wb(ballAt(0.28, 0, c.type));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        const salt::Vector3f ball = fieldAt(wb.scene, c.x, c.y);
        const salt::Vector3f target(float(ball.x() + c.tx), float(ball.y() + c.ty), 0);
        ASSERT_TRUE(WorldModel::instance()->getIsCtrlBall()) << c.name;
        sk->drrible(target, 3.5);
        wb.scene.ball = ball;
        for (int i = 0; i < 30; ++i)
        {
            wb.tick();
            sk->drrible(target, 3.5);
        }
        ASSERT_FALSE(WorldModel::instance()->getIsCtrlBall()) << c.name;
        EXPECT_EQ(sk->drribleMem.mDrribleType, DRRIBLE_NEAR_WEAK_MANEUVERING) << c.name;
        EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD) << c.name;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.turn, 1e-9) << c.name;
        EXPECT_NEAR(rec.last().walk.maxSpeed, c.speed, 1e-6) << c.name;
    }
}

// A ball last seen at the feet and unseen for more than a second lies under the robot: it steps
// back until the ball is seen again, whatever the mode; a ball unseen farther out is walked to.
TEST(Drrible, BallUnseenAtTheFeetStepsBack)
{
    const struct
    {
        const char* name;
        double mx;
        double conf;
        bool back;
    } cases[] = {
        {"at the feet, seen", -0.3, 10, false},
        {"at the feet, unseen 0.9 s", -0.3, 9.1, false},
        {"at the feet, unseen 1.5 s", -0.3, 8.5, true},
        {"0.4 m ahead, unseen", -0.4, 5, true},
        {"0.5 m ahead, unseen", -0.5, 5, false},
    };
    for (const auto& c : cases)
    {
        Skills::instance()->resetBallSkillMemory();
        Scene s = nearBall(c.mx);
        s.ballConf = c.conf;
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        for (int i = 0; i < 3; ++i)
        {
            sk->drrible(salt::Vector3f(5, 0, 0), 3.5);
            wb.tick();
        }
        ASSERT_EQ(rec.count(), 3) << c.name;
        EXPECT_EQ(rec.last().walk.walkType == WALK_OMNI_BACKWARD, c.back) << c.name;
        if (c.back)
        {
            EXPECT_NEAR(rec.last().walk.holdZthe, 0, 1e-9) << c.name;
            EXPECT_NEAR(rec.last().walk.ankleYawZthe, 0, 1e-9) << c.name;
        }
    }
    // seen again: the dribble goes on at once with a new decision of its mode
    Scene s = nearBall(-0.3);
    s.ballConf = 5;
    WorldBuilder wb(s);
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    sk->drrible(salt::Vector3f(5, 0, 0), 3.5);
    EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_BACKWARD);
    wb.scene.ballConf = 10;
    wb.tick();
    sk->drrible(salt::Vector3f(5, 0, 0), 3.5);
    EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD);
}

TEST(BallGeometry, ZeroLengthDirectionCountsAsBehind)
{
    const salt::Vector3f o(1, 1, 0);
    EXPECT_EQ(ballskill::cosAngleAt(o, o, salt::Vector3f(5, 1, 0)), -1.0);
    EXPECT_EQ(ballskill::cosAngleAt(o, salt::Vector3f(0, 1, 0), o), -1.0);
    EXPECT_NEAR(ballskill::cosAngleAt(o, salt::Vector3f(0, 1, 3), salt::Vector3f(5, 1, 0)), -1.0, 1e-6);
    EXPECT_NEAR(ballskill::cosAngleAt(o, salt::Vector3f(1, 4, 0), salt::Vector3f(5, 1, 0)), 0.0, 1e-6);
}
