// Shared vocabulary: name tables, records and header constants.
#include <string>

#include <gtest/gtest.h>

#include "WorldModel/Types.h"

TEST(Types, JointNames)
{
    // Each test reads the object from Types::instance(), and the size checks below assume that no
    // lookup in any test has added entries to its maps.
    Types* t = Types::instance();
    struct Case
    {
        const char* perceptor;
        JointID id;
        const char* effector;
    };
    // Each case pairs a perceptor name with its JointID and the effector name that drives the same
    // joint; the two names differ by the letter before the number, so "llj6" reads as JID_LLEG_6
    // and writes as "lle6".
    const Case cases[] = {
        {"hj1", JID_HEAD_1, "he1"},   {"hj2", JID_HEAD_2, "he2"},   {"llj1", JID_LLEG_1, "lle1"},
        {"rlj1", JID_RLEG_1, "rle1"}, {"llj6", JID_LLEG_6, "lle6"}, {"rlj6", JID_RLEG_6, "rle6"},
        {"llj7", JID_LLEG_7, "lle7"}, {"rlj7", JID_RLEG_7, "rle7"}, {"laj1", JID_LARM_1, "lae1"},
        {"raj4", JID_RARM_4, "rae4"},
    };
    for (const auto& c : cases)
    {
        JointID id = JID_MAX;
        ASSERT_TRUE(t->findJointID(c.perceptor, id)) << c.perceptor;
        EXPECT_EQ(c.id, id) << c.perceptor;
        EXPECT_EQ(c.effector, t->effectorName(c.id));
    }
    // These pin fixed JointID values, so a reordered enum fails here.
    EXPECT_EQ(24, JID_LLEG_7);
    EXPECT_EQ(13, JID_RLEG_6);
    EXPECT_EQ(24u, t->mStringToJointIDMap.size());
    EXPECT_EQ(24u, t->mJointIDToStringMap.size());

    // names from outside never grow the tables
    JointID id = JID_MAX;
    // A failed lookup returns false and leaves id at JID_MAX; JID_ROOT has no effector name and
    // gives the empty string.
    EXPECT_FALSE(t->findJointID("xx9", id));
    EXPECT_EQ(JID_MAX, id);
    EXPECT_EQ("", t->effectorName(JID_ROOT));
    // The sizes are checked again after the misses because the lookups must not insert, as
    // operator[] on a std::map would for an unknown key.
    EXPECT_EQ(24u, t->mStringToJointIDMap.size());
    EXPECT_EQ(24u, t->mJointIDToStringMap.size());
}

// Every perceptor name reads as the name table gives it, near misses read as nothing, and every
// joint id has the effector name of the table (none outside it).
TEST(Types, JointLookupsAgreeWithTheNameTables)
{
    Types* t = Types::instance();
    // A round trip over the whole perceptor table, so a name added to the map is checked without
    // editing this test.
    for (const auto& entry : t->mStringToJointIDMap)
    {
        JointID id = JID_MAX;
        ASSERT_TRUE(t->findJointID(entry.first, id)) << entry.first;
        EXPECT_EQ(entry.second, id) << entry.first;
    }
    // The near misses are empty or truncated names, numbers out of range, the wrong case, wrong
    // prefix letters and a trailing space. Each must fail, so a lookup matches the whole string,
    // not a prefix.
    const char* misses[] = {"",     "h",    "hj",   "hj0",  "hj3",   "hj12", "Hj1",  "lj1",  "llj0", "llj8",
                            "rlj9", "laj0", "laj5", "raj7", "llj10", "lljx", "lla1", "mlj1", "rxj1", "rlk1",
                            "llj",  "hj1 "};
    for (const char* name : misses)
    {
        JointID id = JID_MAX;
        EXPECT_FALSE(t->findJointID(name, id)) << name;
        EXPECT_EQ(JID_MAX, id) << name;
    }
    JointID id = JID_MAX;
    // This five-character string has a NUL after "llj1"; a lookup that stopped at the NUL would
    // find JID_LLEG_1.
    EXPECT_FALSE(t->findJointID(std::string("llj1\0", 5), id));
    // Ids 0 to 31 go past the table, and an id without an entry must give the empty string.
    for (int j = 0; j <= 31; ++j)
    {
        const auto it = t->mJointIDToStringMap.find(JointID(j));
        const std::string expected = it == t->mJointIDToStringMap.end() ? "" : it->second;
        EXPECT_EQ(expected, t->effectorName(JointID(j))) << j;
    }
}

TEST(Types, VisionLabels)
{
    Types* t = Types::instance();
    // The vision labels cover flags, goals, the ball, and teammates and opponents numbered 1 to
    // 11.
    const std::pair<const char*, Object> cases[] = {
        {"F1L", FLAG_1L},         {"F2R", FLAG_2R},         {"G1L", GOAL_1L},
        {"G2R", GOAL_2R},         {"B", BALL},              {"TEAMMATE1", TEAMMATE_1},
        {"TEAMMATE11", TEAMMATE_11}, {"OPPONENT1", OPPONENT_1}, {"OPPONENT11", OPPONENT_11},
    };
    for (const auto& c : cases)
    {
        Object o = OBJECT_MAX;
        ASSERT_TRUE(t->findObject(c.first, o)) << c.first;
        EXPECT_EQ(c.second, o);
    }
    // Numbers outside 1..11, an unknown flag, an empty name and lower case all fail and leave o at
    // OBJECT_MAX.
    for (const char* bad : {"TEAMMATE0", "TEAMMATE12", "OPPONENT12", "F3L", "", "b"})
    {
        Object o = OBJECT_MAX;
        EXPECT_FALSE(t->findObject(bad, o)) << bad;
        EXPECT_EQ(OBJECT_MAX, o);
    }
    EXPECT_EQ(31u, t->mStringToObjectMap.size());
    EXPECT_EQ(19, TEAMMATE_11);
    EXPECT_EQ(30, OPPONENT_11);
}

TEST(Types, PlayModes)
{
    Types* t = Types::instance();
    const std::pair<const char*, PlayMode> cases[] = {
        {"BeforeKickOff", PM_BeforeKickOff},       {"KickOff_Left", PM_KickOff_Left},
        {"KickOff_Right", PM_KickOff_Right},       {"PlayOn", PM_PlayOn},
        {"KickIn_Left", PM_KickIn_Left},           {"KickIn_Right", PM_KickIn_Right},
        {"free_kick_left", PM_FreeKick_Left},      {"free_kick_right", PM_FreeKick_Right},
        {"goal_kick_left", PM_Goal_Kick_Left},     {"goal_kick_right", PM_Goal_Kick_Right},
        {"corner_kick_right", PM_Corner_Kick_Right}, {"corner_kick_left", PM_Corner_Kick_Left},
        {"Goal_Left", PM_Goal_Left},               {"Goal_Right", PM_Goal_Right},
        {"offside_left", PM_Offside_Left},         {"offside_right", PM_Offside_Right},
        {"GameOver", PM_GameOver},
        // newer server modes, played as the free kick of that side or as play-on
        {"direct_free_kick_left", PM_FreeKick_Left}, {"direct_free_kick_right", PM_FreeKick_Right},
        {"pass_left", PM_PlayOn},                  {"pass_right", PM_PlayOn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, t->findPlayMode(c.first)) << c.first;
    // These pin enum values: corner_kick_right must read as 12 and corner_kick_left as 13.
    EXPECT_EQ(4, PM_FreeKick_Left);
    EXPECT_EQ(8, PM_KickIn_Left);
    EXPECT_EQ(12, t->findPlayMode("corner_kick_right"));
    EXPECT_EQ(13, t->findPlayMode("corner_kick_left"));

    // names the server also sends, or that merely look alike, never open a beam window
    for (const char* other : {"FreeKick_Left", "", "playon"})
        EXPECT_EQ(PM_Unknown, t->findPlayMode(other)) << other;
    for (const char* newer : {"direct_free_kick_left", "direct_free_kick_right", "pass_left", "pass_right"})
    {
        const PlayMode pm = t->findPlayMode(newer);
        EXPECT_TRUE(pm != PM_BeforeKickOff && pm != PM_Goal_Left && pm != PM_Goal_Right) << newer;
    }
    // There are 21 entries, the 17 classic names plus the 4 newer ones; "FreeKick_Left" and
    // "playon" are not keys.
    EXPECT_EQ(21u, t->mPlayModeMap.size());
}

TEST(Types, SaySlots)
{
    Types* t = Types::instance();
    // There are two slots per player, so slots 0 and 1 give TEAMMATE_1, and slot 21 gives
    // TEAMMATE_1 + 21/2 = TEAMMATE_1 + 10 = TEAMMATE_11.
    for (int slot = 0; slot < 22; ++slot)
        EXPECT_EQ(Object(TEAMMATE_1 + slot / 2), t->sayer(slot)) << slot;
    // Slots outside 0..21 give OBJECT_MAX.
    EXPECT_EQ(OBJECT_MAX, t->sayer(22));
    EXPECT_EQ(OBJECT_MAX, t->sayer(-1));
    EXPECT_EQ(22u, t->mSayTimeToObjectMap.size());
}

TEST(Types, HeaderConstants)
{
    EXPECT_EQ("Qorv3D", TeamName);
    // FixCmd has 328 characters holding 22 parenthesised joint commands at 0.000000. It starts
    // with the first joints of both legs and ends with the two head joints; 28 is the length of
    // that closing pair.
    EXPECT_EQ(328u, FixCmd.size());
    EXPECT_EQ(0u, FixCmd.find("(lle1 0.000000)(rle1 0.000000)"));
    EXPECT_EQ(FixCmd.size() - 28, FixCmd.rfind("(he2 0.000000)(he1 0.000000)"));
    std::size_t count = 0;
    for (char c : FixCmd)
        count += c == '(';
    EXPECT_EQ(22u, count);
    EXPECT_FLOAT_EQ(15.2f, Goal.x());
    EXPECT_FLOAT_EQ(0.0f, Goal.y());
    EXPECT_DOUBLE_EQ(30, FieldLength);
    EXPECT_DOUBLE_EQ(20, FieldWidth);
    EXPECT_DOUBLE_EQ(2.1, GoalWidth);
}

TEST(Types, RecordDefaults)
{
    // Every field defaults to -1000, including the times and each coordinate of both positions.
    VisionSense vs;
    for (double v : {vs.distance, vs.theta, vs.phi, vs.timeLastSeen, vs.timeLastLocalized})
        EXPECT_EQ(-1000, v);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(-1000, vs.localPos[i]);
        EXPECT_EQ(-1000, vs.globalPos[i]);
    }
    sayDistanceToBallInfo info;
    EXPECT_EQ(-1000, info.seeTime);
    // The distance defaults to 1000, the opposite sign from seeTime.
    EXPECT_EQ(1000, info.distance);

    WalkOmniPara p;
    EXPECT_EQ(WALK_OMNI_FORWARD, p.walkType);
    EXPECT_EQ(1, p.maxSpeed);
    EXPECT_NEAR(0.174533, p.ankleYawZthe, 1e-6);
    EXPECT_EQ(0.055, p.ankleDis);

    Kpid k;
    EXPECT_EQ(0, k.Kp);
    // Tf is 0.02 both by default and after the three-gain constructor; the second argument lands
    // in Ki.
    EXPECT_EQ(0.02, k.Tf);
    Kpid k2(1, 2, 3);
    EXPECT_EQ(2, k2.Ki);
    EXPECT_EQ(0.02, k2.Tf);

    VersionInfo a("6.0", "Used for 2015 Robocup China");
    VersionInfo b("6.0", "other");
    VersionInfo c("5.0", "Used for 2014 Robocup China");
    // Equality follows the version string alone: a and b differ only in comment and compare equal.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    EXPECT_EQ("Team of Robocup3D of Soccer Robot Base of Halvane", c.Comment);
}
