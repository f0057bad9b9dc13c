// Side kicks, the further line-up kicks, the 90-degree kicks and the approach kick, through the
// recording action switch.
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "BallSkillTestSupport.h"
#include "Skills/BallGeometry.h"
#include "Skills/SkillMath.h"
#include "WorldModel/WorldModel.h"

using namespace balltest;

namespace
{
const HeadActionType HF = HEAD_FOCUS_ON_OBJECT;

// The side kick's step speed law without its floor.
double smoothStep(double s)
{
    const double w0 = 0.115, Q = std::sqrt(2.0);
    return s * s / (s * s + (w0 / Q) * s + w0 * w0);
}

std::string where(double a, double b)
{
    return std::to_string(a) + " " + std::to_string(b);
}
}  // namespace

// ---- side kick ---------------------------------------------------------------------------------

// The cases before the line-up, in their order: beyond the end lines, ahead of the ball, the walk
// to the approach point with its latch.
TEST(SideKick, DribblesBeyondTheEndLinesAndAheadOfTheBall)
{
    struct Case
    {
        salt::Vector3f me, ball;
        bool dribble;
    } cases[] = {
        {{-14.5f, 3, 0.5f}, {-15.2f, 3, 0.042f}, true},  // behind the own end line
        {{14.5f, 2, 0.5f}, {15.1f, 2, 0.042f}, true},    // beyond the far end line, whatever the target
        {{-4.8f, 0, 0.5f}, {-5, 0, 0.042f}, true},       // 0.2 m ahead of the ball along x
        {{-5.05f, 0, 0.5f}, {-5, 0, 0.042f}, false},     // 0.05 m ahead: still the kick
    };
    for (const Case& c : cases)
    {
        Scene s;
        s.myPos = c.me;
        s.ball = c.ball;
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        sk->sideKick(salt::Vector3f(0, 0, 0));
        EXPECT_EQ(sk->fastDribbleMem.started, c.dribble) << c.ball.x();
        EXPECT_EQ(rec.count(), 1);
        EXPECT_NE(cap.out().find("targetPos0 0 0\n"), std::string::npos);
    }
}

TEST(SideKick, EndLineLatchClearsOnTheFirstCallBackInField)
{
    Scene s;
    s.myPos = salt::Vector3f(-15.6f, 3, 0.5f);
    s.ball = salt::Vector3f(-15.2f, 3, 0.042f);
    WorldBuilder wb(s);
    RecordingSwitch rec;
    Capture cap;
    Skills* sk = Skills::instance();
    sk->sideKick(salt::Vector3f(0, 0, 0));
    EXPECT_TRUE(sk->sideKickMem.walk);
    wb.scene.ball = salt::Vector3f(-14.9f, 3, 0.042f);
    wb.tick();
    sk->fastDribbleMem.started = false;
    sk->sideKick(salt::Vector3f(0, 0, 0));
    EXPECT_TRUE(sk->fastDribbleMem.started);  // still dribbles in this call
    EXPECT_FALSE(sk->sideKickMem.walk);
    wb.tick();
    sk->fastDribbleMem.started = false;
    sk->sideKick(salt::Vector3f(0, 0, 0));
    EXPECT_FALSE(sk->fastDribbleMem.started);  // on to the turn to the target
    EXPECT_FALSE(sk->sideKickMem.walk);
}

TEST(SideKick, WalksToTheApproachPointUntilWithin039)
{
    // ball 1.25 m ahead, target straight beyond it: approach point 1.0 m ahead
    WorldBuilder wb(ballAt(1.25, 0));
    RecordingSwitch rec;
    Capture cap;
    Skills* sk = Skills::instance();
    const salt::Vector3f target(10, 0, 0);
    const struct
    {
        double ballX;
        bool latched;  // latch after the call
    } steps[] = {{1.25, true}, {0.85, true}, {0.65, true}, {0.63, false}, {0.85, false}};
    for (const auto& st : steps)
    {
        wb.scene.ball = fieldAt(wb.scene, st.ballX, 0);
        wb.tick();
        rec.clear();
        sk->sideKick(target);
        EXPECT_EQ(sk->sideKickMem.walkToBall, st.latched) << st.ballX;
        if (st.latched)
        {
            EXPECT_EQ(rec.last().version, "5.0") << st.ballX;
        }
    }
    // out of the latch at 0.6 m from the approach point: the turn phase (target ahead: turn right)
    EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_TURN_R);
}

TEST(SideKick, PhaseSwitchesByTargetBearing)
{
    struct Case
    {
        int sign;
        double bearing, ballDist;
        const char* expect;  // "turnl", "turnr" or "lineup"
        int signAfter;
    } cases[] = {
        // the turn stands with the target 10 degrees to the side it lies on (the kick's offset)
        {1, 12, 0.3, "turnl", 2},  // within 3 degrees of the aim: one more turn, then phase 2
        {1, 8, 0.3, "turnr", 2},
        {1, -9, 0.3, "turnl", 2},
        {1, 4, 0.3, "turnr", 1},   // the target too near the heading: turn it out to the aim
        {1, -6, 0.3, "turnl", 1},
        {1, 25, 0.3, "turnl", 1},
        {1, -25, 0.3, "turnr", 1},
        {2, 45, 0.5, "lineup", 1},  // beyond 40 with the ball near: back to turning next call
        {2, 45, 0.7, "lineup", 2},  // the ball too far: stays
        {2, 30, 0.5, "lineup", 2},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.ballDist, 0));
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        sk->sideKickMem.sign = c.sign;
        // the target far beyond the ball at the bearing, so the approach point lies within reach
        const salt::Vector3f farTarget = wb.scene.ball + (fieldAtBearing(wb.scene, c.bearing, 20) - wb.scene.myPos);
        sk->sideKick(farTarget);
        const std::string w = where(c.bearing, c.ballDist);
        EXPECT_EQ(sk->sideKickMem.sign, c.signAfter) << w;
        if (std::string(c.expect) == "turnl")
            expectWalk(rec.last(), WALK_OMNI_V6, WALK_OMNI_TURN_L, 1, w);
        else if (std::string(c.expect) == "turnr")
            expectWalk(rec.last(), WALK_OMNI_V6, WALK_OMNI_TURN_R, 1, w);
        else
        {
            EXPECT_NE(cap.out().find("what\n"), std::string::npos) << w;
            EXPECT_NE(cap.out().find("targetRelAngle"), std::string::npos) << w;
        }
    }
}

// The kick sends the ball off the heading toward the kicking foot: the turn picks the foot on the
// side the target lies, and the line-up steps the ball to that foot instead of kicking with the
// other one.
TEST(SideKick, KicksWithTheFootOnTheTargetSide)
{
    struct Case
    {
        double bearing;
        int foot;
    } turns[] = {{11, 1}, {-11, -1}, {9, 1}, {-8, -1}};
    for (const Case& c : turns)
    {
        WorldBuilder wb(ballAt(0.3, 0));
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        const salt::Vector3f farTarget = wb.scene.ball + (fieldAtBearing(wb.scene, c.bearing, 20) - wb.scene.myPos);
        sk->sideKick(farTarget);
        EXPECT_EQ(sk->sideKickMem.sign, 2) << c.bearing;
        EXPECT_EQ(sk->sideKickMem.foot, c.foot) << c.bearing;
    }
    struct LineUp
    {
        int foot;
        double y;
        ActionType act;
        WalkOmniType type;
        double speed;  // < 0: the kick
    } lineUps[] = {
        {-1, 0.12, WALK_OMNI_V5, WALK_OMNI_LEFT, smoothStep(0.235)},  // not KICK_L: over to the right foot
        {-1, 0.05, WALK_OMNI_V5, WALK_OMNI_LEFT, smoothStep(0.165)},
        {-1, -0.12, KICK_R, WALK_OMNI_STAND, -1},
        {1, -0.12, WALK_OMNI_V5, WALK_OMNI_RIGHT, smoothStep(0.235)},  // not KICK_R
        {1, -0.05, WALK_OMNI_V5, WALK_OMNI_RIGHT, smoothStep(0.165)},
        {1, 0.12, KICK_L, WALK_OMNI_STAND, -1},
        {1, 0.16, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.6},
        {-1, -0.16, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.6},
    };
    for (const LineUp& c : lineUps)
    {
        WorldBuilder wb(ballAt(0.3, c.y));
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        sk->sideKickMem.sign = 2;
        sk->sideKickMem.foot = c.foot;
        // the target 10 degrees to the foot's side, far beyond the ball
        const salt::Vector3f farTarget =
            wb.scene.ball + (fieldAtBearing(wb.scene, c.foot * Skills::kSideKickAim, 20) - wb.scene.myPos);
        sk->sideKick(farTarget);
        const std::string w = where(c.foot, c.y);
        if (c.speed < 0)
            EXPECT_EQ(rec.last().act, c.act) << w;
        else
            expectWalk(rec.last(), c.act, c.type, c.speed, w);
    }
}

// The line-up beside the feet: kick bands, side steps with their speed law, forward and back.
TEST(SideKickLineUp, BallPlaceTable)
{
    struct Case
    {
        double x, y;
        ActionType act;
        WalkOmniType type;
        double speed;  // < 0: expect the kick, the leg below
        bool leftHold;
    } cases[] = {
        {0.3, -0.12, KICK_R, WALK_OMNI_STAND, -1, true},
        {0.3, -0.149, KICK_R, WALK_OMNI_STAND, -1, true},
        {0.3, 0.12, KICK_L, WALK_OMNI_STAND, -1, false},
        {0.3, 0.15, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.6, false},
        {0.3, -0.16, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.6, false},
        {0.3, 0.0, WALK_OMNI_V5, WALK_OMNI_LEFT, smoothStep(0.115), false},
        {0.3, -0.05, WALK_OMNI_V5, WALK_OMNI_LEFT, smoothStep(0.065), false},
        {0.3, 0.05, WALK_OMNI_V5, WALK_OMNI_RIGHT, smoothStep(0.065), false},
        {0.5, 0.0, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.3, false},
        {0.1, 0.0, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 0.6, false},
        {-0.2, 0.1, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.4, false},
        {-0.2, -0.1, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.4, false},
        {-0.2, 0.3, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 0.5, false},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y));
        RecordingSwitch rec;
        Capture cap;
        Skills::instance()->xNoDirkickBall();
        const std::string w = where(c.x, c.y);
        ASSERT_EQ(rec.count(), 1) << w;
        if (c.speed < 0)
        {
            EXPECT_EQ(rec.last().act, c.act) << w;
            EXPECT_TRUE(rec.last().hasLeftHold) << w;
            EXPECT_EQ(rec.last().isLeftHold, c.leftHold) << w;
        }
        else
        {
            expectWalk(rec.last(), c.act, c.type, c.speed, w);
            EXPECT_EQ(rec.last().version, "5.0") << w;
        }
        EXPECT_NE(cap.out().find("what\nwhat  1\n"), std::string::npos) << w;
    }
    // 0.6 m and beyond: the slow V5 walk to the ball
    WorldBuilder wb(ballAt(0.7, 0));
    RecordingSwitch rec;
    Capture cap;
    Skills::instance()->xNoDirkickBall();
    EXPECT_EQ(rec.last().act, WALK_OMNI_V5);
    EXPECT_NE(cap.out().find("what\nwhat  2\n"), std::string::npos);
    EXPECT_NEAR(0.3696, smoothStep(0.115), 1e-3);
    EXPECT_NEAR(0.1858, smoothStep(0.065), 1e-3);
}

// Mend: the smooth law gives about 0.015 at the band edge, where the feet hardly move; the step
// keeps a least speed so that the ball reaches the kick band. A ball stepped sideways by the step
// it asks for arrives in the band within a bounded number of calls.
TEST(SideKickLineUp, SideStepArrivesAtTheBandEdge)
{
    for (double y : {-0.0999, -0.099, 0.0999, 0.099})
    {
        WorldBuilder wb(ballAt(0.3, y));
        RecordingSwitch rec;
        Capture cap;
        Skills::instance()->xNoDirkickBall();
        EXPECT_GE(rec.last().walk.maxSpeed, Skills::kSideKickMinStep - 1e-12) << y;
        EXPECT_LT(smoothStep(y < 0.005 ? y + 0.115 : 0.115 - y), 0.03) << y;
    }
    // the feet move only at a speed of 0.05 or more: then the ball moves 0.01 m per unit of speed
    // and call, away from the stepping side
    for (double y0 : {0.0, 0.004, 0.006, 0.09})
    {
        WorldBuilder wb(ballAt(0.3, y0));
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        double y = y0;
        int calls = 0;
        for (; calls < 200; ++calls)
        {
            wb.scene.ball = fieldAt(wb.scene, 0.3, y);
            wb.tick();
            rec.clear();
            sk->xNoDirkickBall();
            const ActionRequest r = rec.last();
            if (r.act == KICK_L || r.act == KICK_R)
                break;
            ASSERT_EQ(r.act, WALK_OMNI_V5) << y;
            if (r.walk.maxSpeed >= 0.05)
                y += (r.walk.walkType == WALK_OMNI_LEFT ? -0.01 : 0.01) * r.walk.maxSpeed;
        }
        EXPECT_LT(calls, 200) << y0;
    }
}

// ---- further kicks ------------------------------------------------------------------------------

TEST(KickBallToGoal, TurnsTowardsTheGoalCentreThenLinesUp)
{
    Scene s = ballAt(0.35, 0.08, NAO_TYPE_1);  // off the body axis, where the line-up holds the ball
    s.myAngle = 30;  // goal centre at about -30 degrees
    WorldBuilder wb(s);
    RecordingSwitch rec;
    Capture cap;
    Skills::instance()->kickBall();
    expectWalk(rec.last(), WALK_OMNI_V6, WALK_OMNI_TURN_R, 1, "turn");
    wb.scene.myAngle = 0;
    wb.apply();
    Skills::instance()->kickBall();
    EXPECT_EQ(rec.last().act, WAIT);
}

TEST(KickBallToPoint, LatchesOfWalkBackOffAndTurn)
{
    WorldBuilder wb(ballAt(0.8, 0, NAO_TYPE_1));
    RecordingSwitch rec;
    Capture cap;
    Skills* sk = Skills::instance();
    const salt::Vector3f ahead(10, 0, 0);
    // 0.8 m, latch clear: no walk, straight to the line-up
    sk->kickBallToPoint(ahead);
    EXPECT_FALSE(sk->kickToPointMem.walkToBall);
    EXPECT_NE(cap.out().find("can kick"), std::string::npos);

    struct Step
    {
        double x, y, bearing;
        ActionType act;
        WalkOmniType type;
        double speed;  // < 0: the V5 walk to the ball
    } steps[] = {
        {1.0, 0, 0, WALK_OMNI_V5, WALK_OMNI_FORWARD, -1},   // beyond 0.9: walk (latch set)
        {0.8, 0, 0, WALK_OMNI_V5, WALK_OMNI_FORWARD, -1},   // kept above 0.7
        {0.69, 0, 0, WALK_OMNI_V5, WALK_OMNI_FORWARD, -1},  // cleared, walks once more
        {-0.2, 0, 0, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 1.0}, // past the ball: back off
        {0.25, 0, 0, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 1.0}, // until more than 0.3 ahead
        {0.31, 0, 0, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 1.0}, // cleared, backs once more
        {0.35, 0.08, 15, WAIT, WALK_OMNI_STAND, 0},             // 15 degrees, turn clear: line-up
        {0.35, 0.08, 25, WALK_OMNI_V6, WALK_OMNI_TURN_L, 1},    // beyond 20: turn (latch set)
        {0.35, 0.08, 15, WALK_OMNI_V6, WALK_OMNI_TURN_L, 1},    // kept
        {0.35, 0.08, 7, WALK_OMNI_V6, WALK_OMNI_TURN_L, 1},     // within 8: cleared, turns once more
        {0.35, 0.08, 7, WAIT, WALK_OMNI_STAND, 0},              // line-up from the next call
    };
    for (const Step& st : steps)
    {
        wb.scene.ball = fieldAt(wb.scene, st.x, st.y);
        wb.tick();
        rec.clear();
        sk->kickBallToPoint(fieldAtBearing(wb.scene, st.bearing, 8));
        const std::string w = where(st.x, st.bearing);
        if (st.act == WAIT || st.speed < 0)
            EXPECT_EQ(rec.last().act, st.act) << w;
        else
            expectWalk(rec.last(), st.act, st.type, st.speed, w);
    }
    EXPECT_FALSE(sk->kickToPointMem.walkToBall);
    EXPECT_FALSE(sk->kickToPointMem.walkBack);
    EXPECT_FALSE(sk->kickToPointMem.turn);
}

TEST(KickOff, TurnsToTheTargetWithoutCounting)
{
    WorldBuilder wb(ballAt(0.3, 0.05));
    RecordingSwitch rec;
    Capture cap;
    Skills* sk = Skills::instance();
    sk->kickOffMem.kickCount = 5;
    sk->kickOff(fieldAtBearing(wb.scene, 12, 5));
    expectWalk(rec.last(), WALK_OMNI_V6, WALK_OMNI_TURN_L, 1, "12");
    EXPECT_EQ(sk->kickOffMem.kickCount, 5);
}

TEST(KickOff, HoldsFortyCyclesThenKicks)
{
    WorldBuilder wb(ballAt(0.3, 0.05));
    RecordingSwitch rec;
    Capture cap;
    Skills* sk = Skills::instance();
    const salt::Vector3f ahead(10, 0, 0);
    for (int i = 0; i < 40; ++i)
    {
        wb.tick();
        rec.clear();
        sk->kickOff(ahead);
        ASSERT_EQ(rec.last().act, WAIT) << i;
    }
    wb.tick();
    rec.clear();
    sk->kickOff(ahead);
    EXPECT_EQ(rec.last().act, KICK);
    EXPECT_EQ(rec.last().kickType, KICK_TYPE_1);
    EXPECT_FALSE(rec.last().isLeftHold);
    EXPECT_EQ(sk->kickOffMem.mkick1, 1);
}

TEST(KickOff, WindowStepsAndTheGapStepsBack)
{
    struct Case
    {
        double x, y;
        ActionType act;
        WalkOmniType type;
        double speed;
        int countAfter;  // from 7
    } cases[] = {
        // mend: held before the kicking foot within the swing's reach, as in the line-up kick
        {0.359, 0.08, WAIT, WALK_OMNI_STAND, 0, 8},
        {0.25, -0.05, WAIT, WALK_OMNI_STAND, 0, 8},
        {0.3, 0.119, WAIT, WALK_OMNI_STAND, 0, 8},
        {0.3, 0.0, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.2, 7},    // on the axis: aside, count kept
        {0.3, -0.03, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.2, 7},
        {0.37, -0.08, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.3, 7},  // beyond the swing's reach
        {0.41, 0, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.3, 7},
        {0.42, 0, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.3, 7},   // keeps the count
        {0.46, 0, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.3, 0},   // beyond the count window
        {0.6, 0, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.4, 0},
        {0.8, 0, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.5, 0},
        {0.3, 0.121, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.2, 7},
        {0.3, 0.19, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.5, 7},
        {0.3, 0.35, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.8, 0},
        {0.3, -0.121, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.2, 7},
        {0.3, -0.35, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.8, 0},
        {0.5, 0.31, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.5, 0},
        {-0.1, 0.35, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 0.7, 0},
        {-0.1, 0.1, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.4, 0},
        {-0.1, -0.1, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.4, 0},
        {0.1, 0.35, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 0.4, 0},
        // mend: the table's gap close in front of the feet steps back like its neighbour row
        {0.1, 0.0, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 0.4, 0},
        {0.2, -0.25, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 0.4, 0},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y, NAO_TYPE_1));
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        sk->kickOffMem.kickCount = 7;
        const std::string msg = sk->kickOff(salt::Vector3f(10, 0, 0));
        const std::string w = where(c.x, c.y);
        EXPECT_FALSE(msg.empty()) << w;
        ASSERT_EQ(rec.count(), 1) << w;
        if (c.act == WAIT)
            EXPECT_EQ(rec.last().act, WAIT) << w;
        else
            expectWalk(rec.last(), c.act, c.type, c.speed, w);
        EXPECT_EQ(sk->kickOffMem.kickCount, c.countAfter) << w;
    }
}

// A walk still finishing its step after the first hold request: those cycles do not count, so the
// kick starts from a robot that has stood still for forty cycles.
TEST(KickOff, OnlyCyclesOfTheWaitPostureCount)
{
    WorldBuilder wb(ballAt(0.33, -0.08));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    sk->walkOmniForward(skill::v5Tag(), 0.5, HF, BALL);
    wb.tick();
    int uncounted = 0;
    for (int i = 0; i < 200 && sk->kickOffMem.kickCount < 40; ++i)
    {
        const int before = sk->kickOffMem.kickCount;
        sk->kickOff(salt::Vector3f(10, 0, 0));
        ASSERT_EQ(rec.last().act, WAIT);
        const bool counted = sk->kickOffMem.kickCount == before + 1;
        EXPECT_EQ(counted, ActionSwitchMechanism::instance()->getCurAct() == WAIT) << i;
        uncounted += counted ? 0 : 1;
        wb.tick();
    }
    EXPECT_EQ(sk->kickOffMem.kickCount, 40);
    EXPECT_GT(uncounted, 0);  // the walk's last steps
    sk->kickOff(salt::Vector3f(10, 0, 0));
    EXPECT_EQ(rec.last().act, KICK);
    EXPECT_TRUE(rec.last().isLeftHold);  // the ball on the right: the right leg kicks
}

// The 90-degree kicks: bands beside the feet, the side steps between them, turns and walks (type 1,
// whose kicks take the ball up to 0.2 m ahead).
TEST(KickRightLeft, BallPlaceTableAndSpeeds)
{
    struct Case
    {
        double x, y;
        ActionType act;
        WalkOmniType type;
        double speed;
    } cases[] = {
        {0.1, -0.3, KICKRIGHT90, WALK_OMNI_STAND, 0},
        {0.1, -0.38, KICKRIGHT90, WALK_OMNI_STAND, 0},
        {0.001, -0.2805, KICKRIGHT90, WALK_OMNI_STAND, 0},
        {0.1, 0.3, KICKLEFT90, WALK_OMNI_STAND, 0},
        {0.199, 0.379, KICKLEFT90, WALK_OMNI_STAND, 0},
        {0.1, -0.2, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.08},
        {0.1, 0.0, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.28},
        {0.1, 0.04, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.32},
        {0.1, 0.06, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.22},
        {0.1, 0.2, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.08},
        {0.1, -0.45, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.4},
        {0.1, 0.45, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.4},
        {0.8, 0.0, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.5},
        {-0.2, 0.0, WALK_OMNI_V5, WALK_OMNI_BACKWARD, 0.25},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y, NAO_TYPE_1));
        RecordingSwitch rec;
        Capture cap;
        Skills::instance()->kickRightLeft();
        const std::string w = where(c.x, c.y);
        ASSERT_EQ(rec.count(), 1) << w;
        if (c.act == KICKRIGHT90 || c.act == KICKLEFT90)
            EXPECT_EQ(rec.last().act, c.act) << w;
        else
            expectWalk(rec.last(), c.act, c.type, c.speed, w);
    }
}

// Type 1 kicks a ball that a turn in place brought into the band only once it stands: the turn runs
// on after the request and left the ball too far out. From the side steps or standing it kicks at
// once; the other types kick from the turn as before.
TEST(KickRightLeft, TypeOneStandsAfterATurnBeforeItKicks)
{
    enum Before
    {
        TURN,
        SIDE_STEP,
        STAND
    };
    struct Case
    {
        NaoType type;
        Before before;
        double y;
        ActionType act;
    } cases[] = {
        {NAO_TYPE_1, TURN, -0.3, WAIT},
        {NAO_TYPE_1, TURN, 0.35, WAIT},
        {NAO_TYPE_1, SIDE_STEP, -0.3, KICKRIGHT90},
        {NAO_TYPE_1, SIDE_STEP, 0.35, KICKLEFT90},
        {NAO_TYPE_1, STAND, -0.3, KICKRIGHT90},
        {NAO_TYPE_1, STAND, 0.35, KICKLEFT90},
        {NAO_TYPE_0, TURN, -0.3, KICKRIGHT90},
        {NAO_TYPE_2, TURN, 0.35, KICKLEFT90},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(0.1, c.y, c.type));
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        if (c.before == TURN)
            sk->walkOmniTurnLeft(0.6, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
        else if (c.before == SIDE_STEP)
            sk->walkOmniLeft(skill::v5Tag(), 0.2, HEAD_FOCUS_ON_OBJECT, BALL);
        else
            ActionSwitchMechanism::instance()->doAction(WAIT, HEAD_FOCUS_ON_OBJECT, BALL);
        wb.tick();
        sk->kickRightLeft();
        const std::string w = "type " + std::to_string(int(c.type)) + " before " + std::to_string(int(c.before)) +
                              " " + where(0.1, c.y);
        EXPECT_EQ(rec.last().act, c.act) << w;
    }
}

TEST(KickRightLeft, TurnsTheBallToTheSideOrWalksAtIt)
{
    struct Case
    {
        double x, y;
        ActionType act;
        WalkOmniType type;
        double speed;
    } cases[] = {
        {0.4, 0.4 * std::tan(10 * kDeg), WALK_OMNI_V6, WALK_OMNI_TURN_R, 1},
        {0.4, -0.4 * std::tan(10 * kDeg), WALK_OMNI_V6, WALK_OMNI_TURN_L, 1},
        {0.4, 0.0, WALK_OMNI_V6, WALK_OMNI_TURN_R, 1},
        {0.9, 0.0, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.5},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.x, c.y));
        RecordingSwitch rec;
        Capture cap;
        Skills::instance()->kickRightLeft();
        expectWalk(rec.last(), c.act, c.type, c.speed, where(c.x, c.y));
    }
    // beyond 1 m: the V5 walk to the ball
    WorldBuilder wb(ballAt(1.2, 0));
    RecordingSwitch rec;
    Capture cap;
    Skills::instance()->kickRightLeft();
    EXPECT_EQ(rec.last().act, WALK_OMNI_V5);
}

namespace
{
// One 90-degree kick call on a ball at (x, y) of a robot of the given type: the kick, or the walk
// with its step and speed.
struct BandCase
{
    NaoType type;
    double x, y;
    ActionType act;
    WalkOmniType walk;
    double speed;
};

void expectBandCase(const BandCase& c)
{
    WorldBuilder wb(ballAt(c.x, c.y, c.type));
    RecordingSwitch rec;
    Capture cap;
    Skills::instance()->kickRightLeft();
    const std::string w = "type " + std::to_string(int(c.type)) + " " + where(c.x, c.y);
    ASSERT_EQ(rec.count(), 1) << w;
    if (c.act == KICKRIGHT90 || c.act == KICKLEFT90)
        EXPECT_EQ(rec.last().act, c.act) << w;
    else
        expectWalk(rec.last(), c.act, c.walk, c.speed, w);
}

} // namespace

// Type 0 kicks only a ball that lies at most 0.13 m ahead; a ball in the side band farther ahead is
// turned on toward the line of the feet, and the walk forward beyond the turns stays a forward walk.
TEST(KickRightLeft, TypeZeroTurnsABallAheadOfItsFeetFurtherAside)
{
    const BandCase cases[] = {
        {NAO_TYPE_0, 0.13, 0.3, KICKLEFT90, WALK_OMNI_STAND, 0},
        {NAO_TYPE_0, 0.05, -0.35, KICKRIGHT90, WALK_OMNI_STAND, 0},
        {NAO_TYPE_0, 0.16, 0.3, WALK_OMNI_V6, WALK_OMNI_TURN_R, 1},
        {NAO_TYPE_0, 0.2, -0.3, WALK_OMNI_V6, WALK_OMNI_TURN_L, 1},
        {NAO_TYPE_0, 0.15, 0.05, WALK_OMNI_V6, WALK_OMNI_TURN_R, 1},
        {NAO_TYPE_0, 0.1, 0.2, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.08},
        // bearing beyond 80 degrees: forward by the distance past the edge
        {NAO_TYPE_0, 0.15, 0.9, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.02},
        {NAO_TYPE_0, 0.15, -0.9, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.02},
        // the other types keep the band up to 0.2 m ahead
        {NAO_TYPE_1, 0.16, 0.3, KICKLEFT90, WALK_OMNI_STAND, 0},
        {NAO_TYPE_2, 0.2, -0.3, KICKRIGHT90, WALK_OMNI_STAND, 0},
        {NAO_TYPE_4, 0.16, 0.3, KICKLEFT90, WALK_OMNI_STAND, 0},
    };
    for (const BandCase& c : cases)
        expectBandCase(c);
}

// Type 3 closes in on a ball beyond the side band with slow steps over the last 0.1 m and kicks from
// 0.37 m out; the other types step at full speed and kick from 0.38 m out.
TEST(KickRightLeft, TypeThreeClosesInOnTheBallSlowly)
{
    const BandCase cases[] = {
        {NAO_TYPE_3, 0.1, 0.37, KICKLEFT90, WALK_OMNI_STAND, 0},
        {NAO_TYPE_3, 0.1, -0.3, KICKRIGHT90, WALK_OMNI_STAND, 0},
        {NAO_TYPE_3, 0.1, 0.375, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.1},
        {NAO_TYPE_3, 0.1, -0.375, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.1},
        {NAO_TYPE_3, 0.05, 0.469, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.1},
        {NAO_TYPE_3, 0.05, -0.469, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.1},
        {NAO_TYPE_3, 0.05, 0.48, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.4},
        {NAO_TYPE_3, 0.05, -0.48, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.4},
        // the inner side of the band is the same for every type
        {NAO_TYPE_3, 0.1, 0.2, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.08},
        {NAO_TYPE_3, 0.1, 0.0, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.28},
        // the other types: kick up to 0.38 m out, full-speed steps beyond
        {NAO_TYPE_1, 0.1, 0.375, KICKLEFT90, WALK_OMNI_STAND, 0},
        {NAO_TYPE_0, 0.1, -0.375, KICKRIGHT90, WALK_OMNI_STAND, 0},
        {NAO_TYPE_1, 0.1, 0.39, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.4},
        {NAO_TYPE_2, 0.1, -0.39, WALK_OMNI_V5, WALK_OMNI_RIGHT, 0.4},
        {NAO_TYPE_4, 0.1, 0.45, WALK_OMNI_V5, WALK_OMNI_LEFT, 0.4},
    };
    for (const BandCase& c : cases)
        expectBandCase(c);
}

// ---- approach kick ------------------------------------------------------------------------------

namespace
{
// A scene with the averaging ring already full of the ball's torso-frame place.
struct ApproachScene
{
    WorldBuilder wb;
    Skills* sk;
    explicit ApproachScene(double x, double y, NaoType type = NAO_TYPE_0)
        : wb(ballAt(x, y, type)), sk(Skills::instance())
    {
        fill(x, y);
    }
    void fill(double x, double y)
    {
        for (auto& slot : sk->approachKickMem.aveRelBallPos)
            slot = salt::Vector3f(float(x), float(y), 0);
    }
    // Moves the ball within the current cycle.
    void moveBall(double x, double y)
    {
        wb.scene.ball = fieldAt(wb.scene, x, y);
        wb.apply();
        fill(x, y);
    }
    std::string call(bool drribleNow = false, bool isGoalie = false)
    {
        return sk->kick(salt::Vector3f(10, 0, 0), drribleNow, isGoalie, HEAD_SWING_AROUND_OBJECT, BALL);
    }
};

bool isStand(const ActionRequest& r)
{
    return r.act == WALK_OMNI_V6 && r.hasWalk && r.walk.walkType == WALK_OMNI_STAND;
}
}  // namespace

TEST(ApproachKick, SectionsStandTenCallsThenKickWithTheirTypeAndLeg)
{
    struct Case
    {
        double x, y;
        KickType type;
        bool leftHold;
    } cases[] = {
        {0.3, 0.08, KICK_TYPE_1, false}, {0.3, -0.08, KICK_TYPE_1, true},
        {0.355, 0.06, KICK_TYPE_2, false}, {0.355, -0.06, KICK_TYPE_2, true},
    };
    for (const Case& c : cases)
    {
        ApproachScene a(c.x, c.y);
        RecordingSwitch rec;
        Capture cap;
        for (int i = 0; i < 10; ++i)
        {
            rec.clear();
            a.call();
            ASSERT_TRUE(isStand(rec.last())) << where(c.x, c.y) << " call " << i;
            a.wb.tick();
        }
        rec.clear();
        a.call();
        const ActionRequest r = rec.last();
        EXPECT_EQ(r.act, KICK) << where(c.x, c.y);
        EXPECT_EQ(r.head, HEAD_SWING_AROUND_OBJECT);
        EXPECT_EQ(r.kickType, c.type);
        EXPECT_EQ(r.isLeftHold, c.leftHold);
        // the kick is asked for again while the ball stays near
        a.wb.tick();
        rec.clear();
        a.call();
        EXPECT_EQ(rec.last().act, KICK);
        const std::string marker = c.type == KICK_TYPE_1 ? "\t01\n" : "\t02\n";
        EXPECT_NE(cap.out().find(marker), std::string::npos);
    }
}

// Mend: the far kick section takes only a ball before a foot within the swing's reach; a ball on
// the body axis or beyond the reach is lined up instead (stepped aside or walked up to).
TEST(ApproachKick, FarSectionOnlyBeforeAFootWithinReach)
{
    struct Case
    {
        double x, y;
        bool section2;
    } cases[] = {
        {0.355, 0.06, true}, {0.355, -0.07, true},
        {0.355, 0.0, false}, {0.355, -0.03, false},  // between the feet
        {0.38, 0.05, false}, {0.40, -0.05, false},   // beyond the swing's reach
    };
    for (const Case& c : cases)
    {
        ApproachScene a(c.x, c.y);
        RecordingSwitch rec;
        Capture cap;
        a.call();
        const std::string w = where(c.x, c.y);
        EXPECT_EQ(a.sk->approachKickMem.isKicking2, c.section2) << w;
        EXPECT_EQ(cap.out().find("\t02\n") != std::string::npos, c.section2) << w;
        if (!c.section2)
        {
            EXPECT_EQ(rec.last().act, WALK_OMNI_V6) << w;
            EXPECT_NE(rec.last().walk.walkType, WALK_OMNI_STAND) << w;
            EXPECT_NE(rec.last().walk.walkType, WALK_OMNI_BACKWARD) << w;
        }
    }
}

// Mend: type 1 kicks a ball confirmed beyond 0.335 m (seen) short. When the countdown ends with the
// ball that far out it walks in slowly until the ball is within reach (50 calls at most) and counts
// again, at most twice per entry; the other types and a ball within reach kick at once. Type 1
// counts 30 stands, the others 10.
TEST(ApproachKick, TypeOneWalksInToABallBeyondItsReach)
{
    struct Case
    {
        NaoType type;
        double x, y;
        double xAfterStep;   // where the ball is seen after the first call of walking in
        const char* calls;   // the calls in runs: S stand, F forward, K kick
        KickType kickType;
    } cases[] = {
        {NAO_TYPE_1, 0.345, 0.08, 0.32, "S30 F1 S30 K1", KICK_TYPE_1},
        {NAO_TYPE_1, 0.345, -0.08, 0.345, "S30 F50 S30 F50 S30 K1", KICK_TYPE_1},
        {NAO_TYPE_1, 0.355, 0.06, 0.355, "S30 F50 S30 F50 S30 K1", KICK_TYPE_2},
        {NAO_TYPE_1, 0.33, 0.08, 0.33, "S30 K1", KICK_TYPE_1},
        {NAO_TYPE_0, 0.345, 0.08, 0.345, "S10 K1", KICK_TYPE_1},
        {NAO_TYPE_3, 0.355, -0.06, 0.355, "S10 K1", KICK_TYPE_2},
    };
    for (const Case& c : cases)
    {
        ApproachScene a(c.x, c.y, c.type);
        RecordingSwitch rec;
        Capture cap;
        const std::string w = where(c.x, c.y) + " type " + std::to_string(int(c.type));
        std::string runs;
        char last = 0;
        int n = 0;
        bool moved = false;
        for (int i = 0; i < 300 && last != 'K'; ++i, a.wb.tick())
        {
            rec.clear();
            a.call();
            const ActionRequest r = rec.last();
            char k = 'S';
            if (r.act == KICK)
            {
                k = 'K';
                EXPECT_EQ(r.kickType, c.kickType) << w;
            }
            else if (!isStand(r))
            {
                ASSERT_EQ(r.act, WALK_OMNI_V6) << w << " call " << i;
                ASSERT_EQ(r.walk.walkType, WALK_OMNI_FORWARD) << w << " call " << i;
                EXPECT_GT(r.walk.maxSpeed, 0.0) << w;
                EXPECT_LE(r.walk.maxSpeed, 0.3 + 1e-9) << w;
                k = 'F';
                if (!moved)
                {
                    moved = true;
                    a.moveBall(c.xAfterStep, c.y);
                }
            }
            if (k != last && last != 0)
            {
                runs += std::string(1, last) + std::to_string(n) + " ";
                n = 0;
            }
            last = k;
            ++n;
        }
        runs += std::string(1, last) + std::to_string(n);
        EXPECT_EQ(runs, c.calls) << w;
    }
}

// Mend: ten stands after the line-up's last step type 1 was still moving on, its foot pushed the
// ball out of reach as the kick began and the kick went short. It stands 30 calls before the kick,
// and again after a failed confirmation or a skipped cycle; the other types stand 10.
TEST(ApproachKick, TypeOneStandsThirtyCallsBeforeTheKick)
{
    struct Case
    {
        NaoType type;
        double x, y;
        bool skipAfterFive;  // one cycle without a call after five calls, then the ball ahead again
        int stands;          // stand calls before the kick (after the skip, when there is one)
    } cases[] = {
        {NAO_TYPE_1, 0.3, 0.08, false, 30},  {NAO_TYPE_1, 0.3, -0.08, false, 30},
        {NAO_TYPE_1, 0.33, 0.07, false, 30}, {NAO_TYPE_1, 0.3, 0.08, true, 30},
        {NAO_TYPE_0, 0.3, 0.08, false, 10},  {NAO_TYPE_3, 0.355, -0.06, false, 10},
        {NAO_TYPE_0, 0.3, 0.08, true, 10},
    };
    for (const Case& c : cases)
    {
        ApproachScene a(c.x, c.y, c.type);
        RecordingSwitch rec;
        Capture cap;
        const std::string w = where(c.x, c.y) + " type " + std::to_string(int(c.type));
        if (c.skipAfterFive)
        {
            for (int i = 0; i < 5; ++i, a.wb.tick())
                a.call();
            a.wb.tick();
        }
        int stands = 0;
        for (;; a.wb.tick())
        {
            rec.clear();
            a.fill(c.x, c.y);
            a.call();
            if (!isStand(rec.last()))
                break;
            ASSERT_LT(++stands, 60) << w;
        }
        EXPECT_EQ(stands, c.stands) << w;
        EXPECT_EQ(rec.last().act, KICK) << w;
    }
    {
        // the ball drifts out of the confirmation window: type 1 counts 30 again
        ApproachScene a(0.3, 0.08, NAO_TYPE_1);
        RecordingSwitch rec;
        Capture cap;
        for (int i = 0; i < 30; ++i, a.wb.tick())
            a.call();
        a.moveBall(0.3, 0.12);
        a.call();
        EXPECT_FALSE(a.sk->approachKickMem.isKicking1);
        EXPECT_EQ(a.sk->approachKickMem.section1.waitCyc, 30);
    }
}

TEST(ApproachKick, SectionLeftOnAwayBallFailedConfirmationOrSkippedCycle)
{
    {
        // |y| must exceed 0.06: not entered
        ApproachScene a(0.3, 0.0);
        RecordingSwitch rec;
        Capture cap;
        a.call();
        EXPECT_FALSE(a.sk->approachKickMem.isKicking1);
        EXPECT_EQ(cap.out().find("\t01\n"), std::string::npos);
    }
    {
        // ball kicked away beyond 0.55 m: stands, clears the section, later calls go on elsewhere
        ApproachScene a(0.3, 0.08);
        RecordingSwitch rec;
        Capture cap;
        for (int i = 0; i < 4; ++i, a.wb.tick())
            a.call();
        EXPECT_TRUE(a.sk->approachKickMem.isKicking1);
        a.moveBall(0.9, 0.08);
        rec.clear();
        a.call();
        EXPECT_TRUE(isStand(rec.last()));
        EXPECT_FALSE(a.sk->approachKickMem.isKicking1);
        EXPECT_EQ(a.sk->approachKickMem.section1.waitCyc, 10);
        a.wb.tick();
        rec.clear();
        a.call();
        EXPECT_FALSE(isStand(rec.last()));
        EXPECT_FALSE(a.sk->approachKickMem.isKicking1);
    }
    {
        // the ball drifts out of the confirmation window: stand and start again
        ApproachScene a(0.3, 0.08);
        RecordingSwitch rec;
        Capture cap;
        for (int i = 0; i < 10; ++i, a.wb.tick())
            a.call();
        a.moveBall(0.3, 0.12);
        rec.clear();
        a.call();
        EXPECT_TRUE(isStand(rec.last()));
        EXPECT_FALSE(a.sk->approachKickMem.isKicking1);
        EXPECT_FALSE(a.sk->approachKickMem.kickNow);
    }
    {
        // a skipped cycle restarts the countdown at 10
        ApproachScene a(0.3, 0.08);
        RecordingSwitch rec;
        Capture cap;
        for (int i = 0; i < 6; ++i, a.wb.tick())
            a.call();
        a.wb.tick();  // one cycle without a call
        int stands = 0;
        for (;; a.wb.tick())
        {
            rec.clear();
            a.fill(0.3, 0.08);
            a.call();
            if (!isStand(rec.last()))
                break;
            ASSERT_LT(++stands, 20);
        }
        EXPECT_EQ(stands, 10);
        EXPECT_EQ(rec.last().act, KICK);
    }
}

TEST(ApproachKick, DribbleHandOverStandsElevenCallsAndIsHeldOutByTheApproach)
{
    {
        ApproachScene a(0.2, 0.0);  // under control, outside both kick sections
        RecordingSwitch rec;
        Capture cap;
        ASSERT_TRUE(WorldModel::instance()->getIsCtrlBall());
        for (int i = 0; i < 11; ++i, a.wb.tick())
        {
            rec.clear();
            a.call(true);
            ASSERT_TRUE(isStand(rec.last())) << i;
        }
        rec.clear();
        a.call(true);
        EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_BACKWARD);
        EXPECT_NE(cap.out().find("drrible\n"), std::string::npos);
    }
    {
        // hand-over adjustments once the countdown has run out
        struct Step
        {
            double x, y;
            WalkOmniType type;
            bool leftLatch;
        } steps[] = {
            {0.42, 0.0, WALK_OMNI_FORWARD, false},
            {0.37, 0.0, WALK_OMNI_FORWARD, false},  // mend: beyond the swing's reach
            {0.355, 0.11, WALK_OMNI_LEFT, true},    // left latch set (y > 0.05)
            {0.355, 0.09, WALK_OMNI_LEFT, true},    // kept by the latch
            {0.30, 0.04, WALK_OMNI_LEFT, false},   // latch cleared, steps once more
            {0.30, 0.02, WALK_OMNI_RIGHT, false},  // mend: on the axis, aside to the left foot
            {0.355, 0.09, WALK_OMNI_BACKWARD, false},  // in no kick window: the reported backward step
        };
        ApproachScene a(0.2, 0.0);
        RecordingSwitch rec;
        Capture cap;
        for (int i = 0; i < 11; ++i, a.wb.tick())
            a.call(true);
        for (const Step& st : steps)
        {
            a.moveBall(st.x, st.y);
            rec.clear();
            a.call(true);
            a.wb.tick();
            EXPECT_EQ(rec.last().act, WALK_OMNI_V6) << where(st.x, st.y);
            EXPECT_EQ(rec.last().walk.walkType, st.type) << where(st.x, st.y);
            EXPECT_EQ(a.sk->approachKickMem.left, st.leftLatch) << where(st.x, st.y);
        }
        EXPECT_NEAR(rec.last().walk.maxSpeed, 0.4, 1e-9);  // sent without the ramp
        EXPECT_NE(cap.out().find("Skills :: Error in Adjusting Type Before Kick !\n"), std::string::npos);
    }
    {
        // a goalkeeper never hands over; the approach then keeps it out until a call is skipped
        ApproachScene a(0.2, 0.0);
        RecordingSwitch rec;
        Capture cap;
        a.call(true, true);
        EXPECT_TRUE(a.sk->approachKickMem.opening);
        a.wb.tick();
        a.call(true, false);
        EXPECT_FALSE(a.sk->approachKickMem.isDrribleToKick);
        a.wb.tick();
        a.wb.tick();
        a.call(true, false);
        EXPECT_TRUE(a.sk->approachKickMem.isDrribleToKick);
    }
}

TEST(ApproachKick, BehindTheBallByTheAngleAtTheBall)
{
    struct Case
    {
        double angleDeg;  // at the ball between the player and the target
        bool holdBefore;
        bool walkRound;   // isNeedWalkOmni after the call
    } cases[] = {
        {0, false, true}, {105, false, true}, {105, true, false}, {115, false, false}, {95, true, false},
    };
    for (const Case& c : cases)
    {
        // ball 1 m east of the player, the target placed by the angle at the ball
        Scene s;
        s.ball = s.myPos + salt::Vector3f(1, 0, 0);
        s.ball.z() = 0.042f;
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        for (auto& slot : sk->approachKickMem.aveBallPos)
            slot = ballskill::flat(s.ball);
        sk->approachKickMem.isNeedHold = c.holdBefore;
        const double a = (180 - c.angleDeg) * kDeg;  // direction from the ball to the target
        const salt::Vector3f target = s.ball + salt::Vector3f(float(5 * std::cos(a)), float(5 * std::sin(a)), 0);
        sk->kick(target, false, false, HF, BALL);
        EXPECT_EQ(sk->approachKickMem.isNeedWalkOmni, c.walkRound) << c.angleDeg;
        EXPECT_NE(cap.out().find(c.walkRound ? "WalkOmni\n" : "~ isNeedWalkOmni\n"), std::string::npos)
            << c.angleDeg;
    }
}

// Close behind the ball the target bearing comes before the side latches (the hand-over has them
// the other way round).
TEST(ApproachKick, NearLineUpBehindTheBall)
{
    struct Case
    {
        double y, targetBearing;
        bool latchBefore;
        WalkOmniType type;
        double turn;
        bool latchAfter;
    } cases[] = {
        // mend: lined up on the axis, not before a foot: aside
        {0.0, 0, false, WALK_OMNI_RIGHT, 0, false},
        {-0.03, 0, false, WALK_OMNI_LEFT, 0, false},
        {0.0, 15, false, WALK_OMNI_RIGHT, 2, false},
        {0.0, -15, false, WALK_OMNI_LEFT, -2, false},
        {0.05, 15, true, WALK_OMNI_RIGHT, 2, true},     // bearing first, latch untouched
        {0.05, 0, true, WALK_OMNI_LEFT, 0, false},      // latch kept the step, cleared below 0.07
    };
    for (const Case& c : cases)
    {
        ApproachScene a(0.285, c.y);
        RecordingSwitch rec;
        Capture cap;
        a.sk->approachKickMem.nearLeft = c.latchBefore;
        for (auto& slot : a.sk->approachKickMem.aveBallPos)
            slot = ballskill::flat(a.wb.scene.ball);
        a.sk->kick(fieldAtBearing(a.wb.scene, c.targetBearing, 15), false, false, HF, BALL);
        const std::string w = where(c.y, c.targetBearing);
        EXPECT_EQ(rec.last().walk.walkType, c.type) << w;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.turn, 1e-9) << w;
        EXPECT_EQ(a.sk->approachKickMem.nearLeft, c.latchAfter) << w;
        EXPECT_NE(cap.out().find("~ isNeedWalkOmni\n"), std::string::npos) << w;
    }
}

// Type 1 near the ball and facing the target lines a ball far aside up without turning to face it:
// the robot backs off while the ball lies beside its feet (seen nearer than 0.3 m), then steps
// aside. The line-up keeps the call out to 0.45 m once it has it. Farther off, or with the target
// well aside, the turn to the ball stays; robot types other than 1 keep it.
TEST(ApproachKick, NearTheBallFacingTheTargetLinesUpABallAsideWithoutTurning)
{
    struct Case
    {
        double ballX, ballY;  // field ball relative to the player (dBall and the ball bearing)
        double seenX;         // torso-frame ball ahead in five of the six averaged slots (0.27 aside)
        double targetBearing;
        NaoType type;
        bool turnBefore, nearBefore;
        WalkOmniType walk;
        bool turnAfter, nearAfter;
    } cases[] = {
        {0.15, -0.2, 0.27, 5, NAO_TYPE_1, false, false, WALK_OMNI_BACKWARD, false, true},  // beside the feet: back off
        {0.15, 0.2, 0.27, -5, NAO_TYPE_1, false, false, WALK_OMNI_BACKWARD, false, true},
        {0.15, -0.2, 0.34, 5, NAO_TYPE_1, false, false, WALK_OMNI_RIGHT, false, true},     // ahead: step right
        {0.15, 0.2, 0.34, -5, NAO_TYPE_1, false, false, WALK_OMNI_LEFT, false, true},      // and left
        {0.15, -0.2, 0.34, 5, NAO_TYPE_1, true, false, WALK_OMNI_RIGHT, false, true},      // a turn latched farther off ends
        {0.28, -0.3, 0.34, 5, NAO_TYPE_1, false, true, WALK_OMNI_RIGHT, false, true},      // 0.41 m, kept by the line-up
        {0.28, -0.3, 0.34, 5, NAO_TYPE_1, false, false, WALK_OMNI_TURN_R, true, false},    // 0.41 m, not kept: turn
        {0.3, -0.4, 0.34, 5, NAO_TYPE_1, false, true, WALK_OMNI_TURN_R, true, false},      // 0.5 m: turn
        {0.15, -0.2, 0.27, 30, NAO_TYPE_1, false, true, WALK_OMNI_TURN_R, true, false},    // target well aside: turn
        {0.15, -0.2, 0.34, 5, NAO_TYPE_0, false, false, WALK_OMNI_TURN_R, true, false},    // type 0 turns
        {0.15, -0.2, 0.34, 5, NAO_TYPE_3, false, false, WALK_OMNI_RIGHT, false, true},     // type 3 as type 1
        {0.15, -0.2, 0.27, 5, NAO_TYPE_3, true, false, WALK_OMNI_BACKWARD, false, true},
    };
    for (const Case& c : cases)
    {
        ApproachScene a(c.ballX, c.ballY, c.type);
        a.fill(c.seenX, c.ballY < 0 ? -0.27 : 0.27);
        RecordingSwitch rec;
        Capture cap;
        a.sk->approachKickMem.turnBehind = c.turnBefore;
        a.sk->approachKickMem.nearSideLineUp = c.nearBefore;
        a.sk->approachKickMem.isNeedHold = true;
        for (auto& slot : a.sk->approachKickMem.aveBallPos)
            slot = ballskill::flat(a.wb.scene.ball);
        a.sk->kick(fieldAtBearing(a.wb.scene, c.targetBearing, 10), false, false, HF, BALL);
        const std::string w = where(c.ballX, c.ballY) + " seen " + std::to_string(c.seenX) + " tb " +
                              std::to_string(c.targetBearing) + " type " + std::to_string(int(c.type));
        ASSERT_EQ(rec.last().act, WALK_OMNI_V6) << w;
        EXPECT_EQ(rec.last().walk.walkType, c.walk) << w;
        EXPECT_EQ(a.sk->approachKickMem.turnBehind, c.turnAfter) << w;
        EXPECT_EQ(a.sk->approachKickMem.nearSideLineUp, c.nearAfter) << w;
        EXPECT_NE(cap.out().find("~ isNeedWalkOmni\n"), std::string::npos) << w;
    }
}

// Mend: no kick section takes a ball seen 0.35-0.36 m ahead or 0.1-0.12 m aside, and the near
// line-up backed off from it, walked in again at 0.6 and pushed it on. Type 1 walks in from 0.35 m
// (slowly up to 0.45 m) and steps aside from 0.1 m; the other types keep 0.36 and 0.12.
TEST(ApproachKick, TypeOneLinesUpTheBallIntoItsNearSection)
{
    struct Case
    {
        double seenX, seenY;
        NaoType type;
        WalkOmniType walk;
        double speed;
    } cases[] = {
        {0.355, 0.09, NAO_TYPE_1, WALK_OMNI_FORWARD, 0.3},
        {0.44, -0.02, NAO_TYPE_1, WALK_OMNI_FORWARD, 0.3},
        {0.46, 0.08, NAO_TYPE_1, WALK_OMNI_FORWARD, 0.6},
        {0.33, 0.11, NAO_TYPE_1, WALK_OMNI_LEFT, 0.5},
        {0.33, -0.11, NAO_TYPE_1, WALK_OMNI_RIGHT, 0.5},
        {0.355, 0.09, NAO_TYPE_0, WALK_OMNI_BACKWARD, 0.4},
        {0.33, 0.11, NAO_TYPE_0, WALK_OMNI_BACKWARD, 0.4},
        {0.37, 0.09, NAO_TYPE_0, WALK_OMNI_FORWARD, 0.6},
        {0.33, -0.11, NAO_TYPE_3, WALK_OMNI_BACKWARD, 0.4},
    };
    for (const Case& c : cases)
    {
        ApproachScene a(0.15, c.seenY, c.type);
        RecordingSwitch rec;
        Capture cap;
        a.sk->approachKickMem.isNeedHold = true;
        const std::string w = where(c.seenX, c.seenY) + " type " + std::to_string(int(c.type));
        // the speed ramps up over the first calls: the highest over 30 calls is the one asked for
        double top = 0;
        for (int i = 0; i < 30; ++i, a.wb.tick())
        {
            // the ring holds the seen place once the current slot is written
            const salt::Vector3f now = WorldModel::instance()->getBodyRelPos(BALL);
            a.fill((6 * c.seenX - now.x()) / 5, (6 * c.seenY - now.y()) / 5);
            for (auto& slot : a.sk->approachKickMem.aveBallPos)
                slot = ballskill::flat(a.wb.scene.ball);
            rec.clear();
            a.sk->kick(fieldAtBearing(a.wb.scene, 0, 10), false, false, HF, BALL);
            ASSERT_EQ(rec.last().act, WALK_OMNI_V6) << w;
            ASSERT_EQ(rec.last().walk.walkType, c.walk) << w << " call " << i;
            top = std::max(top, rec.last().walk.maxSpeed);
        }
        EXPECT_NEAR(top, c.speed, 1e-9) << w;
        EXPECT_FALSE(a.sk->approachKickMem.isKicking1 || a.sk->approachKickMem.isKicking2) << w;
    }
}

// Type 3's walk-up ran into a ball seen close ahead while the localised distance still read beyond
// 0.3 m: within 0.5 m seen, the line-up has the call; farther, and on the other types, the walk-up.
TEST(ApproachKick, TypeThreeLinesUpABallSeenNearWhereTheWalkUpRanIntoIt)
{
    struct Case
    {
        double seenX, seenY;  // averaged torso-frame ball; the field ball is 0.46 m away, 12.5 degrees left
        double targetBearing;
        NaoType type;
        WalkOmniType walk;
        double turn;
        bool nearAfter;
    } cases[] = {
        {0.42, 0.08, 5, NAO_TYPE_3, WALK_OMNI_FORWARD, 0, true},   // facing the target: the line-up's slow walk
        {0.33, 0.2, 25, NAO_TYPE_3, WALK_OMNI_RIGHT, 6, false},    // target aside: round the ball
        {0.33, -0.2, -25, NAO_TYPE_3, WALK_OMNI_LEFT, -6, false},
        {0.6, 0.1, 5, NAO_TYPE_3, WALK_OMNI_FORWARD, 1, false},    // seen farther: the walk-up
        {0.42, 0.08, 5, NAO_TYPE_1, WALK_OMNI_FORWARD, 1, false},  // other types: the walk-up
        {0.33, 0.2, 25, NAO_TYPE_0, WALK_OMNI_FORWARD, 1, false},
    };
    for (const Case& c : cases)
    {
        ApproachScene a(0.45, 0.1, c.type);
        a.fill(c.seenX, c.seenY);
        RecordingSwitch rec;
        Capture cap;
        a.sk->approachKickMem.isNeedHold = true;
        for (auto& slot : a.sk->approachKickMem.aveBallPos)
            slot = ballskill::flat(a.wb.scene.ball);
        a.sk->kick(fieldAtBearing(a.wb.scene, c.targetBearing, 10), false, false, HF, BALL);
        const std::string w = "seen " + std::to_string(c.seenX) + " " + std::to_string(c.seenY) + " tb " +
                              std::to_string(c.targetBearing) + " type " + std::to_string(int(c.type));
        ASSERT_EQ(rec.last().act, WALK_OMNI_V6) << w;
        EXPECT_EQ(rec.last().walk.walkType, c.walk) << w;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.turn, 1e-9) << w;
        EXPECT_EQ(a.sk->approachKickMem.nearSideLineUp, c.nearAfter) << w;
        EXPECT_NE(cap.out().find("~ isNeedWalkOmni\n"), std::string::npos) << w;
    }
}

// The side steps round the ball turn towards the target; types 1 and 3 need a larger turn term: with
// 2 they turned only a few degrees a second and the ball drifted off aside.
TEST(ApproachKick, SideStepsRoundTheBallTurnTypesOneAndThreeFaster)
{
    struct Case
    {
        NaoType type;
        double targetBearing;
        WalkOmniType walk;
        double turn;
    } cases[] = {
        {NAO_TYPE_3, 20, WALK_OMNI_RIGHT, 6},  {NAO_TYPE_3, -20, WALK_OMNI_LEFT, -6},
        {NAO_TYPE_0, 20, WALK_OMNI_RIGHT, 2},  {NAO_TYPE_0, -20, WALK_OMNI_LEFT, -2},
        {NAO_TYPE_1, 20, WALK_OMNI_RIGHT, 6},  {NAO_TYPE_1, -20, WALK_OMNI_LEFT, -6},
        {NAO_TYPE_2, 20, WALK_OMNI_RIGHT, 2},  {NAO_TYPE_4, -20, WALK_OMNI_LEFT, -2},
    };
    for (const Case& c : cases)
    {
        // the ball aside within the line-up's 0.3 m, beyond the kick sections' bearing
        ApproachScene a(0.282, 0.095, c.type);
        RecordingSwitch rec;
        Capture cap;
        for (auto& slot : a.sk->approachKickMem.aveBallPos)
            slot = ballskill::flat(a.wb.scene.ball);
        a.sk->kick(fieldAtBearing(a.wb.scene, c.targetBearing, 15), false, false, HF, BALL);
        const std::string w = std::to_string(c.targetBearing) + " type " + std::to_string(int(c.type));
        ASSERT_EQ(rec.last().act, WALK_OMNI_V6) << w;
        EXPECT_EQ(rec.last().walk.walkType, c.walk) << w;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.turn, 1e-9) << w;
        EXPECT_NE(cap.out().find("~ isNeedWalkOmni\n"), std::string::npos) << w;
    }
}

// Mend: with the player on the ball or the target on the ball one side of the angle has no length;
// it counts as behind the ball and every request stays finite.
TEST(ApproachKick, ZeroLengthSidesGiveNoNaN)
{
    for (int variant = 0; variant < 2; ++variant)
    {
        Scene s;
        s.ball = salt::Vector3f(-4, 1, 0.042f);
        if (variant == 0)
            s.myPos = salt::Vector3f(-4, 1, 0.5f);
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Capture cap;
        Skills* sk = Skills::instance();
        for (auto& slot : sk->approachKickMem.aveBallPos)
            slot = ballskill::flat(s.ball);
        const salt::Vector3f target = variant == 1 ? ballskill::flat(s.ball) : salt::Vector3f(10, 0, 0);
        for (int i = 0; i < 5; ++i, wb.tick())
            sk->kick(target, false, false, HF, BALL);
        EXPECT_FALSE(sk->approachKickMem.isNeedWalkOmni) << variant;
        for (const ActionRequest& r : rec.requests())
            EXPECT_TRUE(skill::isFiniteWalk(r.walk)) << variant;
        EXPECT_EQ(cap.out().find("non-finite"), std::string::npos) << variant;
    }
}

// ---- all of them --------------------------------------------------------------------------------

TEST(FurtherKicks, NoNonFiniteRequestOverRandomScenes)
{
    std::mt19937 rng(20);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int scene = 0; scene < 40; ++scene)
    {
        Scene s;
        s.type = NaoType(scene % 5);
        s.myPos = salt::Vector3f(float(15 * unit(rng)), float(9 * unit(rng)), 0.5f);
        s.myAngle = 180 * unit(rng);
        s.ball = s.myPos + salt::Vector3f(float(1.5 * unit(rng)), float(1.5 * unit(rng)), 0);
        s.ball.z() = 0.042f;
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        salt::Vector3f target(float(15 * unit(rng)), float(10 * unit(rng)), 0);
        for (int i = 0; i < 150; ++i)
        {
            std::string msg;
            switch ((scene + i / 30) % 8)
            {
            case 0: msg = sk->sideKick(target); break;
            case 1: msg = sk->sideKick(); break;
            case 2: msg = sk->kickBall(); break;
            case 3: msg = sk->kickBallToPoint(target); break;
            case 4: msg = sk->kickOff(target); break;
            case 5: msg = sk->kickRightLeft(); break;
            case 6: msg = sk->xNoDirkickBall(); break;
            default: msg = sk->kick(target, i % 2 == 0, i % 5 == 0, HF, BALL); break;
            }
            EXPECT_EQ(msg.find("nan"), std::string::npos);
            EXPECT_EQ(msg.find("inf"), std::string::npos);
            if (i % 43 == 0)
                wb.scene.myConf = unit(rng) > 0 ? 10 : 9.0;  // the own position not trusted
            wanderScene(wb, rng, i, target);
        }
        for (const ActionRequest& r : rec.requests())
            ASSERT_TRUE(skill::isFiniteWalk(r.walk)) << scene;
        EXPECT_EQ(cap.out().find("non-finite"), std::string::npos) << scene;
    }
}
