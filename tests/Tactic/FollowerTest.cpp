// Ball followers, team ball control, fall memory, slow ball and the count of teammates at the ball.
#include "TacticTestSupport.h"

namespace
{
// Fixture for the follower cases: SetUp builds one scene with the ball at the origin, hold()
// writes a role assignment, and checkFollowers() runs a table of rows against either follower
// method.
class FollowerTest : public TacticTest
{
protected:
    // Ball at the centre; candidates at fixed costs from it.
    void SetUp() override
    {
        // The base setup runs first. The scene fields below are then set on top of it and take
        // effect at wb.apply().
        TacticTest::SetUp();
        // This player (number 7 in the later cases) stands about 9.4 m from the ball, far from
        // every candidate.
        wb.scene.myPos = P(-8, 5);
        // The 0.3 m height does not enter the costs: AttackFollowerAvoidsFallenPlayers expects
        // teammate 4 at exactly 1.0.
        wb.scene.ball = P(0, 0, 0.3f);
        wb.teammate(4, P(-1, 0));      // cost 1
        wb.teammate(5, P(-1.05f, 0));  // 1.05
        // Ties with teammate 4 at cost 1. The tie-break rows and the special-program cases use it
        // as the holder outside the candidate list.
        wb.teammate(6, P(0, -1));      // 1, not beyond the ball
        wb.teammate(8, P(-1.2f, 0));   // 1.2
        wb.teammate(9, P(-2, 0));      // 2
        // In the attack table 1 is added beyond the ball, so teammate 10 costs 1.5 and loses to
        // teammate 4 at 1.0, unless it is the only candidate.
        wb.teammate(10, P(0.5f, 0));   // 0.5, beyond the ball
        // In defence this player is ahead of the ball. That costs 0.3 + 5 = 5.3 without ball
        // control, but only 0.3 + 0.5 = 0.8 in control, which beats teammate 4 at 1.0.
        wb.teammate(11, P(0.3f, 0));   // 0.3, beyond the ball
        wb.apply();
    }

    // Writes the assignment in both directions so getObject and getRoleType agree. Entries for
    // other objects already in mapObjToRoleType are left as they are.
    void hold(RoleType rt, Object o)
    {
        tac().mapRoleTypeToObj[rt] = o;
        tac().mapObjToRoleType[o] = rt;
    }

    // One table row: the role's holder (OBJECT_MAX for none), the team's ball control, the
    // candidates in the order given, and the follower expected.
    struct Case
    {
        const char* name;
        Object holder;
        bool ctrl;
        std::vector<Object> candidates;
        Object expected;
    };

    // Each case with `role` held by its holder and the team's ball control as given.
    void checkFollowers(const std::vector<Case>& cases, RoleType role,
                        Object (Tactic::*follower)(std::vector<Object>))
    {
        // Only the role-to-object map is cleared, so each row starts with no holder unless it
        // names one.
        for (const Case& c : cases)
        {
            tac().mapRoleTypeToObj.clear();
            if (c.holder != OBJECT_MAX)
                hold(role, c.holder);
            // Control changes the holder's margin: teammate 8 at 1.2, 0.2 dearer than teammate 4,
            // loses without control but keeps the role in control.
            tac().isOurCtrlBall = c.ctrl;
            // Calls the chosen member function on the tactic with this row's candidates; the row
            // name labels a failure.
            EXPECT_EQ(c.expected, (tac().*follower)(c.candidates)) << c.name;
        }
    }
};
}  // namespace

TEST_F(FollowerTest, AttackFollowerMargins)
{
    // Ties keep the earlier candidate. Holder 5 at 1.05 is within 0.1 of 1.0 and keeps the role.
    // Holder 9 at 2 is 1 dearer and loses even under the 0.8 control margin. With no candidates
    // the holder is returned, or OBJECT_MAX if there is none.
    checkFollowers({
        {"equal costs: the earlier", OBJECT_MAX, false, {TEAMMATE_4, TEAMMATE_6}, TEAMMATE_4},
        {"equal costs, other order", OBJECT_MAX, false, {TEAMMATE_6, TEAMMATE_4}, TEAMMATE_6},
        {"holder within 0.1 keeps it", TEAMMATE_5, false, {TEAMMATE_4, TEAMMATE_5}, TEAMMATE_5},
        {"holder 0.2 dearer loses", TEAMMATE_8, false, {TEAMMATE_8, TEAMMATE_4}, TEAMMATE_4},
        {"holder 0.2 dearer keeps it in control", TEAMMATE_8, true, {TEAMMATE_8, TEAMMATE_4}, TEAMMATE_8},
        {"holder 1 dearer loses in control", TEAMMATE_9, true, {TEAMMATE_9, TEAMMATE_4}, TEAMMATE_4},
        {"beyond the ball costs 1 more", OBJECT_MAX, false, {TEAMMATE_10, TEAMMATE_4}, TEAMMATE_4},
        {"a lone candidate beyond the ball", OBJECT_MAX, false, {TEAMMATE_10}, TEAMMATE_10},
        {"no candidate: the holder", TEAMMATE_5, false, {}, TEAMMATE_5},
        {"no candidate, no holder", OBJECT_MAX, false, {}, OBJECT_MAX},
    }, RT_ATTACKER_FORWARD, &Tactic::getAttackBallFollower);
}

TEST_F(FollowerTest, AttackFollowerAvoidsFallenPlayers)
{
    // Teammate 11 already costs 0.3 + 1 = 1.3 beyond the ball, so the remembered fall is not the
    // only thing keeping it behind teammate 4.
    tac().mapIsStragyFallDown[TEAMMATE_11] = 7;  // fell a few cycles ago
    EXPECT_EQ(TEAMMATE_4, tac().getAttackBallFollower({TEAMMATE_11, TEAMMATE_4}));
    // A standing teammate 4 costs its plain distance of 1.0 m from the ball.
    EXPECT_NEAR(1.0, tac().calculateRealDist(TEAMMATE_4, wm().getBallPos()), 1e-5);
    // teammates[0] is teammate 4, the first one added in SetUp.
    wb.scene.teammates[0].fallen = true;  // teammate 4 lying now
    wb.apply();
    // Lying now raises the same 1 m to 6.0, so a player on the ground costs 5 more.
    EXPECT_NEAR(6.0, tac().calculateRealDist(TEAMMATE_4, P(0, 0)), 1e-5);
}

TEST_F(FollowerTest, DefendFollowerMargins)
{
    // Holder 5 at 1.05 keeps the role within 0.15. Holder 8 at 1.2 loses. Teammate 11, ahead of
    // the ball, costs 5.3 without control but 0.8 in control, so it wins even when listed second.
    checkFollowers({
        {"holder within 0.15 keeps it", TEAMMATE_5, false, {TEAMMATE_4, TEAMMATE_5}, TEAMMATE_5},
        {"holder 0.2 dearer loses", TEAMMATE_8, false, {TEAMMATE_8, TEAMMATE_4}, TEAMMATE_4},
        {"ahead of the ball costs 5", OBJECT_MAX, false, {TEAMMATE_11, TEAMMATE_4}, TEAMMATE_4},
        {"ahead of the ball costs 0.5 in control", OBJECT_MAX, true, {TEAMMATE_4, TEAMMATE_11}, TEAMMATE_11},
        {"no candidate: the holder", TEAMMATE_9, false, {}, TEAMMATE_9},
        {"no candidate, no holder", OBJECT_MAX, false, {}, OBJECT_MAX},
    }, RT_MIDDLE_RIGHT, &Tactic::getDefendBallFollower);
    // fall memory costs 3
    tac().mapRoleTypeToObj.clear();
    // No holder and no control, so only the plain costs and the fall memory decide.
    tac().isOurCtrlBall = false;
    tac().mapIsStragyFallDown[TEAMMATE_4] = 2;
    // Teammate 4 with a remembered fall costs 1 + 3 = 4, dearer than teammate 9 at 2.
    EXPECT_EQ(TEAMMATE_9, tac().getDefendBallFollower({TEAMMATE_4, TEAMMATE_9}));
}

TEST_F(FollowerTest, HolderIsKeptOnceTheVoteHasNamedItForFiveCyclesInARow)
{
    // `named` is the holder the vote writes in each cycle, oldest first; the follower is asked after
    // the last. In control a holder keeps the role within 0.8 of the cheapest; 4 is the cheapest
    // (1.0), 8 costs 1.2 and 5 costs 1.05.
    struct Row
    {
        const char* name;
        RoleType role;
        std::vector<Object> named;
        Object expected;
    };
    const Object T4 = TEAMMATE_4, T5 = TEAMMATE_5, T8 = TEAMMATE_8;
    // A holder becomes settled once named five cycles in a row. Two-cycle swaps never reach five,
    // so the settled one stays. In control, holder 8 at 1.2 is within 0.8 of teammate 4 at 1.0 and
    // would win if the map alone decided, so a result of 4 shows the settled holder was used
    // instead.
    const Row rows[] = {
        {"nothing settled yet: the holder of the maps", RT_ATTACKER_FORWARD, {T8}, T8},
        {"named five times", RT_ATTACKER_FORWARD, {T8, T8, T8, T8, T8}, T8},
        {"swapped every two cycles: the settled one", RT_ATTACKER_FORWARD,
         {T8, T8, T8, T8, T8, T4, T4, T8, T8, T4, T4, T8, T8, T4, T4}, T8},
        {"swapped every two cycles, asked while 8 holds", RT_ATTACKER_FORWARD,
         {T4, T4, T4, T4, T4, T8, T8, T4, T4, T8, T8}, T4},
        {"a new holder for four cycles is not kept yet", RT_ATTACKER_FORWARD, {T4, T4, T4, T4, T4, T8, T8, T8, T8}, T4},
        {"a new holder for five cycles is kept", RT_ATTACKER_FORWARD, {T4, T4, T4, T4, T4, T8, T8, T8, T8, T8}, T8},
        {"nobody named for five cycles: the cheapest", RT_ATTACKER_FORWARD,
         {T8, T8, T8, T8, T8, OBJECT_MAX, OBJECT_MAX, OBJECT_MAX, OBJECT_MAX, OBJECT_MAX}, T4},
        {"defence: swapped every two cycles", RT_MIDDLE_RIGHT, {T5, T5, T5, T5, T5, T4, T4, T5, T5, T4, T4}, T5},
    };
    for (const Row& row : rows)
    {
        // Both memories are reset per row, so one row's streak cannot carry into the next.
        tac().mAttackHolder = Tactic::FollowerHolderMemory();
        tac().mDefendHolder = Tactic::FollowerHolderMemory();
        // Control is on so the 0.8 margin applies, and a holder at 1.2 can keep the role against
        // 1.0.
        tac().isOurCtrlBall = true;
        for (Object o : row.named)
        {
            // The map is cleared each cycle, so an OBJECT_MAX entry leaves the role with no holder
            // for that cycle.
            tac().mapRoleTypeToObj.clear();
            if (o != OBJECT_MAX)
                hold(row.role, o);
            // Each call records one cycle of whoever holds the attack and defend roles now.
            tac().noteFollowerHolders();
        }
        // The cheapest, teammate 4, is listed last, so a win by 8 or 5 comes from the holder rule
        // and not from list order.
        const std::vector<Object> candidates = {T8, T5, T4};
        const Object follower = row.role == RT_ATTACKER_FORWARD ? tac().getAttackBallFollower(candidates)
                                                                : tac().getDefendBallFollower(candidates);
        EXPECT_EQ(row.expected, follower) << row.name;
    }
}

TEST_F(FollowerTest, SpecialProgramsFollowers)
{
    for (Program program : {Program::R1a, Program::R1b, Program::R1c})
    {
        // The same checks run under each of the three programs; Match is restored after the loop.
        setCurrentProgram(program);
        tac().mapRoleTypeToObj.clear();
        tac().mapObjToRoleType.clear();
        tac().isOurCtrlBall = false;
        hold(RT_ATTACKER_FORWARD, TEAMMATE_6);  // not among the candidates
        // I (7, no role) count as the holder: the margin 0.5 is measured to the last candidate
        EXPECT_EQ(TEAMMATE_6, tac().getAttackBallFollower({TEAMMATE_4, TEAMMATE_8})) << int(program);
        // With teammate 9 last, the gap to 4 is 2 against 1. That is beyond 0.5, so the cheapest,
        // 4, is returned instead of holder 6.
        EXPECT_EQ(TEAMMATE_4, tac().getAttackBallFollower({TEAMMATE_4, TEAMMATE_9})) << int(program);
        // Once this player holds a role it no longer counts as the holder, and the 4-versus-8 pair
        // that gave 6 above now gives 4.
        hold(RT_MIDDLE_LEFT, TEAMMATE_7);
        EXPECT_EQ(TEAMMATE_4, tac().getAttackBallFollower({TEAMMATE_4, TEAMMATE_8})) << int(program);

        // defence: 1 more standing, no fall memory, no ahead-of-the-ball cost, no holder margin
        hold(RT_MIDDLE_RIGHT, TEAMMATE_5);
        // Teammate 11 stays first despite the remembered fall, because these programs keep no fall
        // memory.
        tac().mapIsStragyFallDown[TEAMMATE_11] = 3;
        // Teammate 11 at 0.3 m ahead of the ball pays no extra cost and beats teammate 4 at 1.0
        // and holder 5 at 1.05.
        EXPECT_EQ(TEAMMATE_11, tac().getDefendBallFollower({TEAMMATE_4, TEAMMATE_5, TEAMMATE_11})) << int(program);
        // Holder 5 at 1.05 loses to 4 at 1.0: there is no holder margin here.
        EXPECT_EQ(TEAMMATE_4, tac().getDefendBallFollower({TEAMMATE_4, TEAMMATE_5})) << int(program);
        tac().mapIsStragyFallDown.clear();
    }
    setCurrentProgram(Program::Match);
    tac().mapObjToRoleType.clear();
    hold(RT_MIDDLE_RIGHT, TEAMMATE_5);
    hold(RT_ATTACKER_FORWARD, TEAMMATE_6);
    // Under Match, holder 6 is not a candidate, and the plain costs give 4 over 8 at 1.2.
    EXPECT_EQ(TEAMMATE_4, tac().getAttackBallFollower({TEAMMATE_4, TEAMMATE_8}));
    // Holder 5 keeps the role within 0.15 of teammate 4, and teammate 11 ahead of the ball costs
    // 5.3.
    EXPECT_EQ(TEAMMATE_5, tac().getDefendBallFollower({TEAMMATE_4, TEAMMATE_5, TEAMMATE_11}));
}

TEST_F(FollowerTest, BallControlCounter)
{
    // me alone far from the ball; the opponent on it, then far away
    wb.scene.teammates.clear();
    wb.scene.myPos = P(-5, 0);
    wb.scene.ball = P(0, 0);
    // The opponent stays 0.1 m from the ball while this player is 5 m away, so every cycle without
    // my control counts down.
    wb.opponent(2, P(0.1f, 0));
    struct Step
    {
        float oppX;
        bool iControl;
        bool flag;
        int counter;
    };
    // From -1, my control jumps the counter to 5. After that, each cycle takes 1 off: five cycles
    // reach 0 and five more reach -5. The flag turns false only on a step that would go below -5,
    // and stays true when the distances leave the counter unchanged.
    const Step steps[] = {
        {0.1f, false, true, -1},   // the first call is true whatever
        {0.1f, true, true, 5},     // I control the ball: 6, kept at 5
        {0.1f, false, true, 4},    {0.1f, false, true, 3}, {0.1f, false, true, 2},
        {0.1f, false, true, 1},    {0.1f, false, true, 0},  // five cycles only bring it back to 0
        {0.1f, false, true, -1},   {0.1f, false, true, -2}, {0.1f, false, true, -3},
        {0.1f, false, true, -4},   {0.1f, false, true, -5},
        {0.1f, false, false, -5},  // lowered again at the floor
        {0.1f, false, false, -5},
        {5.5f, false, true, -5},   // 0.5 m apart: no change
        {9, false, true, -4},      // the opponent far: counted up
    };
    Tactic& t = tac();
    int i = 0;
    for (const Step& s : steps)
    {
        // Only the opponent moves between steps, along the x axis.
        wb.scene.opponents[0].pos = P(s.oppX, 0);
        wb.tick();
        // Sets whether this player controls the ball for this cycle only, after the tick has
        // written the scene.
        wm().setIsctrlBall(s.iControl);
        // The orderings are rebuilt from this tick's scene before the counter step.
        orderings(t);
        t.setOurCtrlBall();
        EXPECT_EQ(s.flag, t.isOurCtrlBall) << "step " << i;
        EXPECT_EQ(s.counter, t.mCtrlBall.ctrlCount) << "step " << i;
        ++i;
    }
}

TEST_F(FollowerTest, FallMemoryLastsFortyCyclesAfterTheLastOnTheGround)
{
    // Runs once with a single cycle on the ground and once with ten.
    for (int lying : {1, 10})
    {
        // A fresh builder per run, so the first run's memory starts from a new scene.
        WorldBuilder b;
        b.teammate(4, P(-1, 0));
        b.apply();
        Tactic& t = tac();
        int remembered = 0;
        for (int k = 0; k < 80; ++k)
        {
            // Teammate 4 lies for the first `lying` ticks and stands for the rest of the 80.
            b.scene.teammates[0].fallen = k < lying;
            b.tick();
            t.setIsStragyFallDown();
            remembered += t.getIsStragyFallDown(TEAMMATE_4);
            // Teammate 5 is never placed and is never remembered as fallen.
            EXPECT_FALSE(t.getIsStragyFallDown(TEAMMATE_5));
        }
        // For lying 10, the memory is set in 49 of the 80 cycles: the 10 on the ground and 39
        // after.
        EXPECT_EQ(lying + 39, remembered) << lying;
        // By the end of the 80 cycles the stored count for teammate 4 is back at 0.
        EXPECT_EQ(0, t.mapIsStragyFallDown[TEAMMATE_4]);
    }
}

TEST_F(FollowerTest, SlowBall)
{
    wb.scene.ball = P(0, 0);
    wb.apply();
    Tactic& t = tac();
    struct Step
    {
        salt::Vector3f ball;
        bool slow;
    };
    const Step steps[] = {
        {P(0, 0), true},           // first call: no displacement
        {P(0.2f, 0), true},        // exactly 0.2 m is still slow
        {P(0.2f, 0.25f), false},   // 0.25 m
        {P(0.2f, 0.25f, 3), true}, // height does not count
    };
    for (const Step& s : steps)
    {
        wb.scene.ball = s.ball;
        wb.tick();
        // Each call compares the ball with the previous call's ball: row 3 moves 0.25 m in y from
        // row 2, and row 4 only rises.
        t.setIsBallSlow();
        EXPECT_EQ(s.slow, t.isBallSlow) << s.ball.x() << " " << s.ball.y();
    }
}

TEST_F(FollowerTest, BallNearNumLeavesTheCallerOut)
{
    wb.scene.teammates.clear();
    wb.scene.myPos = P(0.1f, 0);  // at the ball: not counted
    wb.scene.ball = P(0, 0);
    // Teammate 1 lies 0.3 m from the ball and still counts.
    wb.teammate(1, P(0, 0.3f), 10, true);  // lying players count
    wb.teammate(4, P(0.34f, 0));
    wb.teammate(5, P(0.36f, 0));
    // A confidence of -990 marks a player as never placed, so teammate 6 is left out despite lying
    // 0.2 m away.
    wb.teammate(6, P(0, -0.2f), -990);  // never placed
    wb.apply();
    // Counted are 1 (0.3 m, lying) and 4 (0.34 m). Teammate 5 at 0.36 m falls outside, and 6 and
    // the caller are left out, giving 2.
    EXPECT_EQ(2, tac().getBallNearNum(TEAMMATE_7));

    // nothing placed at all: nobody near
    WorldBuilder empty;
    // With the ball and this player unplaced and no teammates, the count is 0.
    empty.scene.ballConf = -990;
    empty.scene.myConf = -990;
    empty.apply();
    EXPECT_EQ(0, tac().getBallNearNum(TEAMMATE_7));
}

TEST_F(FollowerTest, KickTakerIsNoFollowerUntilAnotherPlayerReachesTheBall)
{
    struct Step
    {
        const char* name;
        PlayMode mode;
        TeamSide side;
        salt::Vector3f helper;  // teammate 5
        salt::Vector3f opponent;
        double seconds;  // server time passed before the step
        bool held;       // teammate 4 (nearest the ball) is held back afterwards
        float ballX = 0;  // where the ball lies along x (it lay at 0 when the kick was taken)
    };
    const salt::Vector3f away = P(-3, 2);
    const salt::Vector3f oppAway = P(8, 8);
    // A hold starts when play-on follows an own kick-off, kick-in, corner or free kick. It ends
    // when another player reaches the ball and the ball has moved, after 30 s, or at any set play.
    // Their set plays and an own goal kick never hold teammate 4 here.
    const Step steps[] = {
        {"own kick-off running", PM_KickOff_Left, TEAM_LEFT, away, oppAway, 0, false},
        {"kicked: the nearest took it", PM_PlayOn, TEAM_LEFT, away, oppAway, 0.02, true},
        {"still alone at the ball", PM_PlayOn, TEAM_LEFT, P(-0.5f, 0), oppAway, 5, true},
        {"a teammate beside the ball it has not moved", PM_PlayOn, TEAM_LEFT, P(-0.3f, 0.1f), oppAway, 0.02, true},
        {"a teammate at the ball it has moved", PM_PlayOn, TEAM_LEFT, P(-0.1f, 0.1f), oppAway, 0.02, false, 0.2f},
        {"own kick-in on the right", PM_KickIn_Right, TEAM_RIGHT, away, oppAway, 1, false},
        {"kicked", PM_PlayOn, TEAM_RIGHT, away, oppAway, 0.02, true},
        {"an opponent beside the ball it has not moved", PM_PlayOn, TEAM_RIGHT, away, P(0.2f, 0.2f), 0.02, true},
        {"an opponent at the ball it has moved", PM_PlayOn, TEAM_RIGHT, away, P(0.4f, 0.2f), 0.02, false, 0.3f},
        {"own corner", PM_Corner_Kick_Left, TEAM_LEFT, away, oppAway, 1, false},
        {"kicked", PM_PlayOn, TEAM_LEFT, away, oppAway, 0.02, true},
        {"let go after 30 s", PM_PlayOn, TEAM_LEFT, away, oppAway, 30.1, false},
        {"own free kick", PM_FreeKick_Left, TEAM_LEFT, away, oppAway, 1, false},
        {"kicked", PM_PlayOn, TEAM_LEFT, away, oppAway, 0.02, true},
        {"any set play ends the hold", PM_KickIn_Right, TEAM_LEFT, away, oppAway, 1, false},
        {"their kick-in taken", PM_PlayOn, TEAM_LEFT, away, oppAway, 0.02, false},
        {"their kick-off", PM_KickOff_Right, TEAM_LEFT, away, oppAway, 1, false},
        {"taken", PM_PlayOn, TEAM_LEFT, away, oppAway, 0.02, false},
        {"own goal kick: the keeper's", PM_Goal_Kick_Left, TEAM_LEFT, away, oppAway, 1, false},
        {"taken", PM_PlayOn, TEAM_LEFT, away, oppAway, 0.02, false},
    };
    WorldBuilder b;
    b.scene.myPos = P(-8, 5);
    b.scene.ball = P(0, 0);
    // Teammate 4 at 0.25 m is the nearest to the ball and so becomes the taker.
    b.teammate(4, P(-0.25f, 0));
    b.teammate(5, away);
    b.teammate(6, P(-2, -1));
    b.opponent(7, oppAway);
    b.apply();
    Tactic& t = tac();
    // Ball control is set so the follower checks below run with the team in control.
    t.isOurCtrlBall = true;
    for (const Step& s : steps)
    {
        b.scene.playMode = s.mode;
        b.scene.side = s.side;
        b.scene.teammates[1].pos = s.helper;
        b.scene.opponents[0].pos = s.opponent;
        // The ball lies at x 0 except in the two "it has moved" rows, at 0.2 and 0.3.
        b.scene.ball = P(s.ballX, 0);
        b.scene.serverTime += s.seconds - 0.02;
        b.tick();
        orderings(t);
        // The orderings are refreshed first because the taker is picked from the scene of this
        // tick.
        t.setKickTaker();
        EXPECT_EQ(s.held, t.isKickTakerHeld(TEAMMATE_4)) << s.name;
        // Teammate 6, 2.24 m from the ball, is never held.
        EXPECT_FALSE(t.isKickTakerHeld(TEAMMATE_6)) << s.name;
        // the taker holds the follower roles and is still passed over while held
        t.mapRoleTypeToObj[RT_ATTACKER_FORWARD] = TEAMMATE_4;
        t.mapRoleTypeToObj[RT_MIDDLE_RIGHT] = TEAMMATE_4;
        // While 4 is held it is passed over for 6 by both follower methods, even though it holds
        // both roles and is the nearest.
        const Object expected = s.held ? TEAMMATE_6 : TEAMMATE_4;
        EXPECT_EQ(expected, t.getAttackBallFollower({TEAMMATE_4, TEAMMATE_6})) << s.name;
        EXPECT_EQ(expected, t.getDefendBallFollower({TEAMMATE_4, TEAMMATE_6})) << s.name;
    }
}

TEST_F(FollowerTest, OwnKickInTakerHoldsItselfEvenWhenATeammateSeemsNearer)
{
    // teammate 4 stands nearer the ball than this player (7) by the orderings
    struct Case
    {
        const char* name;
        bool taking;  // this player was taking the kick-in in its last cycle
        Object held;
    };
    const Case cases[] = {
        {"the taker holds itself", true, TEAMMATE_7},
        {"a player that was not taking holds the nearest", false, TEAMMATE_4},
    };
    for (const Case& c : cases)
    {
        WorldBuilder b;
        // This player stands about 0.36 m from the ball, farther than teammate 4 at 0.2 m.
        b.scene.myPos = P(-0.3f, 0.2f);
        b.scene.ball = P(0, 0);
        b.teammate(4, P(-0.2f, 0));
        b.scene.playMode = PM_KickIn_Left;
        b.apply();
        Tactic& t = tac();
        orderings(t);
        t.setKickTaker();
        // Records, during the kick-in, whether this player was taking it.
        t.keepKickInTaker(c.taking);
        b.scene.playMode = PM_PlayOn;
        b.scene.serverTime += 0.02;
        b.tick();
        orderings(t);
        // The assertion makes sure teammate 4 really leads the ordering before the taker is
        // checked.
        ASSERT_EQ(TEAMMATE_4, t.ourAllDistToBall[0]) << c.name;
        t.setKickTaker();
        // The recorded taker (this player) wins over the nearest teammate. Otherwise the nearest,
        // teammate 4, is held.
        EXPECT_EQ(c.held, t.mKickTaker.taker) << c.name;
        // the teammate beside the ball has not touched it: the hold stays
        b.scene.serverTime += 0.5;
        b.tick();
        orderings(t);
        t.setKickTaker();
        EXPECT_EQ(c.held, t.mKickTaker.taker) << c.name;
    }
}

TEST_F(FollowerTest, GoalKickTakerIsTheGoalkeeperNearestTheBallUntilAnotherPlayerReachesIt)
{
    struct Step
    {
        const char* name;
        PlayMode mode;
        salt::Vector3f fieldPlayer;  // teammate 4
        double seconds;
        Object held;
        float ballX = -12;  // the goal kick left the ball at x -12
    };
    const salt::Vector3f near = P(-11.5f, 1);  // 0.5 m from the ball, nearer than the keeper
    const Step steps[] = {
        {"own goal kick running", PM_Goal_Kick_Left, near, 0, OBJECT_MAX},
        {"the ball left the area: the keeper took it", PM_PlayOn, near, 0.02, TEAMMATE_1},
        {"still held", PM_PlayOn, near, 3, TEAMMATE_1},
        {"a field player beside the ball it has not moved", PM_PlayOn, P(-11.8f, 1), 0.02, TEAMMATE_1},
        {"a field player at the ball it has moved", PM_PlayOn, P(-11.6f, 1), 0.02, OBJECT_MAX, -11.8f},
        {"their goal kick", PM_Goal_Kick_Right, near, 1, OBJECT_MAX},
        {"taken", PM_PlayOn, near, 0.02, OBJECT_MAX},
    };
    WorldBuilder b;
    b.scene.myPos = P(-8, 5);
    // The keeper, teammate 1, is 0.7 m from the ball, farther than field player 4 at 0.5 m.
    b.scene.ball = P(-12, 1);
    b.teammate(1, P(-12.7f, 1));
    b.teammate(2, P(-14, -2));
    b.teammate(4, near);
    b.opponent(7, P(8, 8));
    b.apply();
    Tactic& t = tac();
    // Names the two goalkeepers. Teammate 1 is the nearer (0.7 m against about 3.6 m), so it is
    // the one held.
    t.Goliar_1 = TEAMMATE_1;
    t.Goliar_2 = TEAMMATE_2;
    for (const Step& s : steps)
    {
        b.scene.playMode = s.mode;
        // teammates[2] is teammate 4, the third player added.
        b.scene.teammates[2].pos = s.fieldPlayer;
        b.scene.ball = P(s.ballX, 1);
        b.scene.serverTime += s.seconds - 0.02;
        b.tick();
        orderings(t);
        t.setKickTaker();
        for (Object o : {TEAMMATE_1, TEAMMATE_2, TEAMMATE_4})
            EXPECT_EQ(o == s.held, t.isKickTakerHeld(o)) << s.name << " " << o;
    }
}

TEST_F(FollowerTest, KickInTakerKeepsTheKickInUntilAnotherFieldPlayerIsClearlyNearer)
{
    // the own player (7) 2.24 m from a touch-line ball; teammate 5 comes and goes
    struct Step
    {
        const char* name;
        PlayMode mode;
        salt::Vector3f other;  // teammate 5
        bool otherFallen;
        bool meFallen;
        bool takes;
    };
    const salt::Vector3f far = P(-5, -4);  // 6 m
    const Step steps[] = {
        {"nearest: chosen", PM_KickIn_Left, far, false, false, true},
        {"the orderings swap: kept", PM_KickIn_Left, P(-5.2f, -8.2f), false, false, true},  // 1.81 m
        {"lying: kept", PM_KickIn_Left, P(-5.2f, -8.2f), false, true, true},
        {"the other lying", PM_KickIn_Left, P(-5.2f, -8.2f), true, false, true},
        {"clearly nearer: given up", PM_KickIn_Left, P(-5, -9.5f), false, false, false},  // 0.5 m
        {"not chosen again by keeping", PM_KickIn_Left, P(-5.2f, -8.2f), false, false, false},
        {"nearest again: chosen", PM_KickIn_Left, far, false, false, true},
        {"play on ends it", PM_PlayOn, far, false, false, false},
        {"next kick-in, the other nearer", PM_KickIn_Left, P(-5.2f, -8.2f), false, false, false},
    };
    WorldBuilder b;
    b.scene.myPos = P(-4, -8);
    b.scene.ball = P(-5, -10);
    // Teammate 1 is a goalkeeper (set just below) and takes no part in the kick-in.
    b.teammate(1, P(-14, 0));
    b.teammate(5, far);
    b.apply();
    Tactic& t = tac();
    t.Goliar_1 = TEAMMATE_1;
    for (const Step& s : steps)
    {
        b.scene.playMode = s.mode;
        // teammates[1] is teammate 5.
        b.scene.teammates[1].pos = s.other;
        b.scene.teammates[1].fallen = s.otherFallen;
        b.scene.fallen = s.meFallen;
        b.scene.serverTime += 0.02;
        b.tick();
        orderings(t);
        t.setKickTaker();
        // This player is chosen when it is the nearest field player by this cycle's orderings.
        const bool chosen = t.getOurFieldPlayerNearestToBall() == wm().getMyObject();
        bool takes = false;
        // keepKickInTaker runs only during the kick-in; in play-on `takes` stays false.
        if (s.mode == PM_KickIn_Left)
            takes = t.keepKickInTaker(chosen);
        EXPECT_EQ(s.takes, takes) << s.name;
    }
}
