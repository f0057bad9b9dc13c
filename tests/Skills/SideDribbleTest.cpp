#include <string>

#include <gtest/gtest.h>

#include "BallSkillTestSupport.h"
#include "Skills/BallGeometry.h"
#include "WorldModel/WorldModel.h"

using namespace balltest;

namespace
{
// Robot at (-1, 0) facing +x, ball 1 m ahead at the origin.
Scene ballOneMetreAhead()
{
    Scene s;
    s.myPos = salt::Vector3f(-1, 0, 0.5f);
    s.ball = salt::Vector3f(0, 0, 0.042f);
    return s;
}
}  // namespace

// The walk latch by the bearing of the point, for both skills, at the first call.
TEST(SideDribble, WalkLatchThresholds)
{
    struct Case
    {
        bool fine;
        double bearing;
        const char* label;  // printed threshold label, "" for none
        bool walk;
    } cases[] = {
        {false, 20, "30", false}, {false, 40, "", false}, {false, 50, "45", true},
        {true, 20, "20", false},  {true, 50, "", false},  {true, 60, "45", true},
    };
    for (const Case& c : cases)
    {
        WorldBuilder wb(ballOneMetreAhead());
        Skills* sk = Skills::instance();
        const salt::Vector3f point = fieldAtBearing(wb.scene, c.bearing, 6);
        Capture cap;
        sk->resetBallSkillMemory();
        if (c.fine)
            sk->FineDribbleBall(point);
        else
            sk->backwadDribbleBall(point);
        const std::string out = cap.out();
        const std::string where = std::string(c.fine ? "fine " : "backward ") + std::to_string(c.bearing);
        EXPECT_EQ((c.fine ? sk->fineDribbleMem : sk->backwadDribbleMem).walk, c.walk) << where;
        EXPECT_EQ(out.find(c.fine ? "Skills::FineDribbleBall\n" : "Skills::backwadDribbleBall\n"), 0u) << where;
        if (*c.label != '\0')
        {
            EXPECT_NE(out.find(std::string("\n") + c.label + "\n"), std::string::npos) << where;
        }
        EXPECT_NE(out.find(c.walk ? "walkOmni\n" : "drrible\n"), std::string::npos) << where;
    }
}

// The circling points lie on the robot's side of the ball, whichever quadrant the robot is in.
TEST(SideDribble, CirclingPointOnTheRobotsSideInEveryQuadrant)
{
    const salt::Vector3f ball(2, 1, 0);
    for (double deg = -180; deg < 180; deg += 45)
    {
        const salt::Vector3f me(float(2 + std::cos(deg * kDeg)), float(1 + std::sin(deg * kDeg)), 0);
        const salt::Vector3f p = ballskill::circlingPoint(me, ball, salt::Vector3f(2, 30, 0), 0.5);
        EXPECT_NEAR((p - ball).Length(), 0.5, 1e-5) << deg;
        EXPECT_LT((p - me).Length(), (ball - me).Length()) << deg;
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << deg;
    }
    // the one farther from the point is taken
    const salt::Vector3f p = ballskill::circlingPoint(salt::Vector3f(1, 1, 0), ball, salt::Vector3f(2, 30, 0), 0.5);
    EXPECT_LT(p.y(), 1);
}

// Close to the ball for 10 cycles: circle it; the circling direction ignores a sign change of the
// point's bearing for 5 cycles.
TEST(SideDribble, RoundAfterTenCyclesAndCirclingDirectionHeld)
{
    Scene s;
    s.myPos = salt::Vector3f(-0.45f, 0, 0.5f);
    s.ball = salt::Vector3f(0, 0, 0.042f);  // 0.45 m ahead: not under control
    WorldBuilder wb(s);
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    const salt::Vector3f behindLeft = fieldAtBearing(wb.scene, 170, 5);
    const salt::Vector3f behindRight = fieldAtBearing(wb.scene, -170, 5);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FALSE(sk->backwadDribbleMem.round) << i;
        sk->backwadDribbleBall(behindLeft);
        wb.tick();
    }
    EXPECT_TRUE(sk->backwadDribbleMem.round);
    sk->backwadDribbleBall(behindLeft);
    EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_RIGHT);
    EXPECT_NEAR(rec.last().walk.holdZthe, 3.0, 1e-9);  // k = 1
    for (int i = 0; i < 5; ++i)
    {
        wb.tick();
        sk->backwadDribbleBall(behindRight);
        EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_RIGHT) << i;
    }
    wb.tick();
    sk->backwadDribbleBall(behindRight);
    EXPECT_EQ(rec.last().walk.walkType, WALK_OMNI_LEFT);
    EXPECT_NEAR(rec.last().walk.holdZthe, -3.0, 1e-9);
}

// Ball at the feet while manoeuvring: the dribble's message and no other request.
TEST(SideDribble, HandsOverToTheDribbleWithControl)
{
    Scene s;
    s.myPos = salt::Vector3f(-0.3f, 0, 0.5f);
    s.ball = salt::Vector3f(0, 0, 0.042f);
    WorldBuilder wb(s);
    RecordingSwitch rec;
    Skills* sk = Skills::instance();
    Capture cap;
    const std::string msg = sk->FineDribbleBall(fieldAtBearing(wb.scene, 120, 5));
    EXPECT_EQ(rec.count(), 1);
    EXPECT_FALSE(msg.empty());
    EXPECT_NE(cap.out().find("fine->Ctrl\n"), std::string::npos);
    EXPECT_NE(sk->drribleMem.mDrribleType, DRRIBLE_TYPE_NONE);
}
