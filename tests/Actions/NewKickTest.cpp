// Quick and strong kick: stages, calls per run, prepare tolerances and commands, fixed tables.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "ActionTestSupport.h"
#include "Actions/ActionData.h"
#include "Actions/NewKick.h"

namespace
{
// Twenty joint angles in degrees, in kPostureJoints order, that setPosture writes before a quick
// kick with leftHold false; the prepare tolerance test also adds its errors to this one.
const std::vector<double> kQuickL = {-87.35, 5, -90, -58, -87.35, -5, 90, 58, 0.29, 14,
                                     38.8, -62.5, 34.9, -14, 0.29, 14, 38.8, -62.5, 34.9, -14};
// The quick-kick prepare posture for leftHold true, which runQuickSeeing and the side-change test
// load so the first call passes prepare at once.
const std::vector<double> kQuickR = {-91.2, 5, -90, -61.81, -91.2, -5, 90, 61.81, -0.12, -12,
                                     40.6, -66.15, 36.5, 12, -0.12, -12, 40.6, -66.15, 36.5, 12};
// Strong-kick prepare posture for NAO_TYPE_0 with leftHold true, shared by the row-count case for
// that type and side and by the tolerance test that offsets one joint of it.
const std::vector<double> kStrongR0 = {-50.08, 29.96, -0.28, -49.91, -50.08, -29.96, 0.28, 49.91, 0, -8.37,
                                       37, -70.03, 38.03, 8.52, 0, -10, 37, -70.02, 38.03, 9.62};

// Each helper drives the NewKick singleton through the world model wm; tests that change robot
// type call resetMotionSingletons and fetch wm again, so no kick state carries over between cases.
class NewKickTest : public MotionTest
{
protected:
    // The type is set on the world model before the singleton is taken, since the kick picks its
    // tables by the type it finds there.
    NewKick* kickFor(NaoType type)
    {
        wm->setNaoType(type);
        return NewKick::instance();
    }
    void setPosture(const std::vector<double>& posture)
    {
        // posture must hold at least 20 values; value i goes to kPostureJoints[i].
        for (int i = 0; i < 20; ++i)
            setJoint(NewKick::kPostureJoints[i], posture[i]);
    }
    // Runs one whole kick from the prepare stage; returns the messages of every call.
    std::vector<std::string> runKick(NewKick* kick, int limit = 1000)
    {
        std::vector<std::string> out;
        for (int i = 0; i < limit; ++i)
        {
            out.push_back(kick->execute(""));
            // The empty message that ends a kick is kept as the last element, so a kick of n rows
            // gives 1 + n + 1 messages: prepare, the rows, then "". limit only stops a kick that
            // never ends.
            if (out.back().empty())
                break;
        }
        return out;
    }
    // Runs one quick kick from its prepare posture; on the call that sends row r the ball is seen
    // ahead(r) metres straight ahead, or not at all when ahead(r) is below 0. Row r is out[1 + r].
    std::vector<std::string> runQuickSeeing(NewKick* kick, bool leftHold, const std::function<double(int)>& ahead)
    {
        kick->setNewKickParams(leftHold, true);
        setPosture(leftHold ? kQuickR : kQuickL);
        std::vector<std::string> out;
        for (int call = 0; call < 200; ++call)
        {
            // Time advances 0.02 s per call, the same cycle the prepare speed test divides by.
            wm->setServerTime(0.02 * (call + 1));
            // Call 0 is the prepare call, so the row sent on call c is row c - 1 and ahead is
            // asked for c - 1; the prepare call itself asks for row -1.
            const double x = ahead(call - 1);
            // Written as !(x < 0) so a NaN distance is still set as a sighting, while a negative
            // value leaves the ball unset; the shift cases use both.
            if (!(x < 0))
            {
                VisionSense vs;
                vs.distance = x;
                vs.theta = 0;
                vs.phi = 0;
                wm->setObjectVision(BALL, vs);
            }
            out.push_back(kick->execute(""));
            if (out.back().empty())
                break;
        }
        return out;
    }
    // Kicking hip speed each row adds to the recorded table; every other effector must match it.
    std::vector<double> hipAdded(const std::vector<std::string>& out, bool leftHold)
    {
        // leftHold true kicks with the right leg, so it reads DataQuickKickR and the hip rle3;
        // leftHold false reads DataQuickKickL and lle3.
        const std::vector<std::string> rows =
            ActionData::rowsOf(leftHold ? ActionData::DataQuickKickR : ActionData::DataQuickKickL);
        const std::string hip = leftHold ? "rle3" : "lle3";
        std::vector<double> added;
        EXPECT_EQ(out.size(), 1u + rows.size() + 1u);
        // The r + 1 < out.size() guard stops the loop on a short run, which the size check above
        // has already reported.
        for (std::size_t r = 0; r < rows.size() && r + 1 < out.size(); ++r)
        {
            const std::vector<Effector> want = effectorsOf(rows[r]);
            const std::vector<Effector> got = effectorsOf(out[r + 1]);
            EXPECT_EQ(got.size(), want.size()) << "row " << r;
            double add = 0;
            for (std::size_t e = 0; e < want.size() && e < got.size(); ++e)
            {
                EXPECT_EQ(got[e].name, want[e].name) << "row " << r;
                // got minus want on the hip is what that row adds, e.g. a recorded 2.5 sent as 1.3
                // gives -1.2.
                if (got[e].name == hip)
                    add = std::stod(got[e].value) - std::stod(want[e].value);
                else
                    EXPECT_EQ(got[e].value, want[e].value) << "row " << r << " " << got[e].name;
            }
            // A row without the kicking hip adds 0.
            added.push_back(add);
        }
        return added;
    }
};

// With the ball never seen, each side sends 20 prepare effectors, then the recorded rows verbatim,
// then "". The kick then resets itself, so prepare is no longer done and the call after the end
// prepares again.
TEST_F(NewKickTest, QuickKickCallsPerRunFromThePreparePosture)
{
    struct Case { bool leftHold; const std::vector<double>* posture; const char* const* table; };
    for (const Case& c : {Case{true, &kQuickR, ActionData::DataQuickKickR}, Case{false, &kQuickL, ActionData::DataQuickKickL}})
    {
        // A fresh singleton per side, so the second case does not start mid-kick or with prepare
        // already done.
        resetMotionSingletons();
        wm = WorldModel::instance();
        NewKick* kick = kickFor(NAO_TYPE_1);
        kick->setNewKickParams(c.leftHold, true);
        setPosture(*c.posture);
        std::vector<std::string> rows = ActionData::rowsOf(c.table);
        std::vector<std::string> out = runKick(kick);
        ASSERT_EQ(out.size(), 1u + 124u + 1u);               // one prepare call, 124 rows, ""
        EXPECT_EQ(effectorsOf(out[0]).size(), 20u);
        for (int i = 0; i < 124; ++i)
            EXPECT_EQ(out[1 + i], rows[i]) << "row " << i + 1;
        EXPECT_EQ(out.back(), "");
        EXPECT_FALSE(kick->getPrepareIsDone());
        EXPECT_EQ(effectorsOf(kick->execute("")).size(), 20u) << "the next call prepares again";
    }
}

// Row counts differ by type and side, so each case pairs its type and side with a posture that
// passes the strong prepare on the first call; any row carrying a say effector fails the case.
TEST_F(NewKickTest, StrongKickRowCountsByTypeAndSide)
{
    struct Case { NaoType type; bool leftHold; std::size_t rows; std::vector<double> posture; };
    const std::vector<Case> cases = {
        {NAO_TYPE_0, false, 91, {-50.08, 29.96, -0.28, -49.91, -50.08, -29.96, 0.28, 49.91, 0, 10.02, 37, -70.02, 38.03, -9.62, 0, 8.37, 37, -70.03, 38.03, -8.52}},
        {NAO_TYPE_0, true, 93, kStrongR0},
        {NAO_TYPE_2, false, 117, {-50.08, 29.96, -0.22, -49.91, -50.08, -29.96, 0.22, 49.91, 0, 9.98, 39.92, -74.05, 38.03, -9.98, 0, 9.97, 37.04, -70.02, 38.03, -9.97}},
        {NAO_TYPE_2, true, 97, {-50.06, 29.96, -0.28, -49.91, -50.06, -29.96, 0.28, 49.91, 0, -9.98, 37, -70.02, 38.03, 9.98, 0, -9.66, 37, -70.02, 38.03, 9.96}},
        {NAO_TYPE_4, false, 100, {-50.01, 30, -0.04, -49.99, -50.01, -30, 0.04, 49.99, 0, 10, 39.93, -74.03, 38, -10, 0, 10, 37.22, -70, 38, -10}},
        {NAO_TYPE_4, true, 94, {-50.02, 29.99, -0.07, -49.98, -50.02, -29.99, 0.07, 49.98, 0, -9.99, 36.99, -70, 38, 9.99, 0, -9.99, 37, -70, 38.01, 9.99}},
    };
    for (const Case& c : cases)
    {
        resetMotionSingletons();
        wm = WorldModel::instance();
        NewKick* kick = kickFor(c.type);
        kick->setNewKickParams(c.leftHold, false);
        setPosture(c.posture);
        std::vector<std::string> out = runKick(kick);
        ASSERT_EQ(out.size(), 1u + c.rows + 1u) << "type " << c.type << " leftHold " << c.leftHold;
        EXPECT_EQ(out.back(), "");
        // Checks every message, the prepare call and the closing "" included.
        for (const std::string& m : out)
            EXPECT_EQ(m.find("(say"), std::string::npos) << "a table row sent a say effector";
    }
}

TEST_F(NewKickTest, PrepareToleranceIsStrictPerKindAndJoint)
{
    NewKick* kick = kickFor(NAO_TYPE_0);
    struct Case { bool quick; JointID jid; double error; bool passes; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each pair straddles a bound to show the comparison is strict. A quick kick fails at 2.0
    // degrees on LLEG_1 but passes at 1.99. The strong kick is tighter: it fails at 1.0 on RLEG_4
    // and 0.5 on LARM_1. A NaN reading on RLEG_2 fails.
    for (const Case& c : {Case{true, JID_LLEG_1, 2.0, false}, Case{true, JID_LLEG_1, 1.99, true},
                          Case{true, JID_LLEG_4, 3.99, true}, Case{true, JID_LARM_3, 4.0, false},
                          Case{false, JID_RLEG_4, 1.0, false}, Case{false, JID_RLEG_4, 0.99, true},
                          Case{false, JID_LARM_1, 0.5, false}, Case{false, JID_LARM_1, 0.49, true},
                          Case{true, JID_RLEG_2, nan, false}})
    {
        // One target for both kinds, so only the tolerance chosen by quick decides the result.
        const std::vector<double>& posture = kQuickL;
        kick->setNewKickParams(false, c.quick);
        setPosture(posture);
        int index = 0;
        // Finds the joint's slot so the error lands on that joint's own target; jid must be one of
        // kPostureJoints.
        while (NewKick::kPostureJoints[index] != c.jid)
            ++index;
        setJoint(c.jid, posture[index] + c.error);
        EXPECT_EQ(kick->isPrepareDone(posture), c.passes) << "joint " << c.jid << " error " << c.error << " quick " << c.quick;
    }
}

TEST_F(NewKickTest, StrongPrepareHeldWithinTheQuickToleranceStartsTheKick)
{
    // The first row follows the call that passed; a posture held near the target passes after
    // the settled calls, one outside the quick tolerance only when the prepare's calls run out.
    struct Case { JointID jid; double error; int callsToFirstRow; };
    // An error of 0.3 on LLEG_2 passes at once, so the first row is sent on call 2. Errors of 1.2
    // on LLEG_2 and 3.5 on RLEG_4 start only after kSettledCalls. With 2.5 on LARM_1 or 4.5 on
    // RLEG_4, no first row arrives within the calls run, so the case expects -1. An error of 10 on
    // LLEG_3 starts after kPrepareCallLimit.
    for (const Case& c : {Case{JID_LLEG_2, 0.3, 2}, Case{JID_LLEG_2, 1.2, NewKick::kSettledCalls + 1},
                          Case{JID_RLEG_4, 3.5, NewKick::kSettledCalls + 1}, Case{JID_LARM_1, 2.5, -1},
                          Case{JID_RLEG_4, 4.5, -1}, Case{JID_LLEG_3, 10, NewKick::kPrepareCallLimit + 1}})
    {
        resetMotionSingletons();
        wm = WorldModel::instance();
        NewKick* kick = kickFor(NAO_TYPE_0);
        kick->setNewKickParams(true, false);
        setPosture(kStrongR0);
        int index = 0;
        while (NewKick::kPostureJoints[index] != c.jid)
            ++index;
        setJoint(c.jid, kStrongR0[index] + c.error);
        // The type-0 right table is the one leftHold true uses for this type.
        const std::string firstRow = ActionData::rowsOf(ActionData::DataStrongKickRType0)[0];
        int firstRowAt = -1;
        // joints that stay short of the posture start the kick once the prepare's calls run out
        const int calls = std::max(c.callsToFirstRow, 3 * NewKick::kSettledCalls);
        // Only the first call that sends the first row is recorded; a case expecting -1 still runs
        // 3 * kSettledCalls calls.
        for (int call = 1; call <= calls && firstRowAt < 0; ++call)
            if (kick->execute("") == firstRow)
                firstRowAt = call;
        EXPECT_EQ(firstRowAt, c.callsToFirstRow) << "joint " << c.jid << " error " << c.error;
    }
}

// Each prepare speed is the error, clamped to 4 degrees, times 0.35 over the 0.02 s cycle. The
// 30-degree gap gives 4 * 0.017453 * 17.5 ≈ 1.2217 rad/s, the 1-degree excess about -0.3054, and a
// joint on target 0.
TEST_F(NewKickTest, PrepareCommandsStepAtMostFourDegreesWithGain035)
{
    NewKick* kick = kickFor(NAO_TYPE_0);
    setPosture(kQuickL);
    setJoint(JID_LLEG_3, kQuickL[10] - 30);   // 30 degrees short: limited to a 4-degree step
    setJoint(JID_RLEG_3, kQuickL[16] + 1);    // 1 degree over
    const std::string message = kick->getPrepareMsg(kQuickL);
    const std::vector<Effector> effectors = effectorsOf(message);
    // All 20 posture joints are sent in one message, from lae1 through rle6.
    ASSERT_EQ(effectors.size(), 20u);
    EXPECT_EQ(effectors[0].name, "lae1");
    EXPECT_EQ(effectors[19].name, "rle6");
    const double radPerDeg = M_PI / 180;
    EXPECT_NEAR(speedOf(message, "lle3"), 4 * radPerDeg * 0.35 / 0.02, 1e-5);
    EXPECT_NEAR(speedOf(message, "rle3"), -1 * radPerDeg * 0.35 / 0.02, 1e-5);
    EXPECT_NEAR(speedOf(message, "lle1"), 0, 1e-9);
}

TEST_F(NewKickTest, ASideOrKindChangeMidKickFinishesTheStartedTable)
{
    NewKick* kick = kickFor(NAO_TYPE_0);
    kick->setNewKickParams(true, true);
    setPosture(kQuickR);
    const std::vector<std::string> rowsR = ActionData::rowsOf(ActionData::DataQuickKickR);
    // kQuickR is already set, so this single call passes prepare and the next sends row 0.
    kick->execute("");                               // prepare passes
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(kick->execute(""), rowsR[i]);
    // A kick in progress keeps the table it started with; these parameters and the phase word
    // "normal" take effect only from the next kick.
    kick->setNewKickParams(false, false);            // other side and kind in mid-kick
    for (int i = 60; i < 124; ++i)
        EXPECT_EQ(kick->execute("normal"), rowsR[i]) << "row " << i + 1;
    EXPECT_EQ(kick->execute(""), "");
    // The next kick, on the old side, starts from the top again.
    kick->setNewKickParams(true, true);
    // The next kick prepares again first; the posture is unchanged, so one call suffices.
    kick->execute("");
    EXPECT_EQ(kick->execute(""), rowsR[0]);
}

// Types 1 and 3 have no strong table. Each call ends at once with "", and the error text appears a
// single time over both calls, as the captured output shows.
TEST_F(NewKickTest, StrongKickOnTypesWithoutTablesReportsOnceAndEnds)
{
    for (NaoType type : {NAO_TYPE_1, NAO_TYPE_3})
    {
        resetMotionSingletons();
        wm = WorldModel::instance();
        NewKick* kick = kickFor(type);
        kick->setNewKickParams(true, false);
        Capture capture;
        EXPECT_EQ(kick->execute(""), "");
        EXPECT_EQ(kick->execute("normal"), "");
        EXPECT_EQ(capture.out(), "NewKick :: Error in Nao Type\n");
        kick->setNewKickParams(true, true);          // the quick kick still works
        EXPECT_EQ(effectorsOf(kick->execute("")).size(), 20u);
    }
}

TEST_F(NewKickTest, PhaseWordHasNoEffect)
{
    NewKick* kick = kickFor(NAO_TYPE_0);
    setPosture(kQuickR);
    setJoint(JID_LLEG_3, 10);
    // LLEG_3 is left far from its target, so both calls are prepare calls on unchanged joints;
    // equal messages show the word passed in is ignored.
    const std::string a = kick->execute("start");
    const std::string b = kick->execute("end");
    EXPECT_EQ(a, b);
}

TEST_F(NewKickTest, NoNonFiniteSpeedOverRandomisedRequests)
{
    // The fixed seed makes the 3000 cycles per type repeat exactly. Each cycle may flip the side
    // and kind, restore a quick posture, or set one joint to a random angle within ±130 degrees or
    // to NaN.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> angle(-130, 130);
    std::uniform_int_distribution<int> pick(0, 19);
    for (NaoType type : {NAO_TYPE_0, NAO_TYPE_1, NAO_TYPE_2, NAO_TYPE_3, NAO_TYPE_4})
    {
        resetMotionSingletons();
        wm = WorldModel::instance();
        NewKick* kick = kickFor(type);
        Capture quiet;
        for (int i = 0; i < 3000; ++i)
        {
            if (pick(rng) == 0)
                kick->setNewKickParams(pick(rng) % 2 == 0, pick(rng) % 2 == 0);
            if (pick(rng) < 3)
                setPosture(rng() % 2 ? kQuickL : kQuickR);
            else if (pick(rng) == 0)
                setJoint(JointID(pick(rng)), rng() % 3 ? angle(rng) : std::numeric_limits<double>::quiet_NaN());
            const std::string m = kick->execute("");
            for (const Effector& e : effectorsOf(m))
            {
                // Only syn is skipped; every other effector's value must parse as a number.
                if (e.name == "syn")
                    continue;
                ASSERT_NE(e.name, "<junk>") << m;
                char* end = nullptr;
                const double v = std::strtod(e.value.c_str(), &end);
                // end != start rejects an empty value, *end == '\0' rejects trailing text, and
                // isfinite rejects inf and NaN, including one spread from a NaN joint.
                ASSERT_TRUE(end != e.value.c_str() && *end == '\0' && std::isfinite(v)) << e.name << " " << e.value;
            }
        }
    }
}
}

TEST_F(NewKickTest, QuickKickSwingsBackDeeperByTheBallSeenOverTheHold)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { NaoType type; bool leftHold; double ahead; double shift; };
    // A ball seen during the hold shifts the kicking hip by -1.2 on most types. Type 1 shifts -0.6
    // except in a band where 0.378 and 0.385 give 0. An unseen ball or a NaN distance gives 0.
    const std::vector<Case> cases = {
        {NAO_TYPE_0, true, 0.33, -1.2},  {NAO_TYPE_0, false, 0.345, -1.2}, {NAO_TYPE_0, true, 0.356, -1.2},
        {NAO_TYPE_0, false, 0.40, -1.2}, {NAO_TYPE_3, true, 0.30, -1.2},   {NAO_TYPE_3, false, 0.38, -1.2},
        {NAO_TYPE_1, true, 0.36, -0.6},  {NAO_TYPE_1, false, 0.377, -0.6}, {NAO_TYPE_1, true, 0.378, 0},
        {NAO_TYPE_1, false, 0.385, 0},   {NAO_TYPE_1, true, 0.392, -0.6},  {NAO_TYPE_1, false, 0.42, -0.6},
        {NAO_TYPE_1, true, nan, 0},      {NAO_TYPE_1, false, -1, 0},
        {NAO_TYPE_2, false, 0.36, -1.2}, {NAO_TYPE_2, true, 0.33, -1.2},   {NAO_TYPE_2, false, 0.39, -1.2},
        {NAO_TYPE_2, true, nan, 0},      {NAO_TYPE_4, true, 0.34, -1.2},   {NAO_TYPE_4, false, 0.38, -1.2},
        {NAO_TYPE_4, false, 0.31, -1.2}, {NAO_TYPE_4, true, nan, 0},
        {NAO_TYPE_0, true, -1, 0},       {NAO_TYPE_3, false, nan, 0},
    };
    for (const Case& c : cases)
    {
        resetMotionSingletons();
        wm = WorldModel::instance();
        NewKick* kick = kickFor(c.type);
        const std::vector<double> added =
            hipAdded(runQuickSeeing(kick, c.leftHold, [&](int) { return c.ahead; }), c.leftHold);
        ASSERT_EQ(added.size(), 124u);
        double net = 0;
        for (int r = 0; r < 124; ++r)
        {
            // The back rows add the shift and the return rows take it away again.
            const bool back = r >= NewKick::kQuickBackRow && r < NewKick::kQuickBackRow + NewKick::kQuickShiftRows;
            const bool ret = r >= NewKick::kQuickReturnRow && r < NewKick::kQuickReturnRow + NewKick::kQuickShiftRows;
            // types 0 and 2 also move hip speed from the swing forward on to the strike
            const double late = c.shift != 0 && (c.type == NAO_TYPE_0 || c.type == NAO_TYPE_2) ? 1.5 : 0;
            const bool swing = r >= NewKick::kQuickSwingRow && r < NewKick::kQuickSwingRow + NewKick::kQuickSwingRows;
            const bool strike =
                r >= NewKick::kQuickStrikeRow && r < NewKick::kQuickStrikeRow + NewKick::kQuickStrikeRows;
            // For types 0 and 2 with a shift, each swing row takes 1.5 and each strike row adds
            // 1.25. The net check below therefore holds only with six strike rows for every five
            // swing rows.
            const double lateAdded = swing ? -late : strike ? late * 5 / 6 : 0;
            EXPECT_NEAR(added[r], back ? c.shift : ret ? -c.shift : lateAdded, 1e-5)
                << "type " << c.type << " ahead " << c.ahead << " row " << r;
            net += added[r];
        }
        EXPECT_NEAR(net, 0, 1e-4) << "the hip returns to the recorded posture";
        // getQuickHipShift reports the shift applied, and it must equal the value the rows show.
        EXPECT_DOUBLE_EQ(kick->getQuickHipShift(), c.shift);
    }
}

TEST_F(NewKickTest, QuickKickReadsTheBallOverTheSecondHalfOfTheHoldOnly)
{
    // Type 1, whose swing depends on the place: seen near while the robot settles and 0.385 m
    // ahead once it stands (the whole hold's mean would be near): the standing sight decides
    const auto settles = [](int r) { return r < NewKick::kQuickHoldRows / 2 ? 0.30 : 0.385; };
    // seen only before the hold's second half, or only every third cycle
    const auto early = [](int r) { return r < NewKick::kQuickHoldRows / 2 ? 0.34 : -1.0; };
    // -1 % 3 is -1 in C++, so the prepare call sees no ball; every third row then sees 0.36 m.
    const auto sparse = [](int r) { return r % 3 == 0 ? 0.36 : -1.0; };
    struct Case { std::function<double(int)> ahead; double shift; };
    // Sightings only in the first half count as none, giving 0. Sparse sightings in the second
    // half still set the type-1 shift of -0.6. The settles case lands in the 0.385 band, so it
    // gives 0.
    for (const Case& c : {Case{settles, 0}, Case{early, 0}, Case{sparse, -0.6}})
    {
        resetMotionSingletons();
        wm = WorldModel::instance();
        NewKick* kick = kickFor(NAO_TYPE_1);
        const std::vector<double> added = hipAdded(runQuickSeeing(kick, false, c.ahead), false);
        ASSERT_EQ(added.size(), 124u);
        EXPECT_NEAR(added[NewKick::kQuickBackRow], c.shift, 1e-5);
        EXPECT_NEAR(added[NewKick::kQuickReturnRow], -c.shift, 1e-5);
    }
}

TEST_F(NewKickTest, QuickKickLateHipRowsAreTheSwingForwardAndTheStrike)
{
    // the rows the late hip changes: the hip at full speed with the knee bent, then the knee
    // straightening at full speed
    const auto speedAt = [](const std::vector<std::string>& rows, int r, const std::string& joint) {
        // speedAt returns NaN for a joint the row lacks, and NaN > 6 is false.
        for (const Effector& e : effectorsOf(rows[r]))
            if (e.name == joint)
                return std::stod(e.value);
        return std::numeric_limits<double>::quiet_NaN();
    };
    for (bool left : {true, false})
    {
        const std::vector<std::string> rows = ActionData::rowsOf(left ? ActionData::DataQuickKickL : ActionData::DataQuickKickR);
        const std::string hip = left ? "lle3" : "rle3";
        const std::string knee = left ? "lle4" : "rle4";
        // The range runs one row before the swing to one row past the strike, so both window edges
        // are checked.
        for (int r = NewKick::kQuickSwingRow - 1; r <= NewKick::kQuickStrikeRow + NewKick::kQuickStrikeRows; ++r)
        {
            const bool swing = r >= NewKick::kQuickSwingRow && r < NewKick::kQuickSwingRow + NewKick::kQuickSwingRows;
            const bool strike = r >= NewKick::kQuickStrikeRow && r < NewKick::kQuickStrikeRow + NewKick::kQuickStrikeRows;
            // A speed above 6 must appear on the hip exactly in the swing rows and on the knee
            // exactly in the strike rows.
            EXPECT_EQ(speedAt(rows, r, hip) > 6, swing) << "row " << r;
            EXPECT_EQ(speedAt(rows, r, knee) > 6, strike) << "row " << r;
        }
    }
}
