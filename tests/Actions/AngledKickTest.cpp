// Angled kicks: stages, calls per kick, prepare speeds, mends, and their eight tables.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <regex>

#include "ActionTestSupport.h"
#include "Actions/ActionData.h"
#include "Actions/KickLeft45.h"
#include "Actions/KickLeft90.h"
#include "Actions/KickRight45.h"
#include "Actions/KickRight90.h"

namespace
{
struct KickCase
{
    const char* name;
    std::function<AngledKick*()> make;
    const char* const* move;
    const char* const* hold;
    const char* moveLeg;  // "lle" or "rle"
    const char* holdLeg;
    int played;           // segments sent
    int calls;            // kicking-stage calls per kick
    bool armTest;
};

// The test robot is of type 0, which kicks with type 1's move tables.
const KickCase kCases[] = {
    {"KickLeft45", [] { return new KickLeft45(); }, ActionData::DataKickLeft45moveType1, ActionData::DataKickLeft45hold,
     "rle", "lle", 20, 31, false},
    {"KickRight45", [] { return new KickRight45(); }, ActionData::DataKickRight45moveType1,
     ActionData::DataKickRight45hold, "lle", "rle", 20, 31, false},
    {"KickLeft90", [] { return new KickLeft90(); }, ActionData::DataKickLeft90move, ActionData::DataKickLeft90hold,
     "lle", "rle", 31, 42, true},
    {"KickRight90", [] { return new KickRight90(); }, ActionData::DataKickRight90move, ActionData::DataKickRight90hold,
     "rle", "lle", 31, 42, true},
};

std::vector<std::string> tokensOf(const std::string& row)
{
    std::istringstream in(row);
    std::vector<std::string> out;
    std::string t;
    while (in >> t)
        out.push_back(t);
    return out;
}

std::vector<std::vector<double>> numbersOf(const char* const* table)
{
    std::vector<std::vector<double>> rows;
    for (const std::string& row : ActionData::rowsOf(table))
    {
        std::vector<double> values;
        for (const std::string& t : tokensOf(row))
            values.push_back(std::stod(t));
        rows.push_back(values);
    }
    return rows;
}

// Segment k (0-based) as the kick sends it.
std::string segment(const KickCase& c, int k)
{
    const auto m = tokensOf(ActionData::rowsOf(c.move)[k]);
    const auto h = tokensOf(ActionData::rowsOf(c.hold)[k]);
    std::string text;
    for (int j = 0; j < 6; ++j)
        text += std::string("(") + c.moveLeg + char('1' + j) + " " + m[j] + ")";
    for (int j = 0; j < 6; ++j)
        text += std::string("(") + c.holdLeg + char('1' + j) + " " + h[j] + ")";
    return text;
}

class AngledKickTest : public MotionTest
{
protected:
    void setPosture()
    {
        for (JointID j : {JID_LLEG_1, JID_RLEG_1, JID_LLEG_2, JID_RLEG_2, JID_LLEG_6, JID_RLEG_6})
            setJoint(j, 0);
        for (JointID j : {JID_LLEG_3, JID_RLEG_3, JID_LLEG_5, JID_RLEG_5})
            setJoint(j, 39.94);
        setJoint(JID_LLEG_4, -64.92);
        setJoint(JID_RLEG_4, -64.92);
        setJoint(JID_LARM_1, -90);
        setJoint(JID_RARM_1, -90);
    }

    std::string call(AngledKick& kick, const std::string& phase = "")
    {
        Capture capture;
        return kick.execute(phase);
    }
};

TEST_F(AngledKickTest, WholeKickAndTheCallsAfterIt)
{
    for (const KickCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AngledKick> kick(c.make());
        ASSERT_TRUE(kick->isUsable());
        setPosture();
        const std::string prep = call(*kick);
        EXPECT_EQ(effectorsOf(prep).size(), 38u);
        for (int run = 0; run < 2; ++run)
        {
            for (int k = 0; k < c.played; ++k)
                ASSERT_EQ(call(*kick), segment(c, k)) << "segment " << k + 1;
            EXPECT_EQ(call(*kick), kick->fix());
            for (int n = c.played + 1; n < c.played + 10; ++n)
                EXPECT_EQ(call(*kick), kick->resetJointShoot(n));
            EXPECT_EQ(call(*kick), "") << "kicking-stage call " << c.calls;
            // Finished: one more empty answer re-arms; then a new prepare stage from segment 1.
            EXPECT_EQ(call(*kick, "normal"), "");
            EXPECT_EQ(call(*kick), prep);
        }
    }
}

// The toes-out kicking foot types 0, 1 and 4 play: over the wind-up (rows 1 to 13) the kicking hip yaw-pitch turns
// the foot 40 degrees toes-out and the hip pitch comes back by about as much as that turn raises
// it; the sweep rows after it and the common table's are alike. The right kick mirrors the left.
TEST_F(AngledKickTest, ToesOutWindUpTurnsTheKickingFoot)
{
    const double toDeg = 0.02 * 180.0 / 3.14159265358979323846;
    auto windUp = [&](const char* const* table, int column) {
        double sum = 0;
        const auto rows = numbersOf(table);
        for (int r = 0; r < 13; ++r)
            sum += rows[r][column] * toDeg;
        return sum;
    };
    const auto* t0 = ActionData::DataKickLeft45moveType1;
    const auto* common = ActionData::DataKickLeft45move;
    EXPECT_NEAR(windUp(t0, 0), -40, 1);
    EXPECT_NEAR(windUp(common, 0), 0, 1e-9);
    EXPECT_NEAR(windUp(t0, 2) - windUp(common, 2), -28.3, 1);
    for (int column : {1, 3, 4, 5})
        EXPECT_NEAR(windUp(t0, column), windUp(common, column), 0.5) << "column " << column + 1;
    const auto a = numbersOf(t0), b = numbersOf(common);
    for (std::size_t r = 13; r < a.size(); ++r)
        EXPECT_EQ(a[r], b[r]) << "row " << r + 1;
    const auto right = numbersOf(ActionData::DataKickRight45moveType1);
    ASSERT_EQ(right.size(), a.size());
    for (std::size_t r = 0; r < a.size(); ++r)
        for (int j = 0; j < 6; ++j)
            EXPECT_DOUBLE_EQ(right[r][j], (j == 1 || j == 5) ? -a[r][j] : a[r][j]) << "row " << r + 1;
}

TEST_F(AngledKickTest, PrepareSpeedsFromTheZeroPosture)
{
    KickLeft45 left45;
    const std::string msg = call(left45);
    EXPECT_EQ(msg.rfind(left45.fix(), 0), 0u);
    const std::string servo = msg.substr(left45.fix().size());
    EXPECT_EQ(valueOf(servo, "lae1"), "-1.39626");
    EXPECT_EQ(valueOf(servo, "rae1"), "-1.39626");
    EXPECT_EQ(valueOf(servo, "lae2"), "-2.0944");
    EXPECT_EQ(valueOf(servo, "rae2"), "-2.0944");
    EXPECT_EQ(valueOf(servo, "lle3"), "1.0472");
    EXPECT_EQ(valueOf(servo, "rle4"), "-1.0472");
    EXPECT_EQ(valueOf(servo, "lle5"), "0.698132");
    EXPECT_EQ(valueOf(servo, "lle1"), "0");
    EXPECT_EQ(valueOf(servo, "rle6"), "0");
    KickRight90 right90;
    EXPECT_EQ(valueOf(call(right90).substr(right90.fix().size()), "lae2"), "-1.39626");
}

TEST_F(AngledKickTest, PostureTestAndArmTest)
{
    struct Case
    {
        JointID joint;
        double angle;
        bool starts45, starts90;
    };
    const Case cases[] = {
        {JID_RLEG_4, -62.92, false, false}, {JID_LLEG_2, 1.99, true, true},
        {JID_LARM_1, -80, true, false},     {JID_RARM_1, -80.01, true, true},
        {JID_LARM_2, 60, true, true},
    };
    for (const Case& c : cases)
        for (const KickCase& k : {kCases[0], kCases[2]})
        {
            SCOPED_TRACE(testing::Message() << k.name << " joint " << int(c.joint) << " at " << c.angle);
            std::unique_ptr<AngledKick> kick(k.make());
            setPosture();
            setJoint(c.joint, c.angle);
            call(*kick);
            const bool started = call(*kick) == segment(k, 0);
            EXPECT_EQ(started, k.armTest ? c.starts90 : c.starts45);
        }
}

TEST_F(AngledKickTest, PrepareAcceptsANearPostureAfterAWhile)
{
    const int late = AngledKick::kPrepareCallsAtStrictTolerance;
    struct Case
    {
        double offset;  // of one knee, degrees
        int gapAt;      // a cycle without a call before this call; 0 none
        int firstSegmentCall;  // 0: not within 100 calls
    };
    const Case cases[] = {
        {1.99, 0, 2}, {3, 0, late + 2}, {5.99, 0, late + 2}, {6, 0, 0}, {-4, 0, late + 2}, {3, 20, 20 + late + 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " gap at " << c.gapAt);
        KickRight90 kick;
        int first = 0;
        for (int n = 1; n <= 100 && first == 0; ++n)
        {
            wm->updateCurrentCycle();
            if (n == c.gapAt)
                wm->updateCurrentCycle();
            setPosture();
            setJoint(JID_RLEG_4, -64.92 + c.offset);
            if (call(kick) == segment(kCases[3], 0))
                first = n;
        }
        EXPECT_EQ(first, c.firstSegmentCall);
    }
}

TEST_F(AngledKickTest, AbandonedKickStartsAgainFromTheFirstSegment)
{
    KickLeft90 kick;
    setPosture();
    const std::string prep = call(kick);
    for (int k = 0; k < 7; ++k)
    {
        wm->updateCurrentCycle();
        call(kick);
    }
    for (int i = 0; i < 3; ++i)
        wm->updateCurrentCycle();
    EXPECT_EQ(call(kick), prep);
    wm->updateCurrentCycle();
    EXPECT_EQ(call(kick), segment(kCases[2], 0));
}

TEST_F(AngledKickTest, TraceLinesOfKickRight45Only)
{
    for (const KickCase& c : kCases)
    {
        std::unique_ptr<AngledKick> kick(c.make());
        setPosture();
        Capture capture;
        kick->execute("");
        kick->execute("");
        const bool traced = std::string(c.name) == "KickRight45";
        EXPECT_EQ(capture.out(), traced ? "prepareing\nkicking\n" : "") << c.name;
    }
}

TEST_F(AngledKickTest, TablesOfTheWrongSizeAreRefused)
{
    std::vector<const char*> rows(35, "0 0 0 0 0 0");
    rows.push_back("");
    std::vector<std::string> tokens;
    EXPECT_TRUE(AngledKick::readTable(rows.data(), 35, tokens));
    EXPECT_EQ(tokens.size(), 210u);
    struct Case
    {
        int index;
        const char* text;
    };
    const Case bad[] = {{3, "0 0 0 0 0"}, {4, "0 0 0 0 0 0 0"}, {5, "0 inf 0 0 0 0"}, {6, "0 0 z 0 0 0"}};
    for (const Case& b : bad)
    {
        std::vector<const char*> broken = rows;
        broken[b.index] = b.text;
        tokens.clear();
        EXPECT_FALSE(AngledKick::readTable(broken.data(), 35, tokens)) << b.text;
    }
    tokens.clear();
    EXPECT_FALSE(AngledKick::readTable(rows.data(), 113, tokens));
}

TEST_F(AngledKickTest, TablesHoldTheirFixedProperties)
{
    struct Shape
    {
        const char* name;
        const char* const* table;
        std::size_t rows;
        int firstZero;   // 1-based first zero row
        int firstWhole;  // 1-based first whole-number row
        const char* zeroRow;
        const char* firstRow;
    };
    const Shape shapes[] = {
        {"Left45move", ActionData::DataKickLeft45move, 113, 19, 14, "0 0 0 0 0 0",
         "0.000000 -2.230842 0.631339 -1.408532 0.777193 2.230842"},
        {"Left45hold", ActionData::DataKickLeft45hold, 113, 20, 14, "0 0 0 0 0 0",
         "0.000000 -1.441908 -0.035889 -0.080014 -0.044125 1.441908"},
        {"Right45hold", ActionData::DataKickRight45hold, 113, 20, 14, "0 0 0 0 0 0",
         "         0    1.4419   -0.0359   -0.0800   -0.0441   -1.4419"},
        {"Right45move", ActionData::DataKickRight45move, 113, 19, 14, nullptr,
         "0\t2.23084200000000\t0.631339000000000\t-1.40853200000000\t0.777193000000000\t-2.23084200000000"},
        {"Left90move", ActionData::DataKickLeft90move, 35, 33, 21, "0\t0\t0\t0\t0\t0",
         "0\t0.512803000000000\t-0.00453500000000000\t0.0101100000000000\t-0.00557600000000000\t-0.512803000000000"},
        {"Left90hold", ActionData::DataKickLeft90hold, 35, 29, 21, "0\t0\t0\t0\t0\t0",
         "0\t0.512803000000000\t-0.00453500000000000\t0.0101100000000000\t-0.00557600000000000\t-0.512803000000000"},
        {"Right90move", ActionData::DataKickRight90move, 35, 33, 21, "0 0 0 0 0 0",
         "0.000000 -0.512803 -0.004535 0.010110 -0.005576 0.512803"},
        {"Right90hold", ActionData::DataKickRight90hold, 35, 29, 21, "0 0 0 0 0 0",
         "0.000000 -0.512803 -0.004535 0.010110 -0.005576 0.512803"},
    };
    for (const Shape& s : shapes)
    {
        SCOPED_TRACE(s.name);
        const auto rows = ActionData::rowsOf(s.table);
        const auto values = numbersOf(s.table);
        ASSERT_EQ(rows.size(), s.rows);
        EXPECT_EQ(rows[0], s.firstRow);
        for (std::size_t r = 0; r < rows.size(); ++r)
        {
            ASSERT_EQ(values[r].size(), 6u) << "row " << r + 1;
            bool zero = true, whole = true;
            for (double v : values[r])
            {
                EXPECT_TRUE(std::isfinite(v));
                zero = zero && v == 0;
                whole = whole && std::floor(v) == v;
            }
            const int n = int(r) + 1;
            EXPECT_EQ(zero, n >= s.firstZero) << "row " << n;
            if (n >= s.firstWhole)
            {
                EXPECT_TRUE(whole) << "row " << n;
            }
            else
            {
                EXPECT_FALSE(whole) << "row " << n;
            }
            if (s.zeroRow != nullptr && n >= s.firstZero)
            {
                EXPECT_EQ(rows[r], s.zeroRow) << "row " << n;
            }
        }
    }
    EXPECT_EQ(ActionData::rowsOf(ActionData::DataKickLeft45move)[17], "0 7 2 -2 -2 3");
    EXPECT_EQ(ActionData::rowsOf(ActionData::DataKickLeft45hold)[18], "5 -7 -5 0 0 -2");

    // Mirrors: columns 2 and 6 negated, the others equal (the four-decimal table to its rounding).
    struct Mirror
    {
        const char* const* table;
        const char* const* base;
        double tolerance;
    };
    const Mirror mirrors[] = {
        {ActionData::DataKickRight45move, ActionData::DataKickLeft45move, 0},
        {ActionData::DataKickRight45moveType2, ActionData::DataKickLeft45moveType2, 0},
        {ActionData::DataKickRight45hold, ActionData::DataKickLeft45hold, 0.00005},
        {ActionData::DataKickRight90move, ActionData::DataKickLeft90move, 0},
        {ActionData::DataKickRight90hold, ActionData::DataKickLeft90hold, 0},
    };
    for (const Mirror& m : mirrors)
    {
        const auto a = numbersOf(m.table);
        const auto b = numbersOf(m.base);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t r = 0; r < a.size(); ++r)
            for (int j = 0; j < 6; ++j)
            {
                const double expected = (j == 1 || j == 5) ? -b[r][j] : b[r][j];
                EXPECT_NEAR(a[r][j], expected, m.tolerance) << "row " << r + 1 << " column " << j + 1;
            }
    }
    // Writing: tabs in Right45move and the Left90 tables, blanks in Right90, four decimals in Right45hold.
    for (const std::string& row : ActionData::rowsOf(ActionData::DataKickRight45move))
        EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 5) << row;
    for (const auto* t : {ActionData::DataKickLeft90move, ActionData::DataKickLeft90hold})
        for (const std::string& row : ActionData::rowsOf(t))
            EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 5) << row;
    const std::regex f4("0|-?\\d+\\.\\d{4}");
    const auto right45hold = ActionData::rowsOf(ActionData::DataKickRight45hold);
    for (int r = 0; r < 19; ++r)
        for (const std::string& t : tokensOf(right45hold[r]))
            EXPECT_TRUE(std::regex_match(t, f4)) << t;
    // Left90hold rows 1 to 10 equal those of Left90move.
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(ActionData::rowsOf(ActionData::DataKickLeft90hold)[r],
                  ActionData::rowsOf(ActionData::DataKickLeft90move)[r]);
}

// Type 2's wind-up turns the kicking foot toes-out: the hip yaw-pitch ends the wind-up rows at -40
// degrees with the hip pitch lowered by about 0.71 of that, so the thigh points where it did; the
// common table leaves the hip yaw-pitch at 0. The sweep rows keep the hip yaw-pitch still.
TEST_F(AngledKickTest, TypeTwoWindUpTurnsTheKickingFootToesOut)
{
    const double toDeg = 0.02 * 180 / M_PI;
    auto windUp = [&](const char* const* table) {
        std::array<double, 6> sum{};
        const auto rows = numbersOf(table);
        for (int r = 0; r < 13; ++r)
            for (int j = 0; j < 6; ++j)
                sum[j] += rows[r][j] * toDeg;
        for (std::size_t r = 13; r < rows.size(); ++r)
            EXPECT_EQ(rows[r][0], 0) << "row " << r + 1;
        return sum;
    };
    const auto common = windUp(ActionData::DataKickLeft45move);
    const auto type2 = windUp(ActionData::DataKickLeft45moveType2);
    EXPECT_NEAR(common[0], 0, 1e-9);
    EXPECT_NEAR(type2[0], -40, 0.5);
    EXPECT_NEAR(type2[2] - common[2], 0.7071 * type2[0], 1.0);
    for (int j : {1, 3, 4, 5})
        EXPECT_NEAR(type2[j], common[j], 0.5) << "joint " << j + 1;
}

// The 90-degree sweep plays the kicking leg's table from the crouch, each speed capped at the
// server's 6.1395 rad/s for one 0.02 s cycle. The lifted leg starts the sweep from a straight-down
// hip roll and drives it at full speed for six cycles to near its 45-degree stop while the knee
// straightens (the ankle keeping the foot level), so that the foot reaches farther out. The hip
// pitch does not rise over the sweep: a thigh raised further met the lower arm held forward. The way
// back brings the hip roll to about 15 degrees before the recovery. The ankle roll stays in range.
TEST_F(AngledKickTest, NinetyDegreeSweepReachesNearTheHipRollStopWithTheKneeStraightening)
{
    struct Sweep
    {
        const char* name;
        const char* const* table;
        double outward;  // sign of an outward hip-roll (and ankle-roll inward) speed of the kicking leg
    };
    const Sweep sweeps[] = {
        {"Left90move", ActionData::DataKickLeft90move, 1},
        {"Right90move", ActionData::DataKickRight90move, -1},
    };
    const double cap = 6.1395;
    const double toDeg = 0.02 * 180 / M_PI;
    for (const Sweep& s : sweeps)
    {
        SCOPED_TRACE(s.name);
        const auto rows = numbersOf(s.table);
        ASSERT_EQ(rows.size(), 35u);
        // joints 1 to 6 of the kicking leg (rolls outward positive), from the crouch
        double angle[6] = {0, 0, 39.94, -64.92, 39.94, 0};
        std::vector<std::array<double, 6>> after;
        for (const auto& row : rows)
        {
            for (int j = 1; j < 6; ++j)
            {
                const double v = (j == 1 || j == 5) ? s.outward * row[j] : row[j];
                angle[j] += std::max(-cap, std::min(cap, v)) * toDeg;
            }
            after.push_back({angle[0], angle[1], angle[2], angle[3], angle[4], angle[5]});
        }
        const std::array<double, 6>& lifted = after[19];
        EXPECT_NEAR(lifted[1], 0, 0.5);
        std::size_t peak = 20;
        for (std::size_t r = 20; r < 32; ++r)
        {
            if (after[r][1] > after[peak][1])
                peak = r;
            EXPECT_GT(after[r][5], -45) << "row " << r + 1;
            EXPECT_LT(after[r][1], 45) << "row " << r + 1;
            EXPECT_LE(after[r][2], lifted[2] + 0.5) << "row " << r + 1;
        }
        EXPECT_EQ(peak, 25u);
        EXPECT_GT(after[peak][1], 41);
        EXPECT_GT(after[peak][3] - lifted[3], 10);  // knee straighter at the peak
        EXPECT_NEAR(after[peak][2] + after[peak][3] + after[peak][4], lifted[2] + lifted[3] + lifted[4], 1.5);
        EXPECT_NEAR(after[31][1], 15, 2);
        for (int j = 1; j < 6; ++j)
            EXPECT_EQ(after[34][j], after[31][j]);
    }
}

// Types 1, 2 and 3 kick at 45 degrees with their own move tables, the kicking foot turned toes-out,
// types 0 and 4 with type 1's; the common table is the fallback. The support leg's table and the rest
// of the setup are the same for every type; a kick built for a robot of a type plays its table.
TEST_F(AngledKickTest, MoveTablePerRobotType)
{
    struct Case
    {
        NaoType type;
        const char* const* left;
        const char* const* right;
    } cases[] = {
        {NAO_TYPE_0, ActionData::DataKickLeft45moveType1, ActionData::DataKickRight45moveType1},
        {NAO_TYPE_1, ActionData::DataKickLeft45moveType1, ActionData::DataKickRight45moveType1},
        {NAO_TYPE_2, ActionData::DataKickLeft45moveType2, ActionData::DataKickRight45moveType2},
        {NAO_TYPE_3, ActionData::DataKickLeft45moveType3, ActionData::DataKickRight45moveType3},
        {NAO_TYPE_4, ActionData::DataKickLeft45moveType1, ActionData::DataKickRight45moveType1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(KickLeft45::setupFor(c.type).moveTable, c.left);
        EXPECT_EQ(KickRight45::setupFor(c.type).moveTable, c.right);
        EXPECT_EQ(KickLeft45::setupFor(c.type).holdTable, ActionData::DataKickLeft45hold);
        EXPECT_EQ(KickRight45::setupFor(c.type).holdTable, ActionData::DataKickRight45hold);
        // only the move table differs
        EXPECT_EQ(KickLeft45::setupFor(c.type).endCycle, KickLeft45::kSetup.endCycle);
        EXPECT_EQ(KickRight45::setupFor(c.type).armRollTarget, KickRight45::kSetup.armRollTarget);
        EXPECT_EQ(KickRight45::setupFor(c.type).mismatchLine, KickRight45::kSetup.mismatchLine);
        // the kick built for a robot of that type plays that table
        wm->setNaoType(c.type);
        const KickCase* cases45[] = {&kCases[0], &kCases[1]};
        for (const KickCase* k : cases45)
        {
            KickCase typed = *k;
            typed.move = k == &kCases[0] ? c.left : c.right;
            std::unique_ptr<AngledKick> kick(k->make());
            ASSERT_TRUE(kick->isUsable());
            std::string text;
            for (int seg = 0; seg < 30; ++seg)
                text += segment(typed, seg) + 'z';
            EXPECT_EQ(kick->kickText(), text) << k->name;
        }
    }
}

// Type 3's toes-out move tables: the hip yaw-pitch of the kicking leg reaches -25 degrees over the
// wind-up (toes out) and stays there through the sweep, which is the common table's; the right
// kick's table is the left one's mirror (columns 2 and 6 negated).
TEST_F(AngledKickTest, Type3TurnsTheKickingFootToesOut)
{
    const auto type3 = numbersOf(ActionData::DataKickLeft45moveType3);
    const auto common = numbersOf(ActionData::DataKickLeft45move);
    const auto right = numbersOf(ActionData::DataKickRight45moveType3);
    ASSERT_EQ(type3.size(), 113u);
    ASSERT_EQ(right.size(), 113u);
    const double toDeg = 0.02 * 180 / M_PI;
    double yaw = 0;
    for (std::size_t r = 0; r < type3.size(); ++r)
    {
        yaw += type3[r][0] * toDeg;
        if (r == 6)
        {
            EXPECT_NEAR(yaw, -12.5, 0.5);
        }
        if (r >= 12)
        {
            EXPECT_NEAR(yaw, -25, 0.5) << "row " << r + 1;
        }
        for (int j = 0; r >= 13 && j < 6; ++j)
            EXPECT_EQ(type3[r][j], common[r][j]) << "row " << r + 1 << " column " << j + 1;
        for (int j = 0; j < 6; ++j)
        {
            const double expected = (j == 1 || j == 5) ? -type3[r][j] : type3[r][j];
            EXPECT_EQ(right[r][j], expected) << "row " << r + 1 << " column " << j + 1;
        }
    }
}

TEST_F(AngledKickTest, RandomisedAnglesGiveOnlyFiniteSpeeds)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> angle(-130, 130);
    std::uniform_int_distribution<int> pick(0, 21);
    for (const KickCase& c : kCases)
    {
        std::unique_ptr<AngledKick> kick(c.make());
        Capture capture;
        for (int i = 0; i < 1500; ++i)
        {
            if (pick(rng) < 3)
                setPosture();
            else
                setJoint(JointID(pick(rng)), angle(rng));
            if (pick(rng) != 0)
                wm->updateCurrentCycle();
            const std::string out = kick->execute("");
            ASSERT_TRUE(allSpeedsFinite(out)) << out;
        }
    }
}
}
