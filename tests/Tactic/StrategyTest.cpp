// Strategic positions of the nine field roles for every play mode and both sides.
#include "TacticTestSupport.h"

namespace
{
class StrategyTest : public TacticTest
{
protected:
    void SetUp() override
    {
        TacticTest::SetUp();
        wb.scene.myPos = P(-8, -6);
        wb.scene.ball = P(3, -2, 0);
    }

    // One tactics step on the scene as it stands.
    void step(bool attack)
    {
        wb.tick();
        Tactic& t = tac();
        t.AttackFlag = attack;
        orderings(t);
        t.setStrategyPos();
    }

    salt::Vector3f at(RoleType rt) { return tac().mapStrategyPos.at(rt); }

    // The team has lost the ball: the counter at its floor and an opponent on the ball.
    void loseBall()
    {
        wb.opponent(2, wb.scene.ball);
        tac().mCtrlBall.ctrlCount = -5;
    }

    Capture capture;
};
}  // namespace

TEST_F(StrategyTest, EveryPlayModeAndBothSides)
{
    // ball at (3, -2): kick-in and corner points lie toward the middle (+y)
    struct Case
    {
        PlayMode mode;
        TeamSide side;
        salt::Vector3f left, front, forward;
    };
    const salt::Vector3f dLeft = P(-4.2f, -1.8f), dFront = P(-2.1f, -2.6f), dForward = P(-0.5f, 0);
    const salt::Vector3f back = P(-2.5f, 0);
    const Case cases[] = {
        {PM_BeforeKickOff, TEAM_LEFT, dLeft, dFront, dForward},
        {PM_BeforeKickOff, TEAM_RIGHT, dLeft, dFront, back},
        {PM_KickOff_Left, TEAM_LEFT, dLeft, dFront, dForward},
        {PM_KickOff_Left, TEAM_RIGHT, dLeft, dFront, back},
        {PM_KickOff_Right, TEAM_LEFT, dLeft, dFront, back},
        {PM_KickOff_Right, TEAM_RIGHT, dLeft, dFront, dForward},
        {PM_PlayOn, TEAM_LEFT, P(-0.5f, -5), P(-0.5f, -1), P(-0.5f, -2)},
        {PM_PlayOn, TEAM_RIGHT, P(-0.5f, -5), P(-0.5f, -1), P(-0.5f, -2)},
        {PM_GameOver, TEAM_LEFT, P(-0.5f, -5), P(-0.5f, -1), P(-0.5f, -2)},
        {PM_GameOver, TEAM_RIGHT, P(-0.5f, -5), P(-0.5f, -1), P(-0.5f, -2)},
        {PM_FreeKick_Left, TEAM_LEFT, dLeft, dFront, dForward},
        {PM_FreeKick_Right, TEAM_RIGHT, dLeft, dFront, dForward},
        {PM_Goal_Left, TEAM_LEFT, dLeft, dFront, dForward},
        {PM_Goal_Right, TEAM_LEFT, dLeft, dFront, dForward},
        {PM_Offside_Left, TEAM_RIGHT, dLeft, dFront, dForward},
        {PM_Offside_Right, TEAM_LEFT, dLeft, dFront, dForward},
        {PM_KickIn_Left, TEAM_LEFT, P(1.5f, -1.9f), P(5, -2), dForward},
        {PM_KickIn_Left, TEAM_RIGHT, P(1.5f, -1.9f), P(0, -4), P(1.8f, 0)},
        {PM_KickIn_Right, TEAM_RIGHT, P(1.5f, -1.9f), P(5, -2), dForward},
        {PM_KickIn_Right, TEAM_LEFT, P(1.5f, -1.9f), P(0, -4), P(1.8f, 0)},
        {PM_Goal_Kick_Left, TEAM_LEFT, P(7, -4.2f), P(7, -2.1f), P(7, 2.1f)},
        {PM_Goal_Kick_Left, TEAM_RIGHT, P(-0.5f, -4.2f), P(-1, -1.5f), P(10.5f, 3)},
        {PM_Goal_Kick_Right, TEAM_RIGHT, P(7, -4.2f), P(7, -2.1f), P(7, 2.1f)},
        {PM_Goal_Kick_Right, TEAM_LEFT, P(-0.5f, -4.2f), P(-1, -1.5f), P(10.5f, -3)},
        {PM_Corner_Kick_Right, TEAM_RIGHT, P(4.5f, -0.5f), P(1.5f, -1.7f), P(3, -2)},
        {PM_Corner_Kick_Right, TEAM_LEFT, P(4.5f, -0.5f), P(1.5f, -1.7f), P(1, 0)},
        {PM_Corner_Kick_Left, TEAM_LEFT, P(4.5f, -0.5f), P(1.5f, -1.7f), P(3, -2)},
        {PM_Corner_Kick_Left, TEAM_RIGHT, P(4.5f, -0.5f), P(1.5f, -1.7f), P(1, 0)},
        {PM_Unknown, TEAM_LEFT, dLeft, dFront, dForward},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(int(c.mode)) + (c.side == TEAM_LEFT ? " left" : " right"));
        wb.scene.playMode = c.mode;
        wb.scene.side = c.side;
        Capture out;
        step(false);
        EXPECT_POS(c.left, at(RT_ATTACKER_LEFT));
        EXPECT_POS(c.front, at(RT_ATTACKER_FRONT));
        EXPECT_POS(c.forward, at(RT_ATTACKER_FORWARD));
        EXPECT_EQ(c.mode == PM_Unknown, out.out().find("Role Error\n") != std::string::npos);
        // keys 3 to 11, never the goalkeepers
        EXPECT_EQ(9u, tac().mapStrategyPos.size());
        EXPECT_EQ(0u, tac().mapStrategyPos.count(RT_GOLIAR1));
        EXPECT_EQ(0u, tac().mapStrategyPos.count(RT_NONE));
    }
}

TEST_F(StrategyTest, SetPlaysWithTheBallOnTheMiddleLine)
{
    // kick-in with y 0 counts as y <= 0; corner with y 0 keeps the defaults, the ball for the kicker
    wb.scene.ball = P(3, 0, 0.04f);
    wb.scene.playMode = PM_KickIn_Left;
    step(false);
    EXPECT_POS(P(1.5f, 0.1f, 0.04f), at(RT_ATTACKER_LEFT));
    EXPECT_POS(P(1.6f, 1, 0.04f), at(RT_ATTACKER_MIDDLE));
    EXPECT_POS(P(1.8f, 1.2f, 0.04f), at(RT_ATTACKER_RIGHT));
    EXPECT_POS(P(5, -2), at(RT_ATTACKER_FRONT));

    wb.scene.playMode = PM_Corner_Kick_Left;
    step(false);
    EXPECT_POS(P(-4.2f, -1.8f), at(RT_ATTACKER_LEFT));
    EXPECT_POS(P(-4.7f, 1.5f), at(RT_ATTACKER_MIDDLE));
    EXPECT_POS(P(3, 0, 0.04f), at(RT_ATTACKER_FORWARD));
    wb.scene.side = TEAM_RIGHT;
    step(false);
    EXPECT_POS(P(-0.5f, 0), at(RT_ATTACKER_FORWARD));

    // corner with the ball on the left side: points toward the middle (-y)
    wb.scene.ball = P(14, 9, 0.04f);
    step(false);
    EXPECT_POS(P(15.5f, 7.5f, 0.04f), at(RT_ATTACKER_LEFT));
    EXPECT_POS(P(12, 7, 0.04f), at(RT_ATTACKER_FORWARD));
}

TEST_F(StrategyTest, DefendingLineNearTheTouchLines)
{
    struct Case
    {
        float by;
        float left, middle, right, front, forward;
    };
    const Case cases[] = {
        {9.6f, 6.6f, 9.5f, 8.6f, 9.0f, 5},
        {-9.6f, -9.5f, -6.6f, -9.0f, -8.6f, -5},
        {4, 1, 7, 3, 5, 4},
        {-5.5f, -8.5f, -2.5f, -6.5f, -4.5f, -5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.by);
        wb.scene.ball = P(-3, c.by);
        step(false);
        EXPECT_POS(P(-0.5f, c.left), at(RT_ATTACKER_LEFT));
        EXPECT_POS(P(-0.5f, c.middle), at(RT_ATTACKER_MIDDLE));
        EXPECT_POS(P(-0.5f, c.right), at(RT_ATTACKER_RIGHT));
        EXPECT_POS(P(-0.5f, c.front), at(RT_ATTACKER_FRONT));
        EXPECT_POS(P(-0.5f, c.forward), at(RT_ATTACKER_FORWARD));
    }
}

TEST_F(StrategyTest, AttackFormationAroundTheBall)
{
    struct Case
    {
        const char* name;
        salt::Vector3f ball;
        salt::Vector3f left, middle, right, front, forward;
    };
    const Case cases[] = {
        // near the opponent goal: the close formation, the lead forward at (-0.3, 1), the left one
        // on the ball's side
        {"near the goal", P(13, 0.5f, 0.04f), P(12.8f, 1), P(12.2f, 0.2f, 0.04f), P(12, 0.5f, 0.04f),
         P(12.2f, 0.8f, 0.04f), P(-0.3f, 1)},
        // ball at x 10: the width shrinks to 0.8; controlled offsets
        {"width 0.8", P(10, 0), P(8.3f, 0), P(9.2f, 0.64f), P(8, 1.12f), P(8, -1.36f), P(-0.5f, 0)},
        // between 10 and 11.5 the left forward stands on the other side; width 0.76
        {"left other side", P(11, 3), P(12.8f, -1), P(10.2f, 3.608f), P(9, 4.064f), P(9, 1.708f), P(-0.5f, 0)},
        // ball at x 15: the width is back to 1
        {"width 1 again", P(15, 3), P(12.8f, 1), P(14.2f, 3.8f), P(13, 4.4f), P(13, 1.3f), P(-0.5f, 0)},
        // wide formation mirrored on the right touch line, clamped to the field
        {"wide, clamped", P(-15.5f, -9.9f), P(-14.8f, -9.2f), P(-14.8f, -9.9f), P(-14.8f, -10), P(-14.8f, -7.9f),
         P(-0.5f, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WorldBuilder b;
        wb.scene = b.scene;
        wb.scene.myPos = P(-8, -6);
        wb.scene.ball = c.ball;
        step(true);
        ASSERT_TRUE(tac().isOurCtrlBall);
        EXPECT_POS(c.left, at(RT_ATTACKER_LEFT));
        EXPECT_POS(c.middle, at(RT_ATTACKER_MIDDLE));
        EXPECT_POS(c.right, at(RT_ATTACKER_RIGHT));
        EXPECT_POS(c.front, at(RT_ATTACKER_FRONT));
        EXPECT_POS(c.forward, at(RT_ATTACKER_FORWARD));
    }
}

TEST_F(StrategyTest, MiddleClosesInWhenTheNearestOpponentIsAhead)
{
    wb.scene.myPos = P(6, 0);  // nearest to the ball
    wb.scene.ball = P(5, 0);
    wb.opponent(3, P(14, 3));
    step(true);
    EXPECT_POS(P(4.2f, 0.8f), at(RT_ATTACKER_MIDDLE));
    wb.scene.opponents[0].pos = P(4, 3);  // nearest to me, behind me, beyond x 1
    step(true);
    EXPECT_POS(P(4.75f, 0), at(RT_ATTACKER_MIDDLE));
}

TEST_F(StrategyTest, DepthClosesUpWithoutBallControl)
{
    // ball at (0, 1) lost to an opponent; the left forward (teammate 8) stands d m from its last point
    struct Case
    {
        const char* name;
        float d;  // -1: nobody holds a forward role
        double kx;
    };
    const Case cases[] = {{"on its point", 0, 0.2}, {"1.2 m away", 1.2f, 0.8}, {"no holder", -1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WorldBuilder b;
        wb.scene = b.scene;
        wb.scene.ball = P(0, 1);
        wb.teammate(8, P(-3, 3 + (c.d > 0 ? c.d : 0)));
        wb.apply();
        Tactic& t = tac();
        if (c.d >= 0)
        {
            t.mapRoleTypeToObj[RT_ATTACKER_LEFT] = TEAMMATE_8;
            t.mapObjToRoleType[TEAMMATE_8] = RT_ATTACKER_LEFT;
            t.mapStrategyPos[RT_ATTACKER_LEFT] = P(-3, 3);
        }
        loseBall();
        step(true);
        ASSERT_FALSE(t.isOurCtrlBall);
        EXPECT_POS(P(float(-3.3 * c.kx), 1.8f), at(RT_ATTACKER_LEFT));
        EXPECT_POS(P(float(-2.2 * c.kx), 1.4f), at(RT_ATTACKER_MIDDLE));
        EXPECT_POS(P(float(-2.2 * c.kx), 0.6f), at(RT_ATTACKER_RIGHT));
        EXPECT_POS(P(float(-3.3 * c.kx), -0.2f), at(RT_ATTACKER_FRONT));
    }
    // wide formation without control, mirrored
    wb.scene.ball = P(0, -9);
    wb.scene.opponents[0].pos = wb.scene.ball;
    step(true);
    ASSERT_FALSE(tac().isOurCtrlBall);
    EXPECT_POS(P(-2.6f, -9.3f), at(RT_ATTACKER_LEFT));
    EXPECT_POS(P(-2.3f, -7.9f), at(RT_ATTACKER_FRONT));
}

TEST_F(StrategyTest, DefensivePointsAndTheRoleQuery)
{
    wb.scene.ball = P(-4, 3);
    wb.apply();
    Tactic& t = tac();
    // before the first step nothing is stored
    EXPECT_POS(P(0, 0), t.getStrategyPos(TEAMMATE_7));
    step(true);
    // a second player's tactics on the same world compute the same wait points
    std::unique_ptr<Tactic> other = TacticPeer::make();
    other->AttackFlag = true;
    const std::vector<salt::Vector3f> wait = other->getDefensiveWaitPos();
    EXPECT_POS(wait[0], at(RT_DEFENDER_RIGHT));
    EXPECT_POS(wait[1], at(RT_DEFENDRE_LEFT));
    EXPECT_POS(wait[2], at(RT_MIDDLE_LEFT));
    EXPECT_POS(wait[3], at(RT_MIDDLE_RIGHT));
    EXPECT_POS(P(-10, 4.5f), at(RT_DEFENDER_RIGHT));

    // a player without a role gets the lead forward's point; a goalkeeper none
    EXPECT_POS(at(RT_ATTACKER_FORWARD), t.getStrategyPos(TEAMMATE_7));
    t.mapObjToRoleType[TEAMMATE_1] = RT_GOLIAR1;
    t.mapObjToRoleType[TEAMMATE_4] = RT_MIDDLE_LEFT;
    EXPECT_POS(P(0, 0), t.getStrategyPos(TEAMMATE_1));
    EXPECT_POS(at(RT_MIDDLE_LEFT), t.getStrategyPos(TEAMMATE_4));
}
