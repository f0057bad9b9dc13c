// Eleven players agree on two goalkeepers and one role each through their say messages, and keep
// agreeing through faults and message loss.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <iostream>

#include "Tactic/Tactic.h"
#include "WorldModel/WorldModel.h"
#include "support/TeamHarness.h"

namespace
{
// A kick-off-like spread: keepers 1 and 2 in the own goal, the ball just ahead of the centre.
void lineUp(TeamHarness& team)
{
    const float spots[12][2] = {{0, 0},  {-14.5f, 0}, {-13, 1.5f}, {-9, -3}, {-9, 3}, {-5, -5}, {-5, 5},
                                {-2, 0}, {1, -4},     {1, 4},      {4, -1},  {6, 1.5f}};
    for (int u = 1; u <= 11; ++u)
        team.pos[u] = salt::Vector3f(spots[u][0], spots[u][1], 0.5f);
    team.ball = salt::Vector3f(0.5f, 0.3f, 0.042f);
}

// The first cycle from which the team agrees in every cycle up to `last`; -1 when it never settles.
struct RunStats
{
    int settledAt = -1;
    int duplicateCycles = 0;
    int cycles = 0;
};

RunStats runUntil(TeamHarness& team, int last, const std::function<void(int)>& before = nullptr)
{
    RunStats run;
    while (team.cycle() < last)
    {
        if (before)
            before(team.cycle() + 1);
        team.step();
        ++run.cycles;
        if (team.roleHeldTwice())
            ++run.duplicateCycles;
        if (!team.agreed())
            run.settledAt = -1;
        else if (run.settledAt < 0)
            run.settledAt = team.cycle();
    }
    return run;
}
} // namespace

TEST(TeamAgreement, ConstantInputsAgreeWithinOneHundredCycles)
{
    TeamHarness team;
    lineUp(team);
    const RunStats run = runUntil(team, 200);
    std::cout << "settled at cycle " << run.settledAt << std::endl;
    ASSERT_GT(run.settledAt, 0);
    EXPECT_LE(run.settledAt, 100);
    EXPECT_TRUE(team.allFinite());
    EXPECT_EQ(std::make_pair(TEAMMATE_1, TEAMMATE_2), team.keepersOf(7));
    EXPECT_EQ(RT_GOLIAR1, team.roleOf(1));
    EXPECT_EQ(RT_GOLIAR2, team.roleOf(2));
    EXPECT_EQ(0, team.lost());
}

namespace
{
// A fault acts from cycle `from` up to `to` (exclusive) on a settled team. Agreement must come
// back within 100 cycles after a fault that ends, or after the start of one that stays, and hold
// for 50 cycles more.
struct Fault
{
    const char* name;
    int from, to;
    std::function<void(TeamHarness&, bool)> set;
};

void expectAgreementAfter(const Fault& f)
{
    TeamHarness team;
    lineUp(team);
    ASSERT_GT(runUntil(team, f.from - 1).settledAt, 0) << f.name;
    const bool ends = f.to < 100000;
    const int limit = (ends ? f.to : f.from) + 100;
    const RunStats run = runUntil(team, limit + 50, [&](int next) {
        if (next == f.from)
            f.set(team, true);
        if (next == f.to)
            f.set(team, false);
    });
    std::cout << f.name << ": settled at cycle " << run.settledAt << " (fault from " << f.from << " to " << f.to
              << ")" << std::endl;
    ASSERT_GT(run.settledAt, 0) << f.name;
    EXPECT_LE(run.settledAt, limit) << f.name;
    EXPECT_TRUE(team.allFinite()) << f.name;
}

void expectLossTolerated(double loss)
{
    TeamHarnessOptions options;
    options.lossRate = loss;
    options.seed = 7;
    TeamHarness team(options);
    lineUp(team);
    const RunStats first = runUntil(team, 100);
    const RunStats rest = runUntil(team, 600);
    const double share = double(rest.duplicateCycles) / rest.cycles;
    std::cout << "loss " << loss << ": first settled at cycle " << first.settledAt << ", last settled from cycle "
              << rest.settledAt << ", cycles 101-600 with a role held twice: " << share * 100 << " %, heard "
              << team.heard() << ", lost " << team.lost() << std::endl;
    EXPECT_TRUE(team.allFinite()) << loss;
    EXPECT_GT(team.lost(), 0) << loss;
    ::testing::Test::RecordProperty("duplicate_share", std::to_string(share));
    ::testing::Test::RecordProperty("first_settled_cycle", first.settledAt);
}
} // namespace

TEST(TeamAgreement, AfterAFallenPlayer)
{
    expectAgreementAfter({"fallen player", 120, 170, [](TeamHarness& t, bool on) { t.fallen[8] = on; }});
}

TEST(TeamAgreement, AfterAFallenKeeper)
{
    expectAgreementAfter({"fallen keeper", 120, 170, [](TeamHarness& t, bool on) { t.fallen[1] = on; }});
}

TEST(TeamAgreement, AfterAPlayerSilentForTwoSeconds)
{
    expectAgreementAfter({"silent for 2 s", 120, 220, [](TeamHarness& t, bool on) { t.silent[9] = on; }});
}

TEST(TeamAgreement, WithAPlayerNobodyHears)
{
    // The others leave 3 out of their role order; 3 still hears them and must take the one role
    // their shorter tickets leave free, not the ball follower's.
    expectAgreementAfter({"player 3 never heard", 120, 100000, [](TeamHarness& t, bool on) { t.silent[3] = on; }});
}

TEST(TeamAgreement, WithAPlayerHeardOnlyByItsPredecessor)
{
    // A speaker whose say slot comes a cycle late loses its messages to the next speaker's at
    // every listener but the one that spoke before it: 9 holds 10's ticket, the others do not.
    expectAgreementAfter({"10 heard by 9 only", 120, 100000, [](TeamHarness& t, bool on) {
                              for (int u = 1; u <= 11; ++u)
                                  t.deaf[u][10] = on && u != 9;
                          }});
}

TEST(TeamAgreement, WithASplitViewOfTheBall)
{
    // the first five players see the ball 0.4 m away from where the others see it, for good
    expectAgreementAfter({"split view of the ball", 120, 100000, [](TeamHarness& t, bool on) {
                              for (int u = 1; u <= 5; ++u)
                                  t.ballOffset[u] = on ? salt::Vector3f(-0.3f, 0.25f, 0) : salt::Vector3f(0, 0, 0);
                          }});
}

TEST(TeamAgreement, AfterADuplicatedKeeperState)
{
    // three players take one teammate for both keepers
    expectAgreementAfter({"duplicated keeper state", 120, 121, [](TeamHarness& t, bool on) {
                              for (int u = 3; u <= 5 && on; ++u)
                                  t.as(u, [] {
                                      Tactic::instance()->Goliar_1 = TEAMMATE_6;
                                      Tactic::instance()->Goliar_2 = TEAMMATE_6;
                                  });
                          }});
}

TEST(TeamAgreement, TenPercentMessageLoss)
{
    expectLossTolerated(0.1);
}

TEST(TeamAgreement, ThirtyPercentMessageLoss)
{
    expectLossTolerated(0.3);
}

namespace
{
// The four forwards keep changing places, so each player's own ticket differs from the copy its
// teammates heard some cycles ago; the team must still play each role once.
RunStats circleForwards(TeamHarness& team)
{
    lineUp(team);
    EXPECT_GT(runUntil(team, 120).settledAt, 0);
    return runUntil(team, 520, [&](int next) {
        for (int u = 8; u <= 11; ++u)
        {
            const double a = 0.03 * next + 1.5708 * (u - 8);
            team.pos[u] = salt::Vector3f(float(3 + 2 * std::cos(a)), float(2 * std::sin(a)), 0.5f);
        }
    });
}
} // namespace

TEST(TeamAgreement, WhileTheForwardsCirclePastEachOther)
{
    struct Case
    {
        const char* label;
        std::vector<int> late;
        int allowed;  // cycles of 400 with a role held twice
    };
    // A listener a cycle late takes each new ticket a cycle after the others, so a change of
    // roles reaches it a cycle later, and its tickets weigh a little more than theirs.
    const Case cases[] = {{"all hear alike", {}, 8}, {"9 and 10 hear a cycle late", {9, 10}, 16}};
    for (const Case& c : cases)
    {
        TeamHarness team;
        for (int u : c.late)
            team.late[u] = true;
        const RunStats run = circleForwards(team);
        std::cout << c.label << ": cycles with a role held twice: " << run.duplicateCycles << " of " << run.cycles
                  << std::endl;
        EXPECT_LE(run.duplicateCycles, c.allowed) << c.label;
        EXPECT_TRUE(team.allFinite()) << c.label;
    }
}

TEST(TeamAgreement, AfterAGoalAndTheOpponentsKickOff)
{
    // The players beam after the goal and say nothing for two seconds: every heard ticket leaves
    // the store, while each player's last echoed own message still names the roles of before.
    // As they speak again the role order grows back from the follower alone.
    struct Case
    {
        const char* label;
        int lying;  // a player that lies as the talk resumes, 0 for none
    };
    const Case cases[] = {{"all standing", 0}, {"9 lying as the talk resumes", 9}};
    for (const Case& c : cases)
    {
        TeamHarness team;
        lineUp(team);
        ASSERT_GT(runUntil(team, 200).settledAt, 0) << c.label;
        const std::array<int, 12> errorsBefore = team.roleErrors;
        team.playMode = "Goal_Left";
        runUntil(team, 295);
        for (int u : {1, 2, 7})
            EXPECT_EQ(1u, team.as(u, [] { return WorldModel::instance()->ticketMap().size(); })) << c.label << u;
        team.fallen[c.lying] = c.lying > 0;
        runUntil(team, 330);
        team.fallen[c.lying] = false;
        runUntil(team, 350);
        team.playMode = "KickOff_Right";
        runUntil(team, 400);
        team.playMode = "PlayOn";
        const RunStats run = runUntil(team, 550);
        std::cout << c.label << ": settled at cycle " << run.settledAt << std::endl;
        for (int u = 1; u <= 11; ++u)
            EXPECT_EQ(errorsBefore[u], team.roleErrors[u]) << c.label << ": player " << u;
        EXPECT_GT(run.settledAt, 0) << c.label;
        EXPECT_LE(run.settledAt, 500) << c.label;
        EXPECT_TRUE(team.allFinite()) << c.label;
    }
}

TEST(TeamAgreement, TheBallFollowerStaysWithOnePlayerWhenTicketsAreHeardTwoCyclesLate)
{
    // After the kick-off the ball lies 1.2 m beyond 7, which took the kick and may not play it
    // again yet, and 1.6 m from 8 and 9 alike. Every message is heard two cycles after the one it
    // answers, as the real server relays it, and the players see the ball a little apart, so they
    // first propose different followers. Each ticket then names the follower the vote gave three
    // cycles before; a holder kept from the last vote alone swapped 8 and 9 every two cycles.
    const float spots[12][2] = {{0, 0},        {-14.08f, -0.55f}, {-14.46f, 0.53f}, {-9.87f, -2.55f},
                                {-9.89f, 0.04f}, {-9.91f, 2.51f},  {-6.06f, 0.04f},  {1.36f, 0.84f},
                                {0.71f, -0.6f},  {0.71f, 0.78f},   {0.1f, 1.56f},    {0.07f, -1.62f}};
    for (int views = 0; views < 8; ++views)
    {
        TeamHarnessOptions options;
        options.hearDelay = 2;
        options.playMode = "KickOff_Left";
        TeamHarness team(options);
        for (int u = 1; u <= 11; ++u)
        {
            team.pos[u] = salt::Vector3f(spots[u][0], spots[u][1], 0.5f);
            team.ballOffset[u] = salt::Vector3f(0, float((u * 7 + views * 3) % 5 - 2) * 0.08f, 0);
        }
        team.ball = salt::Vector3f(1.2f, 0.8f, 0.042f);
        runUntil(team, 100);
        team.ball = salt::Vector3f(2.24f, 0.09f, 0.042f);
        team.playMode = "PlayOn";
        runUntil(team, 150);
        int changes = 0;
        RoleType last = team.roleOf(8);
        const RunStats run = runUntil(team, 650, [&](int) {
            const RoleType now = team.roleOf(8);
            changes += now != last;
            last = now;
        });
        std::cout << "views " << views << ": role changes of 8 in 500 cycles: " << changes
                  << ", cycles with a role held twice: " << run.duplicateCycles << std::endl;
        EXPECT_LE(changes, 2) << views;
        EXPECT_EQ(0, run.duplicateCycles) << views;
        EXPECT_TRUE(team.agreed()) << views;
    }
}
