#include "ForwardTestSupport.h"

// The stand-alone shooter's cycle: dribble to the line, walk behind the ball, line-up kick.
class DribbleThenShootTest : public ForwardFixture
{
protected:
    enum Phase
    {
        DRIBBLE,
        WALK_BEHIND,
        LINE_UP
    };

    void SetUp() override
    {
        ForwardFixture::SetUp();
        tac->mDribbleShot = {};
        sks->drribleMem = {};
        sks->lineUpKickMem = {};
    }

    // One cycle with the player at `me` facing the goal and the ball at `ball`; the phase it chose.
    Phase step(salt::Vector3f me, salt::Vector3f ball)
    {
        wb->scene.myPos = me;
        wb->scene.ball = ball;
        tick();
        const salt::Vector3f none(-999, -999, 0);
        GetWalkOmniPara::instance()->mStrategyPos = none;
        const int drribleCon = sks->drribleMem.con;
        tac->dribbleThenShoot();
        const ActionRequest r = rec->last();
        if (sks->drribleMem.con != drribleCon)
            return DRIBBLE;
        if (r.act == WALK_OMNI_V6 && dist(plannedTarget(), none) > 1)
            return WALK_BEHIND;
        EXPECT_TRUE(r.act == WAIT || r.act == WALK_OMNI_V5 || r.act == KICK) << "request " << int(r.act);
        return LINE_UP;
    }
};

TEST_F(DribbleThenShootTest, DribblesToTheLineThenWalksBehindTheBallThenKicks)
{
    const salt::Vector3f ball(13.2f, 0.1f, 0.042f);
    EXPECT_EQ(DRIBBLE, step({12.5f, 0.1f, 0.5f}, {12.9f, 0.1f, 0.042f}));
    // past the line: 50 cycles of walking to the point 0.3 m behind the ball
    for (int i = 1; i <= 50; ++i)
    {
        ASSERT_EQ(WALK_BEHIND, step({12.9f, 0.1f, 0.5f}, ball)) << "cycle " << i;
        EXPECT_POINT(salt::Vector3f(12.9f, 0.1f, 0), plannedTarget(), 1e-4);
    }
    EXPECT_EQ(LINE_UP, step({12.9f, 0.1f, 0.5f}, ball));
    EXPECT_EQ(LINE_UP, step({12.9f, 0.1f, 0.5f}, ball));
}

TEST_F(DribbleThenShootTest, WalkBehindTheBallLastsUntilTheArrival)
{
    struct Case
    {
        const char* name;
        salt::Vector3f me;
        int walkCycles;  // cycles of walking before the line-up kick takes over
    };
    const salt::Vector3f ball(13.5f, -0.2f, 0.042f);
    const Case cases[] = {
        {"at the point", {13.2f, -0.2f, 0.5f}, 50},
        {"0.24 m off the point", {12.96f, -0.2f, 0.5f}, 50},
        {"0.26 m off the point: until the walk's limit", {12.94f, -0.2f, 0.5f}, 250},
        {"0.35 m short of the point", {12.85f, -0.2f, 0.5f}, 250},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fresh();
        int walks = 0;
        while (walks <= 300 && step(c.me, ball) == WALK_BEHIND)
            ++walks;
        EXPECT_EQ(c.walkCycles, walks);
    }
}

TEST_F(DribbleThenShootTest, LineNoiseDoesNotHandTheBallBack)
{
    struct Step
    {
        float ballX;
        Phase phase;
    };
    // the player stays at the point behind the ball after the first cycle past the line
    const Step steps[] = {
        {12.98f, DRIBBLE},      {13.0f, WALK_BEHIND}, {12.95f, WALK_BEHIND}, {13.02f, WALK_BEHIND},
        {12.6f, WALK_BEHIND},   {12.49f, DRIBBLE},    {12.8f, DRIBBLE},      {13.0f, WALK_BEHIND},
    };
    int i = 0;
    for (const Step& s : steps)
    {
        EXPECT_EQ(s.phase, step({s.ballX - 0.3f, 0, 0.5f}, {s.ballX, 0, 0.042f})) << "step " << i;
        ++i;
    }
    // a return past the line starts the walk behind the ball afresh
    EXPECT_EQ(1, tac->mDribbleShot.walkCount);
}

TEST_F(DribbleThenShootTest, BallOutOfTheLineUpsReachIsDribbledIn)
{
    struct Case
    {
        const char* name;
        salt::Vector3f ball;
        Phase phase;
    };
    const salt::Vector3f me(13.2f, 0, 0.5f);
    const Case cases[] = {
        {"in reach", {13.5f, 0, 0.042f}, LINE_UP},
        {"0.79 m ahead", {13.99f, 0, 0.042f}, LINE_UP},
        {"kicked short", {14.2f, 0.1f, 0.042f}, DRIBBLE},
        {"rolled back beside the player", {12.55f, 0.5f, 0.042f}, DRIBBLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fresh();
        tac->mDribbleShot.shooting = true;
        tac->mDribbleShot.pastLine = true;
        tac->mDribbleShot.walkCount = 51;
        EXPECT_EQ(c.phase, step(me, c.ball));
        if (c.phase == DRIBBLE)
        {
            // the ball back at the feet does not start the line-up again
            EXPECT_EQ(DRIBBLE, step(me, {13.5f, 0, 0.042f}));
            EXPECT_TRUE(tac->mDribbleShot.finishing);
        }
    }
}

TEST_F(DribbleThenShootTest, LongLineUpGivesWayToTheDribble)
{
    const salt::Vector3f me(13.2f, 0, 0.5f);
    const salt::Vector3f ball(13.5f, 0, 0.042f);
    tac->mDribbleShot.shooting = true;
    tac->mDribbleShot.pastLine = true;
    tac->mDribbleShot.walkCount = 51;
    for (int i = 1; i <= 250; ++i)
        ASSERT_EQ(LINE_UP, step(me, ball)) << "cycle " << i;
    EXPECT_EQ(DRIBBLE, step(me, ball));
    EXPECT_EQ(DRIBBLE, step(me, ball));

    // a ball back behind the line starts the whole cycle afresh
    EXPECT_EQ(DRIBBLE, step({12.0f, 0, 0.5f}, {12.4f, 0, 0.042f}));
    EXPECT_FALSE(tac->mDribbleShot.finishing);
    EXPECT_EQ(0, tac->mDribbleShot.shotCount);
    EXPECT_EQ(WALK_BEHIND, step({12.8f, 0, 0.5f}, {13.1f, 0, 0.042f}));
}

TEST_F(DribbleThenShootTest, TypeOneDribblesIntoTheGoal)
{
    wb->scene.type = NAO_TYPE_1;
    struct Step
    {
        salt::Vector3f me;
        salt::Vector3f ball;
    };
    const Step steps[] = {
        {{12.5f, 0.1f, 0.5f}, {12.9f, 0.1f, 0.042f}},
        {{12.9f, 0.1f, 0.5f}, {13.2f, 0.1f, 0.042f}},
        {{13.2f, 0, 0.5f}, {13.5f, 0, 0.042f}},
        {{14.5f, 0, 0.5f}, {14.8f, 0, 0.042f}},
    };
    for (int i = 0; i < 60; ++i)
        for (const Step& s : steps)
            ASSERT_EQ(DRIBBLE, step(s.me, s.ball)) << "cycle " << i;
    EXPECT_FALSE(tac->mDribbleShot.shooting);
    EXPECT_EQ(0, tac->mDribbleShot.walkCount);
}
