#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BallSkillTestSupport.h"
#include "Skills/SkillMath.h"
#include "WorldModel/WorldModel.h"

using namespace balltest;

namespace
{
// The ball ring as if the ball had lain at the torso-frame point for ten cycles.
void fillRing(Skills* sk)
{
    const salt::Vector3f rel = WorldModel::instance()->getBodyRelPos(BALL);
    for (salt::Vector3f& slot : sk->ballApproachMem.aveLocalBallPos)
        slot = salt::Vector3f(rel.x(), rel.y(), 0);
}

const salt::Vector3f kAhead(10, 0, 0);

// The walk in of the kick approach (or the close dribble) after 40 cycles, long enough for the
// walk's speed ramp: the V6 walk straight on at `speed`.
void expectRampedWalkIn(WorldBuilder& wb, RecordingSwitch& rec, bool quick, bool forKick, double speed,
                        const std::string& where)
{
    Skills* sk = Skills::instance();
    sk->resetBallSkillMemory();
    sk->isQuickKick = quick;
    sk->isCorrectDirection = false;
    Capture cap;
    for (int i = 0; i < 40; ++i)
    {
        wb.tick();
        fillRing(sk);
        sk->walkOmniDrrible(kAhead, forKick);
    }
    EXPECT_EQ(rec.last().act, WALK_OMNI_V6) << where;
    EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD) << where;
    EXPECT_DOUBLE_EQ(rec.last().walk.maxSpeed, speed) << where;
}

// The quick kick's approach with fresh ball-skill memory, the ball seen at (0.35, y) by a robot of
// `type`, the ring filled.
struct QuickKickScene
{
    QuickKickScene(double y, NaoType type)
        : wb((Skills::instance()->resetBallSkillMemory(), ballAt(0.35, y, type))), sk(Skills::instance())
    {
        sk->isQuickKick = true;
        sk->isCorrectDirection = false;
        fillRing(sk);
    }
    // three lined-up cycles (waiting on the ball), then the ball at (x, y)
    void lineUpThenMoveBall(double x, double y, const std::string& where)
    {
        for (int i = 0; i < 3; ++i)
        {
            sk->walkOmniDrrible(kAhead, true);
            ASSERT_EQ(rec.last().walk.walkType, WALK_OMNI_BACKWARD) << where;
            wb.tick();
        }
        wb.scene.ball = fieldAt(wb.scene, x, y);
        wb.apply();
        fillRing(sk);
    }
    WorldBuilder wb;
    RecordingSwitch rec;
    Skills* sk;
};

// Fresh ball-skill memory and a scene with the ball at the origin and the robot at (x, y) facing
// `angle` degrees.
Scene preparedKickScene(float x, float y, double angle)
{
    Skills::instance()->resetBallSkillMemory();
    Scene s;
    s.myPos = salt::Vector3f(x, y, 0.5f);
    s.myAngle = angle;
    s.ball = salt::Vector3f(0, 0, 0.042f);
    return s;
}

// `cycles` cycles of the prepared kick towards kAhead.
void runPreparedKick(WorldBuilder& wb, int cycles)
{
    for (int i = 0; i < cycles; ++i)
    {
        wb.tick();
        Skills::instance()->advancedKick(true, kAhead, true, NONE, OBJECT_MAX);
    }
}
}  // namespace

// Lined up for a quick kick: ten cycles of a slowly ramping backward walk, then the kick with the
// leg by the ball's side.
TEST(WalkOmniDrrible, QuickKickWaitsTenCyclesThenKicks)
{
    WorldBuilder wb(ballAt(0.30, 0.10));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    sk->isQuickKick = true;
    sk->isCorrectDirection = false;
    fillRing(sk);
    for (int i = 0; i < 10; ++i)
    {
        sk->walkOmniDrrible(fieldAt(wb.scene, 10, 0), true);
        expectWalk(rec.last(), WALK_OMNI_V6, WALK_OMNI_BACKWARD, std::min(0.05 * (i + 1), 0.4), std::to_string(i));
        wb.tick();
    }
    sk->walkOmniDrrible(fieldAt(wb.scene, 10, 0), true);
    EXPECT_EQ(rec.last().act, NEW_KICK);
    EXPECT_TRUE(rec.last().hasNewKick);
    EXPECT_FALSE(rec.last().newKickLeftHold);
    EXPECT_TRUE(rec.last().newKickQuick);
}

// A cycle without the lined-up step restarts the wait.
TEST(WalkOmniDrrible, SkippedCycleRestartsTheWait)
{
    WorldBuilder wb(ballAt(0.30, -0.10));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    sk->isCorrectDirection = false;
    fillRing(sk);
    for (int i = 0; i < 8; ++i)
    {
        sk->walkOmniDrrible(kAhead, true);
        wb.tick();
    }
    wb.tick();
    fillRing(sk);
    for (int i = 0; i < 10; ++i)
    {
        sk->walkOmniDrrible(kAhead, true);
        EXPECT_EQ(rec.last().act, WALK_OMNI_V6) << i;
        wb.tick();
    }
    sk->walkOmniDrrible(kAhead, true);
    EXPECT_EQ(rec.last().act, NEW_KICK);
    EXPECT_TRUE(rec.last().newKickLeftHold);
}

// Side steps that bring the ball into the lateral band of a kick.
TEST(WalkOmniDrrible, LinesTheBallUpSideways)
{
    struct Case
    {
        double y;
        bool correct;
        double targetBearing;
        WalkOmniType type;  // WALK_OMNI_WAIT: lined up
    } cases[] = {
        {0.05, false, 0, WALK_OMNI_RIGHT},  {0.13, false, 0, WALK_OMNI_LEFT},   {0.10, false, 0, WALK_OMNI_WAIT},
        {-0.05, false, 0, WALK_OMNI_LEFT},  {-0.13, false, 0, WALK_OMNI_RIGHT}, {-0.10, false, 0, WALK_OMNI_WAIT},
        {-0.10, true, 20, WALK_OMNI_RIGHT}, {0.13, true, 20, WALK_OMNI_LEFT},   {0.10, true, 20, WALK_OMNI_WAIT},
        {0.10, true, -20, WALK_OMNI_LEFT},  {-0.10, true, -20, WALK_OMNI_WAIT},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(0.35, c.y));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->isCorrectDirection = c.correct;
        fillRing(sk);
        sk->walkOmniDrrible(fieldAtBearing(wb.scene, c.targetBearing, 8), true);
        const std::string where = std::to_string(c.y) + (c.correct ? " correct " : " ") + std::to_string(c.targetBearing);
        if (c.type == WALK_OMNI_WAIT)
            EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_BACKWARD) << where;  // the wait before the kick
        else
            expectWalk(rec.last(), WALK_OMNI_V6, c.type, 0.05, where);
    }
}

// Side steps begun with the ball up to 0.5 m ahead go on while it lies within 0.6 m; a ball first
// seen there is walked to, and a lined-up ball or one beyond 0.6 m ends the hold.
TEST(WalkOmniDrrible, SideStepsHoldPastHalfAMetre)
{
    struct Case
    {
        double firstX, firstY;  // ball of the first cycle (firstX 0: no first cycle)
        double x, y;            // ball of the checked cycle
        WalkOmniType type;
    } cases[] = {
        {0.48, 0.30, 0.52, 0.30, WALK_OMNI_LEFT},     {0.48, -0.30, 0.58, -0.30, WALK_OMNI_RIGHT},
        {0, 0, 0.52, 0.30, WALK_OMNI_FORWARD},        {0.48, 0.30, 0.62, 0.30, WALK_OMNI_FORWARD},
        {0.48, 0.30, 0.52, 0.05, WALK_OMNI_FORWARD},  {1.00, 0.30, 0.52, 0.30, WALK_OMNI_FORWARD},
    };
    for (const Case& c : cases)
    {
        const std::string where = std::to_string(c.firstX) + " " + std::to_string(c.firstY) + " -> " +
                                  std::to_string(c.x) + " " + std::to_string(c.y);
        WorldBuilder wb(ballAt(c.firstX > 0 ? c.firstX : c.x, c.firstX > 0 ? c.firstY : c.y));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->resetBallSkillMemory();
        sk->isCorrectDirection = false;
        if (c.firstX > 0)
        {
            fillRing(sk);
            sk->walkOmniDrrible(kAhead, true);
            wb.scene.ball = fieldAt(wb.scene, c.x, c.y);
            wb.tick();
        }
        fillRing(sk);
        sk->walkOmniDrrible(kAhead, true);
        EXPECT_EQ(rec.last().walk.walkType, c.type) << where;
    }
}

// A centred ball lying at the quick window's far edge: the window's side steps hold 0.02 m past
// the edge once they have run, so noise across the edge no longer swaps them for the walk in every
// cycle; a ball first seen past the edge, one beyond the hold, or a skipped cycle ends it.
TEST(WalkOmniDrrible, KickWindowHoldsPastItsFarEdge)
{
    struct Step
    {
        double x;
        bool skipBefore;  // a cycle without the skill before this one
        WalkOmniType type;
    };
    struct Case
    {
        NaoType type;
        std::vector<Step> steps;
    } cases[] = {
        {NAO_TYPE_1, {{0.405, false, WALK_OMNI_LEFT}, {0.415, false, WALK_OMNI_LEFT}, {0.404, false, WALK_OMNI_LEFT},
                      {0.428, false, WALK_OMNI_LEFT}, {0.434, false, WALK_OMNI_FORWARD}, {0.425, false, WALK_OMNI_FORWARD}}},
        {NAO_TYPE_1, {{0.415, false, WALK_OMNI_FORWARD}, {0.405, false, WALK_OMNI_LEFT}, {0.415, true, WALK_OMNI_FORWARD}}},
        {NAO_TYPE_0, {{0.355, false, WALK_OMNI_LEFT}, {0.375, false, WALK_OMNI_LEFT}, {0.385, false, WALK_OMNI_FORWARD}}},
        {NAO_TYPE_2, {{0.355, false, WALK_OMNI_LEFT}, {0.375, false, WALK_OMNI_LEFT}, {0.385, false, WALK_OMNI_FORWARD}}},
        {NAO_TYPE_2, {{0.385, false, WALK_OMNI_FORWARD}, {0.355, false, WALK_OMNI_LEFT}}},
        {NAO_TYPE_4, {{0.385, false, WALK_OMNI_LEFT}, {0.405, false, WALK_OMNI_LEFT}, {0.415, false, WALK_OMNI_FORWARD}}},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballAt(c.steps[0].x, -0.02, c.type));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->resetBallSkillMemory();
        sk->isQuickKick = true;
        sk->isCorrectDirection = false;
        std::string where = std::to_string(int(c.type)) + ":";
        for (const Step& st : c.steps)
        {
            wb.tick();
            if (st.skipBefore)
                wb.tick();
            wb.scene.ball = fieldAt(wb.scene, st.x, -0.02);
            wb.apply();
            fillRing(sk);
            where += " " + std::to_string(st.x);
            sk->walkOmniDrrible(kAhead, true);
            EXPECT_EQ(rec.last().act, WALK_OMNI_V6) << where;
            EXPECT_EQ(rec.last().walk.walkType, st.type) << where;
        }
    }
}

// Kick window depth by robot type and kind: the quick window ends at 0.41 m, on type 4 at 0.39 m and
// on types 0 and 2 at 0.36 m (their kick went short from a ball seen 0.37 m ahead and farther);
// the strong window is 0.32 to 0.365 m on every type (the swing falls short of a ball seen farther).
TEST(WalkOmniDrrible, KickWindowByTypeAndKind)
{
    struct Case
    {
        NaoType type;
        bool quick;
        double x;
        bool inWindow;
    } cases[] = {
        {NAO_TYPE_4, true, 0.43, false}, {NAO_TYPE_4, true, 0.40, false}, {NAO_TYPE_4, true, 0.38, true},
        {NAO_TYPE_0, true, 0.43, false}, {NAO_TYPE_2, true, 0.40, false},
        {NAO_TYPE_2, true, 0.355, true}, {NAO_TYPE_2, true, 0.365, false}, {NAO_TYPE_2, true, 0.38, false},
        {NAO_TYPE_0, true, 0.355, true}, {NAO_TYPE_0, true, 0.365, false}, {NAO_TYPE_0, true, 0.38, false},
        {NAO_TYPE_1, true, 0.40, true}, {NAO_TYPE_3, true, 0.40, true},
        {NAO_TYPE_4, false, 0.45, false}, {NAO_TYPE_0, false, 0.45, false}, {NAO_TYPE_0, false, 0.31, false},
        {NAO_TYPE_2, false, 0.33, true}, {NAO_TYPE_4, false, 0.355, true}, {NAO_TYPE_4, false, 0.41, false},
        {NAO_TYPE_0, false, 0.355, true}, {NAO_TYPE_0, false, 0.41, false}, {NAO_TYPE_2, false, 0.41, false},
        {NAO_TYPE_0, false, 0.375, false}, {NAO_TYPE_2, false, 0.38, false}, {NAO_TYPE_4, false, 0.38, false},
    };
    for (const Case& c : cases)
    {
        // 0.09 m to the side: within every type's lateral band
        WorldBuilder wb(ballAt(c.x, 0.09, c.type));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->isQuickKick = c.quick;
        sk->isCorrectDirection = false;
        fillRing(sk);
        Capture cap;
        const std::string msg = sk->walkOmniDrrible(kAhead, true);
        const std::string where = std::to_string(int(c.type)) + (c.quick ? " quick " : " strong ") + std::to_string(c.x);
        const bool waiting = c.quick ? rec.last().walk.walkType == WALK_OMNI_BACKWARD : msg == FixCmd;
        EXPECT_EQ(waiting, c.inWindow) << where;
    }
}

// The last walk in before a quick kick, the ball ahead on the axis: full speed, but slower on type
// 1, whose long steps carried it onto the ball, and on types 0 and 2, whose full-speed steps would
// push the ball on past their narrow window; the close dribble keeps full speed on every type. Before a strong kick
// it is slower on every type.
TEST(WalkOmniDrrible, LastWalkInIsSlowerOnTypeOne)
{
    struct Case
    {
        NaoType type;
        bool forKick;
        double speed;
        bool quick = true;
    } cases[] = {
        {NAO_TYPE_0, true, 0.45}, {NAO_TYPE_1, true, 0.45}, {NAO_TYPE_2, true, 0.45}, {NAO_TYPE_2, false, 1.0},
        {NAO_TYPE_3, true, 0.45}, {NAO_TYPE_4, true, 1.0}, {NAO_TYPE_1, false, 1.0}, {NAO_TYPE_0, false, 1.0},
        {NAO_TYPE_0, true, 0.45, false}, {NAO_TYPE_2, true, 0.45, false}, {NAO_TYPE_4, true, 0.45, false},
    };
    for (const Case& c : cases)
    {
        const std::string where = std::to_string(int(c.type)) + (c.forKick ? " kick" : " dribble") +
                                  (c.quick ? "" : " strong");
        WorldBuilder wb(ballAt(0.46, 0.0, c.type));
        RecordingSwitch rec;
        expectRampedWalkIn(wb, rec, c.quick, c.forKick, c.speed, where);
    }
}

// The strong approach walks in with the V6 walk at 0.85 from beyond 0.8 m and at 0.6 nearer, down to
// the line-up (no V5 walk in between); the quick one at 0.85 beyond 1.2 m and 0.6 nearer; the
// dribble at full speed.
TEST(WalkOmniDrrible, KickApproachesWalkInFastFromAfar)
{
    struct Case
    {
        bool quick;
        bool forKick;
        double x;
        double speed;
    } cases[] = {
        {false, true, 1.5, 0.85}, {false, true, 0.9, 0.85}, {false, true, 0.75, 0.6}, {false, true, 0.6, 0.6},
        {true, true, 1.5, 0.85},  {true, true, 1.0, 0.6},   {true, true, 0.6, 0.6},
        {true, false, 1.0, 1.0},
    };
    for (const Case& c : cases)
    {
        const std::string at = std::string(c.forKick ? (c.quick ? "quick " : "strong ") : "dribble ") +
                               std::to_string(c.x);
        WorldBuilder wb(ballAt(c.x, 0));
        RecordingSwitch rec;
        expectRampedWalkIn(wb, rec, c.quick, c.forKick, c.speed, at);
    }
}

// Strong kick: ten cycles whose whole message is FixCmd without a request, then the kick. Types 1
// and 3 have no strong kick and kick quick instead. Both kicks swing the leg on the ball's side
// straight forward: with the ball on the right the left leg supports.
TEST(WalkOmniDrrible, StrongKickPausesThenKicksAndTypesOneThreeKickQuick)
{
    for (NaoType type : {NAO_TYPE_0, NAO_TYPE_1, NAO_TYPE_2, NAO_TYPE_3, NAO_TYPE_4})
    for (double y : {0.09, -0.09})
    {
        const bool strong = Skills::hasStrongKick(type);
        WorldBuilder wb(ballAt(0.36, y, type));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->isQuickKick = false;
        sk->isCorrectDirection = false;
        fillRing(sk);
        Capture cap;
        for (int i = 0; i < 10; ++i)
        {
            const std::string msg = sk->walkOmniDrrible(kAhead, true);
            if (strong)
            {
                EXPECT_EQ(msg, FixCmd) << i;
            }
            wb.tick();
        }
        EXPECT_EQ(rec.count(), strong ? 0 : 10) << type;
        sk->walkOmniDrrible(kAhead, true);
        EXPECT_EQ(rec.last().act, NEW_KICK) << type;
        EXPECT_EQ(rec.last().newKickQuick, !strong) << type;
        EXPECT_EQ(rec.last().newKickLeftHold, y < 0) << type << " " << y;
        if (strong)
        {
            EXPECT_NE(cap.out().find("\t\t\t\t<..../>\nKicking\n"), std::string::npos);
        }
    }
}

// Once lined up for the strong kick, the pause and the kick hold while the ball drifts within the
// wider hold band, but not past the swing's reach ahead; from a fresh start the same ball is lined
// up by a side step first.
TEST(WalkOmniDrrible, StrongKickHoldsWhileTheBallDrifts)
{
    struct Case
    {
        double driftX;  // the ball's x and y after three lined-up cycles
        double driftY;
        bool holds;
    } cases[] = {{0.35, 0.07, true}, {0.35, 0.15, true}, {0.35, 0.02, false}, {0.35, 0.20, false},
                 {0.365, 0.10, true}, {0.38, 0.10, false}, {0.43, 0.10, false}};
    for (const Case& c : cases)
    {
        Skills::instance()->resetBallSkillMemory();
        WorldBuilder wb(ballAt(0.35, 0.10));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->isQuickKick = false;
        sk->isCorrectDirection = false;
        fillRing(sk);
        Capture cap;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(sk->walkOmniDrrible(kAhead, true), FixCmd);
            wb.tick();
        }
        wb.scene.ball = fieldAt(wb.scene, c.driftX, c.driftY);
        wb.apply();
        fillRing(sk);
        for (int i = 3; i < 10; ++i)
        {
            const std::string msg = sk->walkOmniDrrible(kAhead, true);
            wb.tick();
            if (c.holds)
            {
                EXPECT_EQ(msg, FixCmd) << c.driftX << " " << c.driftY << " cycle " << i;
            }
        }
        if (c.holds)
        {
            EXPECT_EQ(rec.count(), 0) << c.driftX << " " << c.driftY;
            sk->walkOmniDrrible(kAhead, true);
            EXPECT_EQ(rec.last().act, NEW_KICK) << c.driftX << " " << c.driftY;
        }
        else
        {
            EXPECT_GT(rec.count(), 0) << c.driftX << " " << c.driftY;
            EXPECT_NE(rec.last().act, NEW_KICK) << c.driftX << " " << c.driftY;
        }
    }
}

// Once the strong kick has run, a ball left beside the foot is lined up again instead of being
// kicked at again; a ball still in the window is kicked again.
TEST(WalkOmniDrrible, StrongKickLinesUpAgainOnceTheKickRan)
{
    struct Case
    {
        double afterY;  // the ball's y once the kick has started
        bool kicksAgain;
    } cases[] = {{0.15, false}, {-0.15, false}, {0.10, true}};
    for (const Case& c : cases)
    {
        Skills::instance()->resetBallSkillMemory();
        WorldBuilder wb(ballAt(0.35, 0.10));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->isQuickKick = false;
        sk->isCorrectDirection = false;
        fillRing(sk);
        Capture cap;
        for (int i = 0; i < 11; ++i)
        {
            sk->walkOmniDrrible(kAhead, true);
            wb.tick();
        }
        ASSERT_EQ(rec.last().act, NEW_KICK) << c.afterY;
        ASSERT_EQ(ActionSwitchMechanism::instance()->getCurAct(), NEW_KICK) << c.afterY;
        wb.scene.ball = fieldAt(wb.scene, 0.35, c.afterY);
        wb.apply();
        fillRing(sk);
        sk->walkOmniDrrible(kAhead, true);
        if (c.kicksAgain)
        {
            EXPECT_EQ(rec.last().act, NEW_KICK) << c.afterY;
        }
        else
        {
            EXPECT_EQ(rec.last().act, WALK_OMNI_V6) << c.afterY;
            EXPECT_EQ(rec.last().walk.walkType, c.afterY > 0 ? WALK_OMNI_LEFT : WALK_OMNI_RIGHT) << c.afterY;
        }
    }
}

// Once lined up, the quick kick's wait and kick hold while the side step that lined the ball up
// still carries it sideways: a ball that drifts out of the 0.08-0.12 m band but stays 0.05-0.15 m
// to the side is still kicked on the eleventh cycle, with the leg by its side; one that drifts
// farther, past the window's far edge, or is first seen there is lined up again.
TEST(WalkOmniDrrible, QuickKickHoldsWhileTheBallDrifts)
{
    struct Case
    {
        double x, y;  // the ball after three lined-up cycles at (0.35, 0.10) or (0.35, -0.10)
        double startY;
        bool holds;
        WalkOmniType otherwise;
    } cases[] = {
        {0.35, 0.14, 0.10, true, WALK_OMNI_WAIT},    {0.35, 0.06, 0.10, true, WALK_OMNI_WAIT},
        {0.37, -0.135, -0.10, true, WALK_OMNI_WAIT}, {0.30, -0.055, -0.10, true, WALK_OMNI_WAIT},
        {0.35, 0.16, 0.10, false, WALK_OMNI_LEFT},   {0.35, 0.04, 0.10, false, WALK_OMNI_RIGHT},
        {0.35, -0.17, -0.10, false, WALK_OMNI_RIGHT}, {0.45, 0.10, 0.10, false, WALK_OMNI_LEFT},
    };
    for (const Case& c : cases)
    {
        const std::string where = std::to_string(c.x) + " " + std::to_string(c.y);
        QuickKickScene q(c.startY, NAO_TYPE_0);
        WorldBuilder& wb = q.wb;
        RecordingSwitch& rec = q.rec;
        Skills* sk = q.sk;
        ASSERT_NO_FATAL_FAILURE(q.lineUpThenMoveBall(c.x, c.y, where));
        if (!c.holds)
        {
            sk->walkOmniDrrible(kAhead, true);
            EXPECT_EQ(rec.last().act, WALK_OMNI_V6) << where;
            EXPECT_EQ(rec.last().walk.walkType, c.otherwise) << where;
            continue;
        }
        for (int i = 3; i < 10; ++i)
        {
            sk->walkOmniDrrible(kAhead, true);
            EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_BACKWARD) << where << " cycle " << i;
            wb.tick();
        }
        sk->walkOmniDrrible(kAhead, true);
        EXPECT_EQ(rec.last().act, NEW_KICK) << where;
        EXPECT_EQ(rec.last().newKickLeftHold, c.y < 0) << where;
        EXPECT_TRUE(rec.last().newKickQuick) << where;
    }
}

// Type 1 lines the ball up 2 cm nearer its mid-plane than the other types (0.06 to 0.10 m to the
// side), and its wait and kick hold only while the ball stays within 0.04 to 0.125 m.
TEST(WalkOmniDrrible, TypeOneLinesTheBallUpNearerTheMidPlane)
{
    struct Case
    {
        NaoType type;
        double y;
        WalkOmniType lineUp;  // WALK_OMNI_WAIT: lined up
    } lineUps[] = {
        {NAO_TYPE_1, 0.11, WALK_OMNI_LEFT},  {NAO_TYPE_1, 0.07, WALK_OMNI_WAIT},   {NAO_TYPE_1, 0.05, WALK_OMNI_RIGHT},
        {NAO_TYPE_1, -0.11, WALK_OMNI_RIGHT}, {NAO_TYPE_1, -0.07, WALK_OMNI_WAIT}, {NAO_TYPE_1, -0.05, WALK_OMNI_LEFT},
        {NAO_TYPE_0, 0.11, WALK_OMNI_WAIT},  {NAO_TYPE_0, 0.07, WALK_OMNI_RIGHT},  {NAO_TYPE_4, -0.11, WALK_OMNI_WAIT},
        {NAO_TYPE_3, -0.07, WALK_OMNI_LEFT},
    };
    for (const Case& c : lineUps)
    {
        const std::string where = std::to_string(int(c.type)) + " " + std::to_string(c.y);
        QuickKickScene q(c.y, c.type);
        q.sk->walkOmniDrrible(kAhead, true);
        if (c.lineUp == WALK_OMNI_WAIT)
            EXPECT_EQ(q.rec.last().walk.walkType, WALK_OMNI_BACKWARD) << where;
        else
            expectWalk(q.rec.last(), WALK_OMNI_V6, c.lineUp, 0.05, where);
    }

    // lined up for three cycles, then the ball drifts to y
    struct Drift
    {
        NaoType type;
        double startY, y;
        bool holds;
    } drifts[] = {
        {NAO_TYPE_1, 0.08, 0.13, false}, {NAO_TYPE_1, -0.08, -0.13, false}, {NAO_TYPE_1, 0.08, 0.12, true},
        {NAO_TYPE_1, -0.08, -0.045, true}, {NAO_TYPE_1, 0.08, 0.035, false}, {NAO_TYPE_0, 0.10, 0.13, true},
        {NAO_TYPE_0, -0.10, -0.045, false},
    };
    for (const Drift& c : drifts)
    {
        const std::string where = std::to_string(int(c.type)) + " " + std::to_string(c.y);
        QuickKickScene q(c.startY, c.type);
        ASSERT_NO_FATAL_FAILURE(q.lineUpThenMoveBall(0.35, c.y, where));
        q.sk->walkOmniDrrible(kAhead, true);
        EXPECT_EQ(q.rec.last().walk.walkType == WALK_OMNI_BACKWARD, c.holds) << where;
    }
}

// The ring has ten slots whatever the first call asked for; a strong approach averages all ten.
TEST(WalkOmniDrrible, RingAlwaysTenSlots)
{
    WorldBuilder wb(ballAt(1.0, 0.5));
    Skills* sk = Skills::instance();
    Capture cap;
    for (int i = 0; i < 5; ++i)
    {
        sk->walkOmniDrrible(kAhead, false);
        wb.tick();
    }
    sk->isQuickKick = false;
    wb.scene.ball = fieldAt(wb.scene, 0.7, -0.2);
    for (int i = 0; i < 10; ++i)
    {
        wb.tick();
        sk->walkOmniDrrible(kAhead, true);
    }
    for (const salt::Vector3f& slot : sk->ballApproachMem.aveLocalBallPos)
    {
        EXPECT_NEAR(slot.x(), 0.7, 1e-4);
        EXPECT_NEAR(slot.y(), -0.2, 1e-4);
    }
}

// The turn term moves 0.05 a cycle towards its goal and then alternates around it.
TEST(WalkOmniDrrible, TurnTermMovesGradually)
{
    Scene s;
    s.ball = fieldAtBearing(s, 20, 3);
    WorldBuilder wb(s);
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    fillRing(sk);
    Capture cap;
    std::vector<double> turns;
    for (int i = 0; i < 20; ++i)
    {
        sk->walkOmniDrrible(kAhead, false);
        turns.push_back(rec.last().walk.holdZthe);
        wb.tick();
    }
    EXPECT_NEAR(turns[0], 0.05, 1e-9);
    EXPECT_NEAR(turns[12], 0.65, 1e-9);
    for (int i = 13; i < 20; ++i)
    {
        EXPECT_NEAR(turns[i], 0.7, 0.05 + 1e-9) << i;
        EXPECT_NEAR(std::fabs(turns[i] - turns[i - 1]), 0.05, 1e-9) << i;
    }
    EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD);
}

// Walking in to a kick the turn term heads for 0.3 of the target's angle from 3 degrees off, at most
// 3 degrees a step: the quick kick from 1.2 m to 0.5 m, the strong kick on its fast walk in; without a
// kick, 0.5 from 10 degrees off as before.
TEST(WalkOmniDrrible, KickWalkInTurnsToTheTarget)
{
    enum Walk
    {
        Quick,
        Strong,
        Dribble
    };
    struct Case
    {
        Walk walk;
        double bearing;  // of the target
        double goal;
    } cases[] = {
        {Quick, 2, 0}, {Quick, 5, 1.5}, {Quick, -8, -2.4}, {Quick, 20, 3}, {Quick, -15, -3},
        {Strong, 2, 0}, {Strong, 5, 1.5}, {Strong, -8, -2.4}, {Strong, 20, 3}, {Strong, -15, -3},
        {Dribble, 8, 0}, {Dribble, 20, 0.5},
    };
    for (const Case& c : cases)
    {
        Skills::instance()->resetBallSkillMemory();
        WorldBuilder wb(ballAt(c.walk == Strong ? 1.2 : 0.9, 0));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->isQuickKick = c.walk != Strong;
        sk->isCorrectDirection = false;
        // past the turn in place
        if (c.walk == Strong)
            sk->ballApproachMem.strongTurn = true;
        else
            sk->ballApproachMem.turn = true;
        fillRing(sk);
        Capture cap;
        const char* names[] = {"quick ", "strong ", "dribble "};
        const std::string at = names[c.walk] + std::to_string(c.bearing);
        // the turn term steps 0.05 a cycle and then alternates around its goal
        for (int i = 0; i < 80; ++i)
        {
            sk->walkOmniDrrible(fieldAtBearing(wb.scene, c.bearing, 8), c.walk != Dribble);
            wb.tick();
        }
        if (c.walk == Strong)
        {
            EXPECT_EQ(rec.last().act, WALK_OMNI_V6) << at;
        }
        EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD) << at;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.goal, 0.05 + 1e-9) << at;
    }
}

// On the quick kick's walk in the turn term, built up while the target was off, comes down to the new
// goal at once when the target comes ahead or goes over to the other side, and never turns against
// it; it still builds up 0.05 a cycle. The dribble's term keeps stepping 0.05 a cycle.
TEST(WalkOmniDrrible, KickWalkInStopsTurningOnceTheTargetIsAhead)
{
    struct Case
    {
        bool forKick;
        double before;  // target bearing while the term builds up
        double after;   // target bearing in the next cycle
        double hold;    // the walk's turn in that cycle
        double tol;
    } cases[] = {
        {true, 20, 2, 0, 1e-9},      {true, 20, 5, 1.5, 1e-9},  {true, 20, -8, -0.05, 1e-9},
        {true, -15, 1, 0, 1e-9},     {true, -15, -5, -1.5, 1e-9}, {true, 5, 20, 1.55, 1e-9},
        {false, 20, 8, 0.475, 0.03},
    };
    for (const Case& c : cases)
    {
        const std::string at = std::string(c.forKick ? "kick " : "dribble ") + std::to_string(c.before) + " -> " +
                               std::to_string(c.after);
        Skills::instance()->resetBallSkillMemory();
        WorldBuilder wb(ballAt(0.9, 0));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        sk->isQuickKick = true;
        sk->isCorrectDirection = false;
        sk->ballApproachMem.turn = true;  // past the turn in place
        fillRing(sk);
        Capture cap;
        for (int i = 0; i < 80; ++i)
        {
            sk->walkOmniDrrible(fieldAtBearing(wb.scene, c.before, 8), c.forKick);
            wb.tick();
        }
        sk->walkOmniDrrible(fieldAtBearing(wb.scene, c.after, 8), c.forKick);
        EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_FORWARD) << at;
        EXPECT_NEAR(rec.last().walk.holdZthe, c.hold, c.tol) << at;
    }
}

// Entered with the ball at the feet the kick skill settles for 21 cycles, turning the ankles back.
TEST(AdvancedKick, SettlesWhenSteppedInWithTheBall)
{
    WorldBuilder wb(ballAt(0.3, 0));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    for (int i = 0; i < 21; ++i)
    {
        sk->advancedKick(kAhead, false, false, NONE, OBJECT_MAX);
        ASSERT_EQ(rec.last().walk.walkType, WALK_OMNI_STAND) << i;
        EXPECT_EQ(rec.last().head, HEAD_SWING_AROUND_OBJECT);
        EXPECT_NEAR(rec.last().walk.ankleYawZthe, (14.5 - 0.5 * i) * kDeg, 1e-9) << i;
        wb.tick();
    }
    EXPECT_EQ(cap.out().find("isQuickKick:"), std::string::npos);
    sk->advancedKick(kAhead, false, false, NONE, OBJECT_MAX);
    EXPECT_NE(rec.last().walk.walkType, WALK_OMNI_STAND);
    EXPECT_NE(cap.out().find("isQuickKick:                   0\n"), std::string::npos);
    EXPECT_FALSE(sk->isQuickKick);
    EXPECT_FALSE(sk->isCorrectDirection);
}

TEST(AdvancedKick, ApproachesAtOnceWithoutTheBall)
{
    WorldBuilder wb(ballAt(1.0, 0));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    sk->advancedKick(kAhead, true, true, NONE, OBJECT_MAX);
    EXPECT_NE(rec.last().walk.walkType, WALK_OMNI_STAND);
    EXPECT_NE(cap.out().find("isQuickKick:                   1\n"), std::string::npos);
}

// The prepared kick: prepare point behind the ball, the walk to it, and the hand-over.
TEST(PreparedKick, WalksBehindTheBallThenHandsOver)
{
    Scene s;
    s.myPos = salt::Vector3f(-2, 0, 0.5f);
    s.ball = salt::Vector3f(0, 0, 0.042f);
    WorldBuilder wb(s);
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    for (int i = 0; i < 30; ++i)
    {
        sk->advancedKick(true, kAhead, true, NONE, OBJECT_MAX);
        wb.tick();
    }
    EXPECT_EQ(sk->preparedKickMem.mType, ADVANCED_KICK_PREPARE_BEHIND);
    expectWalk(rec.last(), WALK_OMNI_V6, WALK_OMNI_FORWARD, 1.2, "far from the point");
    EXPECT_EQ(cap.out().substr(0, 2), "2\n");

    wb.scene.myPos = salt::Vector3f(-1.1f, 0, 0.5f);  // 0.6 m from the point
    for (int i = 0; i < 30; ++i)
    {
        wb.tick();
        sk->advancedKick(true, kAhead, true, NONE, OBJECT_MAX);
    }
    expectWalk(rec.last(), WALK_OMNI_V6, WALK_OMNI_FORWARD, 1.0, "near the point");

    // at the point and facing the target: the kick skill takes over in the same cycle
    wb.scene.myPos = salt::Vector3f(-0.6f, 0, 0.5f);
    wb.tick();
    const int before = rec.count();
    sk->advancedKick(true, kAhead, true, NONE, OBJECT_MAX);
    EXPECT_EQ(rec.count(), before + 1);
    EXPECT_TRUE(sk->preparedKickMem.isAdvancedKickPrePareDone);
    EXPECT_EQ(sk->advancedKickMem.con, 1);
}

// Close from 0.55 m, kept to 0.65 m; a cycle on the target side blocks the next close decision.
TEST(PreparedKick, CloseHysteresisAndTargetSide)
{
    struct Step
    {
        float x, y;
        bool close;
        AdvancedKickPrepareType type;  // checked when not close
    } steps[] = {
        {-0.5f, 0, true, ADVANCED_KICK_PREPARE_NONE},   {-0.6f, 0, true, ADVANCED_KICK_PREPARE_NONE},
        // the flag from a close cycle within 0.65 m keeps one more cycle close
        {-0.66f, 0, true, ADVANCED_KICK_PREPARE_NONE},   {-0.75f, 0, false, ADVANCED_KICK_PREPARE_BEHIND},
        {1.0f, 0.2f, false, ADVANCED_KICK_PREPARE_LEFT},
        {0.4f, -0.2f, false, ADVANCED_KICK_PREPARE_RIGHT}, {0.0f, -0.45f, false, ADVANCED_KICK_PREPARE_RIGHT},
        {-0.3f, -0.3f, true, ADVANCED_KICK_PREPARE_NONE},
    };
    Scene s;
    s.ball = salt::Vector3f(0, 0, 0.042f);
    s.myPos = salt::Vector3f(steps[0].x, steps[0].y, 0.5f);
    WorldBuilder wb(s);
    Skills* sk = Skills::instance();
    for (const Step& st : steps)
    {
        wb.scene.myPos = salt::Vector3f(st.x, st.y, 0.5f);
        wb.tick();
        Capture cap;
        sk->advancedKick(true, kAhead, true, NONE, OBJECT_MAX);
        const std::string where = std::to_string(st.x) + " " + std::to_string(st.y);
        EXPECT_EQ(cap.out().substr(0, 2), st.close ? "1\n" : "2\n") << where;
        EXPECT_EQ(sk->preparedKickMem.isAdvancedKickPrePareDone, st.close) << where;
        if (!st.close)
        {
            EXPECT_EQ(sk->preparedKickMem.mType, st.type) << where;
        }
    }
}

// The walk to the prepare point never runs through the ball: from the target side it heads for a
// point beside the ball first, on the robot's own side; a clear path goes straight to the point.
TEST(PreparedKick, GoesRoundTheBallFromTheTargetSide)
{
    struct Case
    {
        float x, y, angle;  // own pose; ball at the origin, target (10, 0)
        float px, py;       // where the walk heads
        const char* what;
    } cases[] = {
        {1.0f, 0.0f, 180, 0, 0.55f, "on the line, target side: beside the ball, +y"},
        {1.0f, 0.05f, 180, 0, 0.55f, "a little left of the line: the left detour"},
        {1.0f, -0.05f, 180, 0, -0.55f, "a little right of the line: the right detour"},
        {0.3f, 0.5f, 180, -0.5f, 0.3f, "beside the ball, clear path to the left point"},
        {0.7f, 0.1f, 180, 0, 0.55f, "near the line on the target side: round the ball"},
        {0.9f, 0.8f, 180, -0.5f, 0.3f, "wide on the left: straight to the left point"},
        {-1.5f, 0.1f, 0, -0.5f, 0, "behind the ball: straight to the point behind"},
        {-0.05f, 0.56f, 180, -0.5f, 0.3f, "at the detour point: on to the left point"},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(preparedKickScene(c.x, c.y, c.angle));
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        runPreparedKick(wb, 6);
        EXPECT_NEAR(sk->preparedKickMem.walkPoint.x(), c.px, 0.02) << c.what;
        EXPECT_NEAR(sk->preparedKickMem.walkPoint.y(), c.py, 0.02) << c.what;
        ASSERT_GT(rec.count(), 0) << c.what;
        EXPECT_TRUE(skill::isFiniteWalk(rec.last().walk)) << c.what;
    }
}

// Near the line through ball and target the side point chosen last holds; clearly across, it swaps.
TEST(PreparedKick, SideHoldsNearTheLine)
{
    struct Step
    {
        float y;
        AdvancedKickPrepareType type;
    } steps[] = {{0.05f, ADVANCED_KICK_PREPARE_LEFT},   {-0.05f, ADVANCED_KICK_PREPARE_LEFT},
                 {-0.12f, ADVANCED_KICK_PREPARE_LEFT},  {-0.2f, ADVANCED_KICK_PREPARE_RIGHT},
                 {0.1f, ADVANCED_KICK_PREPARE_RIGHT},   {0.2f, ADVANCED_KICK_PREPARE_LEFT}};
    WorldBuilder wb(preparedKickScene(1, 0, 180));
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    for (const Step& st : steps)
    {
        wb.scene.myPos = salt::Vector3f(1, st.y, 0.5f);
        runPreparedKick(wb, 1);
        EXPECT_EQ(sk->preparedKickMem.mType, st.type) << "y " << st.y;
        // the way round the ball lies on the same side
        EXPECT_GT(sk->preparedKickMem.walkPoint.y() * (st.type == ADVANCED_KICK_PREPARE_LEFT ? 1 : -1), 0)
            << "y " << st.y;
    }
}

// Turning in place towards the prepare point starts beyond 40 degrees and holds down to 15.
TEST(PreparedKick, TurnTowardsThePointHolds)
{
    struct Step
    {
        double heading;  // the point lies straight ahead at heading 0
        WalkOmniType walk;
    } seqs[][3] = {
        {{45, WALK_OMNI_TURN_R}, {30, WALK_OMNI_TURN_R}, {12, WALK_OMNI_FORWARD}},
        {{-50, WALK_OMNI_TURN_L}, {-20, WALK_OMNI_TURN_L}, {-14, WALK_OMNI_FORWARD}},
        {{30, WALK_OMNI_FORWARD}, {38, WALK_OMNI_FORWARD}, {41, WALK_OMNI_TURN_R}},
    };
    for (const auto& seq : seqs)
    {
        WorldBuilder wb(preparedKickScene(-2, 0, 0));
        RecordingSwitch rec;
        Capture cap;
        for (const Step& st : seq)
        {
            wb.scene.myAngle = st.heading;
            runPreparedKick(wb, 1);
            EXPECT_EQ(rec.last().walk.walkType, st.walk) << "heading " << st.heading;
        }
    }
}

// With its pose not localised for a few vision updates the walk to the prepare point lifts the
// head to swing around the ball; a fresh pose keeps the head on the ball.
TEST(PreparedKick, StalePoseSwingsTheHeadAroundTheBall)
{
    struct Case
    {
        double conf;     // 10 = localised this cycle
        double heading;  // the prepare point lies straight ahead at heading 0
        bool turns;
        HeadActionType head;
    } cases[] = {
        {10, 180, true, HEAD_FOCUS_ON_OBJECT},
        {9.85, 180, true, HEAD_FOCUS_ON_OBJECT},
        {9.7, 180, true, HEAD_SWING_AROUND_OBJECT},
        {10, 0, false, HEAD_FOCUS_ON_OBJECT},
        {9.0, 0, false, HEAD_SWING_AROUND_OBJECT},
    };
    for (const Case& c : cases)
    {
        Scene s = preparedKickScene(-2, 0, c.heading);
        s.myConf = c.conf;
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Capture cap;
        runPreparedKick(wb, 1);
        const std::string at = "conf " + std::to_string(c.conf) + " heading " + std::to_string(c.heading);
        const WalkOmniType walk = rec.last().walk.walkType;
        EXPECT_EQ(walk == WALK_OMNI_TURN_L || walk == WALK_OMNI_TURN_R, c.turns) << at;
        EXPECT_EQ(rec.last().head, c.head) << at;
        EXPECT_EQ(rec.last().obj, BALL) << at;
    }
}

// A target on the ball leaves no direction: finite requests, the robot counted as behind.
TEST(PreparedKick, TargetOnTheBallStaysFinite)
{
    Scene s;
    s.myPos = salt::Vector3f(-2, 0.5f, 0.5f);
    s.ball = salt::Vector3f(0, 0, 0.042f);
    WorldBuilder wb(s);
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    for (int i = 0; i < 5; ++i)
    {
        sk->advancedKick(true, salt::Vector3f(0, 0, 0), true, NONE, OBJECT_MAX);
        wb.tick();
    }
    EXPECT_EQ(sk->preparedKickMem.mType, ADVANCED_KICK_PREPARE_BEHIND);
    for (const ActionRequest& r : rec.requests())
        EXPECT_TRUE(skill::isFiniteWalk(r.walk));
}

// Long randomised scenes through every ball skill: no request and no message carries a non-finite
// number.
TEST(BallSkills, NoNonFiniteEffectorOverRandomScenes)
{
    ProgramGuard guard;
    std::mt19937 rng(15);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int scene = 0; scene < 40; ++scene)
    {
        setCurrentProgram(scene % 4 == 0 ? Program::R1c : Program::Match);
        Scene s;
        s.type = NaoType(scene % 5);
        s.myPos = salt::Vector3f(float(14 * unit(rng)), float(9 * unit(rng)), 0.5f);
        s.myAngle = 180 * unit(rng);
        s.ball = s.myPos + salt::Vector3f(float(2 * unit(rng)), float(2 * unit(rng)), 0);
        s.ball.z() = 0.042f;
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        salt::Vector3f target(float(15 * unit(rng)), float(10 * unit(rng)), 0);
        for (int i = 0; i < 150; ++i)
        {
            std::string msg;
            switch ((scene + i / 30) % 10)
            {
            case 0: msg = sk->drrible(target, 3.5); break;
            case 1: msg = sk->backwadDribbleBall(target); break;
            case 2: msg = sk->FineDribbleBall(target); break;
            case 3: msg = sk->kickBall(target); break;
            case 4: msg = sk->noDirKickBallRight45(); break;
            case 5: msg = sk->noDirKickBallLeft45(); break;
            case 6: msg = sk->walkOmniDrrible(target, false); break;
            case 7: msg = sk->advancedKick(target, i % 2 == 0, i % 3 == 0, NONE, OBJECT_MAX); break;
            case 8: msg = sk->advancedKick(true, target, false, NONE, OBJECT_MAX); break;
            default: msg = sk->drrible(TEAMMATE_3); break;
            }
            EXPECT_EQ(msg.find("nan"), std::string::npos);
            EXPECT_EQ(msg.find("inf"), std::string::npos);
            wanderScene(wb, rng, i, target);
        }
        for (const ActionRequest& r : rec.requests())
            ASSERT_TRUE(skill::isFiniteWalk(r.walk)) << scene;
    }
}
