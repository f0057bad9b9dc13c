// The parser on hand-written and hostile messages.
#include <cmath>

#include "ParserTestSupport.h"

namespace
{
// The baseline sets every field the hostile cases check afterwards: server time 5.0, game time
// 3.0, PlayOn, the left side, gyro (1,2,3), acc, hj1 at 10, a heard "hello" at 3.0, a left-foot
// force of 20, and vision of the ball, flag 1L and opponent 4.
const char* kBaseline = "(time (now 5.0))(GS (team left) (t 3.0) (pm PlayOn))(GYR (n torso) (rt 1 2 3))"
                        "(ACC (n torso) (a 0 0 9.81))(HJ (n hj1) (ax 10))(hear Qorv3D 3.0 12.5 hello)"
                        "(FRP (n lf) (c 0 0 0) (f 0 0 20))"
                        "(See (B (pol 2 10 -20)) (F1L (pol 8 30 -2)) (P (team Rival) (id 4) (head (pol 3 -5 0))))";

// nested(3) is "((()))": depth opening parentheses followed by as many closing ones. The text is
// balanced, but nested as deep as asked.
std::string nested(int depth)
{
    return std::string(std::size_t(depth), '(') + std::string(std::size_t(depth), ')');
}
} // namespace

// Hostile or malformed messages: a report where one is due, and the world model stays as it was.
TEST_F(ParserTest, HostileInputsAreReportedAndLeaveTheModelUnchanged)
{
    // The sizes of the name tables are taken before any case. After each case they are compared
    // again, so a lookup that inserted the unknown name from a message would show up as growth.
    const std::size_t objectLabels = Types::instance()->mStringToObjectMap.size();
    const std::size_t jointNames = Types::instance()->mStringToJointIDMap.size();
    const std::size_t playModes = Types::instance()->mPlayModeMap.size();

    struct Case
    {
        const char* label;
        std::string text;
        const char* errHas; // nullptr: no error line at all
        // When set, this stdout text must come immediately before "doParse_end" and make up the
        // whole of stdout.
        const char* outHas; // extra stdout line besides "doParse_end", nullptr: none
    };
    // A 10240-character name, used for the perceptor, team and heard-message cases.
    const std::string longName(10240, 'x');
    // The explicit length 17 keeps the NUL and the text after it. Built from the C string alone,
    // it would stop at "(time (now 7".
    const std::string nul("(time (now 7\0.5))", 17);
    // Each case runs on top of the baseline. Whatever is reported, the checks after the parse
    // require every baseline value to survive.
    const Case cases[] = {
        {"empty text", "", nullptr, nullptr},
        {"blanks only", "  \t ", nullptr, nullptr},
        {"unbalanced open", "(time (now 7.5)", "Parser :: sexp:", nullptr},
        {"unbalanced close", ")(time (now 7.5))", "Parser :: sexp:", nullptr},
        {"atom outside a list", "time (now 7.5)", "Parser :: sexp:", nullptr},
        {"10000 nested lists", nested(10000), "Parser :: sexp:", nullptr},
        {"10000 nested in a See", "(See " + nested(10000) + ")", "Parser :: sexp:", nullptr},
        {"nan time", "(time (now nan))", "Parser :: invalid number", nullptr},
        {"1e999 time", "(time (now 1e999))", "Parser :: invalid number", nullptr},
        {"nan joint angle", "(HJ (n hj1) (ax nan))", "Parser :: invalid number", nullptr},
        {"inf acc", "(ACC (n torso) (a inf 0 0))", "Parser :: invalid number", nullptr},
        {"nan gyro", "(GYR (n torso) (rt 0 NaN 0))", "Parser :: invalid number", nullptr},
        {"1e999 game time", "(GS (t 1e999))", "Parser :: invalid number", nullptr},
        {"1e999 ball", "(See (B (pol 1e999 0 0)))", "Parser :: invalid number", nullptr},
        {"nan head", "(See (P (team Rival) (id 4) (head (pol 1 nan 0))))", "Parser :: invalid number", nullptr},
        {"nan foot force", "(FRP (n lf) (c 0 0 0) (f 0 0 nan))", "Parser :: invalid number", nullptr},
        {"nan hear time", "(hear Qorv3D nan 12.5 bye)", "could not get hear time \n", nullptr},
        {"10 KB perceptor name", "(" + longName + " (now 7.5))", "Parser :: sexp:", nullptr},
        {"10 KB team name", "(See (P (team " + longName + ") (id 4) (head (pol 1 2 3))))", "Parser :: sexp:",
         nullptr},
        {"10 KB heard message", "(hear Qorv3D 4.0 1.0 " + longName + ")", "Parser :: sexp:", nullptr},
        {"text above the size limit", "(time (now 7.5))" + std::string(17000, ' '), "Parser :: sexp:", nullptr},
        {"binary bytes", std::string("\x01\x02\x7f(time (now 7.5))", 19), "Parser :: sexp:", nullptr},
        {"binary inside a list", std::string("(time (now 7.5)\x03)", 17), "Parser :: sexp:", nullptr},
        {"embedded NUL", nul, "Parser :: sexp:", nullptr},
        {"unknown perceptors", "(XYZ (now 7.5))(Q)(gyr (rt 9 9 9))(Gxx (rt 9 9 9))", nullptr, nullptr},
        {"empty lists", "()(())(See ())(See (()))", nullptr, nullptr},
        {"unknown joint", "(HJ (n xx9) (ax 3))", "(DirEzadaruz) unknown joint id!\n", nullptr},
        {"joint without name", "(HJ (ax 3))", nullptr, nullptr},
        {"id 0", "(See (P (team Qorv3D) (id 0) (head (pol 1 2 3))))", nullptr, nullptr},
        {"id 12", "(See (P (team Rival) (id 12) (head (pol 1 2 3)) (rfoot (pol 1 2 3))))", nullptr, nullptr},
        {"id -1", "(See (P (team Qorv3D) (id -1) (head (pol 1 2 3))))", nullptr, nullptr},
        {"id out of int range", "(See (P (team Qorv3D) (id 99999999999) (head (pol 1 2 3))))",
         "Parser :: invalid number", nullptr},
        {"player without id", "(See (P (team Qorv3D) (head (pol 1 2 3))))", "could not get id \n", nullptr},
        {"unknown body part", "(See (P (team Rival) (id 4) (tail (pol 1 2 3))))", nullptr, nullptr},
        {"player by direct pol", "(See (P (team Rival) (id 4) (pol 1 2 3)))", nullptr, "PARSER ERROR!\n"},
        {"mypos", "(See (mypos 1 2 3))", nullptr, "PARSER ERROR!\n"},
        {"unknown flag", "(See (F9X (pol 1 2 3)))", nullptr, "Flag sense error\n"},
        {"unknown goal post", "(See (G (pol 1 2 3)))", nullptr, "Goal sense error\n"},
        {"nan in a field line", "(See (L (pol nan 1 2) (pol 1 2 3)))", nullptr, nullptr},
        {"incomplete pol", "(See (B (pol 1 2)) (F1L (pol)))", nullptr, nullptr},
        {"incomplete vector", "(ACC (n torso) (a 1 2))", nullptr, nullptr},
        {"hear without message", "(hear Qorv3D 4.0 1.0)", "could not get message \n", nullptr},
        {"hear without sender", "(hear Qorv3D 4.0)", "could not get sender \n", nullptr},
        {"hear without time", "(hear Qorv3D)", "could not get hear time \n", nullptr},
        {"hear without anything", "(hear)", "could not get hear sendteam\n", nullptr},
        {"hear with a list as message", "(hear Qorv3D 4.0 1.0 (x))", "could not get message \n", nullptr},
        {"hear of another team", "(hear Rival 4.0 1.0 bye)", nullptr, nullptr},
        {"own echo", "(hear Qorv3D 4.0 self bye)", nullptr, nullptr},
        {"game state of nothing", "(GS (team middle) (x 1))", nullptr, nullptr},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A fresh singleton model and a new parser for each case, so a case that does change state
        // cannot hide a fault in the next one.
        WorldModel::deleteT();
        wm = WorldModel::instance();
        parser.reset(new Parser());
        // The baseline must parse cleanly. Otherwise the later comparisons would be against a
        // partly filled model.
        const Output base = parse(kBaseline);
        ASSERT_EQ(base.err, "");
        // Snapshots taken after the baseline. The ball and OPPONENT_4 records are compared field
        // by field after the case.
        const VisionSense ball = wm->getObjectVision(BALL);
        const VisionSense opp = wm->getObjectVision(OPPONENT_4);
        const std::size_t visionRecords = WorldModelPeer::vision(*wm).size();
        const std::size_t jointRecords = WorldModelPeer::joints(*wm).size();

        // Only the hostile text is parsed here. Its output alone is checked against errHas and
        // outHas.
        const Output o = parse(c.text);

        // A null errHas demands an empty stderr. Otherwise the fragment only has to appear
        // somewhere in it, since other lines may accompany it.
        if (c.errHas == nullptr)
            EXPECT_EQ(o.err, "");
        else
            EXPECT_NE(o.err.find(c.errHas), std::string::npos) << o.err;
        EXPECT_EQ(o.out, std::string(c.outHas ? c.outHas : "") + "doParse_end\n");

        // Every baseline value must be unchanged. A case that altered any field fails here even
        // when it printed nothing.
        EXPECT_DOUBLE_EQ(wm->getServerTime(), 5.0);
        EXPECT_DOUBLE_EQ(wm->getGameTime(), 3.0);
        EXPECT_EQ(wm->getGameState(), PM_PlayOn);
        EXPECT_EQ(wm->getTeamSide(), TEAM_LEFT);
        EXPECT_EQ(wm->getGyro(), salt::Vector3f(1, 2, 3));
        EXPECT_EQ(wm->getAcc(), salt::Vector3f(0, 0, 9.81f));
        EXPECT_EQ(wm->getLeftFootForce().force, salt::Vector3f(0, 0, 20));
        EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_HEAD_1), 10.0);
        EXPECT_EQ(wm->getCommunicationString(), "hello");
        EXPECT_DOUBLE_EQ(WorldModelPeer::timeLastHeard(*wm), 3.0);
        EXPECT_DOUBLE_EQ(wm->getObjectVision(BALL).distance, ball.distance);
        EXPECT_DOUBLE_EQ(wm->getObjectVision(BALL).timeLastSeen, ball.timeLastSeen);
        EXPECT_DOUBLE_EQ(wm->getObjectVision(OPPONENT_4).theta, opp.theta);
        EXPECT_DOUBLE_EQ(wm->getObjectVision(OPPONENT_4).distanceFromRightFoot, opp.distanceFromRightFoot);
        // Unchanged record counts show that no case added a record, for example for player ids 0,
        // 12 or -1, or for an unknown flag.
        EXPECT_EQ(WorldModelPeer::vision(*wm).size(), visionRecords);
        EXPECT_EQ(WorldModelPeer::joints(*wm).size(), jointRecords);
        // After any case, no stored vision record may hold nan or infinity in its distance or its
        // local x.
        for (const auto& entry : WorldModelPeer::vision(*wm))
        {
            EXPECT_TRUE(std::isfinite(entry.second.distance));
            EXPECT_TRUE(std::isfinite(entry.second.localPos.x()));
        }
        // lookups of names from a message never grow the name tables
        EXPECT_EQ(Types::instance()->mStringToObjectMap.size(), objectLabels);
        EXPECT_EQ(Types::instance()->mStringToJointIDMap.size(), jointNames);
        EXPECT_EQ(Types::instance()->mPlayModeMap.size(), playModes);
    }
}

TEST_F(ParserTest, PredicatesBeforeAReaderErrorStillApply)
{
    // The text ends inside the third list. The two complete lists before it must still take
    // effect.
    const Output o = parse("(time (now 7.5))(HJ (n hj2) (ax 4))(HJ (n hj1) (ax");
    EXPECT_NE(o.err.find("Parser :: sexp:"), std::string::npos);
    EXPECT_DOUBLE_EQ(wm->getServerTime(), 7.5);
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_HEAD_2), 4.0);
    // hj1 never received a value, so it still reads the model's initial 0.0.
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_HEAD_1), 0.0);
}

TEST_F(ParserTest, TimeAloneAndItsPrecision)
{
    const Output o = parse("(time (now 12.34))");
    EXPECT_EQ(o.out, "doParse_end\n");
    EXPECT_EQ(o.err, "");
    // The stored value is exactly double(12.34f), about 12.340000152587891.
    EXPECT_EQ(wm->getServerTime(), double(12.34f));
    // This shows that the float step is real: a double parse would have produced exactly 12.34.
    EXPECT_NE(wm->getServerTime(), 12.34);
}

TEST_F(ParserTest, GameStateFields)
{
    // The side is preset to right, so a game-state list without a team field is seen to leave it
    // alone.
    wm->setTeamSide(TEAM_RIGHT);
    parse("(GS (t 0.00) (pm KickOff_Left))");
    EXPECT_DOUBLE_EQ(wm->getGameTime(), 0.0);
    EXPECT_EQ(wm->getGameState(), PM_KickOff_Left);
    EXPECT_EQ(wm->getTeamSide(), TEAM_RIGHT);
    // A team field alone switches the side, and switches it back again.
    parse("(GS (team left))");
    EXPECT_EQ(wm->getTeamSide(), TEAM_LEFT);
    parse("(GS (team right))");
    EXPECT_EQ(wm->getTeamSide(), TEAM_RIGHT);

    // names the server sends that the table lacks never become BeforeKickOff
    const struct
    {
        const char* name;
        PlayMode mode;
    } modes[] = {{"BeforeKickOff", PM_BeforeKickOff}, {"goal_kick_right", PM_Goal_Kick_Right},
                 {"corner_kick_left", PM_Corner_Kick_Left}, {"free_kick_left", PM_FreeKick_Left},
                 {"direct_free_kick_left", PM_FreeKick_Left}, {"direct_free_kick_right", PM_FreeKick_Right},
                 {"pass_left", PM_PlayOn}, {"pass_right", PM_PlayOn}, {"SomethingNew", PM_Unknown},
                 {"GameOver", PM_GameOver}};
    for (const auto& m : modes)
    {
        // Each name is parsed alone. None of them may produce an error line, even SomethingNew,
        // which maps to PM_Unknown.
        const Output o = parse(std::string("(GS (pm ") + m.name + "))");
        EXPECT_EQ(o.err, "") << m.name;
        EXPECT_EQ(wm->getGameState(), m.mode) << m.name;
    }
}

TEST_F(ParserTest, PlayModeStartTimeIsTheServerTimeOfItsFirstMessage)
{
    const struct
    {
        const char* message;
        double start;
    } steps[] = {
        {"(time (now 10.00))(GS (t 5.00) (pm KickIn_Left))", 10.0},
        {"(time (now 10.02))(GS (t 5.02) (pm KickIn_Left))", 10.0},
        {"(time (now 23.50))(GS (t 18.50) (pm KickIn_Left))", 10.0},
        {"(time (now 23.52))(GS (t 18.52) (pm PlayOn))", 23.52},
        {"(time (now 23.54))(GS (t 18.54))", 23.52},  // no play mode: the same spell
        {"(time (now 40.00))(GS (t 35.00) (pm KickIn_Left))", 40.0},
    };
    // The start time moves only when the play mode changes. Repeating KickIn_Left keeps 10.0
    // across 13.5 seconds, and a list without pm keeps 23.52.
    for (const auto& s : steps)
    {
        parse(s.message);
        // The expectation goes through a float, like the server time it is taken from.
        EXPECT_DOUBLE_EQ(wm->getGameStateStartTime(), double(float(s.start))) << s.message;
    }
}

TEST_F(ParserTest, DispatchByInitialLetters)
{
    // "Gxx" is not dispatched to the gyro, so the gyro keeps the model's initial zero vector.
    parse("(Gxx (rt 1 2 3))");
    EXPECT_EQ(wm->getGyro(), salt::Vector3f());
    // The longer name GYRO still fills the gyro.
    parse("(GYRO (n torso) (rt 1 2 3))");
    EXPECT_EQ(wm->getGyro(), salt::Vector3f(1, 2, 3));
    // the sensor name is not looked at: the last one wins
    parse("(GYR (n torso) (rt 4 5 6))(GYR (n other) (rt 7 8 9))");
    EXPECT_EQ(wm->getGyro(), salt::Vector3f(7, 8, 9));
    // named values are found in any order
    parse("(ACC (a 1 2 3) (n torso))");
    EXPECT_EQ(wm->getAcc(), salt::Vector3f(1, 2, 3));
    // a text that is not a number reads as 0
    parse("(HJ (n hj2) (ax abc))");
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_HEAD_2), 0.0);
    // A valid negative angle after the unreadable one. It shows the field is read again normally,
    // not stuck at 0.
    parse("(HJ (n hj1) (ax -12.5))");
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_HEAD_1), -12.5);
}

TEST_F(ParserTest, TouchAndFootPressure)
{
    // lf and rf set the left and right touch values. The xx entry changes neither.
    parse("(TCH (name lf) (val 1))(TCH (name rf) (val 2))(TCH (name xx) (val 3))");
    EXPECT_EQ(WorldModelPeer::leftTouch(*wm), 1);
    EXPECT_EQ(WorldModelPeer::rightTouch(*wm), 2);
    // The lf entry has no f list, so the left force keeps its initial zero vector even though a c
    // list was given.
    parse("(FRP (n rf) (c 1 2 3) (f 4 5 6))(FRP (n lf) (c 1 2 3))");
    EXPECT_EQ(wm->getRightFootForce().point, salt::Vector3f(1, 2, 3));
    EXPECT_EQ(wm->getRightFootForce().force, salt::Vector3f(4, 5, 6));
    EXPECT_EQ(wm->getLeftFootForce().force, salt::Vector3f());
}

TEST_F(ParserTest, VisionOfFlagBallAndIgnoredLines)
{
    // The L entry with two pol lists is a field line, and it creates no record.
    parse("(time (now 2.0))(See (F1L (pol 10 20 -5)) (B (pol 1.5 -3 -20)) (L (pol 1 2 3) (pol 4 5 6)))");
    const VisionSense flag = wm->getObjectVision(FLAG_1L);
    EXPECT_DOUBLE_EQ(flag.distance, 10);
    EXPECT_DOUBLE_EQ(flag.theta, 20);
    EXPECT_DOUBLE_EQ(flag.phi, -5);
    EXPECT_DOUBLE_EQ(flag.timeLastSeen, 2.0);
    EXPECT_DOUBLE_EQ(wm->getObjectVision(BALL).distance, 1.5);
    // flags, goal posts, ball and the own record: nothing else
    EXPECT_EQ(WorldModelPeer::vision(*wm).size(), 2u);
    // a name with an id gets the id appended
    parse("(See (F (id 2R) (pol 7 8 9)) (G2 (id L) (pol 3 4 5)))");
    EXPECT_DOUBLE_EQ(wm->getObjectVision(FLAG_2R).distance, 7);
    EXPECT_DOUBLE_EQ(wm->getObjectVision(GOAL_2L).distance, 3);
}

// The time of the message stamps its vision wherever the time perceptor stands.
TEST_F(ParserTest, VisionTakesTheTimeOfItsOwnMessage)
{
    // The first message stamps the ball at 1.0. The second one must restamp it with 1.5, although
    // its time comes after the See list.
    parse("(time (now 1.0))(See (B (pol 1 0 0)))");
    parse("(See (B (pol 2 0 0)) (P (team Qorv3D) (id 3) (head (pol 3 0 0))))(time (now 1.5))");
    EXPECT_DOUBLE_EQ(wm->getObjectTimeLastSeen(BALL), 1.5);
    EXPECT_DOUBLE_EQ(wm->getObjectTimeLastSeen(TEAMMATE_3), 1.5);
    // The restamped ball counts as seen now, so its confidence is 10.0.
    EXPECT_DOUBLE_EQ(wm->getLocalConfidence(BALL), 10.0);
    EXPECT_DOUBLE_EQ(wm->getServerTime(), 1.5);
}

TEST_F(ParserTest, PlayerEntries)
{
    // Only the head and right foot are sent, so the left-foot distance keeps its untouched value
    // of -1000.
    parse("(time (now 4.0))(See (P (team Qorv3D) (id 3) (head (pol 4 10 1)) (rfoot (pol 4.1 9 -6))))");
    VisionSense mate = wm->getObjectVision(TEAMMATE_3);
    EXPECT_DOUBLE_EQ(mate.distance, 4);
    EXPECT_DOUBLE_EQ(mate.theta, 10);
    EXPECT_DOUBLE_EQ(mate.timeLastSeen, 4.0);
    EXPECT_DOUBLE_EQ(mate.distanceFromRightFoot, 4.1);
    EXPECT_DOUBLE_EQ(mate.thetaFromRightFoot, 9);
    EXPECT_DOUBLE_EQ(mate.phiFromRightFoot, -6);
    EXPECT_DOUBLE_EQ(mate.distanceFromLeftFoot, -1000);

    // The same id with another team writes OPPONENT_3. TEAMMATE_3 keeps its distance of 4.
    parse("(See (P (team Other) (id 3) (head (pol 5 11 2))))");
    EXPECT_DOUBLE_EQ(wm->getObjectVision(OPPONENT_3).distance, 5);
    EXPECT_DOUBLE_EQ(wm->getObjectVision(TEAMMATE_3).distance, 4);

    // without a team the player counts as an opponent
    const Output o = parse("(See (P (id 6) (head (pol 6 12 3))))");
    // The missing team is reported, yet the player is still stored.
    EXPECT_EQ(o.err, "could not get team \n");
    EXPECT_DOUBLE_EQ(wm->getObjectVision(OPPONENT_6).distance, 6);

    // limbs alone keep the record's time and position
    parse("(time (now 5.0))(See (P (team Qorv3D) (id 3) (lfoot (pol 1 2 3)) (llowerarm (pol 4 5 6))))");
    // Refetched because VisionSense is held by value, and the earlier copy does not see the new
    // parse.
    mate = wm->getObjectVision(TEAMMATE_3);
    EXPECT_DOUBLE_EQ(mate.timeLastSeen, 4.0);
    EXPECT_DOUBLE_EQ(mate.distance, 4);
    EXPECT_DOUBLE_EQ(mate.distanceFromLeftFoot, 1);
    EXPECT_DOUBLE_EQ(mate.distanceFromLeftArm, 4);
    EXPECT_DOUBLE_EQ(mate.phiFromLeftArm, 6);

    // an empty part ends the player
    parse("(See (P (team Qorv3D) (id 8) (head (pol 1 1 1)) () (rfoot (pol 2 2 2))))");
    // The head before the empty part is stored. The right foot after it is not.
    EXPECT_DOUBLE_EQ(wm->getObjectVision(TEAMMATE_8).distance, 1);
    EXPECT_DOUBLE_EQ(wm->getObjectVision(TEAMMATE_8).distanceFromRightFoot, -1000);
}

TEST_F(ParserTest, HearPerceptor)
{
    // a sender that is a word still counts
    Output o = parse("(hear Qorv3D 1.5 abc hello)");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(wm->getCommunicationString(), "hello");
    EXPECT_DOUBLE_EQ(WorldModelPeer::timeLastHeard(*wm), 1.5);

    // With only three atoms, 12.0 is taken as the sender and there is no message. An error is
    // reported and "hello" stays.
    o = parse("(hear Qorv3D 1.6 12.0)");
    EXPECT_EQ(o.err, "could not get message \n");
    EXPECT_EQ(wm->getCommunicationString(), "hello");

    // several own-team messages in one perception: the last teammate message stays
    parse("(hear Qorv3D 1.7 -10 first)(hear Qorv3D 1.7 self mine)(hear Qorv3D 1.7 20 second)(hear Rival 1.7 5 x)");
    EXPECT_EQ(wm->getCommunicationString(), "second");
    EXPECT_DOUBLE_EQ(WorldModelPeer::timeLastHeard(*wm), 1.7);
    // the own echo is kept apart, with its time
    EXPECT_EQ(WorldModelPeer::echo(*wm), "mine");
    EXPECT_DOUBLE_EQ(WorldModelPeer::timeLastEcho(*wm), 1.7);
    // A "self" message from another team is not taken as the own echo. The echo stays "mine".
    parse("(hear Rival 1.8 self theirs)");
    EXPECT_EQ(WorldModelPeer::echo(*wm), "mine");
}
