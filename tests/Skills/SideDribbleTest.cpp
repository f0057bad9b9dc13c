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

// Beside a ball near the opponent goal line the robot walks to the point 0.35 m beside the ball and
// stands there: too far from the ball to circle it. Arriving at the point counts as close, so after
// at most ten cycles it circles (or turns to) the ball; it never stands for good. Each case starts
// where the robot arrived at the point of an earlier ball position, then the scene moves on.
TEST(SideDribble, NearTheGoalLineTheRobotNeverStandsBesideTheBall)
{
    struct Case
    {
        const char* name;
        float arrivedX, arrivedY, earlierBallX, earlierBallY;  // where the walk to the point stood first
        float meX, meY, ballX, ballY;                          // the scene it moves on to
    } cases[] = {
        // the team run: the ball rolled 0.17 m on after the robot arrived beside it
        {"rolled on beside the right post", 13.84f, 1.55f, 13.82f, 1.27f, 13.93f, 1.35f, 13.67f, 1.18f},
        {"on the point, right", 13.67f, 1.53f, 13.67f, 1.18f, 13.67f, 1.53f, 13.67f, 1.18f},
        {"on the point, left", 13.67f, -1.53f, 13.67f, -1.18f, 13.67f, -1.53f, 13.67f, -1.18f},
        {"short of the point, 0.37 m from the ball", 13.41f, 0.87f, 13.30f, 0.52f, 13.41f, 0.87f, 13.30f, 0.52f},
        {"past the point, 0.45 m from the ball", 13.65f, -2.42f, 13.50f, -2.00f, 13.65f, -2.42f, 13.50f, -2.00f},
        {"wide of the area, 0.4 m from the ball", 13.25f, 2.90f, 13.20f, 2.50f, 13.25f, 2.90f, 13.20f, 2.50f},
    };
    const salt::Vector3f goal(15.3f, 0, 0);
    for (const Case& c : cases)
    {
        Scene s;
        s.unum = 9;
        s.type = NAO_TYPE_3;
        WorldBuilder wb(s);
        RecordingSwitch rec;
        Skills* sk = Skills::instance();
        Capture cap;
        sk->resetBallSkillMemory();
        sk->fineDribbleMem.walk = true;  // came round from beyond the ball
        auto place = [&](float mx, float my, float bx, float by) {
            wb.scene.myPos = salt::Vector3f(mx, my, 0.5f);
            wb.scene.ball = salt::Vector3f(bx, by, 0.042f);
            wb.scene.myAngle = std::atan2(by - my, bx - mx) / kDeg;  // facing the ball
            wb.tick();
        };
        for (int i = 0; i < 5; ++i)
        {
            place(c.arrivedX, c.arrivedY, c.earlierBallX, c.earlierBallY);
            sk->FineDribbleBall(goal);
        }
        int standing = 0;
        int longestStand = 0;
        for (int i = 0; i < 40; ++i)
        {
            place(c.meX, c.meY, c.ballX, c.ballY);
            rec.clear();
            sk->FineDribbleBall(goal);
            ASSERT_EQ(rec.count(), 1) << c.name << " cycle " << i;
            const ActionRequest r = rec.last();
            const bool stands = r.walk.walkType == WALK_OMNI_STAND || r.walk.walkType == WALK_OMNI_WAIT;
            standing = stands ? standing + 1 : 0;
            longestStand = std::max(longestStand, standing);
        }
        EXPECT_LE(longestStand, 10) << c.name;
        EXPECT_EQ(standing, 0) << c.name;
        EXPECT_TRUE(sk->fineDribbleMem.round) << c.name;
    }
}
