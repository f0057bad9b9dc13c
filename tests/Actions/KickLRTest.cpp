// KickL and KickR: ramp speeds, calls per run, time rows that pace without being sent.
#include "ActionTestSupport.h"
#include "Actions/ActionData.h"
#include "Actions/KickL.h"
#include "Actions/KickR.h"

namespace
{
// KickLRTest adds nothing to MotionTest; the joint setters and the speedOf and valueOf readers the
// tests use come from that base.
class KickLRTest : public MotionTest
{
};

// With every joint at zero, the first call of each kick is a ramp message rather than a table row.
// The arm roll lae2 has opposite signs in KickL and KickR (2.76 against -2.76), while both arms'
// first joints get the same -10.8.
TEST_F(KickLRTest, FirstRampMessageFromAllZeroJoints)
{
    KickL kickL;
    KickR kickR;
    const std::string l = kickL.execute("");
    const std::string r = kickR.execute("");
    EXPECT_NEAR(speedOf(l, "lle3"), 1.08, 1e-9) << "the kicking leg";
    EXPECT_NEAR(speedOf(r, "rle3"), 1.08, 1e-9) << "the kicking leg";
    EXPECT_NEAR(speedOf(l, "lae1"), -10.8, 1e-9);
    EXPECT_NEAR(speedOf(l, "rae1"), -10.8, 1e-9);
    EXPECT_NEAR(speedOf(l, "lae2"), 2.76, 1e-9);
    EXPECT_NEAR(speedOf(r, "lae2"), -2.76, 1e-9);
    EXPECT_EQ(valueOf(l, "lle1"), "0");
    EXPECT_EQ(valueOf(l, "he1"), "<none>") << "no head in the kick ramp";
    // A ramp message opens with a blank before its first term;
    // CallsPerRunWithTimeRowsRepeatingTheCommandRow tells ramp calls from row calls by that blank.
    EXPECT_EQ(l.substr(0, 7), " (rae1 ");
}

// The two kicks start from postures that mirror each other, kicking leg for kicking leg: the left
// kick used to start with the right kick's legs and met the ball badly.
TEST_F(KickLRTest, LegRampsMirrorEachOther)
{
    const JointID left[] = {JID_LLEG_1, JID_LLEG_2, JID_LLEG_3, JID_LLEG_4, JID_LLEG_5, JID_LLEG_6};
    const JointID right[] = {JID_RLEG_1, JID_RLEG_2, JID_RLEG_3, JID_RLEG_4, JID_RLEG_5, JID_RLEG_6};
    const char* const leftName[] = {"lle1", "lle2", "lle3", "lle4", "lle5", "lle6"};
    const char* const rightName[] = {"rle1", "rle2", "rle3", "rle4", "rle5", "rle6"};
    // a walking posture, its legs in mirror image (rolls change sign, the rest does not)
    const double angle[] = {-3, 4, 20, -50, 28, -4};
    // Joints 2 and 6 are the rolls, so only they flip sign on the other leg; for example lle2 is
    // set to 4 and rle2 to -4.
    const double rollSign[] = {1, -1, 1, 1, 1, -1};
    for (int j = 0; j < 6; ++j)
    {
        setJoint(left[j], angle[j]);
        setJoint(right[j], rollSign[j] * angle[j]);
    }
    KickL kickL;
    KickR kickR;
    // Twenty-five calls cover the whole ramp, the same count of ramp calls that
    // CallsPerRunWithTimeRowsRepeatingTheCommandRow finds before the first table row.
    for (int cycle = 1; cycle <= 25; ++cycle)
    {
        const std::string l = kickL.execute("");
        const std::string r = kickR.execute("");
        for (int j = 0; j < 6; ++j)
        {
            // KickL's kicking leg is compared with KickR's kicking leg through the roll sign, and
            // the support legs likewise on the next check, so any asymmetry in the ramp speeds
            // fails here.
            EXPECT_NEAR(speedOf(l, leftName[j]), rollSign[j] * speedOf(r, rightName[j]), 1e-9)
                << "kicking leg, " << leftName[j] << ", ramp cycle " << cycle;
            EXPECT_NEAR(speedOf(l, rightName[j]), rollSign[j] * speedOf(r, leftName[j]), 1e-9)
                << "support leg, " << rightName[j] << ", ramp cycle " << cycle;
        }
    }
}

// A run is 73 calls: 25 ramp calls, 47 table calls and one empty call. Table call n (26 to 72)
// sends row n-26 when that index is even. On an odd index, which is a time row, it sends the
// command row before it, so call 71 (index 45) sends row 44 and no time row's text is ever sent.
TEST_F(KickLRTest, CallsPerRunWithTimeRowsRepeatingTheCommandRow)
{
    struct Case { const char* name; const char* const* table; };
    for (const Case& c : {Case{"KickL", ActionData::DataKickL}, Case{"KickR", ActionData::DataKickR}})
    {
        KickL kickL;
        KickR kickR;
        // The kick is picked through the RampReplayMotion base; the static_cast gives both arms of
        // ?: the same type, so one loop body serves KickL and KickR.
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
        // Every table call holds a '(' term, which confirms that a time row is only used for
        // pacing and never sent as text.
        for (int call = 26; call <= 72; ++call)
            EXPECT_NE(out[call - 1].find('('), std::string::npos) << "call " << call;
    }
}
}
