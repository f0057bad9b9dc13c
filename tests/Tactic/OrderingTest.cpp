// Orderings of teammates and opponents, the forward and defensive groups and the closest-player tests.
#include "TacticTestSupport.h"

namespace
{
const std::vector<Object> NoOne(11, OBJECT_MAX);

class OrderingTest : public TacticTest
{
};
}  // namespace

TEST_F(OrderingTest, CreatedAtFullSizesBeforeTheFirstCycle)
{
    wb.apply();
    Tactic& t = tac();
    for (const std::vector<Object>* v : {&t.ourAllDistToBall, &t.ourAllDistToMe, &t.oppAllDistToBall, &t.oppAllDistToMe,
                                         &t.ourAllEquivalentDistToBall, &t.oppAllDistToSb})
        EXPECT_EQ(NoOne, *v);
    EXPECT_EQ(std::vector<Object>(5, OBJECT_MAX), t.ourForwardEquivalentDistToBall);
    EXPECT_EQ(std::vector<Object>(4, OBJECT_MAX), t.ourDefensiveEquivalentDistToBall);
    // a caller's list of another size is brought to the eleven slots
    std::vector<Object> shortList;
    t.sortOppAllByDistToBall(shortList);
    EXPECT_EQ(11u, shortList.size());
}

TEST_F(OrderingTest, NobodyStandingAndPlacedListsOnlyMe)
{
    wb.scene.fallen = true;
    wb.teammate(3, P(1, 0), 10, true);  // fallen
    wb.teammate(4, P(2, 0), -990);      // never placed
    wb.apply();
    Tactic& t = tac();
    orderings(t);
    std::vector<Object> expected = NoOne;
    expected[0] = TEAMMATE_7;
    EXPECT_EQ(expected, t.ourAllDistToBall);
    // by distance to me: the fallen teammate stays, the unplaced one and I do not appear
    expected = NoOne;
    expected[0] = TEAMMATE_3;
    EXPECT_EQ(expected, t.ourAllDistToMe);
    EXPECT_EQ(5u, t.ourForwardEquivalentDistToBall.size());
    EXPECT_EQ(4u, t.ourDefensiveEquivalentDistToBall.size());
}

TEST_F(OrderingTest, FallenTeammateLeftOutAndNobodyTwice)
{
    wb.scene.myPos = P(-3, 0);
    wb.scene.ball = P(0, 0);
    wb.teammate(2, P(-1, 0));
    wb.teammate(5, P(1.5f, 0));
    wb.teammate(9, P(0.5f, 0));
    wb.opponent(3, P(0.2f, 0));
    wb.opponent(8, P(5, 0));
    wb.apply();
    Tactic& t = tac();
    orderings(t);
    EXPECT_EQ((std::vector<Object>{TEAMMATE_9, TEAMMATE_2, TEAMMATE_5, TEAMMATE_7, OBJECT_MAX, OBJECT_MAX, OBJECT_MAX,
                                   OBJECT_MAX, OBJECT_MAX, OBJECT_MAX, OBJECT_MAX}),
              t.ourAllDistToBall);

    // teammate 9 falls: it leaves the ball ordering, the others move up
    wb.scene.teammates[2].fallen = true;
    wb.tick();
    orderings(t);
    EXPECT_EQ((std::vector<Object>{TEAMMATE_2, TEAMMATE_5, TEAMMATE_7, OBJECT_MAX, OBJECT_MAX, OBJECT_MAX, OBJECT_MAX,
                                   OBJECT_MAX, OBJECT_MAX, OBJECT_MAX, OBJECT_MAX}),
              t.ourAllDistToBall);
    for (const std::vector<Object>* v : {&t.ourAllDistToBall, &t.ourAllDistToMe, &t.oppAllDistToBall, &t.oppAllDistToMe,
                                         &t.ourAllEquivalentDistToBall})
    {
        EXPECT_EQ(11u, v->size());
        EXPECT_TRUE(unique(*v));
    }
    EXPECT_EQ(TEAMMATE_2, t.ourAllDistToMe[0]);
    EXPECT_EQ(TEAMMATE_9, t.ourAllDistToMe[1]);  // fallen players stay in the order by distance to me
    EXPECT_EQ(OPPONENT_3, t.oppAllDistToBall[0]);
    EXPECT_EQ(OPPONENT_8, t.oppAllDistToBall[1]);
    EXPECT_EQ(OPPONENT_3, t.oppAllDistToMe[0]);
}

TEST_F(OrderingTest, SaidDistanceRanksByFreshness)
{
    wb.scene.myPos = P(-10, 0);
    wb.scene.ball = P(0, 0);
    wb.teammate(3, P(4, 0), 8);  // 4 m from the ball by its field position, placed 2 s ago
    wb.teammate(4, P(3, 0), 10);
    wb.apply();
    Tactic& t = tac();

    struct Case
    {
        double saidConf;
        Object ballFirst;        // ourAllDistToBall[0]
        Object equivalentFirst;  // ourAllEquivalentDistToBall[0]
    };
    // said 1 m: newer than the field position ranks it first in both orders; equally fresh only in
    // the equivalent order; older in neither
    const Case cases[] = {{9, TEAMMATE_3, TEAMMATE_3}, {8, TEAMMATE_4, TEAMMATE_3}, {7, TEAMMATE_4, TEAMMATE_4}};
    for (const Case& c : cases)
    {
        said(3, 1.0, c.saidConf);
        orderings(t);
        EXPECT_EQ(c.ballFirst, t.ourAllDistToBall[0]) << c.saidConf;
        EXPECT_EQ(c.equivalentFirst, t.ourAllEquivalentDistToBall[0]) << c.saidConf;
    }
}

TEST_F(OrderingTest, EquivalentOrderAddsTheFallPenaltyAndEndsWithTheGoalkeepers)
{
    wb.scene.unum = 3;
    wb.scene.myPos = P(2, 0);
    wb.scene.ball = P(0, 0);
    wb.teammate(1, P(0.1f, 0));  // goalkeepers nearest the ball still come last
    wb.teammate(2, P(0.2f, 0));
    wb.teammate(4, P(1, 0), 10, true);  // 1 m + 2.5 lying
    wb.teammate(5, P(3, 0));
    wb.apply();
    Tactic& t = tac();
    orderings(t);
    ASSERT_EQ(11u, t.ourAllEquivalentDistToBall.size());
    EXPECT_EQ(TEAMMATE_3, t.ourAllEquivalentDistToBall[0]);
    EXPECT_EQ(TEAMMATE_5, t.ourAllEquivalentDistToBall[1]);
    EXPECT_EQ(TEAMMATE_4, t.ourAllEquivalentDistToBall[2]);
    EXPECT_EQ(TEAMMATE_1, t.ourAllEquivalentDistToBall[9]);
    EXPECT_EQ(TEAMMATE_2, t.ourAllEquivalentDistToBall[10]);
    // the never placed ones tie far away: lower numbers first
    EXPECT_EQ((std::vector<Object>{TEAMMATE_6, TEAMMATE_7, TEAMMATE_8, TEAMMATE_9, TEAMMATE_10, TEAMMATE_11}),
              std::vector<Object>(t.ourAllEquivalentDistToBall.begin() + 3, t.ourAllEquivalentDistToBall.begin() + 9));
}

TEST_F(OrderingTest, GroupsFollowTheXOrderWhenTheBallIsDeep)
{
    // equivalent order 3, 4, ..., 11 (3 nearest); field x rises with the number, so the x order is
    // 11, 10, ..., 3
    wb.scene.unum = 3;
    wb.scene.myPos = P(-2.5f, 0);
    for (int n = 4; n <= 11; ++n)
        wb.teammate(n, P(-2.5f + 0.5f * (n - 3), float(n - 3)));
    struct Case
    {
        float ballX;
        std::vector<Object> forward;
        std::vector<Object> defensive;
    };
    const Case cases[] = {
        // dynamic order by equivalent distance: the five nearest attack
        {-1.9f, {TEAMMATE_3, TEAMMATE_4, TEAMMATE_5, TEAMMATE_6, TEAMMATE_7},
         {TEAMMATE_8, TEAMMATE_9, TEAMMATE_10, TEAMMATE_11}},
        // at -2 exactly the order is by x: the five most advanced attack, listed by equivalent distance
        {-2.0f, {TEAMMATE_7, TEAMMATE_8, TEAMMATE_9, TEAMMATE_10, TEAMMATE_11},
         {TEAMMATE_3, TEAMMATE_4, TEAMMATE_5, TEAMMATE_6}},
    };
    for (const Case& c : cases)
    {
        wb.scene.ball = P(c.ballX, 0);
        wb.apply();
        Tactic& t = tac();
        orderings(t);
        EXPECT_EQ(c.forward, t.ourForwardEquivalentDistToBall) << c.ballX;
        EXPECT_EQ(c.defensive, t.ourDefensiveEquivalentDistToBall) << c.ballX;
    }
}

TEST_F(OrderingTest, GroupsAlwaysHoldFiveAndFour)
{
    struct Case
    {
        const char* name;
        float ballX;
        int placed;  // teammates 3.. placed
        bool fallen;
    };
    const Case cases[] = {
        {"empty field, ball ahead", 5, 0, false},
        {"empty field, ball deep", -10, 0, false},
        {"three placed", -5, 3, false},
        {"all fallen", 3, 9, true},
        {"all standing, ball deep", -12, 9, false},
    };
    for (const Case& c : cases)
    {
        WorldBuilder b;
        b.scene.ball = P(c.ballX, 1);
        b.scene.fallen = c.fallen;
        for (int i = 0; i < c.placed; ++i)
            if (i + 3 != b.scene.unum)
                b.teammate(i + 3, P(float(i) - 4, float(i) - 4), 10, c.fallen);
        b.apply();
        Tactic& t = tac();
        orderings(t);
        std::vector<Object> both = t.ourForwardEquivalentDistToBall;
        both.insert(both.end(), t.ourDefensiveEquivalentDistToBall.begin(), t.ourDefensiveEquivalentDistToBall.end());
        EXPECT_EQ(5u, t.ourForwardEquivalentDistToBall.size()) << c.name;
        EXPECT_EQ(4u, t.ourDefensiveEquivalentDistToBall.size()) << c.name;
        EXPECT_TRUE(unique(both)) << c.name;
        EXPECT_EQ(both.end(), std::find(both.begin(), both.end(), OBJECT_MAX)) << c.name;
        EXPECT_EQ(both.end(), std::find(both.begin(), both.end(), TEAMMATE_1)) << c.name;
    }
}

TEST_F(OrderingTest, RoleQueriesWithoutAnAssignment)
{
    wb.apply();
    EXPECT_EQ(RT_ATTACKER_FORWARD, tac().getRoleType(TEAMMATE_5));
    EXPECT_EQ(RT_ATTACKER_FORWARD, tac().getRoleType(OBJECT_MAX));
    EXPECT_EQ(OBJECT_MAX, tac().getObject(RT_MIDDLE_RIGHT));
    EXPECT_EQ(OBJECT_MAX, tac().getObject(RT_ATTACKER_FORWARD));
    tac().mapRoleTypeToObj[RT_MIDDLE_RIGHT] = TEAMMATE_5;
    tac().mapObjToRoleType[TEAMMATE_5] = RT_MIDDLE_RIGHT;
    EXPECT_EQ(TEAMMATE_5, tac().getObject(RT_MIDDLE_RIGHT));
    EXPECT_EQ(RT_MIDDLE_RIGHT, tac().getRoleType(TEAMMATE_5));
}

TEST_F(OrderingTest, DribbleAreaBordersAreOutside)
{
    wb.scene.ball = P(0, 0);
    wb.apply();
    struct Case
    {
        salt::Vector3f pos;
        bool inside;
    };
    // 3.5 m behind the ball, 1 m to either side at the ball, 2.5 m at 3.5 m behind
    const Case cases[] = {
        {P(-1, 0), true},      {P(-0.01f, 0.99f), true}, {P(-3, 2.2f), true},  {P(0, 0), false},
        {P(-3.5f, 0), false},  {P(-1.75f, 1.75f), false}, {P(-1.75f, -1.75f), false}, {P(-2, -1.8f), true},
        {P(-2, -1.86f), false}, {P(0.5f, 0), false},     {P(-3.49f, 2.49f), true},
    };
    for (const Case& c : cases)
    {
        wb.scene.teammates = {{TEAMMATE_4, c.pos, 10, false}};
        wb.apply();
        EXPECT_EQ(c.inside, tac().isInDribbleBallArea(3.5, 1.0, 1.5, TEAMMATE_4)) << c.pos.x() << " " << c.pos.y();
    }
    // a zero depth holds nobody (and divides by nothing)
    EXPECT_FALSE(tac().isInDribbleBallArea(0, 1.0, 1.5, TEAMMATE_4));
}

TEST_F(OrderingTest, ClosestPlayerTests)
{
    // me (7) first by equivalent distance with the ball ahead: mine
    wb.scene.myPos = P(-0.3f, 0);
    wb.scene.ball = P(0, 0, 0.04f);
    wb.teammate(8, P(-1.5f, 0.3f));
    wb.teammate(9, P(3, 0));
    wb.opponent(2, P(0.2f, 0));
    wb.apply();
    Tactic& t = tac();
    orderings(t);
    EXPECT_TRUE(t.isMeMostCloseToBall());
    EXPECT_FALSE(t.isMeMostCloseToBallInAll());  // the opponent is nearer
    wb.scene.opponents[0].pos = P(1, 0);
    wb.apply();
    orderings(t);
    EXPECT_TRUE(t.isMeMostCloseToBallInAll());

    // the ball behind me and I am beyond it: teammate 8 stands in the dribble area
    wb.scene.myPos = P(0.3f, 0);
    wb.apply();
    orderings(t);
    EXPECT_FALSE(t.isMeMostCloseToBall());

    // teammate 8 lies: struck from the forward list, I am the fallback again
    wb.scene.teammates[0].fallen = true;
    wb.apply();
    orderings(t);
    EXPECT_TRUE(t.isMeMostCloseToBall());
    EXPECT_EQ(t.ourForwardEquivalentDistToBall.end(),
              std::find(t.ourForwardEquivalentDistToBall.begin(), t.ourForwardEquivalentDistToBall.end(), TEAMMATE_8));
}

TEST_F(OrderingTest, SecondDefenderGoesWhenTheFirstHasPassedTheBall)
{
    // ball deep: the defensive group is the four least advanced, 3, 8 (me), 5, 6
    wb.scene.unum = 8;
    wb.scene.myPos = P(-9, 3);
    wb.scene.ball = P(-8, 0);
    wb.teammate(3, P(-7, 0.2f));  // nearest, already past the ball
    wb.teammate(5, P(-12, -4));
    wb.teammate(6, P(-13, 4));
    for (int n : {4, 7, 9, 10, 11})
        wb.teammate(n, P(5, float(n)));
    wb.apply();
    Tactic& t = tac();
    orderings(t);
    ASSERT_EQ((std::vector<Object>{TEAMMATE_3, TEAMMATE_8, TEAMMATE_5, TEAMMATE_6}), t.ourDefensiveEquivalentDistToBall);
    EXPECT_TRUE(t.isMeMostCloseToBallForDefender());

    // teammate 5 comes nearer than me and stands in the dribble area: its ball
    wb.scene.teammates[1].pos = P(-9.5f, -1);
    wb.apply();
    orderings(t);
    ASSERT_EQ((std::vector<Object>{TEAMMATE_3, TEAMMATE_5, TEAMMATE_8, TEAMMATE_6}), t.ourDefensiveEquivalentDistToBall);
    EXPECT_FALSE(t.isMeMostCloseToBallForDefender());
}
