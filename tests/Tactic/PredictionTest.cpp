// Ball and opponent path prediction, the goalkeeper's wait point and the ball history.
#include <cmath>

#include "TacticTestSupport.h"

namespace
{
class PredictionTest : public TacticTest
{
protected:
    // Rolls the ball from `from` by `step` per cycle for `cycles` cycles, predicting once per cycle
    // (twice with `calls` 2); returns the last answer.
    salt::Vector3f roll(salt::Vector3f& ball, salt::Vector3f step, int cycles, int calls = 1)
    {
        salt::Vector3f answer;
        for (int i = 0; i < cycles; ++i)
        {
            wb.scene.ball = ball;
            wb.tick();
            answer = tac().getPredictPos();
            for (int c = 1; c < calls; ++c)
                EXPECT_POS(answer, tac().getPredictPos());
            ball += step;
        }
        return answer;
    }

    Capture capture;
};
}  // namespace

TEST_F(PredictionTest, FirstFitFindsTheFootOnTheLine)
{
    // ball on y = 0.5 x + 1, 0.22 m per cycle; me at (0, 5): foot (1.6, 1.8)
    wb.scene.myPos = P(0, 5);
    salt::Vector3f ball = P(-10, -4);
    wb.scene.ball = ball;
    wb.apply();
    Tactic& t = tac();
    const salt::Vector3f step = P(0.2f, 0.1f);

    // 101 calls answer the ball itself
    for (int i = 0; i < 101; ++i)
    {
        const salt::Vector3f now = ball;
        EXPECT_POS(now, roll(ball, step, 1));
    }
    EXPECT_EQ(0.0, t.a);
    // the 102nd fits the line
    const salt::Vector3f now = ball;
    const salt::Vector3f answer = roll(ball, step, 1);
    EXPECT_NEAR(0.5, t.a, 1e-4);
    EXPECT_NEAR(1.0, t.b, 1e-3);
    EXPECT_NEAR(1.0, t.r, 1e-6);
    EXPECT_POS(P(1.6f, 1.8f), t.newStrategyPos);
    // the line in force is the first one: the meeting point stays where the ball was at the start,
    // far from me and near the fast ball: no catch
    EXPECT_POS(P(-10, -4), t.strategyPos);
    EXPECT_FALSE(t.canCatchBall);
    EXPECT_POS(now, answer);

    // the ball turns onto y = -0.5 x + c: once the fit has turned by more than 8 degrees the
    // meeting point moves to the new foot
    const double oldAngle = std::atan(t.a);
    for (int i = 0; i < 100 && t.strategyPos.x() == -10; ++i)
        roll(ball, P(0.2f, -0.1f), 1);
    EXPECT_GT(std::fabs(std::atan(t.a) - oldAngle) * 180 / M_PI, 8);
    EXPECT_POS(t.newStrategyPos, t.strategyPos);
    EXPECT_EQ(t.a, t.mBallPredict.oldA);
}

TEST_F(PredictionTest, CatchWhenTheMeetingPointIsMine)
{
    // the ball starts at my feet, so the meeting point in force is there: I am first
    wb.scene.myPos = P(-10, -4);
    salt::Vector3f ball = P(-10, -4);
    wb.scene.ball = ball;
    wb.apply();
    Tactic& t = tac();
    ball = P(-9, -3.5f);
    roll(ball, P(0.2f, 0.1f), 101);
    const salt::Vector3f answer = roll(ball, P(0.2f, 0.1f), 1);
    EXPECT_TRUE(t.canCatchBall);
    EXPECT_TRUE(t.getCanCatchBall());
    EXPECT_POS(P(-10, -4), answer);
    EXPECT_NE(std::string::npos, capture.err().find("a1(边界)    "));
    EXPECT_NE(std::string::npos, capture.err().find("oldA（蓝）    "));
}

TEST_F(PredictionTest, WarningsAnswerTheBall)
{
    struct Case
    {
        const char* name;
        salt::Vector3f step;
        const char* line;
    };
    const Case cases[] = {
        {"ball still", P(0, 0), "a [warning] : division by zero"},
        {"small moves repeat the kept sample", P(0.0015f, 0.001f), "a [warning] : division by zero"},
        {"parallel to the y axis", P(0, 0.3f), "a [warning] : division by zero"},
        {"parallel to the x axis", P(0.3f, 0), "r [warning] : division by zero"},
        {"slope almost 0", P(0.3f, 0.0000003f), "a 为 0"},
    };
    for (const Case& c : cases)
    {
        WorldBuilder b;
        wb.scene = b.scene;
        wb.scene.myPos = P(0, 5);
        salt::Vector3f ball = P(-14, 2);
        wb.apply();
        Capture lines;
        roll(ball, c.step, 101);
        const salt::Vector3f now = ball;
        SCOPED_TRACE(c.name);
        EXPECT_POS(now, roll(ball, c.step, 1));
        EXPECT_NE(std::string::npos, lines.out().find(std::string(c.line) + "\n")) << c.name << ": " << lines.out();
    }
}

TEST_F(PredictionTest, SecondCallOfACycleGetsTheSameAnswer)
{
    // the defensive positions and the defender both ask every cycle: the line is still fitted
    wb.scene.myPos = P(0, 5);
    salt::Vector3f ball = P(-10, -4);
    wb.scene.ball = ball;
    wb.apply();
    Tactic& t = tac();
    roll(ball, P(0.2f, 0.1f), 102, 2);
    EXPECT_NEAR(0.5, t.a, 1e-4);
    EXPECT_POS(P(1.6f, 1.8f), t.newStrategyPos);
}

TEST_F(PredictionTest, SkippedCycleRestarts)
{
    wb.scene.myPos = P(0, 5);
    salt::Vector3f ball = P(-10, -4);
    wb.scene.ball = ball;
    wb.apply();
    Tactic& t = tac();
    roll(ball, P(0.2f, 0.1f), 60);
    EXPECT_EQ(59, t.mBallPredict.localCounter);
    wb.tick();  // a cycle without a call
    const salt::Vector3f now = ball;
    roll(ball, P(0.2f, 0.1f), 1);
    EXPECT_EQ(0, t.mBallPredict.conn);
    EXPECT_EQ(wm().getCurrentCycle(), t.mBallPredict.cou);
    EXPECT_EQ(-1, t.mBallPredict.localCounter);
    EXPECT_POS(now, t.strategyPos);
    EXPECT_EQ(-10000, t.xReal[(wm().getCurrentCycle() + 2) % 100]);
    // 101 more calls before the fit
    roll(ball, P(0.2f, 0.1f), 101);
    EXPECT_EQ(0.0, t.a);
    roll(ball, P(0.2f, 0.1f), 1);
    EXPECT_NEAR(0.5, t.a, 1e-4);
}

TEST_F(PredictionTest, OpponentPredictionFollowsTheNearestOpponentOrTheBall)
{
    wb.scene.ball = P(-3, 2, 0.04f);
    wb.apply();
    Tactic& t = tac();
    orderings(t);
    // no opponent ever seen: the ball stands in for it
    EXPECT_POS(P(-3, 2, 0.04f), t.getOppPredictPos());

    wb.opponent(4, P(-2, 2, 0.3f));
    wb.tick();
    orderings(t);
    EXPECT_POS(P(-2, 2, 0.3f), t.getOppPredictPos());
    // the ball prediction keeps its own state
    EXPECT_POS(P(-3, 2, 0.04f), t.getPredictPos());
    EXPECT_EQ(1, t.mOppPredict.conn);
    EXPECT_EQ(0, t.mBallPredict.conn);

    // a restart puts the opponent's meeting point on the ground
    wb.tick();
    wb.tick();
    orderings(t);
    t.getOppPredictPos();
    EXPECT_POS(P(-2, 2, 0), t.oppPredict.strategyPos);
}

TEST_F(PredictionTest, GoalkeeperWaitPoint)
{
    wb.apply();
    struct Case
    {
        salt::Vector3f a, b, c;
        salt::Vector3f expected;
    };
    const double d = std::hypot(15.0, 3.0);
    const Case cases[] = {
        {P(-1, 2), P(0, 3), P(1, 4), P(float(-15 + 1.2 * 15 / d), float(1.2 * 3 / d))},
        {P(0, 0), P(-3, 0), P(3, 0), P(-13.8f, 0)},
        {P(-10, -5), P(-10, -5), P(-10, -5), P(float(-15 + 1.2 * 5 / std::hypot(5.0, 5.0)), float(-1.2 * 5 / std::hypot(5.0, 5.0)))},
        // the mean on the goal centre has no direction: straight out of the goal
        {P(-15, 1), P(-15, -1), P(-15, 0), P(-13.8f, 0)},
    };
    for (const Case& c : cases)
    {
        const salt::Vector3f three[3] = {c.a, c.b, c.c};
        EXPECT_POS(c.expected, tac().getDivePointWaitPos(three));
    }
    EXPECT_POS(P(-13.8f, 0), tac().getDivePointWaitPos(nullptr));
}

TEST_F(PredictionTest, BallHistoryMean)
{
    wb.scene.ball = P(1, 1, 0.5f);
    wb.apply();
    Tactic& t = tac();
    EXPECT_POS(P(1, 1), t.getBall());
    for (int i = 0; i < 5; ++i)
    {
        wb.scene.ball = P(2, 1);
        wb.tick();
        t.getBall();
    }
    EXPECT_POS(P(1.6f, 1), t.getBall());  // 4 old, 6 new entries
    EXPECT_EQ(10u, t.lastBallPos.size());
    EXPECT_EQ(10u, t.nowBallPos.size());
}

TEST_F(PredictionTest, LinearRegressionOnTheBallRings)
{
    wb.scene.myPos = P(0, 5);
    salt::Vector3f ball = P(-10, -4);
    wb.scene.ball = ball;
    wb.apply();
    Tactic& t = tac();
    double aa = 0, bb = 0;

    // rings of a rolling ball: the line
    roll(ball, P(0.2f, 0.1f), 102);
    wb.scene.ball = ball;
    wb.tick();
    t.linearRegression(aa, bb);
    EXPECT_NEAR(0.5, aa, 1e-3);
    EXPECT_NEAR(1.0, bb, 1e-2);
    EXPECT_TRUE(t.getDivePoint().empty());

    // rings of a still ball: no line, the dive points are marked
    roll(ball, P(0, 0), 102);
    wb.tick();
    t.linearRegression(aa, bb);
    EXPECT_EQ(-101010, aa);
    EXPECT_EQ(-101010, bb);
    ASSERT_EQ(2u, t.getDivePoint().size());
    EXPECT_POS(P(100, 100, 100), t.getDivePoint()[1]);
}
