// Blocking points between ball and goal and between ball and opponent, and the choice of the
// opponent to block.
#include <cmath>

#include "TacticTestSupport.h"

namespace
{
bool finite(const salt::Vector3f& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
}

class BlockingTest : public TacticTest
{
protected:
    salt::Vector3f unit(float x, float y)
    {
        const float len = std::hypot(x, y);
        return P(x / len, y / len);
    }
};
}  // namespace

TEST_F(BlockingTest, FixedDistancePoints)
{
    wb.scene.ball = P(-12, 4, 0.3f);
    wb.apply();
    Tactic& t = tac();
    EXPECT_POS(P(-13.2f, 2.4f), t.stemBall5());
    EXPECT_POS(P(-12, 4), t.stemBall6());
    EXPECT_POS(P(-10.2f, 6.4f), t.stemBall9());
    EXPECT_POS(P(-13.5f, 2), t.stemBall(2.5));
    EXPECT_POS(P(-13.5f, 2), t.stemBall2());
    EXPECT_POS(P(-13.2f, -3) + unit(1.2f, 7) * 6, t.stemBall7());
    EXPECT_POS(P(-13.2f, 3) + unit(1.2f, 1) * 6, t.stemBall8());

    wb.scene.ball = P(0, 0);
    wb.apply();
    EXPECT_POS(P(-2.232f, -0.866f), t.stemBall3());
    EXPECT_POS(P(-1.232f, 0.866f), t.stemBall4());
    wb.scene.ball = P(0, 3);
    wb.apply();
    const salt::Vector3f pedal = P(0, 3) + unit(-15, -3) * 1.732f;
    EXPECT_POS(pedal + P(0.5f, -0.866f), t.stemBall3());
    EXPECT_POS(pedal + P(-0.5f, 0.866f), t.stemBall4());

    // the ball on an anchor gives no direction: still a point on the field side
    for (salt::Vector3f ball : {P(-15, 0), P(-13.2f, -3), P(-13.2f, 3)})
    {
        wb.scene.ball = ball;
        wb.apply();
        for (const salt::Vector3f& p : {t.stemBall2(), t.stemBall3(), t.stemBall4(), t.stemBall5(), t.stemBall6(),
                                        t.stemBall7(), t.stemBall8(), t.stemBall9(), t.stemBall(1)})
            EXPECT_TRUE(finite(p)) << ball.x() << " " << ball.y();
    }
    wb.scene.ball = P(-15, 0);
    wb.apply();
    EXPECT_POS(P(-12, 0), t.stemBall5());
}

TEST_F(BlockingTest, BallToGoalBlockWithHysteresis)
{
    // ball at (-8, 0); the holder of the defence follower role is teammate 6
    wb.scene.ball = P(-8, 0);
    wb.teammate(6, P(-9, 0.5f));
    wb.opponent(1, P(-5, 0));
    wb.apply();
    Tactic& t = tac();
    t.mapRoleTypeToObj[RT_MIDDLE_RIGHT] = TEAMMATE_6;
    struct Step
    {
        salt::Vector3f me;
        salt::Vector3f opp;
        salt::Vector3f expected;
        const char* trace;
    };
    const Step steps[] = {
        {P(-9, 0.5f), P(-5, 0), P(-8, 0), ""},             // the opponent 1.9 m farther: go for the ball
        {P(-9, 0.5f), P(-7.6f, 0), P(-8, 0), ""},          // kept once, then cleared
        {P(-10, 0.5f), P(-7.6f, 0), P(-10, 0), "bugbugbugbgubgbug   \n"},  // onto the ball's line
        {P(-10, 0.2f), P(-7.6f, 0), P(-8, 0), "粗略在球与门中间\n"},  // within 3 degrees of the line
        {P(-10, 0.4f), P(-7.6f, 0), P(-8, 0), "粗略在球与门中间\n"},  // kept up to 5 degrees
        {P(-10, 0.6f), P(-7.6f, 0), P(-8, 0), "粗略在球与门中间\n"},  // cleared beyond, this once still
        {P(-10, 0.6f), P(-7.6f, 0), P(-10, 0), "bugbugbugbgubgbug   \n"},
        {P(-8.5f, 3), P(-7.6f, 0), P(-8.5f, 0), "bugbugbugbgubgbug   \n"},  // farther from the line: cleared
        {P(-8.5f, 3), P(-7.6f, 0), P(-11.5f, 0), ""},      // midpoint of ball and goal
        {P(-6, 0), P(-7.6f, 0), P(-8, 0), "粗略在球与门中间\n"},     // goal-side flag cleared, this once on
        {P(-6, 0), P(-7.6f, 0), P(-11.5f, 0), ""},         // beyond the ball: midpoint
    };
    int i = 0;
    for (const Step& s : steps)
    {
        wb.scene.teammates[0].pos = s.me;
        wb.scene.opponents[0].pos = s.opp;
        wb.tick();
        orderings(t);
        Capture out;
        EXPECT_POS(s.expected, t.stemBall1());
        EXPECT_EQ(s.trace, out.out()) << "step " << i;
        ++i;
    }
    // the ball on the goal centre and the holder on it: no division by zero
    for (salt::Vector3f me : {P(-14, 1), P(-15, 0), P(-8, 0)})
    {
        wb.scene.ball = P(-15, 0);
        wb.scene.teammates[0].pos = me;
        wb.tick();
        orderings(t);
        Capture quiet;
        EXPECT_TRUE(finite(t.stemBall1()));
    }
}

TEST_F(BlockingTest, OpponentChoiceAndItsBlock)
{
    wb.scene.ball = P(-4, 3);
    wb.teammate(5, P(-7, 2));     // holds RT_MIDDLE_LEFT
    wb.opponent(3, P(-6, 3));     // nearest to teammate 5
    wb.opponent(4, P(-14, 1));    // in the own goal area
    wb.opponent(5, P(1, 0));      // beyond x -2
    wb.opponent(6, P(-7, 2), -990);  // never seen
    wb.apply();
    Tactic& t = tac();
    t.mapRoleTypeToObj[RT_MIDDLE_LEFT] = TEAMMATE_5;
    {
        Capture out;
        EXPECT_EQ(OPPONENT_3, t.getStemOpp(RT_MIDDLE_LEFT));
        EXPECT_EQ("333333\n对手-------------- 22\n", out.out());
    }
    EXPECT_EQ(OPPONENT_3, t.oppAllDistToSb[0]);
    EXPECT_EQ(11u, t.oppAllDistToSb.size());

    struct Step
    {
        salt::Vector3f me;
        salt::Vector3f expected;
    };
    const Step steps[] = {
        {P(-7, 3.2f), P(-10.5f, 1.5f)},     // the opponent nearer the ball: between it and the goal
        {P(-5.5f, 3.05f), P(-5.5f, 3)},     // on its line: 0.5 m in front of the opponent
        {P(-5, 4), P(-5.5f, 3)},            // off the line: cleared, this once still
        {P(-5, 4), P(-10.5f, 1.5f)},        // off the line, not ahead enough
        {P(-4.5f, 3.3f), P(-4.5f, 3)},      // well ahead of the opponent: onto its path
        {P(-5.4f, 3.4f), P(-5.4f, 3)},      // kept while nearer the path than the opponent
        {P(-6.3f, 3.6f), P(-6.3f, 3)},      // the opponent nearer: cleared, this once still
        {P(-6.3f, 3.6f), P(-10.5f, 1.5f)},
    };
    Capture quiet;
    for (const Step& s : steps)
    {
        wb.scene.myPos = s.me;
        wb.tick();
        orderings(t);
        EXPECT_POS(s.expected, t.stemOpp(RT_MIDDLE_LEFT));
    }
    // collinear ball, me and opponent, and me on the ball: the angle stays a number
    for (salt::Vector3f me : {P(-5.2f, 2.75f), P(-4.1f, 3.3f)})
    {
        wb.scene.ball = P(-4.1f, 3.3f);
        wb.scene.opponents[0].pos = P(-6.3f, 2.2f);
        wb.scene.myPos = me;
        wb.tick();
        EXPECT_TRUE(finite(t.stemOpp(RT_MIDDLE_LEFT)));
    }

    // nobody to block, although one was found before: no opponent, and the ball's block
    wb.scene.opponents = {{OPPONENT_3, P(5, 3), 10, false}};
    wb.scene.ball = P(-4, 3);
    wb.tick();
    EXPECT_EQ(OBJECT_MAX, t.getStemOpp(RT_MIDDLE_LEFT));
    EXPECT_POS(P(-9.5f, 1.5f), t.stemOpp(RT_MIDDLE_LEFT));
}

TEST_F(BlockingTest, SecondToBallAndGoalArea)
{
    wb.scene.ball = P(-12, 0);
    wb.teammate(2, P(-14, 1));
    wb.teammate(3, P(-14, 3.5f));
    wb.teammate(4, P(-15.2f, 0));
    wb.teammate(5, P(-13.5f, -2.9f), 10, true);
    wb.apply();
    Tactic& t = tac();
    orderings(t);
    EXPECT_EQ(OBJECT_MAX, t.getOurSecondToBall());
    t.mapObjToRoleType[TEAMMATE_3] = RT_ATTACKER_LEFT;
    t.mapObjToRoleType[TEAMMATE_4] = RT_DEFENDER_RIGHT;
    t.mapObjToRoleType[TEAMMATE_2] = RT_MIDDLE_RIGHT;
    EXPECT_EQ(TEAMMATE_4, t.getOurSecondToBall());

    EXPECT_EQ(2, t.getNumInZone());
    EXPECT_TRUE(t.getIsFallInZone());
    wb.scene.teammates[3].fallen = false;
    wb.apply();
    EXPECT_FALSE(t.getIsFallInZone());
}
