#include "../Tactic/ForwardTestSupport.h"

#include "Roles/RoleForward.h"

namespace
{
class RoleForwardTest : public ForwardFixture
{
protected:
    void SetUp() override
    {
        ForwardFixture::SetUp();
        wb->scene.myPos = salt::Vector3f(-2, 0, 0.5f);
        wb->scene.ball = salt::Vector3f(0, 0, 0.042f);
    }
    std::string run(RoleType rt = RT_ATTACKER_FORWARD)
    {
        apply();
        return RoleForward::instance()->execute(rt);
    }
    // The cycle's single request.
    ActionRequest only() const
    {
        EXPECT_EQ(1, rec->count());
        return rec->last();
    }
    void makeKicker() { tac->mapRoleTypeToObj[RT_ATTACKER_FORWARD] = me(); }
    // A fresh own kick-in with this player the kicker, the ball and itself placed.
    void ownKickInAt(const salt::Vector3f& ball, const salt::Vector3f& myPos)
    {
        fresh();
        makeKicker();
        wb->scene.playMode = PM_KickIn_Left;
        wb->scene.ball = ball;
        wb->scene.myPos = myPos;
        apply();
        planNextWalk();
    }
    // Which ball skill the last calls went to, by the skill memory they started.
    bool kicked() const { return sks->advancedKickMem.started || sks->preparedKickMem.started; }
    bool dribbled() const { return sks->drribleMem.started; }
    bool quickKicked() const { return sks->advancedKickMem.started && sks->isQuickKick; }
    bool preparedKick() const { return sks->preparedKickMem.started; }
    // Calls the role every `step` seconds of server time for `seconds`.
    void playFor(double seconds, double step)
    {
        for (double t = 0; t < seconds; t += step)
        {
            wb->scene.serverTime += step;
            wb->scene.cycle += 1;
            apply();
            RoleForward::instance()->execute(RT_ATTACKER_FORWARD);
        }
    }
};
}  // namespace

TEST_F(RoleForwardTest, EveryPlayModeMakesOneRequest)
{
    struct Case
    {
        PlayMode mode;
        WalkOmniType type;  // WALK_OMNI_FORWARD: some walk, not standing or waiting
        HeadActionType head;
    };
    const Case cases[] = {
        {PM_BeforeKickOff, WALK_OMNI_STAND, HEAD_SWING_AROUND_OBJECT},
        {PM_FreeKick_Left, WALK_OMNI_WAIT, HEAD_FOCUS_ON_OBJECT},
        {PM_FreeKick_Right, WALK_OMNI_WAIT, HEAD_FOCUS_ON_OBJECT},
        {PM_Goal_Left, WALK_OMNI_WAIT, HEAD_FOCUS_ON_OBJECT},
        {PM_Goal_Right, WALK_OMNI_WAIT, HEAD_FOCUS_ON_OBJECT},
        {PM_Offside_Left, WALK_OMNI_WAIT, HEAD_FOCUS_ON_OBJECT},
        {PM_Offside_Right, WALK_OMNI_WAIT, HEAD_FOCUS_ON_OBJECT},
        {PM_Goal_Kick_Left, WALK_OMNI_WAIT, HEAD_FOCUS_ON_OBJECT},  // ours: our keeper kicks
        {PM_Unknown, WALK_OMNI_STAND, HEAD_SWING_AROUND_OBJECT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        fresh();
        wb->scene.playMode = c.mode;
        Capture capture;
        run();
        EXPECT_EQ(c.type, only().walk.walkType);
        EXPECT_EQ(c.head, only().head);
        EXPECT_EQ(c.mode == PM_Unknown, capture.out() == "Role Error\n");
    }
    // every other mode makes one request of its own too
    for (PlayMode mode : {PM_KickOff_Left, PM_KickOff_Right, PM_PlayOn, PM_KickIn_Left, PM_KickIn_Right,
                          PM_Goal_Kick_Right, PM_Corner_Kick_Left, PM_Corner_Kick_Right, PM_GameOver})
    {
        SCOPED_TRACE(mode);
        fresh();
        wb->scene.playMode = mode;
        Capture capture;
        run();
        EXPECT_EQ(1, rec->count());
    }
}

TEST_F(RoleForwardTest, CornerKickByTheSideOfTheMode)
{
    // the attacker of the left team is at the ball: our corner (13 left) kicks, theirs (12 right) does not
    wb->scene.myPos = salt::Vector3f(14.4f, 9.4f, 0.5f);
    wb->scene.ball = salt::Vector3f(14.8f, 9.8f, 0.042f);
    wb->scene.playMode = PM_Corner_Kick_Left;
    run();
    EXPECT_TRUE(kicked());
    fresh();
    wb->scene.myPos = salt::Vector3f(14.4f, 9.4f, 0.5f);
    wb->scene.ball = salt::Vector3f(14.8f, 9.8f, 0.042f);
    wb->scene.playMode = PM_Corner_Kick_Right;
    run();
    EXPECT_FALSE(kicked());
}

TEST_F(RoleForwardTest, KickOffKickerKicksEarlyDribblesLate)
{
    makeKicker();
    wb->scene.playMode = PM_KickOff_Left;
    wb->scene.myPos = salt::Vector3f(-1, 0, 0.5f);
    run();
    RoleForward* role = RoleForward::instance();
    EXPECT_FALSE(role->mKickOffLeft.arrive);
    EXPECT_EQ(0, role->mKickOffLeft.kickType);
    // arrives 8 s into the kick-off: the type was fixed while walking, after 7.5 s
    playFor(8, 0.2);
    EXPECT_EQ(2, role->mKickOffLeft.kickType);
    wb->scene.myPos = salt::Vector3f(-0.4f, 0, 0.5f);
    tick();
    role->execute(RT_ATTACKER_FORWARD);
    EXPECT_TRUE(role->mKickOffLeft.arrive);
    EXPECT_TRUE(dribbled());
    EXPECT_FALSE(kicked());

    // the next kick-off starts fresh: a kicker already at the ball kicks
    wb->scene.serverTime += 60;
    wb->scene.cycle += 3000;
    apply();
    sks->resetBallSkillMemory();
    role->execute(RT_ATTACKER_FORWARD);
    EXPECT_TRUE(kicked());
    EXPECT_FALSE(dribbled());
    EXPECT_EQ(0, role->mKickOffLeft.kickType);
}

TEST_F(RoleForwardTest, KickOffCrowdingThresholdsDiffer)
{
    // a teammate 0.9 m away (bearing about 34 degrees): avoidance only with the 1 m threshold
    for (PlayMode mode : {PM_KickOff_Left, PM_KickOff_Right})
    {
        SCOPED_TRACE(mode);
        fresh();
        wb->scene.playMode = mode;
        wb->teammate(3, salt::Vector3f(-2 + 0.75f, 0.5f, 0.5f));
        tac->mapStrategyPos[RT_ATTACKER_LEFT] = salt::Vector3f(-6, 0, 0);
        tac->mapObjToRoleType[me()] = RT_ATTACKER_LEFT;
        run(RT_ATTACKER_LEFT);
        const bool sideStep = rec->last().walk.walkType == WALK_OMNI_RIGHT;
        EXPECT_EQ(mode == PM_KickOff_Right, sideStep);
    }
}

TEST_F(RoleForwardTest, KickInApproachSideFromTheBallsY)
{
    struct Case
    {
        salt::Vector3f ball;
        salt::Vector3f me;
        salt::Vector3f approach;
    };
    const Case cases[] = {
        {{5, -10, 0.042f}, {3, -6, 0.5f}, {4.5f, -9.5f, 0}},
        {{5, 10, 0.042f}, {7, 6, 0.5f}, {5.5f, 9.5f, 0}},
        {{-2, -10, 0.042f}, {-4, -6, 0.5f}, {-2.5f, -9.5f, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ball.y());
        ownKickInAt(c.ball, c.me);
        Capture capture;
        RoleForward::instance()->execute(RT_ATTACKER_FORWARD);
        EXPECT_EQ(0u, capture.out().find("点球用\n"));
        EXPECT_POINT(c.approach, plannedTarget(), 1e-4);
    }
}

TEST_F(RoleForwardTest, KickInTakerWithinAMetreOfTheBallHasArrived)
{
    // The player holds the defender's role object by turns, whose taker goes for the ball from
    // within 2 m; beside the ball on the touch line the forward still walked to its point on the
    // field side, and between the two walks the robot stood 0.9 m off the ball for seconds.
    struct Case
    {
        salt::Vector3f ball;
        salt::Vector3f me;
        bool arrives;
        salt::Vector3f walkTo;  // the point the walk planner gets
    };
    const Case cases[] = {
        {{5, -10, 0.042f}, {4.1f, -9.8f, 0.5f}, true, {4.530f, -10.171f, 0}},  // 0.92 m off, up the line
        {{5, 10, 0.042f}, {5.9f, 9.8f, 0.5f}, true, {5.550f, 10.300f, 0}},     // up the field of the ball: round it
        {{5, -10, 0.042f}, {5, -9.1f, 0.5f}, true, {4.530f, -9.586f, 0}},      // on the field side
        {{5, -10, 0.042f}, {3.95f, -9.6f, 0.5f}, false, {4.5f, -9.5f, 0}},     // 1.12 m off: not yet
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(&c - cases));
        ownKickInAt(c.ball, c.me);
        RoleForward* role = RoleForward::instance();
        role->execute(RT_ATTACKER_FORWARD);
        EXPECT_EQ(c.arrives, role->mKickInLeft.arrive);
        EXPECT_FALSE(kicked());
        EXPECT_POINT(c.walkTo, plannedTarget(), 1e-3);
    }
}

TEST_F(RoleForwardTest, KickInBehindMinusThreeIsNotTakenByTheAttacker)
{
    makeKicker();
    tac->mapStrategyPos[RT_ATTACKER_FORWARD] = salt::Vector3f(-1, 3, 0);
    wb->scene.playMode = PM_KickIn_Left;
    wb->scene.ball = salt::Vector3f(-4, 10, 0.042f);
    apply();
    planNextWalk();
    Capture capture;
    RoleForward::instance()->execute(RT_ATTACKER_FORWARD);
    EXPECT_EQ(std::string::npos, capture.out().find("点球用"));
    EXPECT_POINT(salt::Vector3f(-1, 3, 0), plannedTarget(), 1e-4);
}

TEST_F(RoleForwardTest, KickInIsTakenByTheAttackerUpTheFieldAndByTheNearestFieldPlayerAnywhere)
{
    struct Case
    {
        float ballX;
        bool attacker;                  // holds RT_ATTACKER_FORWARD
        std::vector<Object> nearToBall;  // the ordering by distance to the ball; ME marks the player
        bool ours;
        bool takes;
    };
    const Object ME = OBJECT_MAX;  // placeholder, replaced by the player's own object
    const Case cases[] = {
        {-3, false, {ME, TEAMMATE_9}, true, true},               // the old gap at x = -3
        {-3, true, {TEAMMATE_9, ME}, true, false},               // a nearer player takes it
        {-6, false, {ME, TEAMMATE_9}, true, true},
        {-6, false, {TEAMMATE_1, TEAMMATE_2, ME}, true, true},   // goalkeepers nearer do not count
        {-6, false, {TEAMMATE_9, ME}, true, false},
        {4, false, {ME, TEAMMATE_9}, true, true},
        {4, false, {TEAMMATE_9, ME}, true, false},
        {4, true, {TEAMMATE_9, ME}, true, true},                 // the attacker up the field
        {4, false, {ME, TEAMMATE_9}, false, false},              // theirs
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(&c - cases));
        fresh();
        if (c.attacker)
            makeKicker();
        else
            tac->mapRoleTypeToObj[RT_ATTACKER_FORWARD] = TEAMMATE_10;
        tac->mapStrategyPos[RT_ATTACKER_LEFT] = salt::Vector3f(-8, 3, 0);
        wb->scene.playMode = PM_KickIn_Left;
        wb->scene.side = c.ours ? TEAM_LEFT : TEAM_RIGHT;
        wb->scene.ball = salt::Vector3f(c.ballX, 10, 0.042f);
        wb->scene.myPos = salt::Vector3f(c.ballX - 1, 7, 0.5f);
        apply();
        tac->ourAllDistToBall.assign(11, OBJECT_MAX);
        for (size_t i = 0; i < c.nearToBall.size(); ++i)
            tac->ourAllDistToBall[i] = c.nearToBall[i] == ME ? me() : c.nearToBall[i];
        Capture capture;
        RoleForward::instance()->execute(c.attacker ? RT_ATTACKER_FORWARD : RT_ATTACKER_LEFT);
        EXPECT_EQ(c.takes, capture.out().find("点球用") != std::string::npos);
    }
}

TEST_F(RoleForwardTest, KickInEpisodeStartsFresh)
{
    makeKicker();
    wb->scene.playMode = PM_KickIn_Left;
    wb->scene.ball = salt::Vector3f(5, -10, 0.042f);
    wb->scene.myPos = salt::Vector3f(5, -9.1f, 0.5f);  // at the approach point
    RoleForward* role = RoleForward::instance();
    run();
    role->mKickInLeft.kickType = 2;  // left over from a late arrival
    role->mKickInLeft.arrive = true;
    wb->scene.playMode = PM_PlayOn;
    wb->scene.serverTime += 30;
    wb->scene.cycle += 1500;
    apply();
    wb->scene.playMode = PM_KickIn_Left;
    apply();
    sks->resetBallSkillMemory();
    role->execute(RT_ATTACKER_FORWARD);
    EXPECT_EQ(0, role->mKickInLeft.kickType);
    EXPECT_TRUE(tac->mKickInTaking);
    EXPECT_FALSE(dribbled());
}

TEST_F(RoleForwardTest, KickInTakerTouchesTheBallBeforeTheServerDropsIt)
{
    // arrived in time at its kick point behind the ball; the kick skill does not get the ball away
    makeKicker();
    wb->scene.playMode = PM_KickIn_Left;
    wb->scene.ball = salt::Vector3f(5, -10, 0.042f);
    wb->scene.myPos = salt::Vector3f(4.6f, -9.9f, 0.5f);
    RoleForward* role = RoleForward::instance();
    run();
    EXPECT_EQ(0, role->mKickInLeft.kickType);
    playFor(11.9, 0.1);
    EXPECT_TRUE(quickKicked());
    EXPECT_FALSE(preparedKick());
    EXPECT_FALSE(dribbled());
    // from 12 s on it goes straight for the ball with the quick kick, one contact
    sks->resetBallSkillMemory();
    playFor(0.2, 0.1);
    EXPECT_TRUE(quickKicked());
    EXPECT_FALSE(preparedKick());
    EXPECT_FALSE(dribbled());
    // a new kick-in starts with the kick again
    wb->scene.playMode = PM_PlayOn;
    wb->scene.serverTime += 30;
    apply();
    wb->scene.playMode = PM_KickIn_Left;
    sks->resetBallSkillMemory();
    playFor(0.1, 0.1);
    EXPECT_TRUE(kicked());
    EXPECT_FALSE(dribbled());
}

TEST_F(RoleForwardTest, KickInTakerArrivingLateTakesItWithOneContact)
{
    // walks to the approach point for 7 s, then arrives: the late type takes the quick kick
    makeKicker();
    wb->scene.playMode = PM_KickIn_Left;
    wb->scene.ball = salt::Vector3f(5, -10, 0.042f);
    wb->scene.myPos = salt::Vector3f(2, -5, 0.5f);
    RoleForward* role = RoleForward::instance();
    run();
    playFor(7, 0.1);
    EXPECT_FALSE(role->mKickInLeft.arrive);
    EXPECT_EQ(2, role->mKickInLeft.kickType);
    EXPECT_FALSE(kicked());
    EXPECT_FALSE(dribbled());
    wb->scene.myPos = salt::Vector3f(4.6f, -9.9f, 0.5f);
    playFor(0.2, 0.1);
    EXPECT_TRUE(role->mKickInLeft.arrive);
    EXPECT_TRUE(quickKicked());
    EXPECT_FALSE(preparedKick());
    EXPECT_FALSE(dribbled());
}

TEST_F(RoleForwardTest, BlockerWithoutCandidateUsesTheCurrentStrategicPosition)
{
    // the role is made before the player has localised
    wb->scene.myPos = salt::Vector3f(0, 0, 0.5f);
    apply();
    RoleForward::instance();
    fresh();  // new singletons keep nothing of the role; make it again at the origin
    wb->scene.myPos = salt::Vector3f(0, 0, 0.5f);
    apply();
    RoleForward* role = RoleForward::instance();
    EXPECT_POINT(salt::Vector3f(0, 0, 0), role->StragePos, 1e-6);

    wb->scene.myPos = salt::Vector3f(-3, 4, 0.5f);
    wb->scene.ball = salt::Vector3f(-5, 0.3f, 0.042f);
    tac->AttackFlag = false;
    tac->mapObjToRoleType[me()] = RT_ATTACKER_LEFT;
    tac->mapStrategyPos[RT_ATTACKER_LEFT] = salt::Vector3f(-4, 3, 0);
    apply();
    planNextWalk();
    role->execute(RT_ATTACKER_LEFT);
    EXPECT_POINT(salt::Vector3f(-4, 3, 0), plannedTarget(), 1e-4);
}

TEST_F(RoleForwardTest, BlockerStepsIntoTheOpponentsWayWithOneRequest)
{
    wb->scene.myPos = salt::Vector3f(0, 0, 0.5f);
    wb->scene.ball = salt::Vector3f(-5, 0, 0.042f);
    wb->opponent(4, salt::Vector3f(2, 0, 0));
    tac->AttackFlag = false;
    tac->mapObjToRoleType[me()] = RT_ATTACKER_LEFT;
    // a defender holding the ball-follower role close by, not on the block point (-0.1, 0)
    wb->teammate(6, salt::Vector3f(-0.5f, -1.3f, 0.5f));
    tac->mapRoleTypeToObj[RT_MIDDLE_RIGHT] = TEAMMATE_6;
    apply();
    Capture capture;
    RoleForward::instance()->execute(RT_ATTACKER_LEFT);
    EXPECT_NE(std::string::npos, capture.out().find("阻碍～～阻碍～～\n"));
    EXPECT_NE(std::string::npos, capture.out().find("bizhang\n"));
    EXPECT_EQ(1, rec->count());
}

TEST_F(RoleForwardTest, AttackerChoosesShotDribbleOrBreakaway)
{
    makeKicker();
    wb->scene.playMode = PM_PlayOn;
    // a chance: ball 0.5 m ahead at x 10, four opponents ahead, the nearest far from the ball
    wb->scene.myPos = salt::Vector3f(9.5f, 0, 0.5f);
    wb->scene.ball = salt::Vector3f(10, 0, 0.042f);
    for (int i = 1; i <= 4; ++i)
        wb->opponent(i, salt::Vector3f(14, float(i - 2.5), 0));
    run();
    Capture capture;
    tick();
    rec->clear();
    RoleForward::instance()->execute(RT_ATTACKER_FORWARD);
    EXPECT_NE(std::string::npos, capture.out().find("kickBall\n"));

    // two opponents ahead only: dribble, and after 36 calls with the ball controlled, break away
    fresh();
    makeKicker();
    wb->scene.myPos = salt::Vector3f(4.7f, 0, 0.5f);
    wb->scene.ball = salt::Vector3f(5, 0, 0.042f);
    wb->opponent(1, salt::Vector3f(9, 1, 0));
    wb->opponent(2, salt::Vector3f(9, -1, 0));
    for (int i = 1; i <= 36; ++i)
    {
        tick();
        Capture c;
        RoleForward::instance()->execute(RT_ATTACKER_FORWARD);
        const bool breakaway = c.out().find("单刀\n") != std::string::npos;
        EXPECT_EQ(i == 36, breakaway) << i;
        EXPECT_EQ(i < 36, c.out().find("带球\n") != std::string::npos) << i;
    }
}

TEST_F(RoleForwardTest, AttackerGoesOverToTheDribbleWithinReachAndBackOnlyWellBeyondIt)
{
    makeKicker();
    wb->scene.playMode = PM_PlayOn;
    // an opponent behind the ball: the walk to the ball goes for its predicted point and says so
    wb->opponent(1, salt::Vector3f(-8, 3, 0));
    struct Step
    {
        float dist;
        bool walksToBall;
    };
    const Step steps[] = {{1.45f, true}, {1.39f, false}, {1.45f, false}, {1.65f, false},
                          {1.72f, true},  {1.6f, true},   {1.41f, true},  {1.3f, false}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.dist);
        wb->scene.myPos = salt::Vector3f(-s.dist, 0, 0.5f);
        tick();
        Capture c;
        RoleForward::instance()->execute(RT_ATTACKER_FORWARD);
        ASSERT_NE(std::string::npos, c.out().find("带球\n"));
        EXPECT_EQ(s.walksToBall, c.out().find("forward move to ball :: predict\n") != std::string::npos);
    }
}

TEST_F(RoleForwardTest, AttackerNearTheTouchLineDribblesRound)
{
    struct Case
    {
        salt::Vector3f ball;
        bool touchLine;
    };
    const Case cases[] = {{{3, 9.6f, 0.042f}, true}, {{13.5f, 3.6f, 0.042f}, true}, {{12.5f, 3.6f, 0.042f}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ball.x());
        fresh();
        makeKicker();
        wb->scene.ball = c.ball;
        wb->scene.myPos = c.ball - salt::Vector3f(1, 0, -0.5f);
        Capture capture;
        run();
        EXPECT_EQ(c.touchLine, capture.out().find("边线\n") != std::string::npos);
    }
}

TEST_F(RoleForwardTest, GameOverPlaysOnFor30Seconds)
{
    wb->scene.playMode = PM_GameOver;
    wb->scene.ball = salt::Vector3f(3, 0, 0.042f);
    Capture capture;
    run();
    EXPECT_NE(std::string::npos, capture.out().find("oppNum "));
    playFor(29.9, 0.3);
    EXPECT_NE(WALK_OMNI_STAND, rec->last().walk.walkType);
    playFor(0.6, 0.3);
    EXPECT_EQ(WALK_OMNI_STAND, rec->last().walk.walkType);
    EXPECT_EQ(HEAD_SWING_AROUND_OBJECT, rec->last().head);
}
