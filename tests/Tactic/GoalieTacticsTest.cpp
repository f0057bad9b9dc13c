// The goalkeeper's clearing step and the two defenders' blocking moves.
#include <cmath>

#include "ForwardTestSupport.h"

namespace
{
// A standing omni walk with the head swinging around an object counts as waiting; every other
// request is read as a move.
bool isWait(const ActionRequest& r)
{
    return r.walk.walkType == WALK_OMNI_STAND && r.head == HEAD_SWING_AROUND_OBJECT;
}
}  // namespace

using GoalieTacticsTest = ForwardFixture;

TEST_F(GoalieTacticsTest, ClearingStepStandsAfterAFall)
{
    struct Case
    {
        salt::Vector3f ball;
        bool fellLately;
        const char* trace;
        bool stands;
    };
    // This player is 0.6 m from the ball in the first two rows and 0.2 m in the third. A fall 10
    // cycles ago makes it stand only in the back-off case.
    const Case cases[] = {
        {{-14.2f, 0.8f, 0}, true, "后退\n", true},    // fell 10 cycles ago: stands, head swinging
        {{-14.2f, 0.8f, 0}, false, "后退\n", false},  // backs off
        {{-14.2f, 0.4f, 0}, true, "带球\n", false},   // the fall changes only the back-off
    };
    for (const Case& c : cases)
    {
        fresh();
        // Number 1 is the goalkeeper here.
        wb->scene.unum = 1;
        wb->scene.myPos = salt::Vector3f(-14, 0.2f, 0.5f);
        wb->scene.ball = salt::Vector3f(c.ball.x(), c.ball.y(), 0.042f);
        apply();
        if (c.fellLately)
            tac->mapIsStragyFallDown[TEAMMATE_1] = 30;
        // Captures the trace text that the step prints.
        Capture capture;
        tac->DribblebBallInDangerousArea();
        EXPECT_EQ(c.trace, capture.out());
        EXPECT_EQ(c.stands, isWait(rec->last())) << c.trace << c.fellLately;
        // For a back-off without a recent fall, the keeper must walk backward.
        if (!c.stands && std::string(c.trace) == "后退\n")
        {
            EXPECT_EQ(WALK_OMNI_BACKWARD, rec->last().walk.walkType);
        }
    }
    // wide of the goal the keeper steps back toward the middle, whatever the ball
    fresh();
    wb->scene.unum = 1;
    // The keeper stands 1.2 m to the side of the goal's middle line; the ball is far away.
    wb->scene.myPos = salt::Vector3f(-14, 1.2f, 0.5f);
    wb->scene.ball = salt::Vector3f(-10, 3, 0.042f);
    apply();
    Capture capture;
    tac->DribblebBallInDangerousArea();
    EXPECT_EQ("右右右\n", capture.out());
    EXPECT_EQ(WALK_OMNI_RIGHT, rec->last().walk.walkType);
}

TEST_F(GoalieTacticsTest, DefenderMoveToPointByBearing)
{
    struct Case
    {
        double bearing;
        const char* trace;
        WalkOmniType walk;
    };
    // Within 9 degrees of straight ahead the defender walks forward, and near ±175 it walks
    // backward. At 85 it steps left and at -95 right. Bearings between these, such as 45 and 165,
    // take the inclined walk.
    const Case cases[] = {
        {0, "前进\n", WALK_OMNI_FORWARD},  {9, "前进\n", WALK_OMNI_FORWARD},  {175, "后退\n", WALK_OMNI_BACKWARD},
        {-175, "后退\n", WALK_OMNI_BACKWARD}, {85, "左移\n", WALK_OMNI_LEFT},  {-95, "右移\n", WALK_OMNI_RIGHT},
        {45, "斜向\n", WALK_OMNI_INCLINE}, {165, "斜向\n", WALK_OMNI_INCLINE},
    };
    for (const Case& c : cases)
    {
        fresh();
        apply();
        Capture capture;
        // The target is 3 m from this player at the given bearing in degrees.
        tac->defenderMoveToPoint(wb->relPoint(3, c.bearing));
        EXPECT_EQ(c.trace, capture.out()) << c.bearing;
        EXPECT_EQ(WALK_OMNI_V5, rec->last().act) << c.bearing;
        EXPECT_EQ(c.walk, rec->last().walk.walkType) << c.bearing;
        EXPECT_DOUBLE_EQ(1.0, rec->last().walk.maxSpeed) << c.bearing;
        if (c.walk == WALK_OMNI_INCLINE)
        {
            // The inclined walk turns 90 degrees past the bearing: 45 gives 135 degrees, about
            // 2.356 rad.
            EXPECT_NEAR(c.bearing * M_PI / 180 + M_PI / 2, rec->last().walk.relTheta, 1e-3);
        }
    }
}

TEST_F(GoalieTacticsTest, WhichDefenderWalksFirst)
{
    struct Case
    {
        bool iStemOpp, mateTakesBall;
        float myWay, mateWay;
        const char* trace;
        bool walks;
    };
    const Case cases[] = {
        {false, true, 1, 2, "都去截球，我先走\n", true},
        {false, true, 2, 0.4f, "都去截球，我后走，已到达，我走\n", true},
        {false, true, 2, 1, "都去截球，我后走\n", false},
        {false, false, 2, 1, "我截球，队友拦人，我先走\n", true},
        {true, false, 1, 2, "都去拦人，我先走\n", true},
        {true, false, 2, 0.4f, "都去拦人，我后走\n", true},
        {true, false, 2, 1, "都去拦人，我后走\n", false},
        {true, true, 2, 0.4f, "队友去截球，他先走,已到达，我走\n", true},
        {true, true, 2, 1, "队友去截球，他先走\n", false},
    };
    // Sets this player's target myWay metres ahead in x. The teammate's target is either the
    // ball-stopping point or a fixed marking point, and teammate 3 is placed mateWay metres from
    // it.
    auto place = [&](const Case& c) {
        const salt::Vector3f me = wb->scene.myPos;
        tac->strategyPos = salt::Vector3f(me.x() + c.myWay, me.y(), 0);
        // stemBall1() is read before its memory is reset on the next line.
        const salt::Vector3f mateTarget = c.mateTakesBall ? tac->stemBall1() : salt::Vector3f(-10, 6, 0);
        tac->mStemBall1 = Tactic::StemBall1Memory();
        tac->mapObjToRoleType[TEAMMATE_3] = RT_DEFENDRE_LEFT;
        tac->mapStrategyPos[RT_DEFENDRE_LEFT] = mateTarget;
        wb->scene.teammates.clear();
        wb->teammate(3, mateTarget + salt::Vector3f(0, c.mateWay, 0));
        apply();
    };
    for (const Case& c : cases)
    {
        fresh();
        wb->scene.myPos = salt::Vector3f(-8, -2, 0.5f);
        wb->scene.ball = salt::Vector3f(-6, 0, 0.042f);
        wb->opponent(9, salt::Vector3f(-3, 0, 0));
        apply();
        place(c);
        Capture capture;
        tac->newAvoid(c.iStemOpp, wb->scene.myPos, salt::Vector3f(), TEAMMATE_3);
        // The trace must begin with the expected text; more may follow.
        EXPECT_EQ(0u, capture.out().find(c.trace)) << capture.out();
        EXPECT_EQ(c.walks, !isWait(rec->last())) << c.trace;
    }

    // arrival holds until the teammate is more than 0.55 m away
    fresh();
    wb->scene.myPos = salt::Vector3f(-8, -2, 0.5f);
    wb->scene.ball = salt::Vector3f(-6, 0, 0.042f);
    struct Step
    {
        float mateWay;
        bool walks;
    };
    // Runs in order without fresh(), so an arrival at 0.45 m carries over to 0.53 m. At 0.6 m,
    // beyond 0.55, this defender waits again.
    for (const Step& s : {Step{1, false}, Step{0.45f, true}, Step{0.53f, true}, Step{0.6f, false}})
    {
        place(Case{true, false, 2, s.mateWay, "", false});
        tac->newAvoid(true, wb->scene.myPos, salt::Vector3f(), TEAMMATE_3);
        EXPECT_EQ(s.walks, !isWait(rec->last())) << s.mateWay;
    }
}
