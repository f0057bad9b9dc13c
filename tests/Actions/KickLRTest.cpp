// KickL and KickR: ramp speeds, calls per run, time rows that pace without being sent.
#include "ActionTestSupport.h"
#include "Actions/ActionData.h"
#include "Actions/KickL.h"
#include "Actions/KickR.h"

namespace
{
class KickLRTest : public MotionTest
{
};

TEST_F(KickLRTest, FirstRampMessageFromAllZeroJoints)
{
    KickL kickL;
    KickR kickR;
    const std::string l = kickL.execute("");
    const std::string r = kickR.execute("");
    EXPECT_NEAR(speedOf(l, "rle3"), 1.08, 1e-9);
    EXPECT_NEAR(speedOf(l, "lae1"), -10.8, 1e-9);
    EXPECT_NEAR(speedOf(l, "rae1"), -10.8, 1e-9);
    EXPECT_NEAR(speedOf(l, "lae2"), 2.76, 1e-9);
    EXPECT_NEAR(speedOf(r, "lae2"), -2.76, 1e-9);
    EXPECT_EQ(valueOf(l, "lle1"), "0");
    EXPECT_EQ(valueOf(l, "he1"), "<none>") << "no head in the kick ramp";
    EXPECT_EQ(l.substr(0, 7), " (rae1 ");
}

TEST_F(KickLRTest, CallsPerRunWithTimeRowsRepeatingTheCommandRow)
{
    struct Case { const char* name; const char* const* table; };
    for (const Case& c : {Case{"KickL", ActionData::DataKickL}, Case{"KickR", ActionData::DataKickR}})
    {
        KickL kickL;
        KickR kickR;
        RampReplayMotion& kick = std::string(c.name) == "KickL" ? static_cast<RampReplayMotion&>(kickL) : kickR;
        const std::vector<std::string> rows = ActionData::rowsOf(c.table);
        ASSERT_EQ(rows.size(), 47u);
        std::vector<std::string> out;
        for (int call = 1; call <= 74; ++call)
            out.push_back(kick.execute(""));
        for (int call = 1; call <= 25; ++call)
            EXPECT_EQ(out[call - 1][0], ' ') << c.name << " ramp call " << call;
        EXPECT_EQ(out[25], rows[0]) << "call 26: first command row";
        EXPECT_EQ(out[26], rows[0]) << "call 27: the time row repeats the command row";
        EXPECT_EQ(out[27], rows[2]);
        EXPECT_EQ(out[70], rows[44]) << "call 71: time row 0.46 repeats row 45";
        EXPECT_EQ(out[71], rows[46]) << "call 72: last command row";
        EXPECT_EQ(out[72], "") << "call 73";
        EXPECT_EQ(out[73][0], ' ') << "call 74 ramps again";
        for (int call = 26; call <= 72; ++call)
            EXPECT_NE(out[call - 1].find('('), std::string::npos) << "call " << call;
    }
}
}
