// The parser on the recorded real-server messages.
#include "ParserTestSupport.h"

namespace
{
// Line n (1-based) of a fixture file, checked to hold the text the test relies on.
std::string fixtureLine(const std::string& file, std::size_t n, const std::vector<std::string>& mustHold)
{
    // The whole fixture is read on every call. The size is checked before indexing because n is
    // 1-based, and lines[n - 1] would read past the end of a short file.
    const std::vector<std::string> lines = fixtureLines(file);
    // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT. The
    // failure is still recorded, and the caller gets an empty string, which parses to no change.
    EXPECT_GE(lines.size(), n) << file;
    if (lines.size() < n)
        return std::string();
    // Each fragment is a plain substring search in the chosen line. A failure here means the
    // recording no longer holds what the later expectations rely on, and the message names the
    // file, the line and the missing fragment.
    for (const std::string& part : mustHold)
        EXPECT_NE(lines[n - 1].find(part), std::string::npos) << file << ":" << n << " lacks " << part;
    return lines[n - 1];
}

// EXPECT_FLOAT_EQ allows a few units in the last place. Parsed floats such as -0.07 therefore
// match the float literal, and a "-0.00" in a message compares equal to 0.0f even if it is read as
// negative zero.
void expectVec(const salt::Vector3f& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x(), x);
    EXPECT_FLOAT_EQ(v.y(), y);
    EXPECT_FLOAT_EQ(v.z(), z);
}

// Exact double comparison: each expected value is the same decimal literal that appears in the
// message, so the parsed field must come out bit-identical to it.
void expectPolar(const VisionSense& vs, double d, double theta, double phi)
{
    EXPECT_DOUBLE_EQ(vs.distance, d);
    EXPECT_DOUBLE_EQ(vs.theta, theta);
    EXPECT_DOUBLE_EQ(vs.phi, phi);
}
} // namespace

// Every line of every recording must parse cleanly, each recording starting from its own model and
// parser.
TEST_F(ParserTest, EveryRecordedMessageParsesWithoutErrorLines)
{
    std::size_t total = 0;
    for (const std::string& file : fixtureFiles())
    {
        // WorldModel is a singleton. Deleting it, taking the new instance and replacing the parser
        // keeps the state left by one recording from affecting the next.
        WorldModel::deleteT();
        wm = WorldModel::instance();
        parser.reset(new Parser());
        const std::vector<std::string> lines = fixtureLines(file);
        ASSERT_FALSE(lines.empty()) << file;
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            const Output o = parse(lines[i]);
            // A clean parse writes only the "doParse_end" marker to stdout and nothing to stderr.
            // Each failure is tagged with the file and the 1-based line.
            EXPECT_EQ(o.out, "doParse_end\n") << file << ":" << i + 1;
            EXPECT_EQ(o.err, "") << file << ":" << i + 1;
        }
        total += lines.size();
    }
    // The four recordings' line counts, summed, so that a fixture that gains or loses lines fails
    // here instead of silently testing less.
    EXPECT_EQ(total, 373u + 200u + 60u + 175u);
}

TEST_F(ParserTest, SensorsClocksAndVisionOfAPlayOnMessage)
{
    // A PlayOn message that carries every sensor kind at once. The fragments pin the exact values
    // expected below.
    const std::string line = fixtureLine(
        "server-single-type0.txt", 80,
        {"(time (now 2.16))", "(t 0.68) (pm PlayOn)", "(GYR (n torso) (rt 0.00 -0.00 -0.07))",
         "(ACC (n torso) (a 0.00 0.00 9.81))", "(HJ (n hj1) (ax 8.18))", "(HJ (n hj2) (ax 4.05))",
         "(F1R (pol 20.11 22.68 -5.00))", "(G2R (pol 18.07 -10.79 -3.39))", "(B (pol 3.17 -22.90 -12.55))",
         "(FRP (n rf) (c -0.00 -0.01 -0.01) (f 0.00 0.05 22.59))",
         "(FRP (n lf) (c -0.00 -0.01 -0.01) (f 0.00 -0.05 22.60))"});
    parse(line);

    // The server time goes through a float, so the expectation is double(2.16f), not 2.16. Game
    // time compares with 0.68 directly.
    EXPECT_DOUBLE_EQ(wm->getServerTime(), double(2.16f));
    EXPECT_DOUBLE_EQ(wm->getGameTime(), 0.68);
    EXPECT_EQ(wm->getGameState(), PM_PlayOn);
    expectVec(wm->getGyro(), 0.0f, 0.0f, -0.07f);
    expectVec(wm->getAcc(), 0.0f, 0.0f, 9.81f);
    // hj1 and hj2 land in JID_HEAD_1 and JID_HEAD_2. The angle is stored as sent, in the message's
    // own units.
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_HEAD_1), 8.18);
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_HEAD_2), 4.05);
    // The rf entry fills the right foot and lf the left. The c list becomes point and the f list
    // becomes force.
    expectVec(wm->getRightFootForce().point, 0.0f, -0.01f, -0.01f);
    expectVec(wm->getRightFootForce().force, 0.0f, 0.05f, 22.59f);
    expectVec(wm->getLeftFootForce().force, 0.0f, -0.05f, 22.60f);

    // F1R maps to FLAG_1R. Its seen time is the message's server time, which also went through a
    // float.
    const VisionSense flag = wm->getObjectVision(FLAG_1R);
    expectPolar(flag, 20.11, 22.68, -5.00);
    EXPECT_DOUBLE_EQ(flag.timeLastSeen, double(2.16f));
    // An object seen in the current message reports a local confidence of 10.0.
    EXPECT_DOUBLE_EQ(wm->getLocalConfidence(FLAG_1R), 10.0);
    expectPolar(wm->getObjectVision(GOAL_2R), 18.07, -10.79, -3.39);
    expectPolar(wm->getObjectVision(BALL), 3.17, -22.90, -12.55);
    // ball in the camera frame: d cos(phi) cos(theta), d cos(phi) sin(theta), d sin(phi)
    const double pi = 3.141592653589793;
    // Degrees to radians: theta -22.90 gives -0.3997 and phi -12.55 gives -0.2190. With d·cos(phi)
    // about 3.094, the expected position is about (2.850, -1.204, -0.689).
    const double t = -22.90 * pi / 180, p = -12.55 * pi / 180;
    expectVec(wm->getObjectVision(BALL).localPos, float(3.17 * std::cos(p) * std::cos(t)),
              float(3.17 * std::cos(p) * std::sin(t)), float(3.17 * std::sin(p)));
    // The ball distance is the ground-plane projection d·cos(phi), about 3.094 here. The 1e-5
    // tolerance absorbs the float storage.
    EXPECT_NEAR(wm->getBallDist(), 3.17 * std::cos(p), 1e-5);
    // not in this message
    EXPECT_LT(wm->getLocalConfidence(FLAG_1L), -900);
}

TEST_F(ParserTest, GameStateSideAndUniformNumber)
{
    // the command line sets the number; the game-state unum is not taken from the message
    wm->setNum(2);
    // The side is preset to right, so TEAM_LEFT after parsing can only come from the message's
    // "(team left)".
    wm->setTeamSide(TEAM_RIGHT);
    const std::string line = fixtureLine("server-team-view.txt", 3,
                                         {"(time (now 0.64))", "(GS (unum 2) (team left) (sl 0) (sr 0) (t 0.00) "
                                                               "(pm BeforeKickOff))",
                                          "(ACC (n torso) (a 0.00 0.00 19.62))"});
    parse(line);
    EXPECT_EQ(wm->getTeamSide(), TEAM_LEFT);
    EXPECT_EQ(wm->getGameState(), PM_BeforeKickOff);
    EXPECT_DOUBLE_EQ(wm->getGameTime(), 0.0);
    EXPECT_DOUBLE_EQ(wm->getServerTime(), double(0.64f));
    EXPECT_EQ(wm->getNum(), 2);
    // Own number 2 makes the model's own object TEAMMATE_2.
    EXPECT_EQ(wm->getMyObject(), TEAMMATE_2);
    expectVec(wm->getAcc(), 0.0f, 0.0f, 19.62f);

    // later game states carry no team: the side stays
    const std::string later = fixtureLine("server-team-view.txt", 80, {"(pm PlayOn)"});
    // A later PlayOn message from the same recording. Its game-state list has no team field.
    parse(later);
    EXPECT_EQ(wm->getTeamSide(), TEAM_LEFT);
    EXPECT_EQ(wm->getGameState(), PM_PlayOn);
}

TEST_F(ParserTest, SeenTeammateOpponentAndOwnArms)
{
    // Own number 2 matters here: the third P entry, own team with id 2, is then the robot's own
    // arms.
    wm->setNum(2);
    const std::string line = fixtureLine(
        "server-team-view.txt", 26,
        {"(time (now 1.10))",
         "(P (team Rival) (id 9) (head (pol 5.89 -14.64 -0.17)) (rlowerarm (pol 5.74 -14.24 -0.96)) "
         "(llowerarm (pol 5.79 -16.02 -1.05)) (rfoot (pol 5.88 -14.45 -5.58)) (lfoot (pol 5.91 -15.15 -5.31)))",
         "(P (team Qorv3D) (id 3) (head (pol 2.15 27.73 -0.48)) (rlowerarm (pol 2.23 23.80 -2.21)) "
         "(llowerarm (pol 2.31 28.61 -2.38)) (rfoot (pol 2.22 26.41 -14.54)) (lfoot (pol 2.27 28.67 -14.29)))",
         "(P (team Qorv3D) (id 2) (rlowerarm (pol 0.18 -35.47 -23.11)) (llowerarm (pol 0.18 35.93 -23.01)))",
         "(F1R (pol 20.17 29.59 -1.61))", "(B (pol 2.55 0.18 -11.74))"});
    const Output o = parse(line);
    EXPECT_EQ(o.err, "");

    // Own-team id 3 goes to TEAMMATE_3. The head fills distance, theta and phi, and each limb
    // fills its own distance/theta/phi triple.
    const VisionSense mate = wm->getObjectVision(TEAMMATE_3);
    expectPolar(mate, 2.15, 27.73, -0.48);
    EXPECT_DOUBLE_EQ(mate.timeLastSeen, double(1.10f));
    EXPECT_DOUBLE_EQ(mate.distanceFromRightArm, 2.23);
    EXPECT_DOUBLE_EQ(mate.thetaFromRightArm, 23.80);
    EXPECT_DOUBLE_EQ(mate.phiFromRightArm, -2.21);
    EXPECT_DOUBLE_EQ(mate.distanceFromLeftArm, 2.31);
    EXPECT_DOUBLE_EQ(mate.distanceFromRightFoot, 2.22);
    EXPECT_DOUBLE_EQ(mate.thetaFromRightFoot, 26.41);
    EXPECT_DOUBLE_EQ(mate.phiFromRightFoot, -14.54);
    EXPECT_DOUBLE_EQ(mate.distanceFromLeftFoot, 2.27);
    EXPECT_DOUBLE_EQ(mate.thetaFromLeftFoot, 28.67);
    EXPECT_DOUBLE_EQ(mate.phiFromLeftFoot, -14.29);

    // The other team's id 9 goes to OPPONENT_9, with the same head and limb layout.
    const VisionSense opp = wm->getObjectVision(OPPONENT_9);
    expectPolar(opp, 5.89, -14.64, -0.17);
    EXPECT_DOUBLE_EQ(opp.distanceFromRightFoot, 5.88);
    EXPECT_DOUBLE_EQ(opp.phiFromLeftFoot, -5.31);
    EXPECT_DOUBLE_EQ(opp.thetaFromLeftArm, -16.02);
    // the team decides the side, not the number
    EXPECT_DOUBLE_EQ(wm->getObjectVision(TEAMMATE_9).distance, -1000);
    EXPECT_DOUBLE_EQ(wm->getObjectVision(OPPONENT_3).distance, -1000);

    // own arms: limb values only, no head, so no time or position
    const VisionSense self = wm->getObjectVision(TEAMMATE_2);
    EXPECT_DOUBLE_EQ(self.distanceFromRightArm, 0.18);
    EXPECT_DOUBLE_EQ(self.thetaFromLeftArm, 35.93);
    EXPECT_DOUBLE_EQ(self.distance, -1000);
    EXPECT_DOUBLE_EQ(self.timeLastSeen, -1000);

    expectPolar(wm->getObjectVision(FLAG_1R), 20.17, 29.59, -1.61);
    expectPolar(wm->getObjectVision(BALL), 2.55, 0.18, -11.74);
}

TEST_F(ParserTest, ToeJointsOfRobotType4AndToeForceIgnored)
{
    // A robot-type-4 message. rlj7 and llj7 map to JID_RLEG_7 and JID_LLEG_7, the joints that
    // other types lack.
    const std::string line = fixtureLine("server-type4.txt", 45,
                                         {"(HJ (n hj1) (ax 27.50))", "(HJ (n rlj7) (ax 17.19))",
                                          "(HJ (n llj7) (ax 34.38))",
                                          "(FRP (n rf) (c -0.00 -0.01 -0.01) (f 0.00 -0.01 17.30))"
                                          "(HJ (n rlj6) (ax 0.00))(FRP (n rf1) (c -0.00 -0.02 -0.00) (f -0.00 1.58 5.09))",
                                          "(FRP (n lf) (c -0.00 -0.01 -0.01) (f 0.00 -0.01 17.79))",
                                          "(FRP (n lf1) (c -0.00 -0.02 -0.00) (f -0.00 2.72 3.94))"});
    parse(line);
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_HEAD_1), 27.50);
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_RLEG_7), 17.19);
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_LLEG_7), 34.38);
    // the toe sensors, later in the message, do not overwrite the foot sensors
    expectVec(wm->getRightFootForce().force, 0.0f, -0.01f, 17.30f);
    expectVec(wm->getLeftFootForce().force, 0.0f, -0.01f, 17.79f);
}

TEST_F(ParserTest, LyingOnTheBack)
{
    // A message from a robot lying on its back: the acceleration is mostly along y, and the torso
    // is turning about x.
    const std::string line = fixtureLine("server-fallen.txt", 60,
                                         {"(time (now 1.76))", "(GYR (n torso) (rt -2.96 -0.00 -0.00))",
                                          "(ACC (n torso) (a -0.00 9.02 0.48))", "(HJ (n llj5) (ax -41.25))",
                                          "(FRP (n lf) (c 0.00 -0.08 -0.01) (f -0.00 9.48 4.93))"});
    parse(line);
    expectVec(wm->getGyro(), -2.96f, 0.0f, 0.0f);
    expectVec(wm->getAcc(), 0.0f, 9.02f, 0.48f);
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_LLEG_5), -41.25);
    // The right leg and LLEG_3 values are taken from the same message without being listed in the
    // required fragments.
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_RLEG_5), -41.25);
    EXPECT_DOUBLE_EQ(wm->getJointAngle(JID_LLEG_3), 4.10);
    expectVec(wm->getLeftFootForce().point, 0.0f, -0.08f, -0.01f);
    expectVec(wm->getLeftFootForce().force, 0.0f, 9.48f, 4.93f);
}

// Heard messages in order: teammates are kept, other teams and the own echo are not.
TEST_F(ParserTest, HeardMessagesOverTheTeamViewRecording)
{
    // A checkpoint: the fixture line to parse up to, the hear text it must hold, and the
    // communication string and hear time expected afterwards.
    struct Step
    {
        std::size_t line;
        const char* hearText;
        const char* stored;
        double time;
    };
    // The steps must be in ascending fixture-line order, because the loop only parses forward and
    // never rewinds.
    const Step steps[] = {
        {37, "(hear Qorv3D 0.00 27.76 abc123)", "abc123", 0.0},
        {44, "(hear Rival 0.00 8.28 xyz789)", "abc123", 0.0},
        {50, "(hear Qorv3D 0.00 -32.28 t4c47)", "t4c47", 0.0},
        {56, "(hear Qorv3D 0.00 self obs2here)", "t4c47", 0.0},
        {61, "(hear Rival 0.00 -14.74 r9c59)", "t4c47", 0.0},
        {68, "(hear Qorv3D 0.00 48.18 a,b!c#d$e/f<g>h~i;j)", "a,b!c#d$e/f<g>h~i;j", 0.0},
        {74, "(hear Qorv3D 0.00 27.76 same3)(hear Rival 0.00 -14.74 same9)", "same3", 0.0},
        {92, "(hear Qorv3D 0.30 -32.28 k90)", "k90", 0.30},
        {102, "(hear Rival 0.50 8.28 r1c100)", "k90", 0.30},
        {112, "(hear Qorv3D 0.70 self me110)(hear Qorv3D 0.70 48.18 t5c110)", "t5c110", 0.70},
        {142, "(hear Rival 1.30 -14.74 Rival9)", "abc123", 1.00}, // 127 stored abc123 at 1.00
        {177, "(hear Qorv3D 2.00 self bye)", "x", 1.70},          // 162 stored x at 1.70
        {187, "(hear Rival 2.20 8.28 -12.5)", "x", 1.70},
    };
    // The step table is tied to this exact recording, so a change in its length stops the test
    // before any step runs.
    const std::vector<std::string> lines = fixtureLines("server-team-view.txt");
    ASSERT_EQ(lines.size(), 200u);
    std::size_t next = 0;
    for (const Step& step : steps)
    {
        // Parses every line from where the previous step stopped up to and including step.line.
        // The model thus accumulates the recording's state in order, exactly as a live run would.
        for (; next < step.line; ++next)
        {
            const Output o = parse(lines[next]);
            ASSERT_EQ(o.err, "") << "line " << next + 1;
        }
        // The last line parsed is lines[step.line - 1]. It must hold the hear text, so a shifted
        // recording fails here rather than at the stored-string check.
        EXPECT_NE(lines[step.line - 1].find(step.hearText), std::string::npos) << step.line;
        EXPECT_EQ(wm->getCommunicationString(), step.stored) << "after line " << step.line;
        // WorldModelPeer reaches the time of the last stored heard message, which WorldModel does
        // not expose.
        EXPECT_DOUBLE_EQ(WorldModelPeer::timeLastHeard(*wm), step.time) << "after line " << step.line;
    }
}
