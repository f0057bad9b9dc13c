// Wait points of the four defensive roles: regions, formation hysteresis, ball memory and the
// special programs' rows.
#include "TacticTestSupport.h"

namespace
{
// Fixture for the defensive wait points. SetUp sets the ball and four role holders, next() runs
// one cycle, and expectPoints compares the four wait points in role order.
class DefensiveWaitTest : public TacticTest
{
protected:
    void SetUp() override
    {
        // Runs the base setup first so the scene builder and tac() are ready before the holders
        // are added.
        TacticTest::SetUp();
        wb.scene.myPos = P(-5, -8);
        wb.scene.ball = P(-5, 1);
        // the four defensive role holders, all goal-side of the ball
        wb.teammate(3, P(-8, 2));
        // Teammates 3 to 6 go into wb.scene.teammates in the order they are added, so index 0 to 3
        // here is also the order holdersAhead walks.
        wb.teammate(4, P(-8, -2));
        wb.teammate(5, P(-9, 1));
        wb.teammate(6, P(-9, -1));
        wb.apply();
        Tactic& t = tac();
        // Binds each of the four defensive role types to its holder, so the code can find each
        // holder and count how many stand beyond the ball.
        t.mapRoleTypeToObj[RT_DEFENDRE_LEFT] = TEAMMATE_3;
        t.mapRoleTypeToObj[RT_DEFENDER_RIGHT] = TEAMMATE_4;
        t.mapRoleTypeToObj[RT_MIDDLE_LEFT] = TEAMMATE_5;
        t.mapRoleTypeToObj[RT_MIDDLE_RIGHT] = TEAMMATE_6;
        // Attack is off, so the formation follows the holders' positions; AttackGivesTheDeepLine
        // shows that attack forces FOUR_DEFEND.
        t.AttackFlag = false;
    }

    // Puts the first `ahead` holders beyond x 0 (ahead of a ball behind it).
    void holdersAhead(int ahead)
    {
        // Only x changes and y is kept. holdersAhead(2) puts the first two holders at x 2 and the
        // other two at x -9, so with the ball at x -5 two holders stand ahead of it.
        for (int i = 0; i < 4; ++i)
            wb.scene.teammates[i].pos.x() = i < ahead ? 2.0f : -9.0f;
    }

    std::vector<salt::Vector3f> next()
    {
        // Each next() is one cycle, and the formation only changes on the sixth disagreeing call,
        // so tests call next() several times in a row.
        wb.tick();
        orderings(tac());
        return tac().getDefensiveWaitPos();
    }

    static void expectPoints(const std::vector<salt::Vector3f>& expected, const std::vector<salt::Vector3f>& actual)
    {
        // A fatal assert stops the test before the loop below reads past a shorter vector.
        ASSERT_EQ(4u, actual.size());
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_POS(expected[i], actual[i]);
        }
    }

    // This lives for the whole test, so output from every call adds up. FormationRows searches
    // this combined output.
    Capture capture;
};
}  // namespace

TEST_F(DefensiveWaitTest, RegionsAroundTheOwnPenaltyArea)
{
    // This is the only opponent, so it fills the second wait point in the region cases.
    wb.opponent(9, P(-12, 5, 0.3f));  // the opponent nearest the ball
    for (int i = 0; i < 4; ++i)
        wb.scene.teammates[i].pos.x() = -16;  // behind every ball of the table: four defend
    struct Case
    {
        const char* name;
        salt::Vector3f ball;
        std::vector<salt::Vector3f> expected;
    };
    const salt::Vector3f opp = P(-12, 5, 0.3f);
    const Case cases[] = {
        {"goal area", P(-14, 0.5f), {P(-13.5f, -3.5f), P(-13.5f, 3.5f), P(-13, 2), P(-13, -2)}},
        {"penalty area, left", P(-11, 4), {P(-11, 4), opp, P(-13.5f, 4.5f), P(-12.5f, 2.5f)}},
        {"penalty area, right", P(-11, -4), {P(-11, -4), opp, P(-13.5f, -4.5f), P(-12.5f, -2.5f)}},
        {"penalty area, deep middle", P(-12.5f, 1), {P(-12.5f, 1), P(-13, 1), P(-13, 1.7f), P(-13, 0.3f)}},
        {"penalty area, front middle", P(-11, 1), {P(-11, 1), P(-11.7f, 1), P(-11.7f, 1.7f), P(-11.7f, 0.3f)}},
        {"left corner", P(-13, 7), {P(-13, 7), opp, P(-13.7f, 7), P(-10.5f, 0)}},
        {"behind the goal line, right", P(-15.5f, -5), {P(-15.5f, -5), opp, P(-16.2f, -5), P(-10.5f, 0)}},
        // the mirror point is no corner (5 is not above 5.5): the formation line
        {"behind the goal line, left", P(-15.5f, 5), {P(-10, 5.8333333f), P(-10, 3.3333333f), P(-10, 0.8333333f), P(-6, 3.3333333f)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wb.scene.ball = c.ball;
        expectPoints(c.expected, next());
    }
    // the goal area whatever the formation
    tac().mDefensiveWait.DefendeFormation = Tactic::NO_DEFEND;
    holdersAhead(4);
    wb.scene.ball = P(-14, 0.5f);
    expectPoints({P(-13.5f, -3.5f), P(-13.5f, 3.5f), P(-13, 2), P(-13, -2)}, next());
}

TEST_F(DefensiveWaitTest, NeverSeenOpponentGivesTheBall)
{
    wb.scene.ball = P(-11, 4);
    // No opponent was ever added, so the ball's position takes the opponent's place as the second
    // point.
    expectPoints({P(-11, 4), P(-11, 4), P(-13.5f, 4.5f), P(-12.5f, 2.5f)}, next());
    wb.scene.ball = P(-13, 7);
    expectPoints({P(-13, 7), P(-13, 7), P(-13.7f, 7), P(-10.5f, 0)}, next());
}

TEST_F(DefensiveWaitTest, FormationRows)
{
    struct Case
    {
        int ahead;
        Tactic::DefenderFormationType formation;
    };
    // The number of holders ahead picks the formation: 0 gives four defenders, 1 three, 2 two, 3
    // one, and 4 none.
    const Case cases[] = {{0, Tactic::FOUR_DEFEND}, {1, Tactic::THREE_DEFEND}, {2, Tactic::TWO_DEFEND},
                          {3, Tactic::ONE_DEFEND}, {4, Tactic::NO_DEFEND}};
    for (const Case& c : cases)
    {
        holdersAhead(c.ahead);
        std::vector<salt::Vector3f> wait;
        // Six calls are enough for the hysteresis to switch to the formation that matches the
        // case.
        for (int i = 0; i < 6; ++i)
            wait = next();
        EXPECT_EQ(c.formation, tac().mDefensiveWait.DefendeFormation) << c.ahead;
        const salt::Vector3f ball = wm().getBallPos();
        switch (c.formation)
        {
        case Tactic::FOUR_DEFEND:
            // The three back points sit on the x -10 row, 2.5 m apart in y. The fourth point is at
            // x -6, level with the middle one.
            expectPoints({P(-10, 3.1666667f), P(-10, 0.6666667f), P(-10, -1.8333333f), P(-6, 0.6666667f)}, wait);
            break;
        case Tactic::THREE_DEFEND:
            expectPoints({P(-9, 2.15f), P(-7, 1), P(-9, -0.15f), ball}, wait);
            break;
        default:
            // TWO, ONE and NO_DEFEND share the same points here.
            expectPoints({P(-6, 1), P(-7, 1), ball, ball}, wait);  // no opponent seen: the ball stands in
            break;
        }
    }
    EXPECT_NE(std::string::npos, capture.out().find("defend type 4\n"));
}

TEST_F(DefensiveWaitTest, FormationChangesOnTheSixthDisagreeingCall)
{
    holdersAhead(2);
    // Calls one to five disagree with FOUR_DEFEND but leave it in place.
    for (int i = 1; i <= 5; ++i)
    {
        next();
        EXPECT_EQ(Tactic::FOUR_DEFEND, tac().mDefensiveWait.DefendeFormation) << i;
    }
    next();
    EXPECT_EQ(Tactic::TWO_DEFEND, tac().mDefensiveWait.DefendeFormation);

    // three disagreeing calls, one agreeing on the fourth: the count starts again
    holdersAhead(0);
    for (int i = 0; i < 3; ++i)
        next();
    holdersAhead(2);
    next();
    EXPECT_EQ(0, tac().mDefensiveWait.changeCount);
    // Three calls wanting THREE_DEFEND and then two wanting NO_DEFEND make five disagreeing calls,
    // so the formation is still TWO_DEFEND. The sixth call switches to the value of that sixth
    // call, NO_DEFEND.
    holdersAhead(1);  // disagreeing values need not be equal
    for (int i = 0; i < 3; ++i)
        next();
    holdersAhead(4);
    next();
    next();
    EXPECT_EQ(Tactic::TWO_DEFEND, tac().mDefensiveWait.DefendeFormation);
    next();
    EXPECT_EQ(Tactic::NO_DEFEND, tac().mDefensiveWait.DefendeFormation);
}

TEST_F(DefensiveWaitTest, UnassignedRolesCountAsBehindTheBall)
{
    holdersAhead(2);
    tac().mDefensiveWait.DefendeFormation = Tactic::TWO_DEFEND;
    // With no roles mapped, no holder can be counted as ahead, so six calls fall back to
    // FOUR_DEFEND.
    tac().mapRoleTypeToObj.clear();
    for (int i = 0; i < 6; ++i)
        next();
    EXPECT_EQ(Tactic::FOUR_DEFEND, tac().mDefensiveWait.DefendeFormation);
}

TEST_F(DefensiveWaitTest, BallMemoryNeedsHighConfidence)
{
    next();
    wb.scene.ball = P(-5, 4);
    // At confidence 9.8 the moved ball is ignored: the points stay the ones for the ball at (-5,
    // 1).
    wb.scene.ballConf = 9.8;
    const std::vector<salt::Vector3f> wait = next();
    expectPoints({P(-10, 3.1666667f), P(-10, 0.6666667f), P(-10, -1.8333333f), P(-6, 0.6666667f)}, wait);
    // At confidence 10 the new ball is taken, and the first point moves from y 3.1666667 to y
    // 5.1666667.
    wb.scene.ballConf = 10;
    EXPECT_NEAR(5.1666667, next()[0].y(), 1e-4);
}

TEST_F(DefensiveWaitTest, AttackGivesTheDeepLine)
{
    holdersAhead(2);
    tac().mDefensiveWait.DefendeFormation = Tactic::TWO_DEFEND;
    // Attack overrides TWO_DEFEND: the formation becomes FOUR_DEFEND and the points become the
    // deep line.
    tac().AttackFlag = true;
    expectPoints({P(-10, 3.1666667f), P(-10, 0.6666667f), P(-10, -1.8333333f), P(-6, 0.6666667f)}, next());
    EXPECT_EQ(Tactic::FOUR_DEFEND, tac().mDefensiveWait.DefendeFormation);
}

TEST_F(DefensiveWaitTest, SpecialProgramsRows)
{
    for (Program program : {Program::R1a, Program::R1b, Program::R1c})
    {
        SCOPED_TRACE(int(program));
        // tac() is fetched after the program is set, so t belongs to the current program.
        setCurrentProgram(program);
        Tactic& t = tac();
        struct Case
        {
            const char* name;
            int ahead;
            Tactic::DefenderFormationType formation;
            salt::Vector3f ball;
            bool attack;
            std::vector<salt::Vector3f> expected;
        };
        const Case cases[] = {
            {"four", 0, Tactic::FOUR_DEFEND, P(-5, 1), false, {P(-10, 3.5f), P(-10, 0.5f), P(-10, -2.5f), P(-6, 0.5f)}},
            {"four, wing", 0, Tactic::FOUR_DEFEND, P(-5, 7), false, {P(-10, 6.5f), P(-10, 3.5f), P(-10, 0.5f), P(-6, 3.5f)}},
            {"three", 1, Tactic::THREE_DEFEND, P(-5, 1), false, {P(-8.5f, 0.5f), P(-5, 0.5f), P(-10, 0.5f), P(-5, 1)}},
            {"three, wing", 1, Tactic::THREE_DEFEND, P(-5, 7), false, {P(-10, 4.25f), P(-5, 3.5f), P(-10, 2.75f), P(-5, 7)}},
            {"two", 2, Tactic::TWO_DEFEND, P(-5, 0), false, {P(-7, 0), P(-5, 0), P(-10, 0), P(-5, 0)}},
            {"two, wing", 2, Tactic::TWO_DEFEND, P(-5, -7), false, {P(-7.5f, -3), P(-5, -7), P(-7.5f, -4), P(-5, -7)}},
            {"one", 3, Tactic::ONE_DEFEND, P(-5, 0), false, {P(-10, 0), P(-5, 0), P(-12, 0), P(-5, 0)}},
            {"none, wing", 4, Tactic::NO_DEFEND, P(-5, 7), false, {P(-7.5f, 4), P(-5, 7), P(-7.5f, 3), P(-5, 7)}},
            // attacking keeps the formation and gives its middle row
            {"two, attacking", 2, Tactic::TWO_DEFEND, P(-5, 0), true, {P(-7, 0), P(-5, 0), P(-10, 0), P(-5, 0)}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            wb.scene.ball = c.ball;
            // The case balls are given only in x and y, so the height is set to 0 explicitly.
            wb.scene.ball.z() = 0;
            holdersAhead(c.ahead);
            t.AttackFlag = c.attack;
            t.mDefensiveWait.DefendeFormation = c.formation;
            t.mDefensiveWait.changeCount = 0;
            expectPoints(c.expected, next());
            EXPECT_EQ(c.formation, t.mDefensiveWait.DefendeFormation);
        }
    }
}
