// Back get-up: ramp speeds, calls per run, table by robot type.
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
