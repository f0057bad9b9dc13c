// Back get-up: ramp speeds, calls per run, table by robot type.
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "ActionTestSupport.h"
#include "Actions/ActionData.h"
#include "Actions/GetUpBack.h"

namespace
{
class GetUpBackTest : public MotionTest
{
};

std::string speedText(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

TEST_F(GetUpBackTest, FirstRampMessageFromAllZeroJoints)
{
    GetUpBack getUp;
    const std::string m = getUp.execute("");
    EXPECT_EQ(m.substr(0, 7), " (he1 0");
    EXPECT_EQ(m.back(), ' ');
    EXPECT_NE(m.find(")  ("), std::string::npos);
    EXPECT_NE(m.find(" (lle3 " + speedText(10.0 * 3 / 36) + ") "), std::string::npos);
    EXPECT_NE(m.find(" (rle3 " + speedText(10.0 * 3 / 36) + ") "), std::string::npos);
    EXPECT_NE(m.find(" (lle5 " + speedText(-5.74 * 3 / 36) + ") "), std::string::npos);
    EXPECT_NE(m.find(" (lae1 " + speedText(-80.0 * 3 / 36) + ") "), std::string::npos);
    EXPECT_NE(m.find(" (lae2 " + speedText(-5.0 * 3 / 36) + ") "), std::string::npos);
    EXPECT_NE(m.find(" (rae2 " + speedText(5.0 * 3 / 36) + ") "), std::string::npos);
    EXPECT_NE(m.find(" (lle6 0) "), std::string::npos);
    // he1, he2, right arm, left arm, right leg, left leg
    const std::vector<std::string> order = {"he1", "he2", "rae1", "rae2", "rae3", "rae4", "lae1", "lae2", "lae3", "lae4",
                                            "rle1", "rle2", "rle3", "rle4", "rle5", "rle6", "lle1", "lle2", "lle3", "lle4", "lle5", "lle6"};
    std::size_t pos = 0;
    for (const std::string& name : order)
    {
        const std::size_t at = m.find("(" + name + " ", pos);
        ASSERT_NE(at, std::string::npos) << name;
        pos = at;
    }
}

TEST_F(GetUpBackTest, LastRampCycleDividesByOne)
{
    GetUpBack getUp;
    for (int i = 0; i < 35; ++i)
        getUp.execute("");
    setJoint(JID_LLEG_3, 9.5);
    setJoint(JID_RLEG_3, 10);     // already at the target
    getUp.execute("");
    EXPECT_NEAR(getUp.getRampSpeed(JID_LLEG_3), 1.5, 1e-12);
    EXPECT_EQ(getUp.getRampSpeed(JID_RLEG_3), 0);
    EXPECT_EQ(getUp.getCounter(), 36);
}

// The ramp's divisor per call, from the speeds of a leg and an arm joint each 0.5 degrees short
// of its target: types 0, 2, 3 and 4 run it down to 1 for every joint; type 1 runs it down to 1
// for the legs but stops at 10 for the arms' pitch.
TEST_F(GetUpBackTest, RampDivisorByRobotTypeAndJoint)
{
    struct Case
    {
        NaoType type;
        int call;
        int legDivisor;
        int armDivisor;
    };
    const Case cases[] = {
        {NAO_TYPE_0, 1, 36, 36}, {NAO_TYPE_0, 28, 9, 9},   {NAO_TYPE_0, 36, 1, 1},   {NAO_TYPE_1, 1, 36, 36},
        {NAO_TYPE_1, 27, 10, 10}, {NAO_TYPE_1, 28, 9, 10}, {NAO_TYPE_1, 36, 1, 10}, {NAO_TYPE_2, 36, 1, 1},
        {NAO_TYPE_3, 36, 1, 1},   {NAO_TYPE_4, 36, 1, 1},
    };
    for (const Case& c : cases)
    {
        wm->setNaoType(c.type);
        GetUpBack getUp;
        setJoint(JID_LLEG_3, 9.5);
        setJoint(JID_LARM_1, -79.5);
        setJoint(JID_RARM_1, -80.5);
        for (int call = 1; call <= c.call; ++call)
            getUp.execute("");
        const std::string what = "type " + std::to_string(c.type) + " call " + std::to_string(c.call);
        EXPECT_NEAR(getUp.getRampSpeed(JID_LLEG_3), 0.5 * 3 / c.legDivisor, 1e-12) << what;
        EXPECT_NEAR(getUp.getRampSpeed(JID_LARM_1), -0.5 * 3 / c.armDivisor, 1e-12) << what;
        EXPECT_NEAR(getUp.getRampSpeed(JID_RARM_1), 0.5 * 3 / c.armDivisor, 1e-12) << what;
        EXPECT_EQ(getUp.getCounter(), c.call);
    }
}

// Commands that take effect some cycles late, as on a loaded machine: the arm starts over the
// head (90 degrees, as after a dive onto the back) and moves by each ramp speed, capped at the
// server's 6.14 rad/s, that many cycles after it was sent.
class LateArmTest : public MotionTest
{
protected:
    double armAfterRamp(NaoType type, int lateCycles)
    {
        wm->setNaoType(type);
        GetUpBack getUp;
        std::deque<double> pending(std::size_t(lateCycles), 0.0);
        double angle = 90;
        auto move = [&angle](double speed) { angle += std::max(-6.14, std::min(6.14, speed)) * 0.02 * 180 / M_PI; };
        for (int call = 0; call < GetUpBack::kRampLength; ++call)
        {
            setJoint(JID_LARM_1, angle);
            getUp.execute("");
            pending.push_back(getUp.getRampSpeed(JID_LARM_1));
            move(pending.front());
            pending.pop_front();
        }
        for (double speed : pending)   // sent in the ramp, still taking effect
            move(speed);
        return angle;
    }
};

TEST_F(LateArmTest, Type1ArmEndsTheRampAtItsTarget)
{
    struct Case
    {
        NaoType type;
        int lateCycles;
        double low;    // |angle - target| at the end of the ramp lies in [low, high]
        double high;
    };
    // type 0's ramp still runs its divisor down to 1: two cycles late, the arm swings past -80
    // and ends a dozen degrees beyond it (as seen in the simulator)
    const Case cases[] = {
        {NAO_TYPE_1, 1, 0, 1}, {NAO_TYPE_1, 2, 0, 1.5}, {NAO_TYPE_0, 1, 0, 1}, {NAO_TYPE_0, 2, 10, 15},
    };
    for (const Case& c : cases)
    {
        const double error = std::fabs(armAfterRamp(c.type, c.lateCycles) - (-80));
        EXPECT_GE(error, c.low) << "type " << c.type << ", " << c.lateCycles << " cycles late";
        EXPECT_LE(error, c.high) << "type " << c.type << ", " << c.lateCycles << " cycles late";
    }
}

TEST_F(GetUpBackTest, CallsPerRunAndRestart)
{
    for (NaoType type : {NAO_TYPE_0, NAO_TYPE_1, NAO_TYPE_2, NAO_TYPE_3, NAO_TYPE_4})
    {
        wm->setNaoType(type);
        GetUpBack getUp;
        const std::vector<std::string> rows = ActionData::rowsOf(
            type == NAO_TYPE_2 ? ActionData::DataGetUpBack2
                               : type == NAO_TYPE_3 ? ActionData::DataGetUpBack3 : ActionData::DataGetUpBack);
        // types 0, 1 and 4 move into the crouch in 16 cycles: 99 rows; type 2 in 13: 96 rows;
        // type 3 in 13 after a 12-row squat: 102 rows
        const std::size_t count = type == NAO_TYPE_3 ? 102 : type == NAO_TYPE_2 ? 96 : 99;
        ASSERT_EQ(rows.size(), count);
        EXPECT_EQ(getUp.getRowCount(), int(count));
        for (int call = 1; call <= 36; ++call)
            EXPECT_EQ(getUp.execute("")[0], ' ') << "ramp call " << call;
        for (std::size_t row = 0; row < count; ++row)
            EXPECT_EQ(getUp.execute(""), rows[row]) << "type " << type << " row " << row + 1;
        EXPECT_EQ(getUp.execute(""), "") << "call " << 36 + count + 1;
        EXPECT_EQ(getUp.getCounter(), 0);
        EXPECT_EQ(getUp.getRowIndex(), 0);
        EXPECT_EQ(getUp.execute("normal")[0], ' ') << "call " << 36 + count + 2 << " ramps again";
    }
}

TEST_F(GetUpBackTest, NonFiniteAngleGivesAFiniteRamp)
{
    GetUpBack getUp;
    setJoint(JID_LLEG_4, std::numeric_limits<double>::quiet_NaN());
    Capture quiet;
    EXPECT_TRUE(allSpeedsFinite(getUp.execute("")));
}
}
