// Role agreement of one player: the assignment solver, the ticket and goalkeeper vote, and the
// merge of the own and the heard tickets into the role maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "Actions/Say.h"
#include "Tactic/Tactic.h"
#include "support/Peers.h"
#include "support/WorldBuilder.h"

namespace
{
Object mate(int unum) { return Object(TEAMMATE_1 + unum - 1); }

// Both role maps hold the same pairs, each player and each role once.
::testing::AssertionResult mapsInverse(const Tactic& tac)
{
    if (tac.mapObjToRoleType.size() != tac.mapRoleTypeToObj.size())
        return ::testing::AssertionFailure() << "map sizes differ";
    for (const auto& e : tac.mapObjToRoleType)
    {
        auto it = tac.mapRoleTypeToObj.find(e.second);
        if (it == tac.mapRoleTypeToObj.end() || it->second != e.first)
            return ::testing::AssertionFailure() << "player " << e.first << " role " << e.second << " not inverse";
        if (e.first < TEAMMATE_1 || e.first > TEAMMATE_11)
            return ::testing::AssertionFailure() << "role holder " << e.first << " is no teammate";
    }
    return ::testing::AssertionSuccess();
}

class RoleVoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Scene s;
        s.unum = 7;
        s.myPos = salt::Vector3f(-2, 0, 0.5f);
        s.ball = salt::Vector3f(0, 0, 0.042f);
        wb.scene = s;
        wb.apply();
        wm = WorldModel::instance();
        tac = Tactic::instance();
    }
    void TearDown() override { resetSingletons(); }

    // A teammate's ticket (and vote) as the say decoder stores them, heard `age` seconds ago.
    void hear(Object sender, const std::vector<Object>& ticket, double age, const std::vector<Object>& vote = {})
    {
        wm->setTicket(sender, ticket);
        WorldModelPeer::ticketTime(*wm)[sender] = wm->getGameTime() - age;
        if (!vote.empty())
            wm->setTicketOfGoliar(sender, vote);
    }
    // The own ticket, stamped as the sense step does.
    void own(const std::vector<Object>& ticket) { hear(wm->getMyObject(), ticket, 0); }

    std::string merge()
    {
        Capture capture;
        tac->selectBestTicket();
        return capture.out();
    }
    std::string propose(bool attack = true)
    {
        Capture capture;
        tac->SortRoleToPos(true, attack);
        return capture.out();
    }

    WorldBuilder wb;
    WorldModel* wm = nullptr;
    Tactic* tac = nullptr;
};

Tactic::TCostTable table(const std::vector<std::vector<double>>& costs)
{
    Tactic::TCostTable t;
    for (int r = 0; r < int(costs.size()); ++r)
        for (int c = 0; c < int(costs[r].size()); ++c)
            t.emplace(costs[r][c], std::make_pair(r, c));
    return t;
}

bool isPermutation(const Tactic::TAssignment& a, int n)
{
    std::set<int> rows, cols;
    for (const auto& p : a)
    {
        rows.insert(p.first);
        cols.insert(p.second);
    }
    return int(a.size()) == n && int(rows.size()) == n && int(cols.size()) == n && *rows.begin() == 0 &&
           *rows.rbegin() == n - 1 && *cols.begin() == 0 && *cols.rbegin() == n - 1;
}
} // namespace

// ---- the assignment solver ----

// The cost table walks its cells as a multimap of the same insertions does, both ways, ties
// in insertion order.
TEST(CostTable, KeepsMultimapOrderWithTies)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, 4);
    for (int round = 0; round < 20; ++round)
    {
        Tactic::TCostTable table;
        std::multimap<double, std::pair<int, int>> reference;
        for (int i = 0; i < 25; ++i)
        {
            const double cost = round % 2 == 0 ? double(pick(rng)) : 0.5 * pick(rng) + 1e-9 * i;
            table.emplace(cost, std::make_pair(i / 5, i % 5));
            reference.emplace(cost, std::make_pair(i / 5, i % 5));
        }
        ASSERT_EQ(reference.size(), table.size());
        EXPECT_TRUE(std::equal(reference.begin(), reference.end(), table.begin(), [](const auto& a, const auto& b) {
            return a.first == b.first && a.second == b.second;
        }));
        EXPECT_TRUE(std::equal(reference.rbegin(), reference.rend(), table.rbegin(),
                               [](const auto& a, const auto& b) { return a.first == b.first && a.second == b.second; }));
    }
}

TEST_F(RoleVoteTest, SolverSmallTables)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<double>> costs;
        Tactic::TAssignment expected;
    };
    const std::vector<Case> cases = {
        {"one row takes its cheapest cell", {{2.5}}, {{0, 0}}},
        // the dearest cell (0,1) closes first; its row and column keep one cell each
        {"2x2 dearest cell closed", {{1, 4}, {2, 3}}, {{0, 0}, {1, 1}}},
        {"2x2 crossed: row 1 is forced first", {{5, 1}, {2, 6}}, {{1, 0}, {0, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tac->SortRoleToPosByArray(table(c.costs), int(c.costs.size())), c.expected) << c.name;
    EXPECT_TRUE(tac->SortRoleToPosByArray(table({{1}}), 0).empty());
    EXPECT_TRUE(tac->SortRoleToPosByArray(table({{1}}), -1).empty());
}

TEST_F(RoleVoteTest, SolverKeepsTheDearestPairingCheap)
{
    // Player 0 is near role 0 only; player 1 is near every role; player 2 near role 2.
    const std::vector<std::vector<double>> costs = {{1, 9, 9}, {2, 2, 2}, {8, 8, 1}};
    const auto a = tac->SortRoleToPosByArray(table(costs), 3);
    ASSERT_TRUE(isPermutation(a, 3));
    double worst = 0;
    for (const auto& p : a)
        worst = std::max(worst, costs[p.first][p.second]);
    EXPECT_EQ(2, worst);
}

TEST_F(RoleVoteTest, SolverAlwaysGivesAWholeAssignment)
{
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> cost(0, 6);  // many equal costs force dead ends
    for (int round = 0; round < 400; ++round)
    {
        const int n = 2 + round % 8;
        std::vector<std::vector<double>> costs(n, std::vector<double>(n));
        for (auto& row : costs)
            for (auto& c : row)
                c = cost(rng);
        const auto a = tac->SortRoleToPosByArray(table(costs), n);
        ASSERT_TRUE(isPermutation(a, n)) << "round " << round << " size " << n;
    }
}

// ---- ticket and goalkeeper vote ----

TEST_F(RoleVoteTest, FirstCycleTicketHoldsOnlyThisPlayerAsFollower)
{
    propose();
    EXPECT_EQ(std::vector<Object>{TEAMMATE_7}, wm->getRoleTicket(TEAMMATE_7));
    EXPECT_EQ(std::vector<RoleType>{RT_ATTACKER_FORWARD}, tac->sortRole);
    EXPECT_EQ(RT_ATTACKER_FORWARD, tac->getRoleType(TEAMMATE_7));
    EXPECT_EQ(TEAMMATE_7, tac->getObject(RT_ATTACKER_FORWARD));
    EXPECT_TRUE(mapsInverse(*tac));
}

TEST_F(RoleVoteTest, RoleOrderWithNineCandidates)
{
    for (int u = 3; u <= 11; ++u)
    {
        if (u != 7)
            wb.teammate(u, salt::Vector3f(float(-8 + u), float(u % 3), 0.5f));
        hear(mate(u), {mate(u)}, 0.1);
    }
    wb.apply();
    propose(true);
    EXPECT_EQ((std::vector<RoleType>{RT_ATTACKER_FRONT, RT_ATTACKER_RIGHT, RT_ATTACKER_MIDDLE, RT_ATTACKER_LEFT,
                                     RT_DEFENDER_RIGHT, RT_DEFENDRE_LEFT, RT_MIDDLE_LEFT, RT_MIDDLE_RIGHT,
                                     RT_ATTACKER_FORWARD}),
              tac->sortRole);
    const std::vector<Object> ticket = wm->getRoleTicket(TEAMMATE_7);
    EXPECT_EQ(9u, ticket.size());
    EXPECT_EQ(9u, std::set<Object>(ticket.begin(), ticket.end()).size());

    propose(false);
    EXPECT_EQ(RT_ATTACKER_FORWARD, tac->sortRole[7]);
    EXPECT_EQ(RT_MIDDLE_RIGHT, tac->sortRole[8]);
    EXPECT_TRUE(mapsInverse(*tac));
}

TEST_F(RoleVoteTest, FewCandidatesAllCompeteForForwardRoles)
{
    // Follower 7 at the ball; three more candidates, the strategic positions set apart.
    tac->mapStrategyPos[RT_ATTACKER_FRONT] = salt::Vector3f(8, 0, 0);
    tac->mapStrategyPos[RT_ATTACKER_RIGHT] = salt::Vector3f(4, -5, 0);
    tac->mapStrategyPos[RT_ATTACKER_MIDDLE] = salt::Vector3f(2, 0, 0);
    wb.scene.myPos = salt::Vector3f(-0.2f, 0, 0.5f);
    wb.teammate(3, salt::Vector3f(2, 0.5f, 0.5f));
    wb.teammate(4, salt::Vector3f(7, 1, 0.5f));
    wb.teammate(5, salt::Vector3f(4, -4, 0.5f));
    wb.apply();
    for (int u : {3, 4, 5, 7})
        hear(mate(u), {mate(u)}, 0.1);
    propose();
    EXPECT_EQ((std::vector<RoleType>{RT_ATTACKER_FRONT, RT_ATTACKER_RIGHT, RT_ATTACKER_MIDDLE, RT_ATTACKER_FORWARD}),
              tac->sortRole);
    EXPECT_EQ((std::vector<Object>{TEAMMATE_4, TEAMMATE_5, TEAMMATE_3, TEAMMATE_7}), wm->getRoleTicket(TEAMMATE_7));
}

TEST_F(RoleVoteTest, GoalkeeperProposals)
{
    struct Case
    {
        const char* name;
        Object g1, g2;
        salt::Vector3f pos1;
        double conf1;
        Object expect1, expect2;
    };
    // Teammate 5 stands nearest to the own goal; 1 and 2 as placed by each case.
    const std::vector<Case> cases = {
        {"never placed keeper stays", TEAMMATE_1, TEAMMATE_2, salt::Vector3f(0, 0, 0), -1000, TEAMMATE_1, TEAMMATE_2},
        {"keeper on the zone corner stays", TEAMMATE_1, TEAMMATE_2, salt::Vector3f(-10.5f, 5.5f, 0), 10, TEAMMATE_1,
         TEAMMATE_2},
        {"keeper out of the zone is replaced", TEAMMATE_1, TEAMMATE_2, salt::Vector3f(-10.4f, 0, 0), 10, TEAMMATE_5,
         TEAMMATE_2},
        // both places name 1, never placed: both are replaced, and the second vote takes another
        {"one keeper twice gives two", TEAMMATE_1, TEAMMATE_1, salt::Vector3f(0, 0, 0), -1000, TEAMMATE_5,
         TEAMMATE_2},
    };
    for (const auto& c : cases)
    {
        wb.scene.teammates.clear();
        wb.teammate(1, c.pos1, c.conf1);
        wb.teammate(2, salt::Vector3f(-14, 1, 0.5f));
        wb.teammate(5, salt::Vector3f(-14.5f, 0, 0.5f));
        wb.apply();
        tac->Goliar_1 = c.g1;
        tac->Goliar_2 = c.g2;
        propose();
        EXPECT_EQ(c.expect1, wm->getMThinkGoliar1()) << c.name;
        EXPECT_EQ(c.expect2, wm->getMThinkGoliar2()) << c.name;
        EXPECT_EQ((std::vector<Object>{c.expect1, c.expect2}), wm->getTicketOfGoliar()[TEAMMATE_7]) << c.name;
    }
}

TEST_F(RoleVoteTest, TicketLeavesOutTheVotedKeepersSoItCanBeTold)
{
    // Elected keepers 1 and 2; 1 is seen out of its zone, so this player votes for 5, the teammate
    // nearest the own goal, who also holds a ticket. Its ticket must leave out 1, 2 and 5 alike.
    struct Case
    {
        const char* name;
        salt::Vector3f pos1;
        std::vector<Object> leftOut;
    };
    const std::vector<Case> cases = {
        {"vote as elected", salt::Vector3f(-14, -0.5f, 0.5f), {TEAMMATE_1, TEAMMATE_2}},
        {"vote differs", salt::Vector3f(-5, 0, 0.5f), {TEAMMATE_1, TEAMMATE_2, TEAMMATE_5}},
    };
    for (const Case& c : cases)
    {
        wb.scene.teammates.clear();
        wb.teammate(1, c.pos1);
        wb.teammate(2, salt::Vector3f(-14, 1, 0.5f));
        wb.teammate(5, salt::Vector3f(-12.5f, 0, 0.5f));
        wb.teammate(6, salt::Vector3f(-8, 2, 0.5f));
        wb.teammate(9, salt::Vector3f(-1, -2, 0.5f));
        wb.apply();
        for (int unum : {1, 2, 5, 6, 7, 9})
            hear(mate(unum), {mate(7)}, 0.1);
        tac->Goliar_1 = TEAMMATE_1;
        tac->Goliar_2 = TEAMMATE_2;
        propose();
        const std::vector<Object> ticket = wm->getRoleTicket(TEAMMATE_7);
        EXPECT_EQ(6u - c.leftOut.size(), ticket.size()) << c.name;
        for (Object o : c.leftOut)
            EXPECT_EQ(ticket.end(), std::find(ticket.begin(), ticket.end(), o)) << c.name << ": " << o;

        Capture capture;
        Say::instance()->getSayMsgEncoded();
        EXPECT_EQ(std::string::npos, capture.err().find("not sent")) << c.name << ": " << capture.err();
    }
}

TEST_F(RoleVoteTest, KeeperInsideItsZoneNamedTwiceStillGivesTwoKeepers)
{
    // Both places name 5, who stands in the goal: it is not replaced, the vote still names two.
    wb.teammate(5, salt::Vector3f(-14.5f, 0, 0.5f));
    wb.teammate(2, salt::Vector3f(-12, 2, 0.5f));
    wb.apply();
    tac->Goliar_1 = TEAMMATE_5;
    tac->Goliar_2 = TEAMMATE_5;
    propose();
    EXPECT_EQ(TEAMMATE_5, wm->getMThinkGoliar1());
    EXPECT_EQ(TEAMMATE_2, wm->getMThinkGoliar2());
}

TEST_F(RoleVoteTest, FollowerOutsideTheCandidatesIsReplacedByTheCheapest)
{
    // The ball was never placed: every cost is far above the follower margin, so the holder of
    // the follower role (11, who sends no ticket) would keep it.
    wb.scene.ballConf = -1000;
    wb.teammate(3, salt::Vector3f(1, 0, 0.5f));
    wb.teammate(4, salt::Vector3f(-3, 0, 0.5f));
    wb.apply();
    tac->assignRole(TEAMMATE_11, RT_ATTACKER_FORWARD);
    for (int u : {3, 4, 7})
        hear(mate(u), {mate(u)}, 0.1);
    propose();
    const std::vector<Object> ticket = wm->getRoleTicket(TEAMMATE_7);
    ASSERT_EQ(3u, ticket.size());
    EXPECT_EQ(TEAMMATE_4, ticket.back());  // nearest to the unplaced ball in the own corner
    EXPECT_EQ(0, std::count(ticket.begin(), ticket.end(), TEAMMATE_11));
    EXPECT_TRUE(mapsInverse(*tac));
}

TEST_F(RoleVoteTest, KeeperWithoutCandidatesProposesNobody)
{
    wb.scene.unum = 1;
    wb.apply();
    propose();
    EXPECT_TRUE(wm->getRoleTicket(TEAMMATE_1).empty());
    EXPECT_EQ(std::vector<RoleType>{RT_ATTACKER_FORWARD}, tac->sortRole);
    EXPECT_EQ(OBJECT_MAX, tac->getObject(RT_ATTACKER_FORWARD));
    // the merge still gives the keepers their roles
    const std::string out = merge();
    EXPECT_NE(std::string::npos, out.find("set error 1"));
    EXPECT_EQ(RT_GOLIAR1, tac->getRoleType(TEAMMATE_1));
    EXPECT_EQ(RT_GOLIAR2, tac->getRoleType(TEAMMATE_2));
    EXPECT_TRUE(mapsInverse(*tac));
}

// ---- goalkeeper election ----

TEST_F(RoleVoteTest, GoalkeeperElection)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<Object>> votes;
        Object before1, before2;
        Object expect1, expect2;
    };
    const std::vector<Case> cases = {
        {"all vote one pair", {{TEAMMATE_4, TEAMMATE_3}, {TEAMMATE_4, TEAMMATE_3}}, TEAMMATE_1, TEAMMATE_2,
         TEAMMATE_3, TEAMMATE_4},
        // counts 4, 2, 6: the new leader 3 moves 1 to second place
        {"the two most voted",
         {{TEAMMATE_1, TEAMMATE_3}, {TEAMMATE_1, TEAMMATE_3}, {TEAMMATE_1, TEAMMATE_3}, {TEAMMATE_1, TEAMMATE_3},
          {TEAMMATE_2, TEAMMATE_3}, {TEAMMATE_2, TEAMMATE_3}},
         TEAMMATE_1, TEAMMATE_2, TEAMMATE_1, TEAMMATE_3},
        // counts rising 1, 2, 3 never name a second: the old second keeper 5 would be kept
        {"rising counts keep two keepers",
         {{TEAMMATE_3, TEAMMATE_5}, {TEAMMATE_4, TEAMMATE_5}, {TEAMMATE_4, TEAMMATE_5}}, TEAMMATE_1, TEAMMATE_5,
         TEAMMATE_4, TEAMMATE_5},
        {"no fresh vote keeps the keepers", {}, TEAMMATE_2, TEAMMATE_9, TEAMMATE_2, TEAMMATE_9},
        {"keepers come ordered", {}, TEAMMATE_9, TEAMMATE_2, TEAMMATE_2, TEAMMATE_9},
        // a vote naming one teammate twice counts nothing
        {"double name dropped", {{TEAMMATE_6, TEAMMATE_6}, {TEAMMATE_6, TEAMMATE_6}}, TEAMMATE_1, TEAMMATE_2,
         TEAMMATE_1, TEAMMATE_2},
    };
    for (const auto& c : cases)
    {
        WorldModelPeer::ticketOfGoliar(*wm).clear();
        for (int i = 0; i < int(c.votes.size()); ++i)
            hear(mate(3 + i), {mate(3 + i)}, 0.1, c.votes[i]);
        tac->Goliar_1 = c.before1;
        tac->Goliar_2 = c.before2;
        merge();
        EXPECT_EQ(c.expect1, tac->Goliar_1) << c.name;
        EXPECT_EQ(c.expect2, tac->Goliar_2) << c.name;
    }
}

TEST_F(RoleVoteTest, DuplicatedKeeperStateClears)
{
    wb.teammate(4, salt::Vector3f(-14, 0, 0.5f));
    wb.apply();
    tac->Goliar_1 = TEAMMATE_5;
    tac->Goliar_2 = TEAMMATE_5;
    merge();
    EXPECT_NE(tac->Goliar_1, tac->Goliar_2);
    EXPECT_EQ(TEAMMATE_4, tac->Goliar_1);
    EXPECT_EQ(TEAMMATE_5, tac->Goliar_2);
    EXPECT_EQ(RT_GOLIAR1, tac->getRoleType(TEAMMATE_4));
    EXPECT_EQ(RT_GOLIAR2, tac->getRoleType(TEAMMATE_5));
}

// ---- field roles ----

TEST_F(RoleVoteTest, TicketFreshness)
{
    struct Case
    {
        double age;
        bool senderFallen;
        bool counts;
    };
    const std::vector<Case> cases = {{0.39, false, true}, {0.4, false, false}, {0.1, true, false}};
    for (const auto& c : cases)
    {
        wb.scene.fallen = true;  // the own ticket does not count while this player lies
        wb.scene.teammates.clear();
        wb.teammate(3, salt::Vector3f(1, 0, 0.5f), 10, c.senderFallen);
        wb.apply();
        tac->mapObjToRoleType.clear();
        tac->mapRoleTypeToObj.clear();
        tac->sortRole = {RT_ATTACKER_FRONT};
        own({TEAMMATE_7});
        hear(TEAMMATE_3, {TEAMMATE_3}, c.age);
        const std::string out = merge();
        // a position nobody fresh names takes the own proposal, though this player lies
        EXPECT_EQ(c.counts ? TEAMMATE_3 : TEAMMATE_7, tac->getObject(RT_ATTACKER_FRONT)) << c.age;
        EXPECT_EQ(std::string::npos, out.find("|||||||||||Role error||||||||||||")) << c.age;
        EXPECT_TRUE(mapsInverse(*tac));
    }
}

TEST_F(RoleVoteTest, ScoresAddUpAndTheLowestWinsATie)
{
    tac->sortRole = {RT_ATTACKER_FRONT, RT_ATTACKER_RIGHT, RT_ATTACKER_FORWARD};
    own({TEAMMATE_7, TEAMMATE_3, TEAMMATE_4});                        // 2.3 each
    hear(TEAMMATE_3, {TEAMMATE_4, TEAMMATE_3, TEAMMATE_7}, 0.1);      // 1.8 each
    hear(TEAMMATE_4, {TEAMMATE_4, TEAMMATE_7, TEAMMATE_3}, 0.2);      // 1.3 each
    hear(TEAMMATE_5, {TEAMMATE_3, TEAMMATE_4, TEAMMATE_5}, 0.1);      // 1.8 each
    merge();
    // front: 4 scores 3.1 against 7's 2.3; right: 3 scores 4.1; forward: 4 scores 2.3, 7 1.8,
    // 3 1.3, 5 1.8: 4 is named twice and keeps front (3.1 > 2.3), forward goes to spare 5 (1.8)
    EXPECT_EQ(TEAMMATE_4, tac->getObject(RT_ATTACKER_FRONT));
    EXPECT_EQ(TEAMMATE_3, tac->getObject(RT_ATTACKER_RIGHT));
    EXPECT_EQ(TEAMMATE_5, tac->getObject(RT_ATTACKER_FORWARD));
    EXPECT_TRUE(mapsInverse(*tac));
}

TEST_F(RoleVoteTest, OwnTicketCountsAsTheTeammatesHeardIt)
{
    // This cycle's own ticket differs from the one its last message carried; the teammates merge
    // the carried one with its age, and so must this player, or each forward favours itself.
    struct Case
    {
        const char* label;
        double saidAge;  // NaN: no own message heard back yet
        bool teammateHeard;
        bool fallen;
        std::vector<Object> expected;  // front, right, forward
        bool roleError;
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"carried copy at 1.8 against the teammate's 1.3", 0.1, true, false,
         {TEAMMATE_3, TEAMMATE_7, TEAMMATE_4}, false},
        {"no echo yet: this cycle's ticket at 2.3", none, true, false, {TEAMMATE_7, TEAMMATE_3, TEAMMATE_4}, false},
        {"carried copy too old: the teammate's alone", 0.4, true, false, {TEAMMATE_7, TEAMMATE_3, TEAMMATE_4}, false},
        {"nothing counts: this cycle's ticket fills in", 0.4, false, false,
         {TEAMMATE_7, TEAMMATE_3, TEAMMATE_4}, false},
        {"lying: this cycle's ticket fills in", 0.1, false, true, {TEAMMATE_7, TEAMMATE_3, TEAMMATE_4}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        resetSingletons();
        wb.scene.fallen = c.fallen;
        wb.apply();
        wm = WorldModel::instance();
        tac = Tactic::instance();
        tac->sortRole = {RT_ATTACKER_FRONT, RT_ATTACKER_RIGHT, RT_ATTACKER_FORWARD};
        own({TEAMMATE_7, TEAMMATE_3, TEAMMATE_4});
        if (!std::isnan(c.saidAge))
        {
            WorldModelPeer::saidTicket(*wm) = {TEAMMATE_3, TEAMMATE_7, TEAMMATE_4};
            WorldModelPeer::saidTicketTime(*wm) = wm->getGameTime() - c.saidAge;
        }
        hear(TEAMMATE_3, {TEAMMATE_7, TEAMMATE_3, TEAMMATE_4}, c.teammateHeard ? 0.2 : 0.5);
        hear(TEAMMATE_4, {TEAMMATE_4, TEAMMATE_3, TEAMMATE_7}, 0.5);  // a holder whose ticket is too old
        const std::string out = merge();
        EXPECT_EQ(c.expected[0], tac->getObject(RT_ATTACKER_FRONT));
        EXPECT_EQ(c.expected[1], tac->getObject(RT_ATTACKER_RIGHT));
        EXPECT_EQ(c.expected[2], tac->getObject(RT_ATTACKER_FORWARD));
        EXPECT_EQ(c.roleError, out.find("|||||||||||Role error||||||||||||") != std::string::npos);
        EXPECT_TRUE(mapsInverse(*tac));
    }
}

TEST_F(RoleVoteTest, AnOwnMessageOfAnotherRoleOrderLeavesNoPositionUndecided)
{
    // After a pause in talk (the beam after a goal) every heard ticket has left the store, and the
    // last echoed own message still holds the roles of before; as the teammates speak again the
    // echoed order is shorter than this cycle's.
    const std::vector<Object> before = {TEAMMATE_8, TEAMMATE_9,  TEAMMATE_10, TEAMMATE_11, TEAMMATE_5,
                                        TEAMMATE_4, TEAMMATE_3,  TEAMMATE_6,  TEAMMATE_7};
    struct Case
    {
        const char* label;
        int unum;
        bool fallen;
        std::vector<RoleType> order;
        std::vector<Object> mine;  // this cycle's own ticket
        std::vector<Object> said;  // the last echoed own ticket
        double saidAge;
        std::vector<Object> expected;  // the holder of each role of the order
        const char* line;              // the line the merge prints, if any
    };
    const std::vector<Case> cases = {
        {"keeper alone after the pause", 1, false, {RT_ATTACKER_FORWARD}, {}, before, 2.0, {OBJECT_MAX},
         "set error 1"},
        {"field player alone after the pause", 7, false, {RT_ATTACKER_FORWARD}, {TEAMMATE_7}, before, 2.0,
         {TEAMMATE_7}, nullptr},
        {"lying alone after the pause", 7, true, {RT_ATTACKER_FORWARD}, {TEAMMATE_7}, before, 2.0, {TEAMMATE_7},
         nullptr},
        // 8 is heard again with a stale view; 9 and 10 are held but not fresh
        {"the echo names fewer roles than this cycle's order", 7, false,
         {RT_ATTACKER_FRONT, RT_ATTACKER_RIGHT, RT_ATTACKER_MIDDLE, RT_ATTACKER_FORWARD},
         {TEAMMATE_8, TEAMMATE_9, TEAMMATE_10, TEAMMATE_7}, {TEAMMATE_8, TEAMMATE_7}, 0.1,
         {TEAMMATE_8, TEAMMATE_9, TEAMMATE_10, TEAMMATE_7}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        resetSingletons();
        wb.scene.unum = c.unum;
        wb.scene.fallen = c.fallen;
        wb.apply();
        wm = WorldModel::instance();
        tac = Tactic::instance();
        tac->sortRole = c.order;
        own(c.mine);
        WorldModelPeer::saidTicket(*wm) = c.said;
        WorldModelPeer::saidTicketTime(*wm) = wm->getGameTime() - c.saidAge;
        if (c.order.size() > 1)
        {
            hear(TEAMMATE_8, {TEAMMATE_8, TEAMMATE_7}, 0.1);
            hear(TEAMMATE_9, {TEAMMATE_9}, 0.5);
            hear(TEAMMATE_10, {TEAMMATE_10}, 0.5);
        }
        const std::string out = merge();
        for (std::size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(c.expected[i], tac->getObject(c.order[i])) << i;
        EXPECT_EQ(std::string::npos, out.find("Role error"));
        if (c.line)
        {
            EXPECT_NE(std::string::npos, out.find(c.line));
        }
        EXPECT_EQ(RT_GOLIAR1, tac->getRoleType(TEAMMATE_1));
        EXPECT_TRUE(mapsInverse(*tac));
    }
}

TEST_F(RoleVoteTest, TicketsOfAnotherLengthAreReadInTheirOwnRoleOrder)
{
    // A teammate whose tickets some players do not hold makes their tickets one entry shorter:
    // their follower is then the eighth entry, where a nine-entry ticket names the middle right.
    const std::vector<RoleType> nine = {RT_ATTACKER_FRONT, RT_ATTACKER_RIGHT, RT_ATTACKER_MIDDLE,
                                        RT_ATTACKER_LEFT,  RT_DEFENDER_RIGHT, RT_DEFENDRE_LEFT,
                                        RT_MIDDLE_LEFT,    RT_MIDDLE_RIGHT,   RT_ATTACKER_FORWARD};
    std::vector<RoleType> eight = nine;
    eight.erase(eight.begin() + 7);
    struct Case
    {
        const char* name;
        std::vector<RoleType> order;   // this player's own role order
        std::vector<Object> mine;      // its ticket
        std::vector<Object> theirs;    // the ticket every other field player sends
        RoleType myRole;
    };
    const std::vector<Case> cases = {
        // nobody hears 7: the others propose 8 roles, 6 follows the ball
        {"the others lack this player", nine,
         {TEAMMATE_8, TEAMMATE_9, TEAMMATE_10, TEAMMATE_11, TEAMMATE_5, TEAMMATE_4, TEAMMATE_3, TEAMMATE_7, TEAMMATE_6},
         {TEAMMATE_8, TEAMMATE_9, TEAMMATE_10, TEAMMATE_11, TEAMMATE_5, TEAMMATE_4, TEAMMATE_3, TEAMMATE_6},
         RT_MIDDLE_RIGHT},
        // 7 does not hear 3, whom the others put on the middle right
        {"this player lacks another", eight,
         {TEAMMATE_8, TEAMMATE_9, TEAMMATE_10, TEAMMATE_11, TEAMMATE_5, TEAMMATE_4, TEAMMATE_7, TEAMMATE_6},
         {TEAMMATE_8, TEAMMATE_9, TEAMMATE_10, TEAMMATE_11, TEAMMATE_5, TEAMMATE_4, TEAMMATE_7, TEAMMATE_3, TEAMMATE_6},
         RT_MIDDLE_LEFT},
    };
    for (const Case& c : cases)
    {
        WorldModelPeer::ticket(*wm).clear();
        tac->mapObjToRoleType.clear();
        tac->mapRoleTypeToObj.clear();
        tac->sortRole = c.order;
        // the own proposal as SortRoleToPos leaves it in the maps
        for (std::size_t i = 0; i < c.mine.size(); ++i)
            tac->assignRole(c.mine[i], c.order[i]);
        own(c.mine);
        for (int u : {4, 5, 6, 8, 9, 10, 11})
            hear(mate(u), c.theirs, 0.1);
        if (c.order.size() == 9)
            hear(TEAMMATE_3, c.theirs, 0.1);
        const std::string out = merge();
        EXPECT_EQ(c.myRole, tac->getRoleType(TEAMMATE_7)) << c.name;
        EXPECT_EQ(TEAMMATE_6, tac->getObject(RT_ATTACKER_FORWARD)) << c.name;
        EXPECT_EQ(RT_ATTACKER_FORWARD, tac->getRoleType(TEAMMATE_6)) << c.name;
        EXPECT_EQ(std::string::npos, out.find("Role error")) << c.name;
        EXPECT_TRUE(mapsInverse(*tac)) << c.name;
    }
}

TEST_F(RoleVoteTest, RepairTakesASpareWithoutScoreAndSparesAreNotTheKeepers)
{
    // Keepers are 3 and 4, so 1 plays in the field and is a spare.
    tac->Goliar_1 = TEAMMATE_3;
    tac->Goliar_2 = TEAMMATE_4;
    tac->sortRole = {RT_ATTACKER_FRONT, RT_ATTACKER_FORWARD};
    hear(TEAMMATE_1, {TEAMMATE_2, TEAMMATE_1}, 1.0);  // stale
    hear(TEAMMATE_5, {TEAMMATE_5, TEAMMATE_6}, 1.0);  // stale
    hear(TEAMMATE_6, {TEAMMATE_5, TEAMMATE_6}, 0.2);  // 1.3 each
    hear(TEAMMATE_8, {TEAMMATE_3, TEAMMATE_5}, 0.0);  // 2.3; names a keeper
    const std::string out = merge();
    EXPECT_NE(std::string::npos, out.find("entries of the ticket of 8 dropped"));
    // 5 leads front (1.3) and forward (2.3): it keeps forward, and front goes to the first spare,
    // none of which has a score there
    EXPECT_EQ(TEAMMATE_5, tac->getObject(RT_ATTACKER_FORWARD));
    EXPECT_EQ(TEAMMATE_1, tac->getObject(RT_ATTACKER_FRONT));
    EXPECT_EQ(RT_GOLIAR1, tac->getRoleType(TEAMMATE_3));
    EXPECT_EQ(RT_GOLIAR2, tac->getRoleType(TEAMMATE_4));
    EXPECT_TRUE(mapsInverse(*tac));
}

TEST_F(RoleVoteTest, APlayerNamedTwiceKeepsThePositionItScoredMore)
{
    tac->sortRole = {RT_ATTACKER_FRONT, RT_ATTACKER_FORWARD};
    hear(TEAMMATE_5, {TEAMMATE_5, TEAMMATE_6}, 0.1);
    hear(TEAMMATE_6, {TEAMMATE_6, TEAMMATE_5}, 0.1);
    hear(TEAMMATE_8, {TEAMMATE_8}, 1.0);  // stale, but a spare
    hear(TEAMMATE_9, {TEAMMATE_9}, 0.1);
    wm->setIsObjectFallDown(TEAMMATE_9, true);  // counts nowhere, but a spare
    own({TEAMMATE_5, TEAMMATE_5});              // its second entry repeats the first: dropped
    merge();
    // front: 5 4.1, 6 1.8; forward: 5 1.8, 6 1.8, the lower wins: 5 keeps front, forward goes to
    // the best spare of 6, 7, 8, 9
    EXPECT_EQ(TEAMMATE_5, tac->getObject(RT_ATTACKER_FRONT));
    EXPECT_EQ(TEAMMATE_6, tac->getObject(RT_ATTACKER_FORWARD));
    EXPECT_TRUE(mapsInverse(*tac));
}

TEST_F(RoleVoteTest, HostileTicketEntriesAreDropped)
{
    tac->sortRole = {RT_ATTACKER_FRONT, RT_ATTACKER_RIGHT, RT_ATTACKER_FORWARD};
    // a heard ticket naming a corner flag, a keeper and one player twice
    hear(TEAMMATE_5, {FLAG_1L, TEAMMATE_1, TEAMMATE_5}, 0.0);
    hear(TEAMMATE_6, {OBJECT_MAX, TEAMMATE_6, TEAMMATE_6}, 0.0);
    hear(TEAMMATE_8, {TEAMMATE_8, TEAMMATE_2, OPPONENT_3}, 0.0);
    wm->setIsObjectFallDown(TEAMMATE_7, true);  // the own ticket does not count
    own({TEAMMATE_7});
    const std::string out = merge();
    EXPECT_NE(std::string::npos, out.find("entries of the ticket of 5 dropped"));
    EXPECT_EQ(TEAMMATE_8, tac->getObject(RT_ATTACKER_FRONT));
    EXPECT_EQ(TEAMMATE_6, tac->getObject(RT_ATTACKER_RIGHT));
    EXPECT_EQ(TEAMMATE_5, tac->getObject(RT_ATTACKER_FORWARD));
    EXPECT_EQ(RT_GOLIAR1, tac->getRoleType(TEAMMATE_1));
    EXPECT_EQ(RT_GOLIAR2, tac->getRoleType(TEAMMATE_2));
    for (const auto& e : tac->mapObjToRoleType)
        EXPECT_TRUE(e.first >= TEAMMATE_1 && e.first <= TEAMMATE_11);
    EXPECT_TRUE(mapsInverse(*tac));
}

TEST_F(RoleVoteTest, DepartedPlayersLoseTheirRolesAndUnnamedOnesKeepThem)
{
    tac->assignRole(TEAMMATE_10, RT_ATTACKER_LEFT);   // sends no ticket any more
    tac->assignRole(TEAMMATE_6, RT_DEFENDRE_LEFT);    // still a candidate, named by nobody
    tac->assignRole(TEAMMATE_8, RT_ATTACKER_FRONT);   // named for another role now
    tac->sortRole = {RT_ATTACKER_FRONT, RT_ATTACKER_FORWARD};
    own({TEAMMATE_7, TEAMMATE_8});
    hear(TEAMMATE_6, {TEAMMATE_7, TEAMMATE_8}, 0.1);
    hear(TEAMMATE_8, {TEAMMATE_7, TEAMMATE_8}, 0.1);
    merge();
    EXPECT_EQ(RT_ATTACKER_FORWARD, tac->getRoleType(TEAMMATE_10));  // the default: no role held
    EXPECT_EQ(tac->mapObjToRoleType.end(), tac->mapObjToRoleType.find(TEAMMATE_10));
    EXPECT_EQ(OBJECT_MAX, tac->getObject(RT_ATTACKER_LEFT));
    EXPECT_EQ(RT_DEFENDRE_LEFT, tac->getRoleType(TEAMMATE_6));
    EXPECT_EQ(RT_ATTACKER_FRONT, tac->getRoleType(TEAMMATE_7));
    EXPECT_EQ(RT_ATTACKER_FORWARD, tac->getRoleType(TEAMMATE_8));
    EXPECT_EQ(TEAMMATE_7, tac->getObject(RT_ATTACKER_FRONT));
    EXPECT_TRUE(mapsInverse(*tac));
}

TEST_F(RoleVoteTest, SetErrorsKeepFieldRoles)
{
    tac->assignRole(TEAMMATE_7, RT_MIDDLE_LEFT);
    std::string out = merge();
    EXPECT_NE(std::string::npos, out.find("set error 0"));
    // without any ticket nobody is a candidate any more
    EXPECT_EQ(tac->mapObjToRoleType.end(), tac->mapObjToRoleType.find(TEAMMATE_7));

    tac->assignRole(TEAMMATE_7, RT_MIDDLE_LEFT);
    hear(TEAMMATE_3, {}, 0.1);
    own({TEAMMATE_7});
    out = merge();
    EXPECT_NE(std::string::npos, out.find("set error 1"));
    EXPECT_EQ(RT_MIDDLE_LEFT, tac->getRoleType(TEAMMATE_7));
    EXPECT_EQ(RT_GOLIAR1, tac->getRoleType(TEAMMATE_1));
    EXPECT_TRUE(mapsInverse(*tac));
}

TEST_F(RoleVoteTest, AssignmentHelperKeepsTheMapsInverse)
{
    tac->assignRole(TEAMMATE_3, RT_ATTACKER_FRONT);
    tac->assignRole(TEAMMATE_4, RT_ATTACKER_FRONT);  // takes the role from 3
    tac->assignRole(TEAMMATE_4, RT_MIDDLE_LEFT);     // leaves front
    tac->assignRole(OBJECT_MAX, RT_MIDDLE_RIGHT);    // no player: ignored
    tac->assignRole(FLAG_1L, RT_MIDDLE_RIGHT);
    EXPECT_EQ(RT_ATTACKER_FORWARD, tac->getRoleType(TEAMMATE_3));
    EXPECT_EQ(OBJECT_MAX, tac->getObject(RT_ATTACKER_FRONT));
    EXPECT_EQ(TEAMMATE_4, tac->getObject(RT_MIDDLE_LEFT));
    EXPECT_EQ(OBJECT_MAX, tac->getObject(RT_MIDDLE_RIGHT));
    tac->releaseRole(TEAMMATE_4);
    EXPECT_TRUE(tac->mapObjToRoleType.empty());
    EXPECT_TRUE(mapsInverse(*tac));
}
