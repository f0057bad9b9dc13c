#include <string>

#include <gtest/gtest.h>

#include "BallSkillTestSupport.h"
#include "Skills/SkillMath.h"
#include "WorldModel/WorldModel.h"

using namespace balltest;

namespace
{
// Degrees a robot type's angled kick turns the body away from the kick side before it holds.
double kickTurnOf(NaoType type)
{
    switch (type)
    {
    case NAO_TYPE_0:
        return 25;
    case NAO_TYPE_1:
    case NAO_TYPE_2:
    case NAO_TYPE_4:
        return 27;
    case NAO_TYPE_3:
        return 28;
    default:
        return 0;
    }
}

// Every robot type turns away from the kick side before it holds; this starts a run in which the robot
// has turned `turned` degrees away from the kick side (by default its type's turn: it faces the aim,
// so the band alone decides).
Skills::AngledKickMemory& faceLinedUp(Skills* sk, bool right, const WorldBuilder& wb, double turned = -1)
{
    if (turned < 0)
        turned = kickTurnOf(wb.scene.type);
    Skills::AngledKickMemory& m = right ? sk->right45Mem : sk->left45Mem;
    m.hasAim = true;
    m.aimHeading = wb.scene.myAngle + (right ? -turned : turned);
    m.lastCallCycle = wb.scene.cycle;
    return m;
}
}  // namespace

TEST(KickBall, TurnsUntilTheTargetIsWithinTenDegrees)
{
    struct Case
    {
        double bearing;
        WalkOmniType type;  // WALK_OMNI_WAIT: handed to the line-up
    } cases[] = {{10.5, WALK_OMNI_TURN_L}, {-10.5, WALK_OMNI_TURN_R}, {9.9, WALK_OMNI_WAIT}, {-9.9, WALK_OMNI_WAIT}};
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(0.35, 0.08, NAO_TYPE_1));
        RecordingSwitch rec;
        Capture cap;
        Skills::instance()->kickBall(fieldAtBearing(wb.scene, c.bearing, 10));
        if (c.type == WALK_OMNI_WAIT)
        {
            EXPECT_EQ(rec.last().act, WAIT) << c.bearing;
        }
        else
        {
            expectWalk(rec.last(), WALK_OMNI_V6, c.type, 1, std::to_string(c.bearing));
            EXPECT_NEAR(rec.last().walk.holdZthe, 3.6, 1e-9);  // 6 x 0.6
        }
    }
}

// The approach step by the ball's place in front of the feet.
TEST(NoDirkickBall, ApproachTable)
{
    struct Case
    {
        double x, y;
        WalkOmniType type;
        double speed;
    } cases[] = {
        {-0.1, 0.35, WALK_OMNI_BACKWARD, 0.7}, {-0.1, 0.1, WALK_OMNI_RIGHT, 0.4},  {-0.1, -0.1, WALK_OMNI_LEFT, 0.4},
        {0.1, 0.35, WALK_OMNI_BACKWARD, 0.4},  {0.1, 0.0, WALK_OMNI_BACKWARD, 0.4}, {0.2, -0.25, WALK_OMNI_BACKWARD, 0.4},
        {0.3, 0.15, WALK_OMNI_LEFT, 0.2},      {0.3, 0.25, WALK_OMNI_LEFT, 0.7},    {0.3, 0.35, WALK_OMNI_LEFT, 1.0},
        {0.3, -0.121, WALK_OMNI_RIGHT, 0.2},    {0.3, -0.25, WALK_OMNI_RIGHT, 0.7},  {0.3, -0.35, WALK_OMNI_RIGHT, 1.0},
        // on the body axis: a step aside puts the ball before the foot of its side
        {0.3, 0.04, WALK_OMNI_RIGHT, 0.2},      {0.3, 0.0, WALK_OMNI_RIGHT, 0.2},    {0.3, -0.03, WALK_OMNI_LEFT, 0.2},
        // beyond the swing's reach: forward
        {0.37, -0.08, WALK_OMNI_FORWARD, 0.4},  {0.39, 0.08, WALK_OMNI_FORWARD, 0.4},   {0.42, -0.08, WALK_OMNI_FORWARD, 0.4},
        {0.4, 0.25, WALK_OMNI_FORWARD, 0.4},
        {0.5, 0.31, WALK_OMNI_LEFT, 1.0},       {0.5, -0.31, WALK_OMNI_RIGHT, 1.0},   {0.5, 0.0, WALK_OMNI_FORWARD, 0.4},
        {0.6, 0.31, WALK_OMNI_LEFT, 0.8},       {0.6, -0.31, WALK_OMNI_RIGHT, 0.8},   {0.6, 0.1, WALK_OMNI_FORWARD, 0.7},
        {2.99, 0.0, WALK_OMNI_FORWARD, 0.7},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y));
        RecordingSwitch rec;
        Capture cap;
        const std::string msg = Skills::instance()->noDirkickBall();
        const std::string where = std::to_string(c.x) + " " + std::to_string(c.y);
        EXPECT_FALSE(msg.empty()) << where;
        ASSERT_EQ(rec.count(), 1) << where;
        expectWalk(rec.last(), WALK_OMNI_V5, c.type, c.speed, where);
        EXPECT_EQ(rec.last().version, "5.0") << where;
    }
    // 3 m and beyond: the V5 walk to the ball
    WorldBuilder wb(ballAt(3.0, 0));
    RecordingSwitch rec;
    Capture cap;
    Skills::instance()->noDirkickBall();
    EXPECT_EQ(rec.last().act, WALK_OMNI_V5);
    EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD);
    EXPECT_EQ(rec.last().walk.maxSpeed, 1);
}

// Thirty holds, then the typed kick with the variant fixed at the 31st call and the leg by side.
TEST(NoDirkickBall, HoldsThirtyCyclesThenKicks)
{
    struct Case
    {
        double x, y;   // where the ball is held
        double kickX;  // where it lies at the 31st call
        KickType type;
        bool leftHold;
    } cases[] = {{0.34, 0.08, 0.34, KICK_TYPE_1, false},
                 {0.355, -0.05, 0.355, KICK_TYPE_2, true},
                 {0.30, 0.11, 0.41, KICK_TYPE_3, false}};
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y, NAO_TYPE_1));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        for (int i = 0; i < 30; ++i)
        {
            sk->noDirkickBall();
            EXPECT_EQ(rec.last().act, WAIT) << i;
            wb.tick();
        }
        EXPECT_NE(cap.out().find("KICkcout 1\n"), std::string::npos);
        EXPECT_NE(cap.out().find("KICkcout 30\n"), std::string::npos);
        wb.scene.ball = fieldAt(wb.scene, c.kickX, c.y);
        wb.tick();
        const std::string before = cap.out();
        sk->noDirkickBall();
        EXPECT_EQ(cap.out(), before);  // the kick prints nothing
        EXPECT_EQ(rec.last().act, KICK);
        EXPECT_EQ(rec.last().kickType, c.type);
        EXPECT_EQ(rec.last().isLeftHold, c.leftHold);
        // the ball rolls nearer inside the count window: the variant stays
        wb.scene.ball = fieldAt(wb.scene, 0.3, c.y);
        wb.tick();
        sk->noDirkickBall();
        EXPECT_EQ(rec.last().kickType, c.type);
        EXPECT_EQ(sk->lineUpKickMem.kickCount, 32);
    }
}

// Where the ball is held: in reach of the swing and before a foot, not on the body axis and not
// farther than the swing reaches (the count window around it keeps a count already made). Type 1;
// type 0's shorter reach is in HoldReachByRobotType.
TEST(NoDirkickBall, HoldWindowLiesBeforeTheKickingFoot)
{
    struct Case
    {
        double x, y;
        bool held;
    } cases[] = {{0.25, 0.08, true},  {0.359, -0.08, true}, {0.3, 0.041, true},  {0.3, -0.119, true},
                 {0.3, 0.039, false},  {0.3, 0.0, false},   {0.3, -0.121, false}, {0.361, 0.08, false},
                 {0.249, 0.08, false}};
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y, NAO_TYPE_1));
        RecordingSwitch rec;
        Capture cap;
        Skills::instance()->noDirkickBall();
        EXPECT_EQ(rec.last().act == WAIT, c.held) << c.x << " " << c.y;
        EXPECT_EQ(Skills::instance()->lineUpKickMem.kickCount, c.held ? 1 : 0) << c.x << " " << c.y;
    }
}

// Type 0's swing reaches a shorter way ahead: the line-up, the kick to a point (which ends in it) and
// the kick-off kick hold its ball only up to 0.34 m, and a ball before the foot beyond that is met
// with a short step in; the other types hold up to 0.36 m.
TEST(NoDirkickBall, HoldReachByRobotType)
{
    enum Skill { LineUp, ToPoint, KickOff };
    struct Case
    {
        Skill skill;
        NaoType type;
        double x, y;
        WalkOmniType walk;  // WALK_OMNI_WAIT: held
        double speed;
    } cases[] = {
        {LineUp, NAO_TYPE_0, 0.335, 0.08, WALK_OMNI_WAIT, 0},
        {LineUp, NAO_TYPE_0, 0.345, 0.08, WALK_OMNI_FORWARD, 0.2},
        {LineUp, NAO_TYPE_0, 0.359, -0.11, WALK_OMNI_FORWARD, 0.2},
        {LineUp, NAO_TYPE_0, 0.35, 0.0, WALK_OMNI_RIGHT, 0.2},   // on the axis: aside, as before
        {LineUp, NAO_TYPE_0, 0.35, -0.15, WALK_OMNI_RIGHT, 0.2}, // beyond the foot: aside, as before
        {LineUp, NAO_TYPE_0, 0.37, 0.08, WALK_OMNI_FORWARD, 0.4},
        {ToPoint, NAO_TYPE_0, 0.345, -0.08, WALK_OMNI_FORWARD, 0.2},
        {ToPoint, NAO_TYPE_0, 0.32, -0.08, WALK_OMNI_WAIT, 0},
        {KickOff, NAO_TYPE_0, 0.35, 0.08, WALK_OMNI_FORWARD, 0.2},
        {KickOff, NAO_TYPE_0, 0.33, 0.08, WALK_OMNI_WAIT, 0},
        {LineUp, NAO_TYPE_1, 0.359, 0.08, WALK_OMNI_WAIT, 0},
        {LineUp, NAO_TYPE_2, 0.35, -0.08, WALK_OMNI_WAIT, 0},
        {LineUp, NAO_TYPE_3, 0.35, 0.08, WALK_OMNI_WAIT, 0},
        {LineUp, NAO_TYPE_4, 0.359, -0.11, WALK_OMNI_WAIT, 0},
        {ToPoint, NAO_TYPE_1, 0.35, -0.08, WALK_OMNI_WAIT, 0},
        {KickOff, NAO_TYPE_1, 0.35, 0.08, WALK_OMNI_WAIT, 0},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y, c.type));
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        const salt::Vector3f ahead(10, 0, 0);
        if (c.skill == LineUp)
            sk->noDirkickBall();
        else if (c.skill == ToPoint)
            sk->kickBallToPoint(ahead);
        else
            sk->kickOff(ahead);
        const std::string w = "skill " + std::to_string(int(c.skill)) + " type " + std::to_string(int(c.type)) + " " +
                              std::to_string(c.x) + " " + std::to_string(c.y);
        ASSERT_EQ(rec.count(), 1) << w;
        if (c.walk == WALK_OMNI_WAIT)
            EXPECT_EQ(rec.last().act, WAIT) << w;
        else
            expectWalk(rec.last(), WALK_OMNI_V5, c.walk, c.speed, w);
    }
}

// A walk still finishing its step after the first hold request: those cycles do not count, so the
// kick starts from a robot that has stood still for thirty cycles.
TEST(NoDirkickBall, OnlyCyclesOfTheWaitPostureCount)
{
    WorldBuilder wb(ballAt(0.35, 0.08, NAO_TYPE_1));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    sk->walkOmniForward(skill::v5Tag(), 0.5, HEAD_FOCUS_ON_OBJECT, BALL);
    wb.tick();
    int uncounted = 0;
    for (int i = 0; i < 200 && sk->lineUpKickMem.kickCount < 30; ++i)
    {
        const int before = sk->lineUpKickMem.kickCount;
        sk->noDirkickBall();
        ASSERT_EQ(rec.last().act, WAIT);
        const bool counted = sk->lineUpKickMem.kickCount == before + 1;
        EXPECT_EQ(counted, ActionSwitchMechanism::instance()->getCurAct() == WAIT) << i;
        uncounted += counted ? 0 : 1;
        wb.tick();
    }
    EXPECT_EQ(sk->lineUpKickMem.kickCount, 30);
    EXPECT_GT(uncounted, 0);  // the walk's last steps
}

TEST(NoDirkickBall, CountKeptInTheCountWindowClearedOutside)
{
    WorldBuilder wb(ballAt(0.35, 0.08, NAO_TYPE_1));
    Skills* sk = Skills::instance();
    Capture cap;
    RecordingSwitch rec;
    for (int i = 0; i < 5; ++i)
    {
        sk->noDirkickBall();
        wb.tick();
    }
    ASSERT_EQ(sk->lineUpKickMem.kickCount, 5);
    struct Case
    {
        double x, y;
        int count;
    } cases[] = {{0.43, 0, 5}, {0.3, 0.15, 5}, {0.46, 0, 0}};
    for (const Case& c : cases)
    {
        sk->lineUpKickMem.kickCount = 5;
        wb.scene.ball = fieldAt(wb.scene, c.x, c.y);
        wb.tick();
        sk->noDirkickBall();
        EXPECT_EQ(sk->lineUpKickMem.kickCount, c.count) << c.x << " " << c.y;
    }
    sk->lineUpKickMem.kickCount = 5;
    wb.scene.ball = fieldAt(wb.scene, 0.3, 0.21);
    wb.tick();
    sk->noDirkickBall();
    EXPECT_EQ(sk->lineUpKickMem.kickCount, 0);
}

// At a count of 20 with a walk still running instead of WAIT the count restarts (and the cycle,
// still walking, does not count).
TEST(NoDirkickBall, StallGuardRestartsTheCount)
{
    WorldBuilder wb(ballAt(0.35, 0.08));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    sk->walkOmniForward(skill::v5Tag(), 0.5, HEAD_FOCUS_ON_OBJECT, BALL);
    ASSERT_EQ(ActionSwitchMechanism::instance()->getCurAct(), WALK_OMNI_V5);
    sk->lineUpKickMem.kickCount = 20;
    wb.tick();
    sk->noDirkickBall();
    EXPECT_EQ(sk->lineUpKickMem.kickCount, 0);
}

// The angled kicks: threshold holds, then the kick motion. Only cycles of the wait posture count:
// after a walk, the cycles in which it still finishes its step do not, so the kick starts from a
// robot that has stood still for the whole hold.
TEST(AngledKick, HoldsThenKicks)
{
    struct Case
    {
        bool right;
        int threshold;
        ActionType act;
        bool walkFirst;
    } cases[] = {{true, 50, KICKRIGHT45, false}, {false, 40, KICKLEFT45, false},
                 {true, 50, KICKRIGHT45, true},  {false, 40, KICKLEFT45, true}};
    for (const Case& c : cases)
    {
        // before the kicking foot's inner face
        WorldBuilder wb(ballAt(0.33, c.right ? -0.02 : 0.01));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        faceLinedUp(sk, c.right, wb);
        if (c.walkFirst)
        {
            sk->walkOmniForward(skill::v5Tag(), 0.5, HEAD_FOCUS_ON_OBJECT, BALL);
            wb.tick();
        }
        const int& count = c.right ? sk->right45Mem.kickCount : sk->left45Mem.kickCount;
        int calls = 0;
        for (; calls < 300 && count < c.threshold; ++calls)
        {
            const int before = count;
            c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
            ASSERT_EQ(rec.last().act, WAIT) << calls;
            EXPECT_EQ(count == before + 1, ActionSwitchMechanism::instance()->getCurAct() == WAIT) << calls;
            wb.tick();
        }
        EXPECT_EQ(count, c.threshold);
        if (c.walkFirst)
            EXPECT_GT(calls, c.threshold);  // the walk's last steps
        else
            EXPECT_EQ(calls, c.threshold);
        EXPECT_NE(cap.out().find("kickcount " + std::to_string(c.threshold) + "\n"), std::string::npos);
        c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
        EXPECT_EQ(rec.last().act, c.act);
    }
}

// Steps toward the right kick's band of robot type 2 (-0.045 to 0.005 m, held up to 0.36 m ahead)
// once it faces its kick heading; a ball well behind is turned to.
TEST(AngledKick, StepTable)
{
    struct Case
    {
        double x, y;
        ActionType act;
        WalkOmniType type;
        double speed;
    } cases[] = {
        {0.35, 0.041, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.2},      {0.35, -0.101, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.2},
        {0.35, 0.015, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.2},      {0.35, -0.055, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.2},
        {0.37, -0.02, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.2},   {0.415, -0.02, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.2},
        {0.35, 0.25, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.7},      {0.35, -0.35, WALK_OMNI_V5, WALK_OMNI_RIGHT, 1.0},
        {-0.5, 0.866, WALK_OMNI_V6, WALK_OMNI_TURN_L, 1.0},   {-0.5, -0.866, WALK_OMNI_V6, WALK_OMNI_TURN_R, 1.0},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y, NAO_TYPE_2));
        RecordingSwitch rec;
        Capture cap;
        faceLinedUp(Skills::instance(), true, wb);
        Skills::instance()->noDirKickBallRight45();
        const std::string where = std::to_string(c.x) + " " + std::to_string(c.y);
        expectWalk(rec.last(), c.act, c.type, c.speed, where);
        EXPECT_EQ(Skills::instance()->right45Mem.kickCount, 0) << where;
    }
}

// Each angled kick holds the ball before the inner edge of its kicking foot: the left leg kicks to
// the right, the right leg to the left. Type 3 holds it up to 0.385 m, type 1 up to 0.37 m, type 4
// up to 0.355 m, type 0 up to 0.34 m, the others up to 0.36 m; type 3's band lies nearer the body
// axis, type 3's bands move outward with the ball's distance ahead (Type3BandFollowsTheBallAhead),
// and the bands of types 0, 1 and 4 reach nearer or across the axis, as their toes-out feet meet
// the ball with the inner face (type 4's from 1.2 cm out on the left and 1.5 cm on the right).
// Type 0's left band lies farther in than its right one: its left kick met a ball truly 1 to 2 cm
// out and 13 cm ahead with the foot's edge and left it short.
TEST(AngledKick, HoldWindowBySideAndRobotType)
{
    struct Case
    {
        NaoType type;
        bool right;
        double x, y;
        WalkOmniType step;  // WALK_OMNI_WAIT: held
    } cases[] = {
        {NAO_TYPE_0, true, 0.33, -0.03, WALK_OMNI_WAIT},     {NAO_TYPE_0, false, 0.33, 0.02, WALK_OMNI_WAIT},
        {NAO_TYPE_0, true, 0.33, 0.045, WALK_OMNI_LEFT},     {NAO_TYPE_0, false, 0.33, -0.045, WALK_OMNI_RIGHT},
        {NAO_TYPE_0, false, 0.33, -0.02, WALK_OMNI_RIGHT},   {NAO_TYPE_0, false, 0.33, 0.08, WALK_OMNI_LEFT},
        {NAO_TYPE_2, false, 0.38, 0.045, WALK_OMNI_FORWARD}, {NAO_TYPE_4, false, 0.35, 0.07, WALK_OMNI_LEFT},
        {NAO_TYPE_4, false, 0.35, 0.03, WALK_OMNI_WAIT},     {NAO_TYPE_4, true, 0.35, -0.03, WALK_OMNI_WAIT},
        {NAO_TYPE_4, true, 0.38, -0.06, WALK_OMNI_FORWARD},  {NAO_TYPE_1, true, 0.38, -0.02, WALK_OMNI_FORWARD},
        {NAO_TYPE_3, true, 0.38, -0.02, WALK_OMNI_WAIT},     {NAO_TYPE_3, false, 0.38, 0.02, WALK_OMNI_WAIT},
        {NAO_TYPE_3, true, 0.35, -0.06, WALK_OMNI_RIGHT},    {NAO_TYPE_3, false, 0.35, 0.06, WALK_OMNI_LEFT},
        // type 0's toes-out foot: bands about the axis, the left one farther in; the others keep theirs
        {NAO_TYPE_0, false, 0.33, 0.035, WALK_OMNI_LEFT},    {NAO_TYPE_0, false, 0.33, -0.005, WALK_OMNI_WAIT},
        {NAO_TYPE_0, true, 0.33, 0.003, WALK_OMNI_WAIT},     {NAO_TYPE_0, true, 0.33, -0.04, WALK_OMNI_RIGHT},
        {NAO_TYPE_0, true, 0.33, -0.025, WALK_OMNI_WAIT},    {NAO_TYPE_2, false, 0.35, 0.035, WALK_OMNI_WAIT},
        {NAO_TYPE_1, false, 0.35, 0.025, WALK_OMNI_WAIT},    {NAO_TYPE_4, true, 0.35, -0.05, WALK_OMNI_WAIT},
        {NAO_TYPE_3, true, 0.35, -0.005, WALK_OMNI_WAIT},
        // type 1 holds the ball up to 0.37 m ahead, type 0 up to 0.34 m, types 2 and 4 up to 0.36 m
        {NAO_TYPE_1, true, 0.365, -0.02, WALK_OMNI_WAIT},    {NAO_TYPE_1, false, 0.365, 0.03, WALK_OMNI_WAIT},
        {NAO_TYPE_1, false, 0.375, 0.03, WALK_OMNI_FORWARD}, {NAO_TYPE_0, true, 0.345, -0.02, WALK_OMNI_FORWARD},
        {NAO_TYPE_0, false, 0.335, 0.01, WALK_OMNI_WAIT},    {NAO_TYPE_2, false, 0.355, 0.045, WALK_OMNI_WAIT},
        // type 1's toes-out foot wants the ball nearer the body axis: its bands reach across it
        {NAO_TYPE_1, false, 0.35, 0.01, WALK_OMNI_WAIT},     {NAO_TYPE_1, true, 0.35, -0.005, WALK_OMNI_WAIT},
        {NAO_TYPE_1, true, 0.35, 0.003, WALK_OMNI_WAIT},     {NAO_TYPE_1, true, 0.35, -0.06, WALK_OMNI_RIGHT},
        {NAO_TYPE_1, false, 0.35, 0.065, WALK_OMNI_LEFT},    {NAO_TYPE_1, false, 0.35, 0.0, WALK_OMNI_RIGHT},
        // type 4's reach to 1.2 (left) and 1.5 cm (right) off the axis; it holds only up to 0.355 m
        {NAO_TYPE_4, false, 0.35, 0.025, WALK_OMNI_WAIT},    {NAO_TYPE_4, false, 0.35, 0.008, WALK_OMNI_RIGHT},
        {NAO_TYPE_4, true, 0.35, -0.02, WALK_OMNI_WAIT},     {NAO_TYPE_4, true, 0.35, -0.01, WALK_OMNI_LEFT},
        {NAO_TYPE_4, true, 0.35, -0.07, WALK_OMNI_RIGHT},    {NAO_TYPE_4, false, 0.36, 0.03, WALK_OMNI_FORWARD},
        {NAO_TYPE_4, true, 0.353, -0.04, WALK_OMNI_WAIT},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y, c.type));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        faceLinedUp(sk, c.right, wb);
        c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
        const std::string where = std::to_string(int(c.type)) + (c.right ? " right " : " left ") +
                                  std::to_string(c.x) + " " + std::to_string(c.y);
        if (c.step == WALK_OMNI_WAIT)
            EXPECT_EQ(rec.last().act, WAIT) << where;
        else
            expectWalk(rec.last(), WALK_OMNI_V5, c.step, 0.2, where);
    }
}

// Once the count runs, a seen ball that drifts up to a centimetre farther out than the band (away
// from the body axis) is still held and the kick comes. A drift toward the axis, farther out, or a
// ball outside the band before the count started makes the robot step, and the count restarts.
TEST(AngledKick, CountedHoldSurvivesASmallOutwardDrift)
{
    struct Case
    {
        NaoType type;
        bool right;
        double startY, driftY;
        WalkOmniType step;  // WALK_OMNI_WAIT: held on to the kick
    } cases[] = {
        {NAO_TYPE_0, false, 0.01, 0.038, WALK_OMNI_WAIT},     {NAO_TYPE_0, false, 0.01, 0.0425, WALK_OMNI_LEFT},
        {NAO_TYPE_0, false, 0.01, -0.015, WALK_OMNI_RIGHT},   {NAO_TYPE_0, true, -0.015, -0.042, WALK_OMNI_WAIT},
        {NAO_TYPE_0, true, -0.015, -0.0475, WALK_OMNI_RIGHT}, {NAO_TYPE_0, true, -0.015, 0.01, WALK_OMNI_LEFT},
        {NAO_TYPE_4, true, -0.05, -0.07, WALK_OMNI_WAIT},     {NAO_TYPE_4, true, -0.05, -0.0775, WALK_OMNI_RIGHT},
        {NAO_TYPE_4, false, 0.045, 0.065, WALK_OMNI_WAIT},    {NAO_TYPE_4, false, 0.045, 0.07, WALK_OMNI_LEFT},
        // never counted: the band itself
        {NAO_TYPE_0, false, 0.035, 0.035, WALK_OMNI_LEFT},    {NAO_TYPE_0, false, -0.015, -0.015, WALK_OMNI_RIGHT},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(0.33, c.startY, c.type));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        faceLinedUp(sk, c.right, wb);
        const int& count = c.right ? sk->right45Mem.kickCount : sk->left45Mem.kickCount;
        const int threshold = c.right ? 50 : 40;
        const std::string where = std::to_string(int(c.type)) + (c.right ? " right " : " left ") +
                                  std::to_string(c.startY) + " to " + std::to_string(c.driftY);
        for (int i = 0; i < 10; ++i)
        {
            c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
            wb.tick();
        }
        wb.scene.ball = fieldAt(wb.scene, 0.33, c.driftY);
        wb.tick();
        for (int i = 0; i < 60 && count < threshold; ++i)
        {
            c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
            wb.tick();
            if (c.step != WALK_OMNI_WAIT)
                break;
        }
        c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
        if (c.step == WALK_OMNI_WAIT)
        {
            EXPECT_EQ(count, threshold) << where;
            EXPECT_EQ(rec.last().act, c.right ? KICKRIGHT45 : KICKLEFT45) << where;
        }
        else
        {
            expectWalk(rec.last(), WALK_OMNI_V5, c.step, 0.2, where);
            EXPECT_EQ(count, 0) << where;
        }
    }
}

// A ball between 0.27 m and 0.3 m ahead is held and counted, so the kick comes.
TEST(AngledKick, BallJustInsideTheHoldWindowIsKicked)
{
    WorldBuilder wb(ballAt(0.28, 0.01));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    faceLinedUp(sk, false, wb);
    for (int i = 0; i < 40; ++i)
    {
        sk->noDirKickBallLeft45();
        wb.tick();
    }
    EXPECT_EQ(sk->left45Mem.kickCount, 40);
    sk->noDirKickBallLeft45();
    EXPECT_EQ(rec.last().act, KICKLEFT45);
}

// Type 1 holds a ball up to 0.37 m ahead and kicks it from there; types 2 and 4 step forward
// first, and so does type 0 from beyond 0.34 m. Farther than 0.37 m type 1's toes-out foot meets the
// ball late and with its corner; type 0's shorter legs reach a ball truly more than 13 cm ahead and
// 1 cm out only with the foot's edge.
TEST(AngledKick, FarHoldByRobotType)
{
    struct Case
    {
        NaoType type;
        bool right;
        double x, y;  // y inside the type's band
        bool kicks;
    } cases[] = {
        {NAO_TYPE_1, true, 0.365, -0.02, true},  {NAO_TYPE_1, false, 0.365, 0.03, true},
        {NAO_TYPE_1, false, 0.369, 0.05, true},  {NAO_TYPE_0, true, 0.345, -0.02, false},
        {NAO_TYPE_0, true, 0.335, -0.02, true},  {NAO_TYPE_0, false, 0.339, 0.01, true},
        {NAO_TYPE_2, false, 0.38, 0.04, false},  {NAO_TYPE_4, true, 0.37, -0.05, false},
        {NAO_TYPE_4, true, 0.353, -0.04, true},  {NAO_TYPE_4, false, 0.36, 0.03, false},
        {NAO_TYPE_1, true, 0.38, -0.02, false},  {NAO_TYPE_1, false, 0.375, 0.03, false},
    };
    for (const Case& c : cases)
    {
        const double y = c.y;
        WorldBuilder wb(ballAt(c.x, y, c.type));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        faceLinedUp(sk, c.right, wb);
        const int threshold = c.right ? 50 : 40;
        for (int i = 0; i < threshold; ++i)
        {
            c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
            wb.tick();
        }
        c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
        const std::string where = std::to_string(int(c.type)) + (c.right ? " right " : " left ") + std::to_string(c.x);
        if (c.kicks)
            EXPECT_EQ(rec.last().act, c.right ? KICKRIGHT45 : KICKLEFT45) << where;
        else
            expectWalk(rec.last(), WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.2, where);
    }
}

// One angled kick from a ball at (x, y): held to the kick (step WALK_OMNI_WAIT) or one V5 step.
static void expectAngledHoldOrStep(NaoType type, bool right, double x, double y, WalkOmniType step, double speed)
{
    WorldBuilder wb(ballAt(x, y, type));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    faceLinedUp(sk, right, wb);
    const std::string where = std::to_string(int(type)) + (right ? " right " : " left ") +
                              std::to_string(x) + " " + std::to_string(y);
    if (step != WALK_OMNI_WAIT)
    {
        right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
        expectWalk(rec.last(), WALK_OMNI_V5, step, speed, where);
        return;
    }
    const int threshold = right ? 50 : 40;
    for (int i = 0; i < threshold; ++i)
    {
        right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
        ASSERT_EQ(rec.last().act, WAIT) << where << " call " << i;
        wb.tick();
    }
    right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
    EXPECT_EQ(rec.last().act, right ? KICKRIGHT45 : KICKLEFT45) << where;
}

// Every band is fixed, whatever the ball's distance ahead: type 1's toes-out foot sends the ball
// off at the same angle from 10 to 14 cm (true) ahead of the torso, so its left band no longer
// moves outward with the distance (that band held a ball 0.30 m ahead at -0.05 to 0 and stepped
// away from one at 0.05).
TEST(AngledKick, BandsStayFixedAhead)
{
    struct Case
    {
        NaoType type;
        bool right;
        double x, y;
        WalkOmniType step;  // WALK_OMNI_WAIT: held to the kick
    } cases[] = {
        {NAO_TYPE_1, false, 0.30, 0.05, WALK_OMNI_WAIT},    {NAO_TYPE_1, false, 0.30, -0.01, WALK_OMNI_RIGHT},
        {NAO_TYPE_1, false, 0.365, 0.01, WALK_OMNI_WAIT},   {NAO_TYPE_1, false, 0.34, 0.06, WALK_OMNI_LEFT},
        {NAO_TYPE_1, true, 0.35, -0.03, WALK_OMNI_WAIT},    {NAO_TYPE_1, true, 0.30, -0.04, WALK_OMNI_WAIT},
        {NAO_TYPE_3, true, 0.38, -0.04, WALK_OMNI_WAIT},    {NAO_TYPE_0, true, 0.33, -0.03, WALK_OMNI_WAIT},
        {NAO_TYPE_2, false, 0.30, 0.03, WALK_OMNI_WAIT},    {NAO_TYPE_4, false, 0.30, 0.05, WALK_OMNI_WAIT},
    };
    for (const Case& c : cases)
        expectAngledHoldOrStep(c.type, c.right, c.x, c.y, c.step, 0.2);
}

// Type 3's kicks hold the ball farther out the farther ahead it lies, on both sides, and only up to
// 0.385 m ahead. Held in a fixed band up to 0.40 m, type 3's right kick sent the ball 5 to 88
// degrees aside: a ball 0.34 to 0.36 m ahead was turned 10 to 40 degrees too far, one on the body
// axis 0.38 to 0.40 m ahead went on almost straight.
TEST(AngledKick, Type3BandFollowsTheBallAhead)
{
    struct Case
    {
        bool right;
        double x, y;
        WalkOmniType step;  // WALK_OMNI_WAIT: held to the kick
        double speed;
    } cases[] = {
        {true, 0.38, -0.05, WALK_OMNI_WAIT, 0},       {false, 0.38, 0.05, WALK_OMNI_WAIT, 0},
        {true, 0.38, -0.01, WALK_OMNI_LEFT, 0.2},     {false, 0.38, 0.01, WALK_OMNI_RIGHT, 0.2},
        {true, 0.345, 0.02, WALK_OMNI_WAIT, 0},       {false, 0.345, -0.02, WALK_OMNI_WAIT, 0},
        {true, 0.345, -0.04, WALK_OMNI_RIGHT, 0.2},   {false, 0.345, 0.04, WALK_OMNI_LEFT, 0.2},
        {true, 0.39, -0.05, WALK_OMNI_FORWARD, 0.2},  {false, 0.39, 0.05, WALK_OMNI_FORWARD, 0.2},
    };
    for (const Case& c : cases)
        expectAngledHoldOrStep(NAO_TYPE_3, c.right, c.x, c.y, c.step, c.speed);
}

// Type 3 walks in on a slant toward its turned kick heading like type 1, at 0.4 over the last
// 0.55 m (it no longer closes in at a slow forward step from 0.48 m); type 0 turns like type 1 and
// walks in on a slant too (types 2 and 4 in ToesOutTypesWalkInTurningToTheirKickHeading).
TEST(AngledKick, Type3WalksInOnASlant)
{
    struct Case
    {
        NaoType type;
        bool right;
        double x;
        WalkOmniType walk;
    } cases[] = {
        {NAO_TYPE_3, true, 0.45, WALK_OMNI_INCLINE},  {NAO_TYPE_3, false, 0.475, WALK_OMNI_INCLINE},
        {NAO_TYPE_3, true, 0.49, WALK_OMNI_INCLINE},  {NAO_TYPE_0, true, 0.45, WALK_OMNI_INCLINE},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, 0.0, c.type));
        RecordingSwitch rec;
        Capture cap;
        c.right ? Skills::instance()->noDirKickBallRight45() : Skills::instance()->noDirKickBallLeft45();
        const std::string where = std::to_string(int(c.type)) + (c.right ? " right " : " left ") + std::to_string(c.x);
        expectWalk(rec.last(), WALK_OMNI_V5, c.walk, 0.4, where);
    }
}

// Type 2's toes-out foot meets the ball with its inner face from 1 cm inward to 2 cm outward
// (true) of the body axis and misses one farther out, so both its kicks hold type 1's band, which
// reaches across the axis: left 0.005 to 0.055 m, right -0.045 to 0.005 m. Held from 4.5 cm out, as
// before, its right kick would now miss; type 4's right kick keeps its own band.
TEST(AngledKick, Type2HoldsTheBallNearTheBodyAxis)
{
    struct Case
    {
        NaoType type;
        bool right;
        double y;
        WalkOmniType step;  // WALK_OMNI_WAIT: held to the kick
    } cases[] = {
        {NAO_TYPE_2, true, 0.0, WALK_OMNI_WAIT},    {NAO_TYPE_2, true, -0.044, WALK_OMNI_WAIT},
        {NAO_TYPE_2, true, -0.05, WALK_OMNI_RIGHT}, {NAO_TYPE_2, true, 0.01, WALK_OMNI_LEFT},
        {NAO_TYPE_2, false, 0.01, WALK_OMNI_WAIT},  {NAO_TYPE_2, false, 0.05, WALK_OMNI_WAIT},
        {NAO_TYPE_2, false, 0.0, WALK_OMNI_RIGHT},  {NAO_TYPE_2, false, 0.06, WALK_OMNI_LEFT},
        {NAO_TYPE_4, true, -0.03, WALK_OMNI_WAIT},  {NAO_TYPE_4, true, -0.08, WALK_OMNI_RIGHT},
    };
    for (const Case& c : cases)
        expectAngledHoldOrStep(c.type, c.right, 0.35, c.y, c.step, 0.2);
}

// Without a fresh placement of the ball the last accepted position is used.
TEST(AngledKick, StaleBallKeepsTheLastPosition)
{
    WorldBuilder wb(ballAt(0.33, -0.02));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    faceLinedUp(sk, true, wb);
    sk->noDirKickBallRight45();
    wb.scene.ball = fieldAt(wb.scene, 1.0, 0);
    wb.scene.ballConf = 9.5;
    for (int i = 0; i < 49; ++i)
    {
        wb.tick();
        sk->noDirKickBallRight45();
        ASSERT_EQ(rec.last().act, WAIT) << i;
    }
    wb.tick();
    sk->noDirKickBallRight45();
    EXPECT_EQ(rec.last().act, KICKRIGHT45);
}

// The toes-out kicks leave wider than 45 degrees to the body (types 1, 2 and 4 about 72, type 0
// about 70, type 3 about 74), so before it holds the robot faces away from the kick side of the
// heading the run began with (types 1, 2 and 4 by 27 degrees, type 0 by 25, type 3 by 28): it
// stands, turns, then holds and kicks. A heading error of less than 15 degrees left after that
// turn is not turned again.
TEST(AngledKick, ToesOutTypesTurnAwayFromTheKickSideBeforeTheyHold)
{
    struct Case
    {
        NaoType type;
        bool right;
        double y;  // torso frame, inside the band
    } cases[] = {{NAO_TYPE_1, false, 0.03}, {NAO_TYPE_1, true, -0.02}, {NAO_TYPE_0, false, 0.01},
                 {NAO_TYPE_0, true, -0.015}, {NAO_TYPE_3, false, 0.0},  {NAO_TYPE_3, true, 0.0},
                 {NAO_TYPE_4, false, 0.03},  {NAO_TYPE_4, true, -0.04}, {NAO_TYPE_2, false, 0.03},
                 {NAO_TYPE_2, true, -0.02}};
    for (const Case& c : cases)
    {
        const std::string where = std::to_string(int(c.type)) + (c.right ? " right" : " left");
        WorldBuilder wb(ballAt(0.33, c.y, c.type));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        const int& count = c.right ? sk->right45Mem.kickCount : sk->left45Mem.kickCount;
        auto call = [&] {
            c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
            wb.tick();
        };
        const double turn = kickTurnOf(c.type);
        if (turn != 0)
        {
            bool turned = false;
            for (int i = 0; i < 40 && !turned; ++i)
            {
                call();
                const ActionRequest& r = rec.last();
                ASSERT_TRUE(r.act == WAIT || r.act == WALK_OMNI_V6) << where << " call " << i;
                EXPECT_EQ(count, 0) << where;
                if (r.act == WALK_OMNI_V6)
                {
                    turned = true;
                    EXPECT_EQ(r.walk.walkType, c.right ? WALK_OMNI_TURN_L : WALK_OMNI_TURN_R) << where;
                }
            }
            ASSERT_TRUE(turned) << where;
            // the turn ends 3 degrees short; then a drift to 12 degrees off is held all the same
            wb.scene.myAngle = c.right ? turn - 3 : 3 - turn;
            wb.scene.ball = fieldAt(wb.scene, 0.33, c.y);
            wb.tick();
            call();
            wb.scene.myAngle = c.right ? turn - 12 : 12 - turn;
            wb.scene.ball = fieldAt(wb.scene, 0.33, c.y);
            wb.tick();
        }
        const int threshold = c.right ? 50 : 40;
        for (int i = 0; i < 300 && count < threshold; ++i)
        {
            call();
            ASSERT_EQ(rec.last().act, WAIT) << where << " call " << i;
        }
        c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
        EXPECT_EQ(rec.last().act, c.right ? KICKRIGHT45 : KICKLEFT45) << where;
    }
}

// Types 1, 0, 2 and 4 walk in on the place where the ball will lie on the band's centre once the
// body faces 27 (type 0 25) degrees away from the kick side, and turn toward that heading while they
// walk (at most 5 degrees a step), so they need no turn in place at the ball. The far rule still
// turns them to a ball well aside.
TEST(AngledKick, ToesOutTypesWalkInTurningToTheirKickHeading)
{
    struct Case
    {
        NaoType type;
        bool right;
        double x, y;    // ball, torso frame
        double turned;  // degrees already turned away from the kick side since the run began
        ActionType act;
        WalkOmniType walk;
        double speed;
        double holdDeg;  // turn per step asked of the walk
    } cases[] = {
        {NAO_TYPE_1, false, 1.5, 0.0, 0, WALK_OMNI_V5, WALK_OMNI_INCLINE, 1.0, -5},
        {NAO_TYPE_1, true, 1.5, 0.0, 0, WALK_OMNI_V5, WALK_OMNI_INCLINE, 1.0, 5},
        {NAO_TYPE_1, false, 0.6, 0.17, 27, WALK_OMNI_V5, WALK_OMNI_INCLINE, 0.7, 0},
        {NAO_TYPE_1, true, 0.5, -0.2, 25, WALK_OMNI_V5, WALK_OMNI_INCLINE, 0.4, 2},
        {NAO_TYPE_1, false, 0.75, 1.2, 0, WALK_OMNI_V6, WALK_OMNI_TURN_L, 1.0, 0},
        {NAO_TYPE_0, false, 1.5, 0.0, 0, WALK_OMNI_V5, WALK_OMNI_INCLINE, 1.0, -5},
        {NAO_TYPE_0, true, 0.5, -0.2, 22, WALK_OMNI_V5, WALK_OMNI_INCLINE, 0.4, 3},
        {NAO_TYPE_4, false, 1.5, 0.0, 0, WALK_OMNI_V5, WALK_OMNI_INCLINE, 1.0, -5},
        {NAO_TYPE_4, true, 0.5, -0.2, 25, WALK_OMNI_V5, WALK_OMNI_INCLINE, 0.4, 2},
        {NAO_TYPE_4, true, 0.45, 0.0, 27, WALK_OMNI_V5, WALK_OMNI_INCLINE, 0.4, 0},
        {NAO_TYPE_2, false, 1.5, 0.0, 0, WALK_OMNI_V5, WALK_OMNI_INCLINE, 1.0, -5},
        {NAO_TYPE_2, true, 0.5, -0.2, 25, WALK_OMNI_V5, WALK_OMNI_INCLINE, 0.4, 2},
    };
    for (const Case& c : cases)
    {
        const std::string where = std::to_string(int(c.type)) + (c.right ? " right " : " left ") +
                                  std::to_string(c.x) + " " + std::to_string(c.y);
        WorldBuilder wb(ballAt(c.x, c.y, c.type));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        Skills::AngledKickMemory& m = faceLinedUp(sk, c.right, wb, c.turned);
        c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
        const ActionRequest& r = rec.last();
        if (c.act == WALK_OMNI_V6)
        {
            EXPECT_EQ(r.act, WALK_OMNI_V6) << where;
            EXPECT_EQ(r.walk.walkType, c.walk) << where;
            continue;
        }
        expectWalk(r, c.act, c.walk, c.speed, where);
        EXPECT_NEAR(r.walk.holdZthe, c.holdDeg * kDeg, 1e-6) << where;
        if (c.walk != WALK_OMNI_INCLINE)
            continue;
        // the walk heads for the field point where the ball lies 0.35 m ahead on the band's centre
        // in the wanted heading
        const double turn = kickTurnOf(c.type);
        const double want = (m.aimHeading + (c.right ? turn : -turn)) * kDeg;
        const double bandY = c.type == NAO_TYPE_1 || c.type == NAO_TYPE_2 ? (c.right ? -0.02 : 0.03)
                             : c.type == NAO_TYPE_4 ? (c.right ? -0.04 : 0.0345)
                                                    : (c.right ? -0.015 : 0.01);
        const double px = wb.scene.ball.x() - (0.35 * std::cos(want) - bandY * std::sin(want));
        const double py = wb.scene.ball.y() - (0.35 * std::sin(want) + bandY * std::cos(want));
        const double dir = std::atan2(py - wb.scene.myPos.y(), px - wb.scene.myPos.x()) - wb.scene.myAngle * kDeg;
        EXPECT_NEAR(std::remainder(r.walk.relTheta - kDeg * 90 - dir, 2 * 3.14159265358979323846), 0, 1e-3)
            << where;
    }
}

// Type 1 turns in place near the ball only when it is more than 15 degrees off its kick heading,
// either way; within that it holds at once. A turn in place for a smaller error cost a second
// lateral line-up and kicked after 15 s.
TEST(AngledKick, Type1TurnsInPlaceOnlyBeyondFifteenDegrees)
{
    struct Case
    {
        bool right;
        double turned;  // degrees turned away from the kick side since the run began (27 wanted)
        bool turns;
    } cases[] = {{false, 13, false}, {false, 11, true}, {true, 13, false}, {true, 11, true},
                 {false, 41, false}, {false, 43, true}, {true, 41, false}, {true, 43, true}};
    for (const Case& c : cases)
    {
        const std::string where = std::string(c.right ? "right " : "left ") + std::to_string(c.turned);
        WorldBuilder wb(ballAt(0.35, c.right ? -0.02 : 0.03, NAO_TYPE_1));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        Skills::AngledKickMemory& m = faceLinedUp(sk, c.right, wb, c.turned);
        bool turnedInPlace = false;
        for (int i = 0; i < 3; ++i)
        {
            c.right ? sk->noDirKickBallRight45() : sk->noDirKickBallLeft45();
            wb.tick();
            if (rec.last().act == WALK_OMNI_V6)
            {
                turnedInPlace = true;
                // back toward the kick heading: away from the kick side when short of it
                const bool left = c.right == (c.turned < 27);
                EXPECT_EQ(rec.last().walk.walkType, left ? WALK_OMNI_TURN_L : WALK_OMNI_TURN_R) << where;
            }
            else
                EXPECT_EQ(rec.last().act, WAIT) << where << " call " << i;
        }
        EXPECT_EQ(turnedInPlace, c.turns) << where;
        EXPECT_EQ(m.kickCount, c.turns ? 0 : 3) << where;
    }
}
