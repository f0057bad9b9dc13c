// Typed kick: stages, calls per run, mirror, mends, and the six leg-velocity tables.
#include <random>
#include <regex>

#include "ActionTestSupport.h"
#include "Actions/ActionData.h"
#include "Actions/JointCommand.h"
#include "Actions/Kick.h"

namespace
{
// kClosing is the text of the call after the last table row, in every side and type. It is the
// same text as the last row of DataGetUpBack checked in MotionTablesTest.
const char* const kClosing =
    "(lle1 0.000000)(rle1 0.000000)(lle2 0.000000)(rle2 0.000000)(lle3 0.000000)(rle3 0.000000)"
    "(lle4 0.000000)(rle4 0.000000)(lle5 0.000000)(rle5 0.000000)(lle6 0.000000)(rle6 0.000000)"
    "(lae1 -0.001000)(rae1 -0.001000)(lae2 0.279000)(rae2 -0.279000)(lae3 -0.726000)(rae3 0.726000)"
    "(lae4 0.000000)(rae4 0.000000)(he2 0.000000)(he1 2.801000)";

// Each row from rowsOf is read as blank-separated doubles. Reading stops at the first token that
// does not parse, so a row holding a word yields fewer than six values rather than failing.
std::vector<std::vector<double>> numbersOf(const char* const* table)
{
    std::vector<std::vector<double>> rows;
    for (const std::string& row : ActionData::rowsOf(table))
    {
        std::istringstream in(row);
        std::vector<double> values;
        double v = 0;
        while (in >> v)
            values.push_back(v);
        rows.push_back(values);
    }
    return rows;
}

// KICK_TYPE_1 and KICK_TYPE_2 select their own tables; every other value, KICK_TYPE_3 included,
// falls through to the third table.
const char* const* moveTableOf(KickType type)
{
    return type == KICK_TYPE_1 ? ActionData::DataKickRMove1
                               : type == KICK_TYPE_2 ? ActionData::DataKickRMove2 : ActionData::DataKickRMove3;
}

const char* const* holdTableOf(KickType type)
{
    return type == KICK_TYPE_1 ? ActionData::DataKickRHold1
                               : type == KICK_TYPE_2 ? ActionData::DataKickRHold2 : ActionData::DataKickRHold3;
}

// The text a kicking call sends for table row r (0-based).
std::string expectedRow(Kick& kick, KickType type, bool isLeftHold, int r)
{
    const auto move = numbersOf(moveTableOf(type));
    const auto hold = numbersOf(holdTableOf(type));
    // Every kicking call starts with the text of fix(), and the twelve leg effectors follow it.
    std::string text = kick.fix();
    for (int j = 0; j < 6; ++j)
    {
        // When the right leg holds, columns 1 and 5 (the leg rolls) are negated. A 0 there becomes
        // -0, which MirrorSendsNegatedZeroForRollJoints checks is sent as "-0".
        const double sign = (!isLeftHold && (j == 1 || j == 5)) ? -1.0 : 1.0;
        // Stepping by 2 from the first leg joint takes the same leg's next joint, since left and
        // right leg IDs alternate. The support leg takes the hold table and the other leg the move
        // table, hold effector first for each joint.
        const JointID holdJ = JointID((isLeftHold ? JID_LLEG_1 : JID_RLEG_1) + 2 * j);
        const JointID moveJ = JointID((isLeftHold ? JID_RLEG_1 : JID_LLEG_1) + 2 * j);
        text += JointCommand::effector(holdJ, sign * hold[r][j]);
        text += JointCommand::effector(moveJ, sign * move[r][j]);
    }
    return text;
}

class KickTest : public MotionTest
{
protected:
    // The leg joints and arm joint 1 in the prepare posture of the support side.
    void setPosture(bool isLeftHold)
    {
        // The roll is positive or negative by side: it goes on both joint-2s, and its negation on
        // both joint-6s.
        const double roll = isLeftHold ? -8.1303 : 8.1303;
        for (JointID l : {JID_LLEG_2, JID_RLEG_2})
            setJoint(l, roll);
        for (JointID l : {JID_LLEG_6, JID_RLEG_6})
            setJoint(l, -roll);
        for (JointID l : {JID_LLEG_1, JID_RLEG_1})
            setJoint(l, 0);
        for (JointID l : {JID_LLEG_3, JID_RLEG_3})
            setJoint(l, 12.9947);
        for (JointID l : {JID_LLEG_4, JID_RLEG_4})
            setJoint(l, -28.5677);
        for (JointID l : {JID_LLEG_5, JID_RLEG_5})
            setJoint(l, 15.573);
        setJoint(JID_LARM_1, -60);
        setJoint(JID_RARM_1, -60);
    }

    // Each call runs inside its own Capture, so the trace execute prints goes to that Capture and
    // not into the test's output.
    std::string call(Kick& kick)
    {
        Capture capture;
        return kick.execute("");
    }
    // The prepare calls while the posture holds; the next call kicks.
    std::string prepareHeld(Kick& kick)
    {
        const std::string prep = call(kick);
        for (int i = 1; i < Kick::kPostureHoldCycles; ++i)
            EXPECT_EQ(call(kick), prep) << "prepare call " << i + 1;
        return prep;
    }
};

TEST_F(KickTest, WholeRunForEverySideAndType)
{
    for (KickType type : {KICK_TYPE_1, KICK_TYPE_2, KICK_TYPE_3})
        for (bool isLeftHold : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " leftHold " << isLeftHold);
            // A reset puts the Kick singleton back at rest before each side and type. wm is read
            // again afterwards, as in every loop here that resets.
            resetMotionSingletons();
            wm = WorldModel::instance();
            Kick& kick = *Kick::instance();
            kick.setKickType(type);
            kick.setIsLeftHold(isLeftHold);
            setPosture(isLeftHold);

            const std::string prep = prepareHeld(kick);
            EXPECT_EQ(prep.rfind(kick.fix(), 0), 0u) << "prepare starts with fix()";
            // The prepare message holds 38 effectors, counted by the test as 22 plus 16.
            EXPECT_EQ(effectorsOf(prep).size(), 22u + 16u);
            // After the prepare calls come endCycle table rows, then kClosing, then one empty
            // call. After that the kick prepares again with the same text.
            for (int r = 0; r < Kick::endCycle; ++r)
                ASSERT_EQ(call(kick), expectedRow(kick, type, isLeftHold, r)) << "row " << r + 1;
            EXPECT_EQ(call(kick), kClosing);
            EXPECT_EQ(call(kick), "");
            // Back at rest: the next call prepares again.
            EXPECT_EQ(call(kick), prep);
        }
}

// Row 1 has 0 in column 0, which is never negated, so lle1 goes out as "0". Row 30 of
// DataKickRMove1 is "0.000000 0.000000 8.726646 3 -4.363323 0.000000". With the right leg holding,
// its roll zeros go to the left leg as "-0", and 8.726646 goes out as "8.72665".
TEST_F(KickTest, MirrorSendsNegatedZeroForRollJoints)
{
    Kick& kick = *Kick::instance();
    kick.setIsLeftHold(false);
    setPosture(false);
    prepareHeld(kick);
    // Row 1 of DataKickRMove1 has 0 in column 1 (not negated) and of the hold table too.
    const std::string row1 = call(kick);
    EXPECT_EQ(valueOf(row1.substr(kick.fix().size()), "lle1"), "0");
    // These calls send rows 2 to 29, so the next call sends row 30.
    for (int r = 1; r < 29; ++r)
        call(kick);
    // Row 30 of DataKickRMove1 is quoted with 0 in columns 2 and 6: sent as "-0".
    const std::string row30 = call(kick).substr(kick.fix().size());
    EXPECT_EQ(valueOf(row30, "lle2"), "-0");
    EXPECT_EQ(valueOf(row30, "lle6"), "-0");
    EXPECT_EQ(valueOf(row30, "lle3"), "8.72665");
}

TEST_F(KickTest, PostureToleranceIsStrict)
{
    struct Case
    {
        JointID joint;
        double offset;
        bool starts;
    };
    // Leg joints are refused at an offset of 2 degrees and accepted at 1.99. Arm joint 1 is
    // refused at 10 and accepted at -9.99. Arm joint 2 is not checked at all, so 50 degrees still
    // starts the kick.
    const Case cases[] = {
        {JID_LLEG_3, 2.0, false}, {JID_RLEG_5, -2.0, false}, {JID_LLEG_2, 1.99, true},
        {JID_LARM_1, 10.0, false}, {JID_RARM_1, -9.99, true}, {JID_LARM_2, 50.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "joint " << int(c.joint) << " offset " << c.offset);
        resetMotionSingletons();
        wm = WorldModel::instance();
        Kick& kick = *Kick::instance();
        kick.setIsLeftHold(true);
        setPosture(true);
        setJoint(c.joint, wm->getJointAngle(c.joint) + c.offset);
        const std::string first = call(kick);
        for (int i = 1; i < Kick::kPostureHoldCycles; ++i)
            call(kick);
        const std::string next = call(kick);
        // If the call after the hold window still equals the first call, the kick is still
        // preparing and never started.
        EXPECT_EQ(next == first, !c.starts) << "the kick prepares on unless the posture held";
    }
}

TEST_F(KickTest, SideOrTypeChangeMidRunFinishesWithTheStartedTable)
{
    Kick& kick = *Kick::instance();
    kick.setIsLeftHold(true);
    kick.setKickType(KICK_TYPE_1);
    setPosture(true);
    prepareHeld(kick);
    for (int r = 0; r < 35; ++r)
    {
        // The side and type change after ten rows, yet rows 11 to 35 still match the type-1
        // left-hold table the run began with.
        if (r == 10)
        {
            kick.setIsLeftHold(false);
            kick.setKickType(KICK_TYPE_3);
        }
        ASSERT_EQ(call(kick), expectedRow(kick, KICK_TYPE_1, true, r)) << "row " << r + 1;
    }
    for (int r = 35; r < Kick::endCycle; ++r)
        call(kick);
    EXPECT_EQ(call(kick), kClosing);
    EXPECT_EQ(call(kick), "");
    // The next run takes the new settings.
    setPosture(false);
    prepareHeld(kick);
    EXPECT_EQ(call(kick), expectedRow(kick, KICK_TYPE_3, false, 0));
}

TEST_F(KickTest, AbandonedRunStartsAgainFromTheTop)
{
    Kick& kick = *Kick::instance();
    kick.setIsLeftHold(true);
    setPosture(true);
    const std::string prep = prepareHeld(kick);
    for (int r = 0; r < 5; ++r)
    {
        // Each call gets a cycle of its own; the gap of four cycles without a call below is what
        // abandons the run.
        wm->updateCurrentCycle();
        call(kick);
    }
    // Not called for a few cycles (a beam cut the kick off): the next call prepares again.
    for (int i = 0; i < 4; ++i)
        wm->updateCurrentCycle();
    EXPECT_EQ(prepareHeld(kick), prep);
    wm->updateCurrentCycle();
    EXPECT_EQ(call(kick), expectedRow(kick, KICK_TYPE_1, true, 0));
}

// The cases show that the posture must hold for 15 calls in a row, in consecutive cycles, and the
// 16th call kicks. An 'o' or a skipped cycle restarts the count. For example, "ooo" followed by
// sixteen 'r' kicks at call 3+16 = 19, and eight 'r', a gap and sixteen 'r' kick at call 24.
TEST_F(KickTest, PostureMustHoldBeforeTheKick)
{
    // 'r' the posture reached in that call, 'o' one leg joint 3 degrees off, '-' a cycle without a call
    struct Case
    {
        const char* calls;
        int kickingCall;  // 1-based index of the first call that sends a table row; 0 none
    };
    const Case cases[] = {
        {"rrrrrrrrrrrrrrrr", 16},
        {"rrrrrrrrrrrrrror", 0},
        {"rrrrrorrrrrrrrrrrrrrrr", 22},
        {"ooorrrrrrrrrrrrrrrr", 19},
        {"rrrrrrrr-rrrrrrrrrrrrrrrr", 24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.calls);
        resetMotionSingletons();
        wm = WorldModel::instance();
        Kick& kick = *Kick::instance();
        kick.setIsLeftHold(true);
        const std::string row1 = expectedRow(kick, KICK_TYPE_1, true, 0);
        int kickingCall = 0;
        int n = 0;
        // The loop ends at the first kicking call; later characters of a case are never played.
        for (const char* p = c.calls; *p != '\0' && kickingCall == 0; ++p)
        {
            wm->updateCurrentCycle();
            if (*p == '-')
                continue;
            ++n;
            // The posture is set again on every call, so one 'o' lasts only that call.
            setPosture(true);
            // A 3-degree offset is past the strict 2-degree leg limit of PostureToleranceIsStrict,
            // so this call breaks the hold.
            if (*p == 'o')
                setJoint(JID_RLEG_4, wm->getJointAngle(JID_RLEG_4) + 3);
            if (call(kick) == row1)
                kickingCall = n;
        }
        EXPECT_EQ(kickingCall, c.kickingCall);
    }
}

// With KICK_TYPE_NONE the call sends nothing and prints "no kick table". Setting a real type makes
// the very next call send text again.
TEST_F(KickTest, TypeNoneEndsAtOnce)
{
    Kick& kick = *Kick::instance();
    kick.setKickType(KICK_TYPE_NONE);
    setPosture(true);
    Capture capture;
    EXPECT_EQ(kick.execute(""), "");
    EXPECT_NE(capture.out().find("no kick table"), std::string::npos);
    kick.setKickType(KICK_TYPE_2);
    EXPECT_NE(kick.execute(""), "");
}

// The argument of execute is ignored: "end", "normal" and "start" act like "". After three cycle
// updates, the whole captured trace of one call is "stepped in:  3".
TEST_F(KickTest, TracePrintedOnEveryCallAndPhaseWordIgnored)
{
    Kick& kick = *Kick::instance();
    kick.setIsLeftHold(true);
    setPosture(true);
    for (int i = 0; i < 3; ++i)
        wm->updateCurrentCycle();
    Capture capture;
    const std::string a = kick.execute("end");
    EXPECT_EQ(capture.out(), "stepped in:  3\n");
    for (int i = 1; i < Kick::kPostureHoldCycles; ++i)
        EXPECT_EQ(kick.execute("normal"), a);
    EXPECT_EQ(kick.execute("start"), expectedRow(kick, KICK_TYPE_1, true, 0));
    EXPECT_NE(a, "");
}

TEST_F(KickTest, TablesHoldTheirFixedProperties)
{
    // A row is six numbers separated by single blanks, each an optional minus and digits with up
    // to six decimals. Rows 42 and 43 fail this only because they are written as plain "0".
    const std::regex rowForm("(-?\\d+(\\.\\d{1,6})?)( -?\\d+(\\.\\d{1,6})?){5}");
    const char* const* tables[] = {ActionData::DataKickRMove1, ActionData::DataKickRMove2, ActionData::DataKickRMove3,
                                   ActionData::DataKickRHold1, ActionData::DataKickRHold2, ActionData::DataKickRHold3};
    for (int t = 0; t < 6; ++t)
    {
        SCOPED_TRACE(t);
        const auto rows = ActionData::rowsOf(tables[t]);
        // Each table has 43 rows: 41 formatted rows and two all-zero rows.
        ASSERT_EQ(rows.size(), 43u);
        for (int r = 0; r < 41; ++r)
            EXPECT_TRUE(std::regex_match(rows[r], rowForm)) << rows[r];
        EXPECT_EQ(rows[41], "0 0 0 0 0 0");
        EXPECT_EQ(rows[42], "0 0 0 0 0 0");
        for (const auto& row : numbersOf(tables[t]))
        {
            ASSERT_EQ(row.size(), 6u);
            // Column 0 is 0 in every row, so joint 1 never moves during the kick.
            EXPECT_EQ(row[0], 0);
            if (t >= 3)
            {
                // In the hold tables (t from 3), column 5 is always the negation of column 1.
                EXPECT_EQ(row[5], -row[1]);
            }
            for (double v : row)
                EXPECT_TRUE(std::isfinite(v));
        }
        EXPECT_EQ(rows[0], t < 3 ? "0.000000 -0.125126 2.345863 -5.720674 3.374810 0.125126"
                                 : "0.000000 0.001144 -0.078410 0.048973 0.029437 -0.001144");
    }
    // Row 30 holds a bare "3" among six-decimal values; MirrorSendsNegatedZeroForRollJoints reads
    // its zero columns.
    EXPECT_EQ(ActionData::rowsOf(ActionData::DataKickRMove1)[29], "0.000000 0.000000 8.726646 3 -4.363323 0.000000");

    // Variants differ from variant 1 only inside their rows (1-based, inclusive); there they differ.
    struct Diff
    {
        const char* const* table;
        const char* const* base;
        int first, last;
    };
    // first and last are 1-based and inclusive. Outside that range a variant's rows must equal
    // variant 1's, and inside it every row must differ.
    const Diff diffs[] = {
        {ActionData::DataKickRMove2, ActionData::DataKickRMove1, 30, 33},
        {ActionData::DataKickRMove3, ActionData::DataKickRMove1, 30, 38},
        {ActionData::DataKickRHold3, ActionData::DataKickRHold1, 37, 41},
    };
    for (const Diff& d : diffs)
    {
        const auto a = ActionData::rowsOf(d.table);
        const auto b = ActionData::rowsOf(d.base);
        for (int r = 1; r <= 43; ++r)
        {
            if (r < d.first || r > d.last)
            {
                EXPECT_EQ(a[r - 1], b[r - 1]) << "row " << r;
            }
            else
            {
                EXPECT_NE(a[r - 1], b[r - 1]) << "row " << r;
            }
        }
    }
    // DataKickRHold2 is identical to DataKickRHold1, so type 2 changes only the moving leg.
    EXPECT_EQ(ActionData::rowsOf(ActionData::DataKickRHold2), ActionData::rowsOf(ActionData::DataKickRHold1));
}

TEST_F(KickTest, TablesOfTheWrongSizeAreRefused)
{
    // A table ends at its first empty string. A full table is 43 rows of six numbers each, and
    // readTable flattens it to 43 × 6 = 258 values.
    const char* const shortTable[] = {"0 1 2 3 4 5", ""};
    const char* const badRow[] = {"0 1 2 3 4", ""};
    std::vector<const char*> full(43, "0 0 0 0 0 0");
    full.push_back("");
    std::vector<const char*> nanRow = full;
    nanRow[5] = "0 nan 0 0 0 0";
    std::vector<const char*> wordRow = full;
    wordRow[7] = "0 0 x 0 0 0";
    Capture capture;
    // A short table, a five-number row, a nan and a word each make readTable return an empty
    // result.
    EXPECT_TRUE(Kick::readTable(shortTable, "short").empty());
    EXPECT_TRUE(Kick::readTable(badRow, "five").empty());
    EXPECT_TRUE(Kick::readTable(nanRow.data(), "nan").empty());
    EXPECT_TRUE(Kick::readTable(wordRow.data(), "word").empty());
    EXPECT_EQ(Kick::readTable(full.data(), "full").size(), 258u);
    // A refusal is printed with the table's name, here "Kick :: table short".
    EXPECT_NE(capture.out().find("Kick :: table short"), std::string::npos);
    for (KickType type : {KICK_TYPE_1, KICK_TYPE_2, KICK_TYPE_3})
        EXPECT_TRUE(Kick::instance()->hasTables(type));
    EXPECT_FALSE(Kick::instance()->hasTables(KICK_TYPE_NONE));
}

TEST_F(KickTest, RandomisedRequestsGiveOnlyFiniteSpeeds)
{
    // The seed is fixed, so the 6000 steps repeat exactly on every run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> angle(-120, 120);
    std::uniform_int_distribution<int> pick(0, 9);
    Kick& kick = *Kick::instance();
    Capture capture;
    for (int i = 0; i < 6000; ++i)
    {
        // pick is 0 to 9: 0 flips the side, 1 sets a random type (NONE included, via % 4), 2 sets
        // a side's posture, and 3 sets one of the even joint IDs 0 to 18 to an angle in [-120,
        // 120]. Values 4 to 9 change nothing.
        const int p = pick(rng);
        if (p == 0)
            kick.setIsLeftHold(!ActionTestPeer::isLeftHold(kick));
        else if (p == 1)
            kick.setKickType(KickType(pick(rng) % 4));
        else if (p == 2)
            setPosture(pick(rng) % 2 == 0);
        else if (p == 3)
            setJoint(JointID(pick(rng) * 2 % 22), angle(rng));
        // One draw in ten leaves the cycle unchanged, so some calls share a cycle with the call
        // before.
        if (pick(rng) != 0)
            wm->updateCurrentCycle();
        const std::string out = kick.execute("");
        ASSERT_TRUE(allSpeedsFinite(out)) << out;
    }
}
}
