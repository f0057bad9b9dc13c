// The action base: effector format, joint control, key-frame reading and playback.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "ActionTestSupport.h"
#include "Actions/ActionData.h"
#include "Actions/JointCommand.h"

namespace
{
// A key-frame motion over whatever text it is given.
class PlayerAction : public Action
{
public:
    // Ignores the phase word and plays whatever table the last accepted load left in actMatrix, so
    // every test here drives the base class's player directly.
    std::string execute(std::string) override { return act(actMatrix); }
    bool load(const std::string& text)
    {
        // Wraps the text in a stream so the base's stream reader parses it; the result is that
        // reader's verdict, and a refused text leaves the earlier table in place.
        std::stringstream stream(text);
        return getDataFromStream(stream);
    }
};

// Non-finite inputs check that no command ever carries a non-finite speed; these are written as 0
// instead.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using ActionBaseTest = MotionTest;
}

TEST_F(ActionBaseTest, MoveJointWritesTheDefaultStreamFormat)
{
    struct Case
    {
        JointID jid;
        double speed;
        const char* expected;
    };
    // Speeds print as a default stream would: six significant digits (0.5235987755982988 becomes
    // 0.523599, -123456789 becomes -1.23457e+08), and -0.0 keeps its sign as "-0".
    const Case cases[] = {
        {JID_HEAD_1, 0, "(he1 0)"},
        {JID_HEAD_1, 10, "(he1 10)"},
        {JID_LLEG_3, 0.5235987755982988, "(lle3 0.523599)"},
        {JID_LLEG_3, 1.5e-05, "(lle3 1.5e-05)"},
        {JID_LLEG_3, -0.0, "(lle3 -0)"},
        {JID_RARM_4, -123456789.0, "(rae4 -1.23457e+08)"},
        {JID_LLEG_3, kNaN, "(lle3 0)"},
        {JID_LLEG_3, kInf, "(lle3 0)"},
        {JID_LLEG_3, -kInf, "(lle3 0)"},
    };
    PlayerAction action;
    for (const Case& c : cases)
    {
        Capture capture;
        EXPECT_EQ(action.moveJoint(c.jid, c.speed), c.expected) << c.speed;
        // The error stream stays empty exactly when the speed is finite, so each NaN or infinity
        // is reported once.
        EXPECT_EQ(capture.err().empty(), std::isfinite(c.speed)) << "non-finite speeds are reported";
    }
    EXPECT_EQ(JointCommand::speedText(kNaN), "0");
}

// The speed text is the one a default stream writes, for speeds of every size and sign.
TEST_F(ActionBaseTest, SpeedTextMatchesTheDefaultStreamForManySpeeds)
{
    // A fixed seed makes any failing value the same on every run.
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    // Exponents from -12 to 12 reach both sides of the switch between fixed and scientific
    // notation.
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::vector<double> speeds = {0.0001, 0.00001, 123456, 1234567, 999999.5, 100000.5, 0.5, -0.5, 1e-300, -1e300};
    for (int i = 0; i < 3000; ++i)
        speeds.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    // at and near the rounding of the sixth digit, the switch of notation and the powers of ten
    std::uniform_int_distribution<long> sixDigits(100000, 999999);
    for (int i = 0; i < 3000; ++i)
    {
        // A six-digit integer plus one half, scaled by ten to a power from -10 to 0 (the remainder
        // of the exponent by 6 lies in -5..5), so the seventh significant digit is a 5: for
        // example 123456.5 x 10^-5 gives 1.234565, where the six-digit rounding decides the text.
        const double tie = (double(sixDigits(rng)) + 0.5) * std::pow(10.0, exponent(rng) % 6 - 5);
        // The neighbours just below and above each tie, and its negative, test both sides of the
        // rounding.
        for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9), -tie})
            speeds.push_back(v);
    }
    // Hand-picked halves that are exact in binary, values just below a round-up to a new power of
    // ten, and values near 1e-4 where the notation changes.
    for (double v : {12345.25, 12345.75, 1234.125, 1234.375, 123456.5, 123457.5, 99999.95, 99999.94, 9.999995,
                     0.0001, 0.00009999995, 0.000099999949, 1e5, 1e4, 0.001, 0.1, 1.0, 10.0, 0.5, 3.0, 100.0,
                     0.000123, 7.0e-5, 1e-4 * (1 + 1e-15), 999999.4999})
    {
        speeds.push_back(v);
        speeds.push_back(-v);
    }
    for (double v : speeds)
    {
        std::ostringstream stream;
        stream << v;
        ASSERT_EQ(JointCommand::speedText(v), stream.str()) << v;
    }
}

TEST_F(ActionBaseTest, MoveJointToLimitsTheStepAndUsesKpOnly)
{
    struct Case
    {
        double current, expected, maxDelta, kp;
        const char* text;
    };
    const Case cases[] = {
        {0, 30, 10, 0.6, "(lle3 5.23599)"},  // 30 short, limited to 10 degrees
        {0, 5, 10, 0.6, "(lle3 2.61799)"},   // within the limit
        {40, 30, 10, 0.6, "(lle3 -5.23599)"},
        {40, 30, 0, 0.6, "(lle3 -0)"},       // zero limit takes the sign of the difference
        {30, 40, 0, 0.6, "(lle3 0)"},
        {0, kNaN, 10, 0.6, "(lle3 0)"},      // never a non-finite speed
    };
    PlayerAction action;
    for (const Case& c : cases)
    {
        setJoint(JID_LLEG_3, c.current);
        Capture capture;
        // The integral and derivative gains of 5 change nothing, since only kp enters the speed.
        EXPECT_EQ(action.moveJointTo(JID_LLEG_3, c.expected, c.maxDelta, Kpid(c.kp, 5, 5)), c.text);
        EXPECT_EQ(capture.out(), "");
    }
}

TEST_F(ActionBaseTest, MoveJointToRefusesANegativeLimit)
{
    setJoint(JID_LLEG_3, 0);
    PlayerAction action;
    Capture capture;
    // A negative limit yields a zero speed and an error line printed without a newline.
    EXPECT_EQ(action.moveJointTo(JID_LLEG_3, 30, -1, Kpid(0.6, 0, 0)), "(lle3 0)");
    EXPECT_EQ(capture.out(), "Action::moveJointTo Error");
}

TEST_F(ActionBaseTest, FixStopsAll22HingeJointsInJointOrder)
{
    PlayerAction action;
    // The 22 hinge joints come in joint order: the two head joints, then each leg joint left
    // before right, then each arm joint left before right.
    EXPECT_EQ(action.fix(),
              "(he1 0)(he2 0)(lle1 0)(rle1 0)(lle2 0)(rle2 0)(lle3 0)(rle3 0)(lle4 0)(rle4 0)(lle5 0)(rle5 0)"
              "(lle6 0)(rle6 0)(lae1 0)(rae1 0)(lae2 0)(rae2 0)(lae3 0)(rae3 0)(lae4 0)(rae4 0)");
}

TEST_F(ActionBaseTest, ResetJointShootStopsThenSendsReturnSpeeds)
{
    setJoint(JID_LARM_4, 20);
    setJoint(JID_LLEG_3, 30);
    setJoint(JID_RARM_4, -5);
    PlayerAction action;
    const std::string message = action.resetJointShoot(10);
    const std::vector<Effector> effectors = effectorsOf(message);
    // 44 effectors are two blocks of 22: the stopping fix message, then one return speed per
    // joint.
    ASSERT_EQ(effectors.size(), 44u);
    EXPECT_EQ(message.substr(0, action.fix().size()), action.fix());
    const std::string second = message.substr(action.fix().size());
    EXPECT_EQ(valueOf(second, "lae4"), "-4");
    EXPECT_EQ(valueOf(second, "rae4"), "1");
    EXPECT_EQ(valueOf(second, "lle3"), "-3");
    // A return speed has the sign opposite to the angle, so a joint at 0 gives "-0".
    EXPECT_EQ(valueOf(second, "he1"), "-0");

    Capture capture;
    // A zero argument prints an error and sends only the stopping block.
    EXPECT_EQ(action.resetJointShoot(0), action.fix());
    EXPECT_EQ(capture.out(), "Action::resetJointShoot Error\n");
}

TEST_F(ActionBaseTest, KeyFrameTextIsReadIntoTheMatrix)
{
    PlayerAction action;
    // two joints (lle3, rae4) in any white space, two key-frames
    ASSERT_TRUE(action.load("4 3\n99 0 0.1\t5 0.1  0.3\n22 -5 -6 7 10\n20"));
    const TActMatrix& m = action.getActMatrix();
    ASSERT_EQ(m.size(), 24u);
    EXPECT_EQ(m[22], (std::vector<double>{0, 0.1}));
    EXPECT_EQ(m[23], (std::vector<double>{0.1, 0.3}));
    EXPECT_EQ(m[JID_RARM_4], (std::vector<double>{-5, -6}));
    EXPECT_EQ(m[JID_LLEG_3], (std::vector<double>{10, 20}));
    // A joint without a row is filled with -1000 in every key-frame.
    EXPECT_EQ(m[JID_HEAD_1], (std::vector<double>{-1000, -1000}));
}

TEST_F(ActionBaseTest, MalformedKeyFrameTextIsRefusedAndTheTableKept)
{
    // Three rows of two columns: the two timing rows and one row for joint 7 with a single
    // key-frame from 0 to 0.6 s.
    const char* good = "3 2 0 0 0 0.6 7 40";
    // Joint numbers must be whole and in 1..22, counts must match the header exactly, values must
    // be finite, and at least one key-frame and the two timing rows are needed.
    const char* bad[] = {
        "",                          // no header
        "3",                         // half a header
        "3 2 0 0 0 0.6 0 40",        // joint number 0
        "3 2 0 0 0 0.6 23 40",       // joint number 23
        "3 2 0 0 0 0.6 7.5 40",      // joint number not whole
        "4 2 0 0 0 0.6 7 40",        // header promises two joint rows
        "3 3 0 0 0 0.6 7 40",        // header promises two key-frames
        "3 2 0 0 0 0.6 7 40 8 40",   // more values than the header says
        "3 2 0 0 0 0.6 7 nan",       // not a number
        "3 2 0 0 0 0.6 7 1e999",     // not finite
        "1 2 0 0 0 0.6",             // fewer than zero joint rows
        "3 1 0 0 7",                 // no key-frame
        "2.5 2 0 0 0 0.6",           // header not whole
        "3 2 0 0 0 0.6 7 40 x",      // trailing text
    };
    for (const char* text : bad)
    {
        PlayerAction action;
        ASSERT_TRUE(action.load(good));
        const TActMatrix before = action.getActMatrix();
        Capture capture;
        EXPECT_FALSE(action.load(text)) << text;
        // A refused text leaves the previously accepted table exactly as it was.
        EXPECT_EQ(action.getActMatrix(), before) << text;
        EXPECT_NE(capture.out().find("Action :: key-frame data refused"), std::string::npos) << text;
    }
}

TEST_F(ActionBaseTest, PlayerDrivesEveryJointOfTheCurrentKeyFrame)
{
    setJoint(JID_LLEG_3, 4);
    setJoint(JID_HEAD_1, 50);
    PlayerAction action;
    // Key-frame 0 runs from 0 to 0.1 s with lle3 aiming at 10; key-frame 1 runs from 0.1 to 0.2 s
    // aiming at -20.
    ASSERT_TRUE(action.load("3 3 0 0 0.1 0 0.1 0.2 7 10 -20"));

    const std::string first = action.execute("");
    const std::vector<Effector> effectors = effectorsOf(first);
    ASSERT_EQ(effectors.size(), 22u);
    EXPECT_EQ(effectors.front().name, "he1");
    EXPECT_EQ(effectors.back().name, "rae4");
    EXPECT_EQ(valueOf(first, "he1"), "0");  // no row: held with speed 0
    // Speed is the remaining angle over the time left in the key-frame, divided by 50: (10 - 4) /
    // 0.1 / 50 = 1.2.
    EXPECT_DOUBLE_EQ(speedOf(first, "lle3"), (10 - 4) / 0.1 / 50);

    action.execute("");                     // time 0.02 -> 0.04
    setJoint(JID_LLEG_3, 9);
    const std::string third = action.execute("");  // time 0.04: still key-frame 0, 0.06 s left
    EXPECT_NEAR(speedOf(third, "lle3"), (10 - 9) / 0.06 / 50, 1e-5);
}

TEST_F(ActionBaseTest, RunEndsWithAnEmptyResultAndStartsOver)
{
    PlayerAction action;
    ASSERT_TRUE(action.load("3 2 0 0 0 0.6 7 40"));
    // 0.6 s at 0.02 s per call gives 29 calls with commands; the next call returns the empty end
    // result and resets the time to 0, so the run after it starts over.
    for (int call = 1; call <= 29; ++call)
        ASSERT_FALSE(action.execute("").empty()) << call;
    EXPECT_EQ(action.execute(""), "");
    EXPECT_EQ(action.getTime(), 0);
    EXPECT_FALSE(action.execute("").empty());
}

TEST_F(ActionBaseTest, TimeInAGapBetweenKeyFramesGivesNoCommands)
{
    PlayerAction action;
    // Key-frame 0 covers 0 to 0.1 s and key-frame 1 covers 0.2 to 0.3 s, leaving a gap between
    // them.
    ASSERT_TRUE(action.load("3 3 0 0 0.2 0 0.1 0.3 7 10 20"));
    int calls = 0;
    while (!action.execute("").empty())
        ++calls;
    EXPECT_EQ(calls, 5);  // the sixth call lies in the gap
    // An empty result inside the gap keeps the clock, unlike the end of a run, which resets it to
    // 0.
    EXPECT_NEAR(action.getTime(), 0.12, 1e-12);  // not reset: the run is not over
}

TEST_F(ActionBaseTest, EmptyTableMeansNoMotion)
{
    PlayerAction action;
    std::stringstream stream;
    {
        Capture capture;
        EXPECT_FALSE(action.getDataFromStream(stream));
    }
    // With no table there is nothing to play: the empty result comes at once and the clock stays
    // at 0.
    EXPECT_EQ(action.execute(""), "");
    EXPECT_EQ(action.getTime(), 0);
}

TEST_F(ActionBaseTest, UnknownTableNameLoadsNothing)
{
    PlayerAction action;
    Capture capture;
    // An unknown table name prints an error and leaves the table empty, so execute returns the
    // empty result.
    EXPECT_FALSE(action.dataFill("DataGetUpBack"));
    EXPECT_EQ(capture.out(), "Action :: Error in Act Type!\n");
    EXPECT_TRUE(action.getActMatrix().empty());
    EXPECT_EQ(action.execute(""), "");
}

TEST_F(ActionBaseTest, FileFormReadsKeyFrameText)
{
    PlayerAction action;
    TActMatrix unused;
    {
        Capture capture;
        EXPECT_FALSE(action.dataFill(unused, "/nonexistent/keyframes.txt"));
        EXPECT_EQ(capture.out(), "Error in loading the file: /nonexistent/keyframes.txt\n");
    }
    char path[] = "/tmp/qorv-keyframes-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    {
        std::ofstream out(path);
        // The same single key-frame table as the good text above, written across lines, which the
        // reader accepts.
        out << "3 2\n0 0\n0 0.6\n7 40\n";
    }
    EXPECT_TRUE(action.dataFill(unused, path));
    EXPECT_EQ(action.getActMatrix()[JID_LLEG_3], std::vector<double>{40});
    std::remove(path);
}
