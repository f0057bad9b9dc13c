// The goalkeeper's clearing dribble and its short clearing step.
#include <cmath>
#include <memory>

#include "BallSkillTestSupport.h"
#include "Skills/GetWalkOmniType.h"

using namespace balltest;

namespace
{
class ClearDribbleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wb = std::make_unique<WorldBuilder>();
        rec = std::make_unique<RecordingSwitch>();
        sks = Skills::instance();
    }
    void fresh()
    {
        rec.reset();
        wb.reset();
        SetUp();
    }
    // One cycle of the dribble toward target after `skipped` cycles without a call.
    std::string step(salt::Vector3f target, int skipped = 0)
    {
        wb->scene.cycle += skipped;
        wb->tick();
        Capture capture;
        sks->fastDribbleToPoint(target);
        return capture.out();
    }
    Skills::FastDribbleMemory& mem() { return sks->fastDribbleMem; }
    salt::Vector3f walkTarget() const { return GetWalkOmniType::instance()->mTargetPos; }

    std::unique_ptr<WorldBuilder> wb;
    std::unique_ptr<RecordingSwitch> rec;
    Skills* sks = nullptr;
    ProgramGuard guard;
};

const salt::Vector3f upfield(15.2f, 0, 0);
}  // namespace

TEST_F(ClearDribbleTest, PhaseMachine)
{
    // first call: phase 4, behind the ball facing +x it walks straight at the ball
    wb->scene.myPos = salt::Vector3f(-5, 0, 0.5f);
    wb->scene.ball = salt::Vector3f(-4.7f, 0, 0.042f);
    step(upfield);
    EXPECT_EQ(4, mem().drriblePhase);
    EXPECT_EQ("5.0", rec->last().version);
    EXPECT_NEAR(-4.7, walkTarget().x(), 1e-4);

    // turned beyond 85 degrees from +x: phase 2 and a walk to the prepare point behind the ball
    wb->scene.myAngle = 90;
    step(upfield);
    EXPECT_EQ(2, mem().drriblePhase);
    EXPECT_LT(walkTarget().x(), -4.7);

    // ahead of the ball: phase 1, to the point 0.8 m behind it on the own side
    wb->scene.myAngle = 0;
    wb->scene.myPos = salt::Vector3f(-4.4f, 0.3f, 0.5f);
    step(upfield);
    EXPECT_EQ(1, mem().drriblePhase);
    step(upfield);
    EXPECT_NEAR(-5.5, walkTarget().x(), 1e-4);
    EXPECT_NEAR(0.6, walkTarget().y(), 1e-4);
    // behind the ball in x again: phase 4
    wb->scene.myPos = salt::Vector3f(-4.8f, 0.3f, 0.5f);
    step(upfield);
    EXPECT_EQ(4, mem().drriblePhase);
}

TEST_F(ClearDribbleTest, PushToleranceByBallPosition)
{
    struct Case
    {
        salt::Vector3f ball;
        double targetBearing;  // degrees
        int phase;             // after one call from phase 4
    };
    const Case cases[] = {
        {{14.5f, 0.5f, 0}, 50, 4},  // (40, 60)
        {{13.5f, 0.5f, 0}, 50, 2},  // (35, 40)
        {{13.5f, 0.5f, 0}, 39, 4},
        {{12, 0.5f, 0}, 50, 2},  // (20, 45)
        {{12, 0.5f, 0}, 44, 4},
        {{13.5f, 2, 0}, 44, 4},  // beside the dead zone: phases with (20, 45)
    };
    for (const Case& c : cases)
    {
        fresh();
        wb->scene.ball = salt::Vector3f(c.ball.x(), c.ball.y(), 0.042f);
        wb->scene.myPos = salt::Vector3f(c.ball.x() - 0.3f, c.ball.y(), 0.5f);
        const salt::Vector3f target(c.ball.x() + 5, c.ball.y(), 0);
        wb->scene.myAngle = -c.targetBearing;
        step(target);
        EXPECT_EQ(c.phase, mem().drriblePhase) << c.ball.x() << " " << c.ball.y() << " " << c.targetBearing;
        EXPECT_EQ(1, mem().si_qu_daiqiu);
    }
}

TEST_F(ClearDribbleTest, PreparePointNearTheGoalLineAndDeadZone)
{
    // ball 0.7 m before the opponent goal line: 0.3 m behind it, pulled 0.2 m toward me
    wb->scene.ball = salt::Vector3f(14.5f, 0.5f, 0.5f);
    wb->scene.myPos = salt::Vector3f(13.9f, 0.8f, 0.5f);
    step(upfield);
    const double s = 0.2 / std::sqrt(2.0);
    EXPECT_NEAR(14.2 - s - 13.9, mem().preBallBodyRelPos.x(), 1e-4);
    EXPECT_NEAR(0.5 + s - 0.8, mem().preBallBodyRelPos.y(), 1e-4);

    // dead zone (x 13.5, y 3): the mode machine runs, the phase stays whatever the heading
    fresh();
    wb->scene.ball = salt::Vector3f(13.5f, 3, 0.042f);
    wb->scene.myPos = salt::Vector3f(12, 3, 0.5f);
    wb->scene.myAngle = 120;
    step(upfield);
    EXPECT_EQ(4, mem().drriblePhase);
    EXPECT_EQ(1, mem().si_qu_daiqiu);
    // mode 3 with the ball far off the heading falls back to mode 1
    mem().si_qu_daiqiu = 3;
    step(upfield);
    EXPECT_EQ(1, mem().si_qu_daiqiu);
    // mode 2 turns to the ball and hands over to mode 3 once it lies within 15 degrees
    mem().si_qu_daiqiu = 2;
    wb->scene.myAngle = 0;
    step(upfield);
    EXPECT_EQ(3, mem().si_qu_daiqiu);
}

TEST_F(ClearDribbleTest, RestartAfterThreeSkippedCyclesNotTwo)
{
    wb->scene.myPos = salt::Vector3f(-6, 0, 0.5f);
    wb->scene.ball = salt::Vector3f(-4, 0, 0.042f);
    step(upfield);
    struct Case
    {
        int skipped;
        int phase;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 4}})
    {
        mem().drriblePhase = 2;  // far from the prepare point, phase 2 holds
        step(upfield, c.skipped);
        EXPECT_EQ(c.phase, mem().drriblePhase) << c.skipped;
    }
}

TEST_F(ClearDribbleTest, NeverSeenBallDoesNotSeedTheBearings)
{
    wb->scene.myPos = salt::Vector3f(-6, 0, 0.5f);
    wb->scene.ballConf = -1000;
    step(upfield);
    EXPECT_DOUBLE_EQ(0, mem().angBall);
    EXPECT_FLOAT_EQ(0, mem().ballRelPos.Length());
    EXPECT_FLOAT_EQ(0, mem().preBallBodyRelPos.Length());
    for (const ActionRequest& r : rec->requests())
        EXPECT_TRUE(std::isfinite(r.walk.relTheta) && std::isfinite(r.walk.maxSpeed));
    // once seen, the bearings follow the ball
    wb->scene.ballConf = 10;
    wb->scene.ball = salt::Vector3f(-5, 1, 0.042f);
    step(upfield);
    EXPECT_NEAR(45, mem().angBall, 1);
    EXPECT_NEAR(1, mem().ballRelPos.y(), 1e-3);
}

TEST_F(ClearDribbleTest, ClearingStep)
{
    struct Case
    {
        salt::Vector3f me, ball;
        double myAngle;
        const char* trace;
        ActionType act;
        WalkOmniType walk;  // WALK_OMNI_STAND: not checked
    };
    const Case cases[] = {
        {{-14, 0.2f, 0}, {-13.5f, 1, 0}, -60, "左转\n", WALK_OMNI_V6, WALK_OMNI_TURN_L},
        {{-14, 0.2f, 0}, {-13.5f, 1, 0}, 60, "右转\n", WALK_OMNI_V6, WALK_OMNI_TURN_R},
        {{-14, 0.2f, 0}, {-13.5f, 1, 0}, 0, "", WALK_OMNI_V5, WALK_OMNI_STAND},
        {{-14, 0.2f, 0}, {-14.2f, 0.4f, 0}, 0, "带球\n", UNKNOWN, WALK_OMNI_STAND},
        {{-14, 0.2f, 0}, {-14.2f, 0.8f, 0}, 0, "后退\n", WALK_OMNI_V6, WALK_OMNI_BACKWARD},
        {{-14, 1.2f, 0}, {-13, 0, 0}, 0, "右右右\n", WALK_OMNI_V6, WALK_OMNI_RIGHT},
        {{-14, -1.2f, 0}, {-13, 0, 0}, 0, "左左左\n", WALK_OMNI_V6, WALK_OMNI_LEFT},
    };
    for (const Case& c : cases)
    {
        fresh();
        wb->scene.myPos = salt::Vector3f(c.me.x(), c.me.y(), 0.5f);
        wb->scene.ball = salt::Vector3f(c.ball.x(), c.ball.y(), 0.042f);
        wb->scene.myAngle = c.myAngle;
        wb->tick();
        Capture capture;
        sks->DribblebBallInDangerousArea();
        EXPECT_EQ(c.trace, capture.out()) << c.trace;
        ASSERT_GT(rec->count(), 0) << c.trace;
        if (c.act != UNKNOWN)
        {
            EXPECT_EQ(c.act, rec->last().act) << c.trace;
        }
        if (c.walk != WALK_OMNI_STAND)
        {
            EXPECT_EQ(c.walk, rec->last().walk.walkType) << c.trace;
            if (c.act == WALK_OMNI_V6)
            {
                EXPECT_DOUBLE_EQ(0.055, rec->last().walk.ankleDis) << c.trace;
            }
        }
    }
}
