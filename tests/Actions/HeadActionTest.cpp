// Head control: focus, sweep around an object, full sweep.
#include <limits>

#include "ActionTestSupport.h"

namespace
{
class HeadActionTest : public MotionTest
{
protected:
    // Runs the base setup first, then takes the HeadAction from HeadAction::instance() and fixes
    // the server time at 5.0 s, so every age the helpers take is counted back from that time.
    void SetUp() override
    {
        MotionTest::SetUp();
        head = HeadAction::instance();
        wm->setServerTime(5.0);
        localisedAgo(0);
    }
    // Sets the robot's own timeLastLocalized to 5.0 - age; for example, age 2.0 stores 3.0, which
    // the mode choice reads as "not localised".
    void localisedAgo(double age) { WorldModelPeer::vision(*wm)[wm->getMyObject()].timeLastLocalized = 5.0 - age; }
    // Places the ball at bearing theta (in degrees, as the cases use it) and stamps it as seen age
    // seconds before the server time.
    void ballSeen(double theta, double age = 0)
    {
        VisionSense& ball = WorldModelPeer::vision(*wm)[BALL];
        ball.theta = theta;
        ball.timeLastSeen = 5.0 - age;
    }

    HeadAction* head = nullptr;
};
}

// For each case the fixture is torn down and set up again, so every case starts with the server
// time at 5.0 s and the robot localised just now, and only the localisation age and the ball age
// differ. "(he1 10)(he2 0)" is what every sweeping case expects, while the focus and swing cases
// give their own speeds.
TEST_F(HeadActionTest, ModeChoice)
{
    struct Case
    {
        const char* name;
        double localisedAge, ballAge;
        HeadActionType type;
        const char* expected;
    };
    const Case cases[] = {
        {"global confidence exactly 9 sweeps", 1.0, 0, HEAD_FOCUS_ON_OBJECT, "(he1 10)(he2 0)"},
        {"ball seen 0.05 s ago sweeps", 0, 0.05, HEAD_FOCUS_ON_OBJECT, "(he1 10)(he2 0)"},
        {"never seen sweeps", 0, 2000, HEAD_SWING_AROUND_OBJECT, "(he1 10)(he2 0)"},
        {"focus", 0, 0, HEAD_FOCUS_ON_OBJECT, "(he1 5.23599)(he2 -5.23599)"},
        {"swing around", 0, 0, HEAD_SWING_AROUND_OBJECT, "(he1 5.23599)(he2 0)"},
        {"not localised, no head type", 2.0, 0, NONE, "(he1 10)(he2 0)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Calling TearDown and SetUp by hand resets the world model and the head between cases, so
        // a swing direction or sweep direction left by one case cannot reach the next.
        TearDown();
        SetUp();
        localisedAgo(c.localisedAge);
        ballSeen(20, c.ballAge);
        Capture capture;
        EXPECT_EQ(head->mergeHeadMsg(c.type, BALL), c.expected);
        EXPECT_EQ(capture.err(), "");
    }
}

// Each unknown type writes one line to the error stream and yields no commands; HeadActionType(7)
// checks a value outside the named types.
TEST_F(HeadActionTest, UnknownHeadTypeGivesNoCommands)
{
    ballSeen(0);
    Capture capture;
    EXPECT_EQ(head->mergeHeadMsg(NONE, BALL), "");
    EXPECT_EQ(head->mergeHeadMsg(HeadActionType(7), BALL), "");
    EXPECT_EQ(capture.err(), "HeadAction::mergeVisionMsg HeadType Error\nHeadAction::mergeVisionMsg HeadType Error\n");
}

// Each case sets the head's current yaw and pitch and the ball's bearing, then checks the yaw and
// pitch speeds that focusing gives; the output depends on how far the head is from the ball, not
// only on the bearing.
TEST_F(HeadActionTest, FocusLimitsByDistanceToTheTarget)
{
    struct Case
    {
        double theta, yaw, pitch;
        const char* expected;
    };
    const Case cases[] = {
        {20, 0, 0, "(he1 5.23599)(he2 -5.23599)"},
        {3, 0, -23, "(he1 0)(he2 0)"},
        {3, 40, -21, "(he1 0)(he2 -0)"},
        {-10, 0, -10, "(he1 -0.523599)(he2 -0.523599)"},  // limit 1 both ways
        {-16, 30, -40, "(he1 -5.23599)(he2 5.23599)"},
    };
    for (const Case& c : cases)
    {
        setJoint(JID_HEAD_1, c.yaw);
        setJoint(JID_HEAD_2, c.pitch);
        ballSeen(c.theta);
        EXPECT_EQ(head->mergeHeadMsg(HEAD_FOCUS_ON_OBJECT, BALL), c.expected) << c.theta;
    }
}

// The focus follows the object that is passed in: with the pitch at -22, a teammate at 20 degrees
// gives a yaw speed and no pitch, while the ball straight ahead gives no motion at all.
TEST_F(HeadActionTest, FocusFollowsTheRequestedObject)
{
    ballSeen(0);
    VisionSense mate;
    mate.theta = 20;
    // Writes the whole vision entry first and then its timeLastSeen, so the teammate counts as
    // seen at the current server time.
    WorldModelPeer::vision(*wm)[TEAMMATE_3] = mate;
    WorldModelPeer::vision(*wm)[TEAMMATE_3].timeLastSeen = 5.0;
    setJoint(JID_HEAD_2, -22);
    EXPECT_EQ(head->mergeHeadMsg(HEAD_FOCUS_ON_OBJECT, TEAMMATE_3), "(he1 5.23599)(he2 0)");
    EXPECT_EQ(head->mergeHeadMsg(HEAD_FOCUS_ON_OBJECT, BALL), "(he1 0)(he2 0)");
}

TEST_F(HeadActionTest, SwingAroundReversesThirtyDegreesPastTheObject)
{
    setJoint(JID_HEAD_1, 0);
    ballSeen(0);
    EXPECT_EQ(head->mergeHeadMsg(HEAD_SWING_AROUND_OBJECT, BALL), "(he1 5.23599)(he2 0)");
    ballSeen(-30);  // the object now lies 30 degrees to the right: turn back after this cycle
    EXPECT_EQ(head->mergeHeadMsg(HEAD_SWING_AROUND_OBJECT, BALL), "(he1 0)(he2 0)");
    // The turn direction, read through ActionTestPeer, has flipped to the right after the object
    // passed 30 degrees on that side.
    EXPECT_FALSE(ActionTestPeer::swingAroundTurnLeft(*head));
    ballSeen(0);
    EXPECT_EQ(head->mergeHeadMsg(HEAD_SWING_AROUND_OBJECT, BALL), "(he1 -5.23599)(he2 0)");
    ballSeen(30);
    EXPECT_EQ(head->mergeHeadMsg(HEAD_SWING_AROUND_OBJECT, BALL), "(he1 0)(he2 0)");
    EXPECT_TRUE(ActionTestPeer::swingAroundTurnLeft(*head));
    ballSeen(35);  // more than 30 degrees left: turns right whatever the direction
    EXPECT_EQ(head->mergeHeadMsg(HEAD_SWING_AROUND_OBJECT, BALL), "(he1 2.61799)(he2 0)");
}

// With the yaw at 120, past the end of the swing range, swinging around the ball gives the same
// speeds as the focus case with the ball at 20 degrees.
TEST_F(HeadActionTest, SwingAroundBeyondTheYawLimitFocuses)
{
    setJoint(JID_HEAD_1, 120);
    setJoint(JID_HEAD_2, 0);
    ballSeen(20);
    EXPECT_EQ(head->mergeHeadMsg(HEAD_SWING_AROUND_OBJECT, BALL), "(he1 5.23599)(he2 -5.23599)");
}

// With localisation 5 s old, even a focus request becomes a full sweep. The steps run in order and
// share the sweep direction: it flips only once the yaw is past 120 in either direction, so 119
// keeps +10, 121 turns it to -10, -121 turns it back, and 131 flips it again.
TEST_F(HeadActionTest, FullSweepTurnsAtItsEnds)
{
    localisedAgo(5);
    struct Step
    {
        double yaw;
        const char* expected;
    };
    const Step steps[] = {
        {0, "(he1 10)(he2 0)"},   {118, "(he1 10)(he2 0)"}, {119, "(he1 10)(he2 0)"},
        {121, "(he1 -10)(he2 0)"}, {0, "(he1 -10)(he2 0)"}, {-119, "(he1 -10)(he2 0)"},
        {-121, "(he1 10)(he2 0)"}, {131, "(he1 -10)(he2 0)"},
    };
    for (const Step& s : steps)
    {
        setJoint(JID_HEAD_1, s.yaw);
        EXPECT_EQ(head->mergeHeadMsg(HEAD_FOCUS_ON_OBJECT, BALL), s.expected) << s.yaw;
    }
}

// The ball bearing and both head angles are NaN, and the server time is made NaN after that;
// Capture keeps any error output out of the test log.
TEST_F(HeadActionTest, BrokenVisionGivesFiniteSpeeds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ballSeen(nan);
    setJoint(JID_HEAD_1, nan);
    setJoint(JID_HEAD_2, nan);
    Capture capture;
    for (HeadActionType type : {HEAD_FOCUS_ON_OBJECT, HEAD_SWING_AROUND_OBJECT})
        EXPECT_TRUE(allSpeedsFinite(head->mergeHeadMsg(type, BALL)));
    wm->setServerTime(nan);
    EXPECT_TRUE(allSpeedsFinite(head->mergeHeadMsg(HEAD_FOCUS_ON_OBJECT, BALL)));
}
