#include "../Tactic/ForwardTestSupport.h"

#include <cmath>

#include "Agent/DrawInRoboviz.h"
#include "Roles/RoleDefender.h"

namespace
{
class RoleDefenderTest : public ForwardFixture
{
protected:
    void SetUp() override
    {
        ForwardFixture::SetUp();
        wb->scene.unum = 6;
        wb->scene.myPos = salt::Vector3f(-8, 0, 0.5f);
        wb->scene.ball = salt::Vector3f(-3, 0, 0.042f);
        tac->AttackFlag = false;
        tac->isOurCtrlBall = false;
        role = RoleDefender::instance();
    }
    void holds(RoleType rt, salt::Vector3f strategy)
    {
        tac->assignRole(me(), rt);
        tac->mapStrategyPos[rt] = strategy;
    }
    void follower() { holds(RT_MIDDLE_RIGHT, salt::Vector3f(-8, 0, 0)); }
    std::string run(RoleType rt = RT_MIDDLE_RIGHT)
    {
        tick();
        return role->execute(rt);
    }
    // The trace of one call, without the strategic-position line.
    std::string traced(RoleType rt = RT_MIDDLE_RIGHT)
    {
        Capture capture;
        run(rt);
        std::string out = capture.out();
        const std::size_t stra = out.find("stra     ");
        if (stra != std::string::npos)
            out.erase(stra, out.find('\n', stra) + 1 - stra);
        return out;
    }
    bool says(const std::string& out, const char* text) { return out.find(text) != std::string::npos; }
    RoleDefender* role = nullptr;
};
}  // namespace

TEST_F(RoleDefenderTest, LineAngleAtTheOwnGoalIsFiniteOnTheLineAndForZeroLength)
{
    struct Case
    {
        salt::Vector3f me, ball;
        double degrees;
    };
    const Case cases[] = {
        {{-10, 0, 0}, {-5, 0, 0}, 0},      // exactly on the line
        {{-12, 1.5f, 0}, {-9, 3, 0}, 0},  // on a slanted line (rounding may leave the cosine above 1)
        {{-15, 0, 0}, {-5, 2, 0}, 0},      // player on the goal centre
        {{-10, 0, 0}, {-15, 0, 0}, 0},     // ball on the goal centre
        {{-10, 0, 0}, {-15, 5, 0}, 90},
        {{-10, 0, 0}, {-20, 0, 0}, 180},
    };
    for (const Case& c : cases)
    {
        const double a = RoleDefender::angleAtOwnGoal(c.me, c.ball);
        EXPECT_TRUE(std::isfinite(a));
        EXPECT_NEAR(c.degrees, a, 1e-3);
    }
    EXPECT_POINT(salt::Vector3f(-10, 2.5f, 0), RoleDefender::linePoint({-10, 0, 0}, {-5, 5, 0}), 1e-4);
    EXPECT_POINT(salt::Vector3f(-10, 0, 0), RoleDefender::linePoint({-10, 3, 0}, {-15, 5, 0}), 1e-4);
}

TEST_F(RoleDefenderTest, CounterAttackAfterFiftyCallsWithTheBall)
{
    follower();
    wb->scene.ball = salt::Vector3f(-7.8f, 0, 0.042f);  // at the feet
    for (int i = 1; i <= 50; ++i)
        EXPECT_FALSE(says(traced(), "后卫反攻")) << i;
    EXPECT_EQ(50, role->mPlayOn.canBreakCount);
    EXPECT_TRUE(says(traced(), "后卫反攻"));
    EXPECT_TRUE(says(traced(), "后卫反攻"));
    EXPECT_EQ(51, role->mPlayOn.canBreakCount);
    wb->scene.ball = salt::Vector3f(-3, 0, 0.042f);
    EXPECT_FALSE(says(traced(), "后卫反攻"));
    EXPECT_EQ(0, role->mPlayOn.canBreakCount);
}

TEST_F(RoleDefenderTest, ZoneHysteresisAroundMinusSix)
{
    follower();
    struct Step
    {
        float ballX;
        const char* zone;
        bool flagAfter;
    };
    const Step steps[] = {
        {-5, "> -6", true}, {-6.2f, "> -6", true}, {-6.4f, "> -6", false}, {-6.4f, "< -6", false},
        {-6.2f, "< -6", false}, {-5.9f, "> -6", true},
    };
    for (const Step& s : steps)
    {
        wb->scene.ball = salt::Vector3f(s.ballX, 3, 0.042f);
        const std::string out = traced();
        EXPECT_TRUE(says(out, s.zone)) << s.ballX << out;
        EXPECT_EQ(s.flagAfter, role->mPlayOn.isFarFromgoal) << s.ballX;
    }
}

TEST_F(RoleDefenderTest, FollowerDistanceHysteresis)
{
    follower();
    // ball ahead and off the line, so the far branch walks to the line point
    const struct
    {
        float dist;
        bool far;  // the far branch ran
        bool flagAfter;
    } steps[] = {{1.8f, true, true}, {1.6f, true, true}, {1.4f, true, false}, {1.4f, false, false},
                 {1.6f, false, false}};
    for (const auto& s : steps)
    {
        // the distance is measured between the positions of the previous call
        wb->scene.myPos = salt::Vector3f(-4, 0, 0.5f);
        wb->scene.ball = salt::Vector3f(-4 + s.dist * 0.8f, s.dist * 0.6f, 0.042f);
        role->mPlayOn.started = true;
        role->mPlayOn.MyPos = salt::Vector3f(-4, 0, 0);
        role->mPlayOn.BallPos = wb->scene.ball;
        const std::string out = traced();
        EXPECT_EQ(s.far, !says(out, "fastdribbleToPoint Goal")) << s.dist << out;
        EXPECT_EQ(s.flagAfter, role->mPlayOn.isFarFromBall[RoleDefender::UPPER]) << s.dist;
    }
}

TEST_F(RoleDefenderTest, FollowerLineRule)
{
    follower();
    struct Case
    {
        float ballY;  // ball 5 m ahead of the player at x = -8
        bool wasOnLine;
        RoleDefender::Zone zone;
        const char* expected;
    };
    // 12 degrees off the line at the goal: tan(12) * 12 m from the goal
    const float off12 = float(std::tan(12 * M_PI / 180) * 12);
    const Case cases[] = {
        {0, false, RoleDefender::UPPER, "干球 >-6"},
        {off12, true, RoleDefender::UPPER, "干球 >-6"},
        {off12, false, RoleDefender::UPPER, "走点 >-6"},
        {off12, true, RoleDefender::LOWER, "干球 <-6"},
        {off12, false, RoleDefender::LOWER, "走点 <-6"},
    };
    for (const Case& c : cases)
    {
        fresh();
        follower();
        const float ballX = c.zone == RoleDefender::UPPER ? -3.0f : -6.5f;
        wb->scene.myPos = salt::Vector3f(ballX - 5, 0, 0.5f);
        wb->scene.ball = salt::Vector3f(ballX, c.ballY * (ballX + 15) / 12, 0.042f);
        role->mPlayOn = RoleDefender::PlayOnMemory();
        role->mPlayOn.isLine[c.zone] = c.wasOnLine;
        role->mPlayOn.isFarFromgoal = false;
        const std::string out = traced();
        EXPECT_TRUE(says(out, c.expected)) << c.ballY << " " << c.wasOnLine << " " << out;
        if (says(c.expected, "走点"))
        {
            ASSERT_EQ(1u, DrawInRoboviz::instance()->drawPointMessage.size());
            const salt::Vector3f p = DrawInRoboviz::instance()->drawPointMessage[0].point;
            EXPECT_NEAR(wb->scene.myPos.x(), p.x(), 1e-4);
            EXPECT_NEAR(RoleDefender::angleAtOwnGoal(p, wb->scene.ball), 0, 1e-3);
        }
    }
}

TEST_F(RoleDefenderTest, FollowerInTheLowerZoneGivesWayToTheGoalkeeper)
{
    follower();
    wb->scene.myPos = salt::Vector3f(-12, 0, 0.5f);
    wb->scene.ball = salt::Vector3f(-11.8f, 0, 0.042f);
    wb->teammate(1, salt::Vector3f(-12.8f, 0, 0));
    tac->assignRole(TEAMMATE_1, RT_GOLIAR1);
    const std::string out = traced();
    EXPECT_TRUE(says(out, "避让守门员")) << out;
    // a field player as near is no reason
    tac->assignRole(TEAMMATE_1, RT_ATTACKER_LEFT);
    EXPECT_FALSE(says(traced(), "避让守门员"));
}

TEST_F(RoleDefenderTest, AttackingDefenderHoldsItsPoint)
{
    holds(RT_DEFENDRE_LEFT, salt::Vector3f(-8, 0, 0));
    tac->AttackFlag = true;
    wb->scene.ball = salt::Vector3f(5, 0, 0.042f);
    wb->teammate(9, salt::Vector3f(-7.5f, 0, 0));  // seen 0.5 m away
    wb->teammate(10, salt::Vector3f(3, 0, 0));
    run(RT_DEFENDRE_LEFT);
    EXPECT_EQ(WALK_OMNI_V6, rec->last().act);
    EXPECT_TRUE(role->mPlayOn.started);
    // nobody near, on the point, ball ahead: waits
    fresh();
    holds(RT_DEFENDRE_LEFT, salt::Vector3f(-8, 0, 0));
    tac->AttackFlag = true;
    wb->scene.ball = salt::Vector3f(5, 0, 0.042f);
    wb->teammate(10, salt::Vector3f(3, 0, 0));
    run(RT_DEFENDRE_LEFT);
    EXPECT_EQ(WALK_OMNI_WAIT, rec->last().walk.walkType);
    // off the point: the V5 walk
    tac->mapStrategyPos[RT_DEFENDRE_LEFT] = salt::Vector3f(-6, 2, 0);
    Capture capture;
    run(RT_DEFENDRE_LEFT);
    EXPECT_TRUE(says(capture.out(), "球在前场 后卫走点..."));
    EXPECT_EQ("5.0", rec->last().version);
}

// While the own team attacks, the defender's point is reached within 0.3 m and left only beyond
// 0.6 m, so the walk to it and the wait on it do not take turns at one distance.
TEST_F(RoleDefenderTest, AttackingDefenderReachesItsPointWithinPointThreeAndLeavesBeyondPointSix)
{
    const salt::Vector3f point(-8, 0, 0);
    struct Step
    {
        float dist;  // in front of the point, the ball straight on
        bool walks;
    };
    const Step steps[] = {{0.35f, true}, {0.29f, false}, {0.45f, false}, {0.59f, false},
                          {0.61f, true}, {0.45f, true},  {0.2f, false}};
    tac->AttackFlag = true;
    wb->scene.ball = salt::Vector3f(5, 0, 0.042f);
    wb->teammate(10, salt::Vector3f(3, 0, 0));
    for (const Step& s : steps)
    {
        holds(RT_DEFENDRE_LEFT, point);
        wb->scene.myPos = salt::Vector3f(point.x() + s.dist, 0, 0.5f);
        Capture capture;
        run(RT_DEFENDRE_LEFT);
        EXPECT_EQ(s.walks, says(capture.out(), "球在前场 后卫走点...")) << s.dist;
        // walking to the point and waiting on it, the same walk engine
        EXPECT_EQ(WALK_OMNI_V5, rec->last().act) << s.dist;
        EXPECT_EQ(s.walks ? WALK_OMNI_BACKWARD : WALK_OMNI_WAIT, rec->last().walk.walkType) << s.dist;
    }
}

// On its attack point the defender waits and turns to the ball with the V5 walk that brought it
// there: handing a sideways V5 walk over to the V6 walk, or back, threw robot type 1 over.
TEST_F(RoleDefenderTest, AttackingDefenderWaitsAndTurnsOnItsPointWithTheWalkThatBroughtIt)
{
    const salt::Vector3f point(-10, 1, 0);
    struct Case
    {
        float myY;       // the defender on its line, the point at y = 1
        double heading;  // degrees
        float ballY;     // the ball at x = 5
        WalkOmniType walk;
    };
    const Case cases[] = {
        {-0.5f, 0, 1, WALK_OMNI_INCLINE},  // 1.5 m off its point: walks sideways
        {0.9f, 0, 1, WALK_OMNI_WAIT},      // on the point, ball ahead
        {0.9f, -30, 1, WALK_OMNI_TURN_L},  // ball 30 degrees to the left
        {0.9f, 30, 1, WALK_OMNI_TURN_R},   // ball 30 degrees to the right
        {0.9f, 0, 6, WALK_OMNI_WAIT},      // ball 19 degrees to the left: no turn
    };
    for (const Case& c : cases)
    {
        fresh();
        holds(RT_DEFENDRE_LEFT, point);
        tac->AttackFlag = true;
        wb->scene.myPos = salt::Vector3f(-10, c.myY, 0.5f);
        wb->scene.myAngle = c.heading;
        wb->scene.ball = salt::Vector3f(5, c.ballY, 0.042f);
        wb->teammate(10, salt::Vector3f(3, 0, 0));
        run(RT_DEFENDRE_LEFT);
        const ActionRequest r = rec->last();
        EXPECT_EQ(WALK_OMNI_V5, r.act) << c.myY << " " << c.heading;
        EXPECT_EQ("5.0", r.version) << c.myY << " " << c.heading;
        EXPECT_EQ(c.walk, r.walk.walkType) << c.myY << " " << c.heading;
    }
}

TEST_F(RoleDefenderTest, OtherDefenderBehindTheBallDribblesUntilPassedOrFar)
{
    holds(RT_DEFENDRE_LEFT, salt::Vector3f(-10, 3, 0));
    wb->scene.myPos = salt::Vector3f(-4, 0, 0.5f);
    wb->scene.ball = salt::Vector3f(-3.2f, 0, 0.042f);
    role->mPlayOn.MyPos = salt::Vector3f(-4, 0, 0);
    role->mPlayOn.BallPos = wb->scene.ball;
    role->mPlayOn.started = true;
    EXPECT_TRUE(says(traced(RT_DEFENDRE_LEFT), "我在球的后方 ，我去带球"));
    EXPECT_TRUE(role->mPlayOn.isDrrible[RoleDefender::UPPER]);
    wb->scene.ball = salt::Vector3f(-4.5f, 0, 0.042f);  // now behind the player: the flag clears
    role->mPlayOn.BallPos = wb->scene.ball;
    traced(RT_DEFENDRE_LEFT);
    EXPECT_FALSE(role->mPlayOn.isDrrible[RoleDefender::UPPER]);
}

TEST_F(RoleDefenderTest, ToeJointsOfPlayersThreeAndFourInEveryPlayMode)
{
    for (int unum : {3, 4, 5})
        for (PlayMode pm : {PM_BeforeKickOff, PM_PlayOn, PM_Goal_Left, PM_Unknown})
        {
            fresh();
            wb->scene.unum = unum;
            wb->scene.playMode = pm;
            holds(RT_DEFENDRE_LEFT, salt::Vector3f(-8, 3, 0));
            Capture capture;
            const std::string msg = run(RT_DEFENDRE_LEFT);
            const std::string toes = "(lle7 0.0)(rle7 0.0)";
            const bool ends = msg.size() >= toes.size() && msg.compare(msg.size() - toes.size(), toes.size(), toes) == 0;
            EXPECT_EQ(unum != 5, ends) << unum << " " << pm;
        }
}

// The kick-off wait point counts as reached within 0.4 m and is left only beyond 0.8 m, so the
// defender neither walks around the point in the planner's near band nor switches between standing
// and walking at one distance; a new kick-off starts without the last arrival.
TEST_F(RoleDefenderTest, KickOffWaitPointIsReachedWithinPointFourAndLeftBeyondPointEight)
{
    const salt::Vector3f point(-10, 2.5f, 0);
    struct Step
    {
        PlayMode mode;
        float dist;  // in front of the point, the ball straight on
        double pause;  // seconds without a call before this one
        bool fallen;
        bool stands;
    };
    const Step steps[] = {
        {PM_KickOff_Right, 0.5f, 0, false, false},   // not there yet
        {PM_KickOff_Right, 0.39f, 0, false, true},   // reached
        {PM_KickOff_Right, 0.79f, 0, false, true},   // drifted while turning: still there
        {PM_KickOff_Right, 0.81f, 0, false, false},  // left
        {PM_KickOff_Right, 0.6f, 0, false, false},   // walks on to 0.4
        {PM_KickOff_Right, 0.2f, 0, false, true},
        {PM_KickOff_Right, 0.6f, 1.0, true, true},   // got up in the same kick-off
        {PM_KickOff_Left, 0.6f, 5.0, false, false},  // the next kick-off: walks in again
        {PM_KickOff_Left, 0.3f, 0, false, true},
    };
    wb->scene.unum = 5;
    wb->scene.ball = salt::Vector3f(0, point.y(), 0.042f);
    for (const Step& s : steps)
    {
        wb->scene.playMode = s.mode;
        wb->scene.serverTime += s.pause;
        wb->scene.myPos = salt::Vector3f(point.x() + s.dist, point.y(), 0.5f);
        holds(RT_DEFENDER_RIGHT, point);
        tac->mapIsStragyFallDown[me()] = s.fallen ? 1 : 0;
        run(RT_DEFENDER_RIGHT);
        EXPECT_EQ(s.stands, rec->last().walk.walkType == WALK_OMNI_STAND) << s.dist << " " << s.pause;
        EXPECT_EQ(s.stands, role->mKickOffArrived) << s.dist << " " << s.pause;
    }
}

// At the kick-off wait point the defender turns to the ball the way it started, even when a ball
// behind it is seen at +180 one cycle and at -180 the next, and stands once it faces the ball.
TEST_F(RoleDefenderTest, KickOffTurnToTheBallKeepsItsDirectionThenStands)
{
    const salt::Vector3f point(-10, 0, 0);
    struct Step
    {
        double heading;  // the ball lies straight ahead at heading 0
        WalkOmniType walk;
    };
    const Step steps[] = {
        {10, WALK_OMNI_STAND},     // within 20 degrees
        {-170, WALK_OMNI_TURN_L},  // ball at +170: turns left
        {172, WALK_OMNI_TURN_L},   // seen at -172: goes on turning left
        {-176, WALK_OMNI_TURN_L},
        {12, WALK_OMNI_TURN_L},    // still 12 degrees off
        {-8, WALK_OMNI_STAND},     // within 10: stands
        {15, WALK_OMNI_STAND},     // not yet 20 off
        {25, WALK_OMNI_TURN_R},    // a new turn to the right
    };
    wb->scene.unum = 5;
    wb->scene.playMode = PM_KickOff_Right;
    wb->scene.ball = salt::Vector3f(0, 0, 0.042f);
    wb->scene.myPos = salt::Vector3f(point.x() + 0.1f, 0, 0.5f);
    for (const Step& s : steps)
    {
        wb->scene.myAngle = s.heading;
        holds(RT_DEFENDER_RIGHT, point);
        run(RT_DEFENDER_RIGHT);
        EXPECT_EQ(s.walk, rec->last().walk.walkType) << s.heading;
    }
}

TEST_F(RoleDefenderTest, KickIns)
{
    struct Case
    {
        PlayMode mode;
        TeamSide side;
        float ballX;
        float distToPoint;
        bool nearestToBall;
        bool kicks;  // takes the kick-in
        bool turns;  // keeps its direction instead of walking
        float ballY = -1;  // the player stands at (-8, 0)
    };
    const Case cases[] = {
        {PM_KickIn_Left, TEAM_LEFT, -6.5f, 2, true, true, false},
        {PM_KickIn_Left, TEAM_LEFT, -0.5f, 2, true, false, false},  // ball too far up
        {PM_KickIn_Left, TEAM_LEFT, -0.5f, 0.1f, true, false, true},
        {PM_KickIn_Right, TEAM_RIGHT, -6.5f, 2, false, false, false},   // not the nearest
        {PM_KickIn_Right, TEAM_LEFT, -5, 0.25f, true, false, false},  // theirs: stops within 0.2
        {PM_KickIn_Left, TEAM_RIGHT, -5, 0.25f, true, false, true},   // theirs: stops within 0.3
        {PM_KickIn_Left, TEAM_LEFT, -5, 2, true, true, false, -9},     // far: walks beside the ball first
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(&c - cases));
        fresh();
        wb->scene.playMode = c.mode;
        wb->scene.side = c.side;
        wb->scene.ball = salt::Vector3f(c.ballX, c.ballY, 0.042f);
        holds(RT_DEFENDRE_LEFT, salt::Vector3f(-8 + c.distToPoint, 0, 0));
        tac->ourAllDistToBall = {c.nearestToBall ? me() : TEAMMATE_9};
        tick();
        tac->ourAllDistToBall = {c.nearestToBall ? me() : TEAMMATE_9};
        role->execute(RT_DEFENDRE_LEFT);
        EXPECT_EQ(c.kicks, tac->mKickInTaking);
        if (!c.kicks)
        {
            EXPECT_EQ(c.turns, tac->mAvoidObstacle.started == false && rec->last().walk.walkType != WALK_OMNI_FORWARD &&
                                   rec->last().walk.walkType != WALK_OMNI_BACKWARD &&
                                   rec->last().walk.walkType != WALK_OMNI_INCLINE)
                << rec->last().walk.walkType;
        }
    }
}

TEST_F(RoleDefenderTest, KickInTakerIsTheFieldPlayerNearestTheBall)
{
    struct Case
    {
        std::vector<Object> nearToBall;  // OBJECT_MAX marks the player itself
        bool kicks;
    };
    const Case cases[] = {
        {{OBJECT_MAX, TEAMMATE_9}, true},
        {{TEAMMATE_1, OBJECT_MAX}, true},               // the goalkeeper nearer does not count
        {{TEAMMATE_2, TEAMMATE_1, OBJECT_MAX}, true},
        {{TEAMMATE_9, OBJECT_MAX}, false},              // a forward nearer takes it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(&c - cases));
        fresh();
        wb->scene.playMode = PM_KickIn_Left;
        wb->scene.ball = salt::Vector3f(-6.5f, -1, 0.042f);
        holds(RT_DEFENDRE_LEFT, salt::Vector3f(-6, 0, 0));
        tick();
        tac->ourAllDistToBall.assign(11, OBJECT_MAX);
        for (size_t i = 0; i < c.nearToBall.size(); ++i)
            tac->ourAllDistToBall[i] = c.nearToBall[i] == OBJECT_MAX ? me() : c.nearToBall[i];
        role->execute(RT_DEFENDRE_LEFT);
        EXPECT_EQ(c.kicks, tac->mKickInTaking);
    }
}

TEST_F(RoleDefenderTest, KickInTakerTouchesTheBallBeforeTheServerDropsIt)
{
    wb->scene.playMode = PM_KickIn_Left;
    wb->scene.ball = salt::Vector3f(-6, -10, 0.042f);
    wb->scene.myPos = salt::Vector3f(-6.47f, -10.17f, 0.5f);  // behind the ball for a kick up the line
    holds(RT_MIDDLE_RIGHT, salt::Vector3f(-8, 0, 0));
    auto call = [&] {
        tick();
        tac->ourAllDistToBall = {me()};
        role->execute(RT_MIDDLE_RIGHT);
    };
    // the quick kick all through the kick-in, never a dribble: a dribble touches the ball twice
    for (int i = 0; i < 595; ++i)
        call();
    EXPECT_TRUE(sks->advancedKickMem.started);
    EXPECT_TRUE(sks->isQuickKick);
    EXPECT_FALSE(sks->drribleMem.started);
    for (int i = 0; i < 10; ++i)
        call();
    sks->resetBallSkillMemory();
    for (int i = 0; i < 5; ++i)
        call();
    EXPECT_TRUE(sks->advancedKickMem.started);
    EXPECT_FALSE(sks->drribleMem.started);
    // after 12 s a taker still 3 m away goes round the ball to its kick point at once
    wb->scene.myPos = salt::Vector3f(-6, -7, 0.5f);
    sks->resetBallSkillMemory();
    planNextWalk();
    call();
    EXPECT_POINT(salt::Vector3f(-6.470f, -9.586f, 0), plannedTarget(), 1e-3);
    EXPECT_FALSE(sks->drribleMem.started);
    // the next kick-in walks to the field side first again
    wb->scene.playMode = PM_PlayOn;
    wb->scene.serverTime += 5;
    wb->apply();
    wb->scene.playMode = PM_KickIn_Left;
    sks->resetBallSkillMemory();
    call();
    EXPECT_FALSE(sks->advancedKickMem.started);
    EXPECT_FALSE(sks->drribleMem.started);
}

TEST_F(RoleDefenderTest, KickInTakerFarFromTheBallWalksToItsFieldSide)
{
    struct Case
    {
        salt::Vector3f me, ball, point;
    };
    const Case cases[] = {
        {{-10, -2.6f, 0.5f}, {-6, -10, 0.042f}, {-6.5f, -9.5f, 0.042f}},
        {{-2, 4, 0.5f}, {-6, 10, 0.042f}, {-5.5f, 9.5f, 0.042f}},
        {{-6, 8.1f, 0.5f}, {-6, 10, 0.042f}, {-6.470f, 9.586f, 0.042f}},  // 1.9 m: round to its kick point
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(&c - cases));
        fresh();
        wb->scene.playMode = PM_KickIn_Left;
        wb->scene.myPos = c.me;
        wb->scene.ball = c.ball;
        holds(RT_MIDDLE_RIGHT, salt::Vector3f(-8, 0, 0));
        tick();
        tac->ourAllDistToBall = {me()};
        planNextWalk();
        role->execute(RT_MIDDLE_RIGHT);
        EXPECT_FALSE(sks->advancedKickMem.started);
        EXPECT_POINT(salt::Vector3f(c.point.x(), c.point.y(), 0), plannedTarget(), 1e-3);
    }
}

// A player whose role changes during a kick-in keeps the kick-in's clock: 13 s in, a defender that
// ran another role until now goes round the ball to its kick point at once.
TEST_F(RoleDefenderTest, KickInClockRunsFromTheStartOfThePlayMode)
{
    struct Case
    {
        double firstCallAfter;  // s into the kick-in of the defender role's first cycle
        salt::Vector3f point;
    };
    const Case cases[] = {
        {0.5, {-6.5f, -9.5f, 0}},     // early: the field side of the ball
        {11.0, {-6.5f, -9.5f, 0}},    // still before the late take
        {13.0, {-6.470f, -9.586f, 0}},  // late: the kick point behind the ball
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.firstCallAfter);
        fresh();
        wb->scene.ball = salt::Vector3f(-6, -10, 0.042f);
        wb->scene.myPos = salt::Vector3f(-6, -7, 0.5f);
        holds(RT_MIDDLE_RIGHT, salt::Vector3f(-8, 0, 0));
        wb->apply();  // play on
        wb->scene.playMode = PM_KickIn_Left;
        tick();  // the kick-in begins
        wb->scene.serverTime += c.firstCallAfter;
        tick();
        tac->ourAllDistToBall = {me()};
        planNextWalk();
        role->execute(RT_MIDDLE_RIGHT);
        EXPECT_POINT(c.point, plannedTarget(), 1e-3);
    }
}

// A taker that has come round to the point beside the ball goes on to the kick point behind it
// while it stays behind the ball's side line and near it, wherever the seen positions then put the
// side point; ahead of the ball again, or in a new kick-in, it goes round from the start.
TEST_F(RoleDefenderTest, KickInTakerRoundTheBallGoesOnToTheKickPoint)
{
    // ball (-6, -10): the kick goes 20 degrees into the field up the line, the side point on the
    // field side is (-6.470, -9.586), the kick point (-6.470, -10.171)
    const salt::Vector3f side(-6.470f, -9.586f, 0), kick(-6.470f, -10.171f, 0);
    struct Case
    {
        salt::Vector3f first, second;  // where the robot stands, a second apart
        bool newKickIn;                // the play mode started again in between
        salt::Vector3f point;          // where it walks at the second
    };
    const Case cases[] = {
        {{-6.167f, -9.688f, 0.5f}, {-6.167f, -9.688f, 0.5f}, false, kick},  // 0.32 m off the side point
        {{-6.470f, -9.586f, 0.5f}, {-6.175f, -9.957f, 0.5f}, false, kick},  // round, now 0.47 m off it
        {{-6.470f, -9.586f, 0.5f}, {-6.017f, -9.368f, 0.5f}, false, side},  // ahead of the ball again
        {{-6.470f, -9.586f, 0.5f}, {-6.175f, -9.957f, 0.5f}, true, side},   // a new kick-in
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(&c - cases));
        fresh();
        wb->scene.ball = salt::Vector3f(-6, -10, 0.042f);
        wb->scene.myPos = c.first;
        holds(RT_MIDDLE_RIGHT, salt::Vector3f(-8, 0, 0));
        wb->apply();  // play on
        wb->scene.playMode = PM_KickIn_Left;
        auto call = [&] {
            tick();
            tac->ourAllDistToBall = {me()};
            planNextWalk();
            role->execute(RT_MIDDLE_RIGHT);
        };
        call();
        EXPECT_POINT(kick, plannedTarget(), 1e-3);
        if (c.newKickIn)
        {
            wb->scene.playMode = PM_PlayOn;
            tick();
            wb->scene.playMode = PM_KickIn_Left;
        }
        wb->scene.serverTime += 1;
        wb->scene.myPos = c.second;
        call();
        EXPECT_FALSE(sks->advancedKickMem.started);
        EXPECT_POINT(c.point, plannedTarget(), 1e-3);
    }
}

TEST_F(RoleDefenderTest, OwnGoalKickReceivers)
{
    wb->scene.playMode = PM_Goal_Kick_Left;
    // player 6 is nearest to both points; 7, 8 and 9 stand far up the field
    wb->scene.myPos = salt::Vector3f(-10.5f, 0, 0.5f);
    wb->teammate(7, salt::Vector3f(0, 5, 0));
    wb->teammate(8, salt::Vector3f(0, -5, 0));
    wb->teammate(9, salt::Vector3f(2, 0, 0));
    const Object holders[] = {TEAMMATE_6, TEAMMATE_7, TEAMMATE_8, TEAMMATE_9};
    const RoleType roles[] = {RT_DEFENDER_RIGHT, RT_DEFENDRE_LEFT, RT_MIDDLE_RIGHT, RT_MIDDLE_LEFT};
    for (int i = 0; i < 4; ++i)
        tac->assignRole(holders[i], roles[i]);
    struct Case
    {
        int unum;
        bool walks;
        float targetY;
    };
    const Case cases[] = {{6, true, 3}, {7, false, 0}, {8, false, 0}, {9, false, 0}};
    for (const Case& c : cases)
    {
        wb->scene.unum = c.unum;
        wb->scene.myPos = c.unum == 6 ? salt::Vector3f(-10.5f, 0, 0.5f) : wb->scene.teammates[size_t(c.unum - 7)].pos;
        wb->scene.teammates.clear();
        for (int i = 0; i < 4; ++i)
            if (6 + i != c.unum)
                wb->teammate(6 + i, i == 0 ? salt::Vector3f(-10.5f, 0, 0) : salt::Vector3f(i == 3 ? 2.0f : 0.0f, i == 1 ? 5.0f : i == 2 ? -5.0f : 0.0f, 0));
        planNextWalk();
        run(roles[c.unum - 6]);
        if (c.walks)
        {
            EXPECT_NE(WALK_OMNI_WAIT, rec->last().walk.walkType);
            EXPECT_POINT(salt::Vector3f(-10.5f, c.targetY, 0), plannedTarget(), 1e-4);
        }
        else
            EXPECT_EQ(WALK_OMNI_WAIT, rec->last().walk.walkType) << c.unum;
    }
}

TEST_F(RoleDefenderTest, GameOverPlaysOnForThirtySeconds)
{
    wb->scene.playMode = PM_GameOver;
    holds(RT_DEFENDRE_LEFT, salt::Vector3f(-8, 0, 0));
    auto playing = [&] {
        Capture capture;
        run(RT_DEFENDRE_LEFT);
        return says(capture.out(), "stra     ");
    };
    EXPECT_TRUE(playing());
    for (int i = 0; i < 1499; ++i)
        run(RT_DEFENDRE_LEFT);
    EXPECT_TRUE(playing());  // 30.0 s
    EXPECT_FALSE(playing());  // 30.02 s
    wb->scene.serverTime += 1;  // a pause restarts the 30 s
    EXPECT_TRUE(playing());
}

TEST_F(RoleDefenderTest, TrustedPositionsOnlyAboveTheirConfidence)
{
    struct Case
    {
        double myConf, ballConf;
        bool myTrusted, ballTrusted;
    };
    const Case cases[] = {{9.95, 9.7, true, true}, {9.9, 9.5, false, false}, {10, 9.59, true, false}};
    for (const Case& c : cases)
    {
        fresh();
        wb->scene.playMode = PM_BeforeKickOff;
        wb->scene.myConf = c.myConf;
        wb->scene.ballConf = c.ballConf;
        wb->scene.ball = salt::Vector3f(-4, 1, 0.042f);
        wb->scene.myPos = salt::Vector3f(-9, 1, 0.5f);
        role->MyPos = salt::Vector3f(0, 0, 0);
        role->BallPos = salt::Vector3f(0, 0, 0);
        wb->apply();
        role->execute(RT_DEFENDRE_LEFT);
        EXPECT_EQ(c.myTrusted, role->MyPos.x() == -9.0f) << c.myConf;
        EXPECT_EQ(c.ballTrusted, role->BallPos.x() == -4.0f) << c.ballConf;
    }
}
