/*
 * Exercises the V5 walk skills and the target choice behind walkOmni, whose state the test reads
 * through GetWalkOmniType (mTargetPos, mDisToTarget, FarToTarget). The fixture places the ball at
 * (10, 9, 0.042) so the ball fallback has a known position. walkTo sends one walk, keeps the
 * recorded request and advances a cycle. Several tests rely on latches carried from one row to the
 * next, so the order of rows in their tables matters.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Agent/DrawInRoboviz.h"
#include "Skills/GetWalkOmniType.h"
#include "SkillsTestSupport.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Converts degrees to radians; 10 * kDeg is about 0.1745.
const double kDeg = M_PI / 180.0;
const VersionInfo kV5("5.0", "Used for 2014 Robocup China");
}  // namespace

class SkillsV5 : public SkillsFixture
{
protected:
    void SetUp() override
    {
        SkillsFixture::SetUp();
        wt = GetWalkOmniType::instance();
        wb->scene.ball = salt::Vector3f(10, 9, 0.042f);
        wb->apply();
    }
    // One V5 walk to the point at dist and bearing from the own pose; then the next cycle.
    ActionRequest walkTo(double dist, double bearing, bool slow = false)
    {
        rec->clear();
        // The caller's head and object (swing around TEAMMATE_4) differ from the V6 turn's (focus
        // on BALL), so each result shows which engine built the request.
        sks->walkOmni(kV5, wb->relPoint(dist, bearing), slow, HEAD_SWING_AROUND_OBJECT, TEAMMATE_4);
        // The request is copied before tick so the returned value is this call's.
        const ActionRequest r = rec->last();
        wb->tick();
        return r;
    }
    GetWalkOmniType* wt = nullptr;
};

TEST_F(SkillsV5, FixedWalksFillTheRequest)
{
    struct Case
    {
        const char* name;
        std::function<void(const VersionInfo&)> call;
        WalkOmniType type;
        double speed;
        // The incline case expects relTheta = (30 + 90) degrees = 120° = 2.0944 rad, the same
        // bearing-plus-90° rule NearChoosesForwardBackwardOrOblique checks.
        double relTheta;
    };
    const HeadActionType h = HEAD_FOCUS_ON_OBJECT;
    const std::vector<Case> cases = {
        {"forward", [&](const VersionInfo& v) { sks->walkOmniForward(v, 0.8, h, BALL); }, WALK_OMNI_FORWARD, 0.8, 0},
        {"backward", [&](const VersionInfo& v) { sks->walkOmniBackward(v, 0.5, h, BALL); }, WALK_OMNI_BACKWARD, 0.5,
         0},
        {"incline 30", [&](const VersionInfo& v) { sks->walkOmniIncline(v, 30, 0.5, h, BALL); }, WALK_OMNI_INCLINE,
         0.5, 2.0943951023931953},
        {"left", [&](const VersionInfo& v) { sks->walkOmniLeft(v, 0.3, h, BALL); }, WALK_OMNI_LEFT, 0.3, 0},
        {"right", [&](const VersionInfo& v) { sks->walkOmniRight(v, 0.3, h, BALL); }, WALK_OMNI_RIGHT, 0.3, 0},
        {"turn left", [&](const VersionInfo& v) { sks->walkOmniTurnLeft(v, h, BALL); }, WALK_OMNI_TURN_L, 1, 0},
        {"turn right", [&](const VersionInfo& v) { sks->walkOmniTurnRight(v, h, BALL); }, WALK_OMNI_TURN_R, 1, 0},
        {"wait", [&](const VersionInfo& v) { sks->walkOmniWait(v, h, BALL); }, WALK_OMNI_WAIT, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both tags give the same V5 request with version "5.0"; only the "6.0" tag prints the
        // version error.
        for (const VersionInfo& tag : {kV5, VersionInfo("6.0", "Used for 2015 Robocup China")})
        {
            Capture cap;
            rec->clear();
            c.call(tag);
            ASSERT_EQ(rec->count(), 1);
            const ActionRequest r = rec->last();
            EXPECT_EQ(r.act, WALK_OMNI_V5);
            EXPECT_EQ(r.version, "5.0");
            EXPECT_EQ(r.walk.walkType, c.type);
            EXPECT_NEAR(r.walk.maxSpeed, c.speed, 1e-12);
            EXPECT_NEAR(r.walk.relTheta, c.relTheta, 1e-9);
            EXPECT_EQ(r.walk.holdZthe, 0);
            // Every fixed walk shares a 10° ankle yaw (about 0.1745 rad) and an ankle distance of
            // 0.055.
            EXPECT_NEAR(r.walk.ankleYawZthe, 10 * kDeg, 1e-12);
            EXPECT_NEAR(r.walk.ankleDis, 0.055, 1e-12);
            EXPECT_EQ(cap.out().find("Skills  ::  Error in Version") != std::string::npos, tag.Version != "5.0");
        }
    }
    // a non-finite request is reported and steps in place
    Capture cap;
    // A NaN speed is expected to become a WAIT at speed 1, with a report.
    sks->walkOmniForward(kV5, std::nan(""), HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_EQ(rec->last().walk.walkType, WALK_OMNI_WAIT);
    EXPECT_EQ(rec->last().walk.maxSpeed, 1);
    EXPECT_NE(cap.out().find("non-finite V5 walk request"), std::string::npos);
}

TEST_F(SkillsV5, StartsFromANeutralTarget)
{
    EXPECT_EQ(wt->mTargetPos, salt::Vector3f(0, 0, 0));
    EXPECT_EQ(wt->mDisToTarget, 0);
    EXPECT_FALSE(wt->FarToTarget);
    // an object not placed now, before any selection: the neutral start target stays
    wb->scene.myConf = 5;
    wb->apply();
    // TEAMMATE_9 was never placed, so the target stays at the origin while the walk is still
    // forward.
    sks->walkOmni(kV5, TEAMMATE_9, false, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_EQ(wt->mTargetPos, salt::Vector3f(0, 0, 0));
    EXPECT_EQ(rec->last().walk.walkType, WALK_OMNI_FORWARD);
}

// At 3 m the far rules apply, and each row depends on the previous cycle. 100° and 50° turn, and
// 16° still turns after a turn, but 10° walks forward. 50° after that walks forward at 0.6 with a
// 7° hold whose sign follows the bearing. 6° gives hold 0.
TEST_F(SkillsV5, FarFromTheTargetTurnsOrWalksForward)
{
    const struct
    {
        double bearing;
        ActionType act;
        WalkOmniType type;
        double speed;
        double hold;
    } seq[] = {
        // turns in place go to the V6 turn at 0.8 with the head on the ball
        {100, WALK_OMNI_V6, WALK_OMNI_TURN_L, 1, 4.8},
        {50, WALK_OMNI_V6, WALK_OMNI_TURN_L, 1, 4.8},
        {16, WALK_OMNI_V6, WALK_OMNI_TURN_L, 1, 4.8},
        {10, WALK_OMNI_V5, WALK_OMNI_FORWARD, 1, 5 * kDeg},
        {50, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.6, 7 * kDeg},
        {-50, WALK_OMNI_V5, WALK_OMNI_FORWARD, 0.6, -7 * kDeg},
        {6, WALK_OMNI_V5, WALK_OMNI_FORWARD, 1, 0},
        {-120, WALK_OMNI_V6, WALK_OMNI_TURN_R, 1, 4.8},
    };
    for (const auto& s : seq)
    {
        const ActionRequest r = walkTo(3, s.bearing);
        EXPECT_EQ(r.act, s.act) << s.bearing;
        EXPECT_EQ(r.walk.walkType, s.type) << s.bearing;
        EXPECT_NEAR(r.walk.maxSpeed, s.speed, 1e-9) << s.bearing;
        EXPECT_NEAR(r.walk.holdZthe, s.hold, 1e-9) << s.bearing;
        // V6 turns replace the head with a focus on the ball; V5 walks keep the caller's head.
        if (s.act == WALK_OMNI_V6)
        {
            EXPECT_EQ(r.head, HEAD_FOCUS_ON_OBJECT);
            EXPECT_EQ(r.obj, BALL);
        }
        else
        {
            EXPECT_EQ(r.head, HEAD_SWING_AROUND_OBJECT);
            EXPECT_EQ(r.obj, TEAMMATE_4);
        }
    }
}

// The far latch is set at 3 m and kept at 1.6 m. The first call at 1.4 m still uses far rules,
// then the latch clears. Afterwards 1.8 m is under near rules, so 1.8 m does not set the latch
// again. Its relTheta is 50 + 90 = 140°.
TEST_F(SkillsV5, FarRulesHoldDownToOneAndAHalfMetres)
{
    walkTo(3, 0);
    EXPECT_TRUE(wt->FarToTarget);
    // far rules at 1.6 m: 50 degrees gives the far forward walk at 0.6
    EXPECT_NEAR(walkTo(1.6, 50).walk.maxSpeed, 0.6, 1e-9);
    // the first call below 1.5 m still far, and releases
    EXPECT_NEAR(walkTo(1.4, 50).walk.maxSpeed, 0.6, 1e-9);
    EXPECT_FALSE(wt->FarToTarget);
    // near rules: 50 degrees walks obliquely
    const ActionRequest r = walkTo(1.8, 50);
    EXPECT_EQ(r.walk.walkType, WALK_OMNI_INCLINE);
    EXPECT_NEAR(r.walk.relTheta, 140 * kDeg, 1e-4);
}

// At 1 m the near rules apply. 12° and the first 20° stay forward under the latch. The backward
// latch holds until -130°, with a hold of ∓5° on each side and 0 near 180°. relTheta is always
// bearing + 90°; for example, -130° gives -40°, or -0.698 rad.
TEST_F(SkillsV5, NearChoosesForwardBackwardOrOblique)
{
    const struct
    {
        double bearing;
        WalkOmniType type;
        double hold;
    } seq[] = {
        {5, WALK_OMNI_FORWARD, 0},
        {12, WALK_OMNI_FORWARD, 5 * kDeg},
        {20, WALK_OMNI_FORWARD, 5 * kDeg},  // releases the forward latch
        {20, WALK_OMNI_INCLINE, 0},
        {160, WALK_OMNI_BACKWARD, -5 * kDeg},
        {150, WALK_OMNI_BACKWARD, -5 * kDeg},
        {178, WALK_OMNI_BACKWARD, 0},
        {-150, WALK_OMNI_BACKWARD, 5 * kDeg},
        {-130, WALK_OMNI_BACKWARD, 5 * kDeg},  // releases the backward latch
        {-130, WALK_OMNI_INCLINE, 0},
        {-90, WALK_OMNI_INCLINE, 0},
    };
    for (const auto& s : seq)
    {
        const ActionRequest r = walkTo(1, s.bearing);
        EXPECT_EQ(r.act, WALK_OMNI_V5) << s.bearing;
        EXPECT_EQ(r.walk.walkType, s.type) << s.bearing;
        EXPECT_NEAR(r.walk.holdZthe, s.hold, 1e-9) << s.bearing;
        EXPECT_NEAR(r.walk.relTheta, s.bearing * kDeg + M_PI / 2, 1e-4) << s.bearing;
        EXPECT_EQ(r.walk.maxSpeed, 1);
    }
}

// The slow flag lowers speed only inside the last metre: 0.5 m slow gives 0.5, while 1.5 m slow
// and 0.5 m unslowed give 1.
TEST_F(SkillsV5, SlowDownOverTheLastMetre)
{
    EXPECT_NEAR(walkTo(0.5, 0, true).walk.maxSpeed, 0.5, 1e-4);
    EXPECT_NEAR(walkTo(0.5, 0, false).walk.maxSpeed, 1, 1e-9);
    EXPECT_NEAR(walkTo(1.5, 0, true).walk.maxSpeed, 1, 1e-9);
}

TEST_F(SkillsV5, OffFieldAndNonFiniteTargets)
{
    // with the ball placed: reported, and the ball is the target
    const salt::Vector3f bad[] = {{20, 0, 0}, {0, 13, 0}, {NAN, 0, 0}, {0, -INFINITY, 0}, {1, 1, NAN}};
    for (const salt::Vector3f& t : bad)
    {
        Capture cap;
        sks->walkOmni(kV5, t, false, HEAD_FOCUS_ON_OBJECT, BALL);
        EXPECT_NE(cap.out().find("TargetPos ERROR!!!!!!!!!!!!"), std::string::npos);
        EXPECT_EQ(wt->mTargetPos, salt::Vector3f(10, 9, 0.042f));
        wb->tick();
    }
    // all-NaN is the ball, without a report
    {
        Capture cap;
        // An all-NaN target takes the ball silently.
        sks->walkOmni(kV5, salt::Vector3f(NAN, NAN, NAN), false, HEAD_FOCUS_ON_OBJECT, BALL);
        EXPECT_EQ(cap.out().find("ERROR"), std::string::npos);
        EXPECT_EQ(wt->mTargetPos, salt::Vector3f(10, 9, 0.042f));
    }
    // the ball never placed: the last valid target stays
    wb->scene.ballConf = -990;
    wb->apply();
    sks->walkOmni(kV5, salt::Vector3f(-3, 2, 0), false, HEAD_FOCUS_ON_OBJECT, BALL);
    for (const salt::Vector3f& t : {salt::Vector3f(20, 0, 0), salt::Vector3f(NAN, NAN, NAN)})
    {
        Capture cap;
        sks->walkOmni(kV5, t, false, HEAD_FOCUS_ON_OBJECT, BALL);
        EXPECT_NE(cap.out().find("TargetPos ERROR!!!!!!!!!!!!"), std::string::npos);
        EXPECT_EQ(wt->mTargetPos, salt::Vector3f(-3, 2, 0));
        EXPECT_TRUE(std::isfinite(rec->last().walk.relTheta));
    }
}

TEST_F(SkillsV5, ObjectTargetsNeedAFreshPlace)
{
    wb->teammate(9, salt::Vector3f(-2, 3, 0.5f), 10);
    wb->apply();
    sks->walkOmni(kV5, TEAMMATE_9, false, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_EQ(wt->mTargetPos, salt::Vector3f(-2, 3, 0.5f));
    // placed 0.5 s ago: the previous target stays
    wb->scene.teammates[0].pos = salt::Vector3f(4, 4, 0.5f);
    // By the test's own comment, confidence 9.5 means placed 0.5 s ago; it is not fresh enough to
    // replace the stored target.
    wb->scene.teammates[0].conf = 9.5;
    wb->tick();
    sks->walkOmni(kV5, TEAMMATE_9, false, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_EQ(wt->mTargetPos, salt::Vector3f(-2, 3, 0.5f));
    // an object placed off the field: reported, the ball is used
    wb->scene.teammates[0].pos = salt::Vector3f(4, 14, 0.5f);
    wb->scene.teammates[0].conf = 10;
    wb->tick();
    Capture cap;
    sks->walkOmni(kV5, TEAMMATE_9, false, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_NE(cap.out().find("TargetObjPos ERROR!!!!!!!!!!!!"), std::string::npos);
    EXPECT_EQ(wt->mTargetPos, salt::Vector3f(10, 9, 0.042f));
}

TEST_F(SkillsV5, ChoiceIsDrawnAtTheBall)
{
    sks->walkOmni(kV5, salt::Vector3f(0, 0, 0), false, HEAD_FOCUS_ON_OBJECT, BALL);
    // Exactly one point, named point7, is expected, drawn at the ball's position even though the
    // target is the origin.
    const auto& q = DrawInRoboviz::instance()->drawPointMessage;
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].name, "point7");
    EXPECT_EQ(q[0].point, salt::Vector3f(10, 9, 0.042f));
}
