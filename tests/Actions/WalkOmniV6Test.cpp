// The V6 walk engine: step timing, the type-change protocol, the ramps, the messages.
#include <cmath>
#include <limits>
#include <random>

#include "WalkOmniV6TestSupport.h"

namespace
{
// Radians per degree; the tests write angles in degrees and multiply by this to compare them with
// the engine's radian fields.
const double kDeg = 0.017453292519943295;

// Number of calls with commands from the begin call of a step up to its end.
int countStepCycles(WalkOmniV6& walk, WorldModel& wm, const std::string& beginWord)
{
    // The begin word starts the step, and a non-empty reply counts as its first call. Each later
    // call advances the world cycle first, as the switch does, and the first empty reply marks the
    // step's end. If no end comes within 100 calls the result is -1, so a stuck engine fails the
    // comparison instead of looping.
    int count = walk.execute(beginWord).empty() ? 0 : 1;
    for (int guard = 0; guard < 100; ++guard)
    {
        wm.updateCurrentCycle();
        if (walk.execute("").empty())
            return count;
        ++count;
    }
    return -1;
}

// Effector names in message order, so comparing with kLegNames or kArmNames also checks the order.
std::vector<std::string> namesOf(const std::string& message)
{
    std::vector<std::string> names;
    for (const Effector& e : effectorsOf(message))
        names.push_back(e.name);
    return names;
}

// Leg effectors, left leg joints 1 to 6 and then the right leg; any leg-only message is expected
// to list exactly these.
const std::vector<std::string> kLegNames = {"lle1", "lle2", "lle3", "lle4", "lle5", "lle6",
                                            "rle1", "rle2", "rle3", "rle4", "rle5", "rle6"};
// Arm effectors alternate left and right for each joint; a NORMAL-step message is expected to hold
// these before the legs (see MessageShapeByPhase).
const std::vector<std::string> kArmNames = {"lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4"};
}

TEST_F(WalkV6Test, StepLengthInCyclesByRobotTypeAndPhase)
{
    struct Case
    {
        int naoType;
        int stepCycles;
    };
    // Robot types 1 and 3 take 5 calls per step; types 0, 2 and 4 take 4.
    for (const Case c : {Case{0, 4}, Case{1, 5}, Case{2, 4}, Case{3, 5}, Case{4, 4}})
    {
        SCOPED_TRACE("robot type " + std::to_string(c.naoType));
        // Each case needs a fresh engine for its robot type, and wm is fetched again after the
        // reset so it points at the current world model.
        resetMotionSingletons();
        wm = WorldModel::instance();
        WalkOmniV6& w = make(c.naoType);
        request(WALK_OMNI_FORWARD);
        wm->updateCurrentCycle();
        // The 20 calls after "start" belong to a PREPARE step, as the phase check below shows.
        EXPECT_EQ(countStepCycles(w, *wm, "start"), 20);
        EXPECT_EQ(WalkOmniV6Peer::phase(w), PREPARE);
        EXPECT_EQ(countStepCycles(w, *wm, "normal"), c.stepCycles);
        EXPECT_EQ(WalkOmniV6Peer::phase(w), FIRST);  // a stand step of the countdown
        EXPECT_EQ(countStepCycles(w, *wm, "end"), c.stepCycles);
        EXPECT_EQ(WalkOmniV6Peer::phase(w), LAST);
        // a request that changes in mid-step is taken only at the next boundary
        request(WALK_OMNI_STAND);
        // Starting a step with "normal" makes a boundary; the turn request after it stays pending
        // for the rest of this step.
        w.execute("normal");
        const WalkOmniType before = WalkOmniV6Peer::type(w);
        request(WALK_OMNI_TURN_L);
        // The step's first call was the one above, so c.stepCycles - 1 calls remain; each must
        // still send commands and keep the earlier type.
        for (int i = 0; i < c.stepCycles - 1; ++i)
        {
            wm->updateCurrentCycle();
            EXPECT_FALSE(w.execute("").empty());
            EXPECT_EQ(WalkOmniV6Peer::type(w), before);
        }
    }
}

TEST_F(WalkV6Test, FreshEngineStartsInPrepareAndContinuesWithFirstStandStep)
{
    make(0);
    EXPECT_EQ(WalkOmniV6Peer::phase(*walk), PREPARE);
    EXPECT_TRUE(WalkOmniV6Peer::isCurStepDone(*walk));
    EXPECT_NEAR(WalkOmniV6Peer::speedRatio(*walk), 0.1, 1e-12);
    EXPECT_NEAR(WalkOmniV6Peer::ankleYaw(*walk), 10 * kDeg, 1e-12);
    // Requesting stand before any call, so the PREPARE step is followed by a stand step.
    request(WALK_OMNI_STAND, 0);
    // the walk runs first long after construction: the stored PREPARE step starts then and
    // lowers the robot for 50 cycles
    for (int i = 0; i < 30; ++i)
        wm->updateCurrentCycle();
    // phaseCycle counts from 0 within the step and rises by one per world cycle: call 1 shows
    // cycle 0, call 50 shows cycle 49.
    for (int call = 1; call <= 50; ++call)
    {
        EXPECT_FALSE(walk->execute("").empty()) << "call " << call;
        EXPECT_EQ(WalkOmniV6Peer::phaseCycle(*walk), call - 1);
        wm->updateCurrentCycle();
    }
    // The 51st call returns empty, ending PREPARE; the next begin word starts a FIRST step of the
    // requested stand type.
    EXPECT_TRUE(walk->execute("").empty());
    EXPECT_FALSE(walk->execute("normal").empty());
    EXPECT_EQ(WalkOmniV6Peer::phase(*walk), FIRST);
    EXPECT_EQ(WalkOmniV6Peer::type(*walk), WALK_OMNI_STAND);
}

TEST_F(WalkV6Test, StandToForwardRampsTheStepUpToFullLength)
{
    make(0);
    standUp();
    // From standing the forward request first runs a countdown of stand steps.
    request(WALK_OMNI_FORWARD, 1);
    // Sixteen steps: four stand steps of the countdown, then twelve forward steps.
    runSteps(16);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].phase, NORMAL);
        EXPECT_EQ(steps[i].type, WALK_OMNI_STAND);
        EXPECT_DOUBLE_EQ(steps[i].stepLength, 0);
    }
    // first forward step: ratio 0.1, made on the right leg with the left leg swinging
    EXPECT_EQ(steps[4].phase, FIRST);
    EXPECT_EQ(steps[4].type, WALK_OMNI_FORWARD);
    EXPECT_NEAR(steps[4].ratio, 0.1, 1e-9);
    EXPECT_FALSE(steps[4].isLeftHold);
    EXPECT_NEAR(steps[4].stepLength, 0.012, 1e-9);
    // then NORMAL steps growing by 0.012 m up to 0.12 m at the tenth forward step
    for (int k = 2; k <= 12; ++k)
    {
        // Forward step k (counting the FIRST step as 1) is steps[3 + k]. Length is 0.012 times
        // min(k, 10): step 2 is 0.024 m, steps 10 to 12 are 0.12 m.
        const StepRecord& s = steps[3 + k];
        SCOPED_TRACE(k);
        EXPECT_EQ(s.phase, NORMAL);
        EXPECT_EQ(s.type, WALK_OMNI_FORWARD);
        EXPECT_NEAR(s.stepLength, 0.012 * std::min(k, 10), 1e-9);
        // The first forward step held the right leg, so even-numbered forward steps hold the left.
        EXPECT_EQ(s.isLeftHold, k % 2 == 0);
    }
}

TEST_F(WalkV6Test, ForwardStepRampByRobotType)
{
    // both sets ramp the speed in from a tenth of the step; robot types 1 and 3 cap the full step
    // at its length for speed 1
    struct Case
    {
        int naoType;
        double speed;
        double firstStep;
        double thirdStep;
        double fullStep;
    };
    // At speed 1 types 0, 2 and 4 reach 0.12 m and types 1 and 3 reach 0.18 m. Speed 1.3 scales
    // type 0 to 0.156 m, while types 1 and 3 keep a full step of 0.18 m yet start at 0.0234 (0.18
    // times 1.3 over 10). Speed 0.5 on type 1 gives 0.09 m.
    for (const Case c : {Case{0, 1, 0.012, 0.036, 0.12}, Case{1, 1, 0.018, 0.054, 0.18}, Case{2, 1, 0.012, 0.036, 0.12},
                         Case{3, 1, 0.018, 0.054, 0.18}, Case{4, 1, 0.012, 0.036, 0.12},
                         Case{0, 1.3, 0.0156, 0.0468, 0.156}, Case{1, 1.3, 0.0234, 0.0702, 0.18},
                         Case{3, 1.3, 0.0234, 0.0702, 0.18}, Case{1, 0.5, 0.009, 0.027, 0.09}})
    {
        SCOPED_TRACE("robot type " + std::to_string(c.naoType) + " speed " + std::to_string(c.speed));
        resetMotionSingletons();
        wm = WorldModel::instance();
        // steps is cleared by hand because the fixture's record survives the engine reset.
        steps.clear();
        make(c.naoType);
        standUp();
        request(WALK_OMNI_FORWARD, c.speed);
        runSteps(20);
        EXPECT_EQ(steps[4].phase, FIRST);
        EXPECT_NEAR(steps[4].stepLength, c.firstStep, 1e-9);
        EXPECT_NEAR(steps[6].stepLength, c.thirdStep, 1e-9);
        // Steps 13 to 19 are forward steps 10 to 16, all past the ramp.
        for (int i = 13; i < 20; ++i)
            EXPECT_NEAR(steps[i].stepLength, c.fullStep, 1e-9) << i;
        // a turn in between starts the ramp again (after three slowing steps from a full step
        // faster than 1)
        const int slow = c.naoType != 1 && c.naoType != 3 && c.speed > 1 ? 3 : 0;
        steps.clear();
        // A turn of 6 at speed 1; the six steps cover the LAST stand step, three stand steps, the
        // FIRST turn step and one turning step, after any slowing steps.
        request(WALK_OMNI_TURN_L, 1, 6);
        runSteps(6 + slow);
        request(WALK_OMNI_FORWARD, c.speed);
        runSteps(6);
        // Back to forward takes a LAST stand step and three stand steps more, so the FIRST forward
        // step lands at index 10 + slow.
        EXPECT_EQ(steps[10 + slow].phase, FIRST);
        EXPECT_EQ(steps[10 + slow].type, WALK_OMNI_FORWARD);
        EXPECT_NEAR(steps[10 + slow].stepLength, c.firstStep, 1e-9);
    }
}

TEST_F(WalkV6Test, FirstForwardStepSwingsToHalfItsLength)
{
    make(0);
    standUp();
    request(WALK_OMNI_FORWARD, 1);
    runSteps(5);
    // steps[4] is the FIRST forward step, whose length ramp value is 0.012 m.
    ASSERT_EQ(steps[4].phase, FIRST);
    // T is taken as the end of a type-0 step: four calls of 0.02 s.
    const float T = 0.08f;
    // The swing foot ends the first step at 0.006, half of the 0.012 m step length.
    EXPECT_NEAR(WalkOmniV6Peer::splinesAt(*walk, T)[MOVE_Y], 0.006, 1e-7);
    EXPECT_NEAR(WalkOmniV6Peer::splinesAt(*walk, T)[TORSO_Y], 0.005 + 0.003, 1e-7);
}

TEST_F(WalkV6Test, ForwardToTurnClosesWithLastStandStep)
{
    make(0);
    standUp();
    request(WALK_OMNI_FORWARD, 1);
    runSteps(20);
    steps.clear();
    request(WALK_OMNI_TURN_L, 1, 6);
    runSteps(7);
    // Leaving a forward walk for a turn: a LAST stand step closes the walk, three stand steps
    // count down, then FIRST and NORMAL turn steps follow.
    const PhaseSet phases[] = {LAST, NORMAL, NORMAL, NORMAL, FIRST, NORMAL, NORMAL};
    const WalkOmniType types[] = {WALK_OMNI_STAND, WALK_OMNI_STAND, WALK_OMNI_STAND, WALK_OMNI_STAND,
                                  WALK_OMNI_TURN_L, WALK_OMNI_TURN_L, WALK_OMNI_TURN_L};
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].phase, phases[i]) << phaseName(steps[i].phase);
        EXPECT_EQ(steps[i].type, types[i]);
    }
    // in the NORMAL turn step the feet turn by moveZTheta and holdZTheta plus the outward yaw
    const WalkOmniV6::WalkPara& p = WalkOmniV6Peer::para(*walk);
    EXPECT_NEAR(p.moveZTheta, -6 * kDeg, 1e-12);
    EXPECT_NEAR(p.holdZTheta, 6 * kDeg, 1e-12);
    // 0.04 s is halfway through the four-call type-0 step; the yaw splines there match the turn
    // angles within 1e-6.
    const std::vector<float> mid = WalkOmniV6Peer::splinesAt(*walk, 0.04f);
    EXPECT_NEAR(mid[MOVE_YAW], -6 * kDeg, 1e-6);
    EXPECT_NEAR(mid[HOLD_YAW], 6 * kDeg, 1e-6);
}

TEST_F(WalkV6Test, Types1And3TurnInPlaceAtTheStandingCrouch)
{
    // from standing into a turn and back the torso neither rises nor pitches up: the loaded leg
    // cannot straighten out of the crouch while the other one steps
    for (int naoType : {1, 3})
    {
        for (WalkOmniType turn : {WALK_OMNI_TURN_L, WALK_OMNI_TURN_R})
        {
            SCOPED_TRACE("robot type " + std::to_string(naoType) + " turn " + std::to_string(int(turn)));
            resetMotionSingletons();
            wm = WorldModel::instance();
            steps.clear();
            make(naoType);
            standUp();
            // A copy of the standing parameters, taken before the turn request, serves as the
            // reference for every later step.
            const WalkOmniV6::WalkPara stand = WalkOmniV6Peer::para(*walk);
            // Compares height and pitch exactly, and the torso height spline at the start, middle
            // and end of the step within 1e-6.
            auto sameCrouch = [&](const char* when) {
                SCOPED_TRACE(when);
                const WalkOmniV6::WalkPara& p = WalkOmniV6Peer::para(*walk);
                EXPECT_EQ(p.torsoHeight, stand.torsoHeight);
                EXPECT_EQ(p.torsoXTheta, stand.torsoXTheta);
                for (float t : {0.0f, 0.05f, 0.1f})
                    EXPECT_NEAR(WalkOmniV6Peer::splinesAt(*walk, t)[TORSO_Z], stand.torsoHeight, 1e-6) << t;
            };
            request(turn, 1, 6);
            // Eight steps: four stand steps of the countdown, the FIRST turn step, then three
            // turning steps, with the crouch checked after each.
            for (int i = 0; i < 8; ++i)
            {
                runSteps(1);
                sameCrouch("into the turn");
            }
            ASSERT_EQ(steps.back().type, turn);
            // Back to standing takes the LAST stand step and two standing steps.
            request(WALK_OMNI_STAND, 0);
            for (int i = 0; i < 3; ++i)
            {
                runSteps(1);
                sameCrouch("back to standing");
            }
            EXPECT_EQ(steps.back().type, WALK_OMNI_STAND);
        }
    }
}

TEST_F(WalkV6Test, BackwardToStandSlowsDownFirst)
{
    make(0);
    standUp();
    request(WALK_OMNI_BACKWARD, 1);
    // Sixteen backward steps are enough for the ratio to reach 1.
    runSteps(16);
    ASSERT_NEAR(steps.back().ratio, 1, 1e-9);
    steps.clear();
    request(WALK_OMNI_STAND, 1);
    // After the stand request the ratio falls 0.9, 0.8 down to 0 in steps 0 to 9, all still
    // backward, and step 10 is the LAST stand step.
    runSteps(30);
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].type, WALK_OMNI_BACKWARD);
        EXPECT_EQ(steps[i].phase, NORMAL);
        EXPECT_NEAR(steps[i].ratio, 0.9 - 0.1 * i, 1e-9);
    }
    EXPECT_EQ(steps[10].phase, LAST);
    EXPECT_EQ(steps[10].type, WALK_OMNI_STAND);
    for (std::size_t i = 11; i < steps.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].type, WALK_OMNI_STAND);
        EXPECT_EQ(steps[i].phase, NORMAL);
    }
}

TEST_F(WalkV6Test, BackwardToForwardSlowsDownThenCountsDown)
{
    make(0);
    standUp();
    request(WALK_OMNI_BACKWARD, 1);
    runSteps(16);
    steps.clear();
    // The forward request gets the same slow-down as stand, then the countdown: LAST at 10, stand
    // through 13, and FIRST forward at 14 starting at ratio 0.1.
    request(WALK_OMNI_FORWARD, 1);
    runSteps(16);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(steps[i].type, WALK_OMNI_BACKWARD) << i;
    EXPECT_EQ(steps[10].phase, LAST);
    for (int i = 10; i < 14; ++i)
        EXPECT_EQ(steps[i].type, WALK_OMNI_STAND) << i;
    EXPECT_EQ(steps[14].type, WALK_OMNI_FORWARD);
    EXPECT_EQ(steps[14].phase, FIRST);
    EXPECT_NEAR(steps[14].ratio, 0.1, 1e-9);
}

TEST_F(WalkV6Test, StandDuringCountdownStillAdoptsThePendingTypeForOneStep)
{
    make(0);
    standUp();
    request(WALK_OMNI_TURN_R, 1, 6);
    // Two stand steps of the countdown toward the turn begin before standing is requested.
    runSteps(2);
    // The stand request arrives while the countdown is running; the pending turn still takes one
    // FIRST step at index 4 before the LAST stand step.
    request(WALK_OMNI_STAND, 0);
    runSteps(5);
    // stand steps of the countdown, the turn for one FIRST step, then standing again
    EXPECT_EQ(steps[3].type, WALK_OMNI_STAND);
    EXPECT_EQ(steps[4].type, WALK_OMNI_TURN_R);
    EXPECT_EQ(steps[4].phase, FIRST);
    EXPECT_TRUE(steps[4].isLeftHold);  // a right turn starts with the left leg supporting
    EXPECT_EQ(steps[5].type, WALK_OMNI_STAND);
    EXPECT_EQ(steps[5].phase, LAST);
    EXPECT_EQ(steps[6].phase, NORMAL);
}

TEST_F(WalkV6Test, SideStepsStartAtRatioPointFiveOnTheirSupportLeg)
{
    struct Case
    {
        WalkOmniType type;
        bool firstLeftHold;
        double sign;
    };
    // Left steps hold the left leg first and move the width negative; right steps hold the right
    // leg and move it positive.
    for (const Case c : {Case{WALK_OMNI_LEFT, true, -1}, Case{WALK_OMNI_RIGHT, false, 1}})
    {
        resetMotionSingletons();
        wm = WorldModel::instance();
        steps.clear();
        make(0);
        standUp();
        request(c.type, 1);
        runSteps(8);
        EXPECT_EQ(steps[4].type, c.type);
        EXPECT_EQ(steps[4].phase, FIRST);
        EXPECT_NEAR(steps[4].ratio, 0.5, 1e-9);
        EXPECT_EQ(steps[4].isLeftHold, c.firstLeftHold);
        // Width is sign times 0.08 times the starting ratio 0.5, so ±0.04.
        EXPECT_NEAR(steps[4].stepWidth, c.sign * 0.08 * 0.5, 1e-9);
        // The ratio rises by 0.1 each step: 0.5, 0.6, 0.7, then 0.8 at steps[7].
        EXPECT_NEAR(steps[7].ratio, 0.8, 1e-9);
    }
}

// Stopping or turning from a forward step faster than 1 tips the robot over: the walk first slows
// down straight ahead (the ratio falls by 0.1 per step) until the step it sent was at most 1.
TEST_F(WalkV6Test, FastForwardSlowsDownBeforeAnotherType)
{
    struct Case
    {
        int robotType;
        double speed;
        WalkOmniType next;
        // Zero means the next type begins on the first step after the request.
        int slowSteps;  // forward steps before the new type begins
    };
    const Case cases[] = {
        {0, 1.3, WALK_OMNI_TURN_L, 3},  // 1.17, 1.04, 0.91
        {4, 1.3, WALK_OMNI_WAIT, 3},
        {2, 1.3, WALK_OMNI_STAND, 3},
        {4, 1.3, WALK_OMNI_TURN_R, 3},
        {4, 1.15, WALK_OMNI_WAIT, 2},   // 1.035, 0.92
        {0, 1.0, WALK_OMNI_TURN_L, 0},  // not faster than 1: at once
        {4, 0.6, WALK_OMNI_WAIT, 0},
        {1, 1.3, WALK_OMNI_TURN_L, 0},  // robot types 1 and 3 walk at most at 1
        {3, 1.3, WALK_OMNI_WAIT, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "type " << c.robotType << " speed " << c.speed << " to " << c.next);
        make(c.robotType);
        standUp();
        request(WALK_OMNI_FORWARD, c.speed, 0.4);
        runSteps(16);
        // Sixteen forward steps reach the full ratio 1 before the type change.
        ASSERT_NEAR(steps.back().ratio, 1, 1e-9);
        ASSERT_EQ(steps.back().type, WALK_OMNI_FORWARD);
        steps.clear();
        // Turns get an angle of 6; the other types get 0.
        request(c.next, 1, c.next == WALK_OMNI_TURN_L || c.next == WALK_OMNI_TURN_R ? 6 : 0);
        // Room for the slowing steps, the LAST step and one step after it.
        runSteps(c.slowSteps + 2);
        for (int i = 0; i < c.slowSteps; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(steps[i].type, WALK_OMNI_FORWARD);
            EXPECT_EQ(steps[i].phase, NORMAL);
            // The ratio falls from 0.9 by 0.1 per slowing step, as the case comments trace.
            EXPECT_NEAR(steps[i].ratio, 0.9 - 0.1 * i, 1e-9);
        }
        // The step after the slowing ones is the LAST step of a new type.
        EXPECT_NE(steps[c.slowSteps].type, WALK_OMNI_FORWARD);
        EXPECT_EQ(steps[c.slowSteps].phase, LAST);
    }
}

TEST_F(WalkV6Test, FastForwardRequestedAgainWhileSlowingSpeedsUpAgain)
{
    make(4);
    standUp();
    request(WALK_OMNI_FORWARD, 1.3);
    runSteps(16);
    steps.clear();
    // WAIT after fast forward starts slowing: one step at ratio 0.9.
    request(WALK_OMNI_WAIT);
    runSteps(1);
    // Asking for fast forward again brings the ratio back to 1 on the next step, with no LAST step
    // in between.
    request(WALK_OMNI_FORWARD, 1.3);
    runSteps(3);
    const double ratios[] = {0.9, 1.0, 1.0, 1.0};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].type, WALK_OMNI_FORWARD);
        EXPECT_EQ(steps[i].phase, NORMAL);
        EXPECT_NEAR(steps[i].ratio, ratios[i], 1e-9);
    }
}

TEST_F(WalkV6Test, WalkingToStandStopsAtOnce)
{
    make(0);
    standUp();
    request(WALK_OMNI_FORWARD, 1);
    runSteps(12);
    steps.clear();
    // From forward at speed 1 no slowing is needed, so the first step after the request is already
    // the LAST stand step.
    request(WALK_OMNI_STAND, 1);
    runSteps(3);
    EXPECT_EQ(steps[0].type, WALK_OMNI_STAND);
    EXPECT_EQ(steps[0].phase, LAST);
    EXPECT_EQ(steps[1].phase, NORMAL);
}

TEST_F(WalkV6Test, FootYawAndAnkleDistanceRamps)
{
    struct Case
    {
        const char* name;
        double yawRequest;
        double disRequest;
        std::vector<double> yawDeg;  // after each boundary
        std::vector<double> dis;
    };
    // Each list gives the value after each boundary, starting from a yaw of 10 degrees and a
    // distance of 0.055. Between boundaries yaw moves by at most 2 degrees and distance by at most
    // 0.002; a distance request below 0.055 leaves 0.055.
    const Case cases[] = {
        {"yaw down to 5 degrees", 5 * kDeg, 0.055, {8, 6, 4, 5, 5}, {0.055, 0.055, 0.055, 0.055, 0.055}},
        {"yaw up to 13 degrees", 13 * kDeg, 0.055, {12, 13, 13}, {0.055, 0.055, 0.055}},
        {"yaw to zero", 0, 0.055, {8, 6, 4, 2, 0, 0}, {0.055, 0.055, 0.055, 0.055, 0.055, 0.055}},
        {"distance below the floor", 10 * kDeg, 0.045, {10, 10}, {0.055, 0.055}},
        {"distance up", 10 * kDeg, 0.061, {10, 10, 10, 10}, {0.057, 0.059, 0.061, 0.061}},
        {"distance down", 10 * kDeg, 0.058, {10, 10, 10}, {0.059, 0.057, 0.058}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        resetMotionSingletons();
        wm = WorldModel::instance();
        steps.clear();
        make(0);
        standUp();
        // This case must start above its request, so both the ramped distance and the placed
        // distance begin at 0.061.
        if (std::string(c.name) == "distance down")
        {
            WalkOmniV6Peer::ankleDis(*walk) = 0.061;
            WalkOmniV6Peer::para(*walk).ankleDis = 0.061;
        }
        // A stand request with no speed, so only the yaw and distance ramps move.
        WalkOmniPara p;
        p.walkType = WALK_OMNI_STAND;
        p.maxSpeed = 0;
        p.ankleYawZthe = c.yawRequest;
        p.ankleDis = c.disRequest;
        walk->setWalkOmniPara(p);
        runSteps(static_cast<int>(c.yawDeg.size()));
        for (std::size_t i = 0; i < c.yawDeg.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(steps[i].ankleYaw, c.yawDeg[i] * kDeg, 1e-9);
            EXPECT_NEAR(steps[i].ankleDis, c.dis[i], 1e-9);
        }
        // the type-0 set places the feet with the ramped values
        EXPECT_NEAR(WalkOmniV6Peer::para(*walk).ankleDis, c.dis.back(), 1e-9);
        EXPECT_NEAR(WalkOmniV6Peer::para(*walk).ankleYawTheta, c.yawDeg.back() * kDeg, 1e-9);
    }
}

// Type 1 walks with half the ramped foot yaw: out while dribbling, straight again before the
// walk hands over to another one.
TEST_F(WalkV6Test, Type1FeetFollowTheFootYawRampAtHalf)
{
    make(1);
    standUp();
    WalkOmniPara p;
    p.walkType = WALK_OMNI_FORWARD;
    p.maxSpeed = 1;
    p.ankleYawZthe = 18 * kDeg;
    p.ankleDis = 0.055;
    walk->setWalkOmniPara(p);
    // With an 18-degree request the ramped yaw must never fall while walking forward.
    double last = -1;
    for (int i = 0; i < 14; ++i)
    {
        SCOPED_TRACE(i);
        runSteps(1);
        const double ramped = WalkOmniV6Peer::ankleYaw(*walk);
        EXPECT_NEAR(WalkOmniV6Peer::para(*walk).ankleYawTheta, ramped / 2, 1e-12);
        EXPECT_GE(ramped, last);
        last = ramped;
    }
    // After 14 steps the ramp has reached 18 degrees and the feet carry half, 9 degrees.
    EXPECT_NEAR(WalkOmniV6Peer::para(*walk).ankleYawTheta, 9 * kDeg, 1e-12);

    // Standing with zero yaw: both the ramp and the feet must be back at zero within 14 steps.
    p.walkType = WALK_OMNI_STAND;
    p.maxSpeed = 0;
    p.ankleYawZthe = 0;
    walk->setWalkOmniPara(p);
    runSteps(14);
    EXPECT_NEAR(WalkOmniV6Peer::ankleYaw(*walk), 0, 1e-12);
    EXPECT_NEAR(WalkOmniV6Peer::para(*walk).ankleYawTheta, 0, 1e-12);
}

TEST_F(WalkV6Test, MessageShapeByPhase)
{
    make(0);
    standUp();
    request(WALK_OMNI_FORWARD, 1);
    // NORMAL messages hold the arms first, then the legs; other phases send the legs alone.
    std::vector<std::string> expectNormal = kArmNames;
    expectNormal.insert(expectNormal.end(), kLegNames.begin(), kLegNames.end());
    bool sawFirst = false, sawNormal = false;
    // 80 cycles span the countdown stand steps and several steps of walking, so both message
    // shapes appear.
    for (int i = 0; i < 80; ++i)
    {
        const std::string m = cycle();
        ASSERT_FALSE(m.empty());
        if (WalkOmniV6Peer::phase(*walk) == NORMAL)
        {
            sawNormal = true;
            EXPECT_EQ(namesOf(m), expectNormal);
        }
        else
        {
            sawFirst = true;
            EXPECT_EQ(namesOf(m), kLegNames);
        }
    }
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawNormal);
    // the LAST and PREPARE steps send the legs only
    wm->updateCurrentCycle();
    while (!walk->execute("").empty())
        wm->updateCurrentCycle();
    // "end" starts a LAST step and "start" a PREPARE step, both sending the legs only.
    EXPECT_EQ(namesOf(walk->execute("end")), kLegNames);
    EXPECT_EQ(namesOf(walk->execute("start")), kLegNames);
}

TEST_F(WalkV6Test, StandingStepsSwingTheArmsInTurn)
{
    make(0);
    standUp();
    // shoulders held at the targets of a left-support step: no speed then, and the whole 20-degree
    // way to the other side (no step limit) in the next step
    setJoint(JID_LARM_1, -80);
    // Shoulder readings placed at the left-support targets, 20 degrees apart.
    setJoint(JID_RARM_1, -100);
    int seen = 0;
    for (int i = 0; i < 40; ++i)
    {
        const std::string m = cycle();
        if (WalkOmniV6Peer::phase(*walk) != NORMAL)
            continue;
        ++seen;
        // On a left-support step the shoulders are already at their targets, so speed 0; otherwise
        // the full 20 degrees times 0.35 over the 0.02 cycle, about 6.109, negative on the left
        // and mirrored on the right.
        const double expected = WalkOmniV6Peer::para(*walk).isLeftHold ? 0 : -20 * kDeg * 0.35 / 0.02;
        EXPECT_NEAR(speedOf(m, "lae1"), expected, 1e-4);
        EXPECT_NEAR(speedOf(m, "rae1"), -expected, 1e-4);
    }
    // More than 20 of the 40 cycles must fall in NORMAL steps for the check to mean anything.
    EXPECT_GT(seen, 20);
}

TEST_F(WalkV6Test, AfterAGetUpTheElbowsBendOnlyOnceTheForearmsAreTurned)
{
    // the arms as a get-up leaves them: swung back, elbows straight and not turned
    const auto armsOfGetUp = [this] {
        setJoint(JID_LARM_1, -115);
        setJoint(JID_RARM_1, -115);
        for (JointID j : {JID_LARM_3, JID_RARM_3, JID_LARM_4, JID_RARM_4})
            setJoint(j, 0);
    };
    struct Case
    {
        const char* what;
        double leftYaw;
        double rightYaw;
        bool leftBends;
        bool rightBends;
    };
    for (int type : {1, 3})
    {
        SCOPED_TRACE("robot type " + std::to_string(type));
        walkAfterGetUp(type);
        armsOfGetUp();
        // Forearm yaw readings per case: the left elbow bends at -75 or -90 but not at -60 or 0,
        // the right at 95 or 90 but not at 45 or 30. Once both have reached their walking angle,
        // they keep bending even when turned back.
        for (const Case& c : {Case{"not turned", 0, 0, false, false}, Case{"half turned", -60, 45, false, false},
                              Case{"left turned", -75, 30, true, false}, Case{"right turned", 0, 95, false, true},
                              Case{"both turned", -90, 90, true, true},
                              // the arms have reached the walking posture once: the wait is over
                              Case{"both back", 0, 0, true, true}})
        {
            SCOPED_TRACE(c.what);
            setJoint(JID_LARM_3, c.leftYaw);
            setJoint(JID_RARM_3, c.rightYaw);
            const std::string m = normalCycle();
            const double kp = WalkOmniV6Peer::para(*walk).pid.Kp;
            // A bending elbow is sent 50 degrees times the PID gain over 0.02, negative on the
            // left; a waiting one gets 0.
            EXPECT_NEAR(speedOf(m, "lae4"), c.leftBends ? -50 * kDeg * kp / 0.02 : 0, 1e-4);
            EXPECT_NEAR(speedOf(m, "rae4"), c.rightBends ? 50 * kDeg * kp / 0.02 : 0, 1e-4);
            // the forearms turn meanwhile
            EXPECT_NEAR(speedOf(m, "lae3"), (-90 - c.leftYaw) * kDeg * kp / 0.02, 1e-4);
            EXPECT_NEAR(speedOf(m, "rae3"), (90 - c.rightYaw) * kDeg * kp / 0.02, 1e-4);
        }

        // a beam puts the arms straight, and another action (the other walk) may run before
        // this walk first swings them: the elbows wait for the turn here too
        walk->restartFromStraight();
        armsOfGetUp();
        std::string m = normalCycle();
        const double kp = WalkOmniV6Peer::para(*walk).pid.Kp;
        EXPECT_NEAR(speedOf(m, "lae4"), 0, 1e-4);
        EXPECT_NEAR(speedOf(m, "rae4"), 0, 1e-4);
        // Forearms at their walking angles, -90 left and 90 right, release the elbows on the next
        // NORMAL call.
        setJoint(JID_LARM_3, -90);
        setJoint(JID_RARM_3, 90);
        m = normalCycle();
        EXPECT_NEAR(speedOf(m, "lae4"), -50 * kDeg * kp / 0.02, 1e-4);
        EXPECT_NEAR(speedOf(m, "rae4"), 50 * kDeg * kp / 0.02, 1e-4);
    }
}

TEST_F(WalkV6Test, AfterAGetUpShortArmsBendTheirElbowsAtOnce)
{
    // Robot types 0, 2 and 4 bend the elbows on the first NORMAL call even with the forearms not
    // turned.
    for (int type : {0, 2, 4})
    {
        SCOPED_TRACE("robot type " + std::to_string(type));
        walkAfterGetUp(type);
        for (JointID j : {JID_LARM_3, JID_RARM_3, JID_LARM_4, JID_RARM_4})
            setJoint(j, 0);
        const std::string m = normalCycle();
        const double kp = WalkOmniV6Peer::para(*walk).pid.Kp;
        EXPECT_NEAR(speedOf(m, "lae4"), -50 * kDeg * kp / 0.02, 1e-4);
        EXPECT_NEAR(speedOf(m, "rae4"), 50 * kDeg * kp / 0.02, 1e-4);
    }
}

// A kick leaves the arms straight and the forearms not turned; the switch then starts the walk
// with "start". The long forearms of types 1 and 3 would touch the thighs bending from there.
TEST_F(WalkV6Test, AfterAnotherActionLongArmsBendTheirElbowsOnlyOnceTheForearmsAreTurned)
{
    for (int type : {0, 1, 2, 3, 4})
    {
        SCOPED_TRACE("robot type " + std::to_string(type));
        // Only types 1 and 3 hold the elbows until the forearms are turned.
        const bool waits = type == 1 || type == 3;
        WalkOmniV6::deleteT();
        make(type);
        standUp();
        request(WALK_OMNI_FORWARD, 1);
        // walking with the arms in their walking posture: the wait after the first start is over
        setJoint(JID_LARM_3, -90);
        setJoint(JID_RARM_3, 90);
        normalCycle();
        normalCycle();

        // The arms as the other action leaves them, followed by the switch's "start".
        for (JointID j : {JID_LARM_3, JID_RARM_3, JID_LARM_4, JID_RARM_4})
            setJoint(j, 0);
        wm->updateCurrentCycle();
        walk->execute("start");
        std::string m = normalCycle();
        const double kp = WalkOmniV6Peer::para(*walk).pid.Kp;
        EXPECT_NEAR(speedOf(m, "lae4"), waits ? 0 : -50 * kDeg * kp / 0.02, 1e-4);
        EXPECT_NEAR(speedOf(m, "rae4"), waits ? 0 : 50 * kDeg * kp / 0.02, 1e-4);
        // The left forearm is sent the whole way from 0 to -90 degrees at once.
        EXPECT_NEAR(speedOf(m, "lae3"), -90 * kDeg * kp / 0.02, 1e-4);
        setJoint(JID_LARM_3, -90);
        setJoint(JID_RARM_3, 90);
        m = normalCycle();
        EXPECT_NEAR(speedOf(m, "lae4"), -50 * kDeg * kp / 0.02, 1e-4);
        EXPECT_NEAR(speedOf(m, "rae4"), 50 * kDeg * kp / 0.02, 1e-4);
    }
}

TEST_F(WalkV6Test, LegTargetsAreSentWithoutLimit)
{
    make(0);
    standUp();
    const std::string m = cycle();
    const std::vector<double>& q = WalkOmniV6Peer::jointAngle(*walk);
    ASSERT_EQ(q.size(), 12u);
    // The lle3 reading is set to 0.
    setJoint(JID_LLEG_3, 0);
    const double kp = WalkOmniV6Peer::para(*walk).pid.Kp;
    // Each expected speed is the whole target angle times the gain over the 0.02 cycle; any cap on
    // the step would make them differ.
    EXPECT_NEAR(speedOf(m, "lle3"), q[2] * kp / 0.02, 1e-3);
    EXPECT_NEAR(speedOf(m, "rle4"), q[9] * kp / 0.02, 1e-3);
}

TEST_F(WalkV6Test, FallenGivesEmptyAndChangesNothing)
{
    make(0);
    standUp();
    request(WALK_OMNI_FORWARD, 1);
    runSteps(8);
    cycle();
    const int phaseCycle = WalkOmniV6Peer::phaseCycle(*walk);
    const PhaseSet phase = WalkOmniV6Peer::phase(*walk);
    const std::vector<float> before = WalkOmniV6Peer::splinesAt(*walk, 0.05f);
    const double ratio = WalkOmniV6Peer::speedRatio(*walk);
    // The robot is marked fallen; the turn request after it must not take effect either.
    wm->setIsObjectFallDown(wm->getMyObject(), true);
    request(WALK_OMNI_TURN_L, 1, 6);
    for (int i = 0; i < 30; ++i)
    {
        wm->updateCurrentCycle();
        // Every begin word and every plain call gives an empty message while fallen.
        for (const char* word : {"", "normal", "end", "start"})
            EXPECT_EQ(walk->execute(word), "");
    }
    // Step cycle, phase, splines and speed ratio all keep their values from before the fall.
    EXPECT_EQ(WalkOmniV6Peer::phaseCycle(*walk), phaseCycle);
    EXPECT_EQ(WalkOmniV6Peer::phase(*walk), phase);
    EXPECT_EQ(WalkOmniV6Peer::splinesAt(*walk, 0.05f), before);
    EXPECT_EQ(WalkOmniV6Peer::speedRatio(*walk), ratio);
}

TEST_F(WalkV6Test, ResetPutsTheEngineBackToAStandingFirstStep)
{
    make(0);
    standUp();
    WalkOmniPara p;
    p.walkType = WALK_OMNI_FORWARD;
    p.ankleYawZthe = 4 * kDeg;
    p.ankleDis = 0.06;
    walk->setWalkOmniPara(p);
    runSteps(20);
    // The reset keeps the last yaw and distance requests but sets stand with speed 0, and leaves a
    // finished FIRST stand step at ratio 0.1.
    walk->resetWalkOmniPara();
    const WalkOmniPara& r = ActionTestPeer::request(*walk);
    EXPECT_EQ(r.walkType, WALK_OMNI_STAND);
    EXPECT_EQ(r.maxSpeed, 0);
    EXPECT_EQ(r.ankleYawZthe, 4 * kDeg);
    EXPECT_EQ(r.ankleDis, 0.06);
    EXPECT_EQ(WalkOmniV6Peer::phase(*walk), FIRST);
    EXPECT_EQ(WalkOmniV6Peer::type(*walk), WALK_OMNI_STAND);
    EXPECT_TRUE(WalkOmniV6Peer::isCurStepDone(*walk));
    EXPECT_NEAR(WalkOmniV6Peer::speedRatio(*walk), 0.1, 1e-12);
    // the stand FIRST step holds one pose
    EXPECT_EQ(WalkOmniV6Peer::splinesAt(*walk, 0), WalkOmniV6Peer::splinesAt(*walk, 0.08f));
    // and the walk goes on standing
    steps.clear();
    runSteps(3);
    for (const StepRecord& s : steps)
        EXPECT_EQ(s.type, WALK_OMNI_STAND);
}

TEST_F(WalkV6Test, ReachedThroughTheSwitchWithVersionSix)
{
    make(0);
    ActionSwitchMechanism* acs = ActionSwitchMechanism::instance();
    WalkOmniPara p;
    p.walkType = WALK_OMNI_TURN_L;
    p.holdZthe = 6;
    // A "6.0" version passes the request to this engine; the text argument is not checked.
    acs->setWalkOmniPara(p, VersionInfo("6.0", "any text"));
    EXPECT_EQ(ActionTestPeer::request(*walk).walkType, WALK_OMNI_TURN_L);
    EXPECT_EQ(ActionTestPeer::request(*walk).holdZthe, 6);
    p.walkType = WALK_OMNI_BACKWARD;
    // A "5.0" request leaves this engine's request unchanged.
    acs->setWalkOmniPara(p, VersionInfo("5.0", ""));
    EXPECT_EQ(ActionTestPeer::request(*walk).walkType, WALK_OMNI_TURN_L);
    {
        // A "7.0" request is refused with an error message on the captured output.
        Capture capture;
        acs->setWalkOmniPara(p, VersionInfo("7.0", ""));
        EXPECT_NE(capture.out().find("Error in WalkOmni Version"), std::string::npos);
    }
    EXPECT_EQ(ActionTestPeer::request(*walk).walkType, WALK_OMNI_TURN_L);

    // The switch's table holds this same instance under WALK_OMNI_V6.
    EXPECT_EQ(ActionTestPeer::concreteAct(*acs)[WALK_OMNI_V6], walk);
    wm->updateCurrentCycle();
    const std::string m = acs->doAction(WALK_OMNI_V6, NONE, BALL);
    const std::vector<std::string> names = namesOf(m);
    // The switch's message begins with the twelve leg effectors.
    ASSERT_GE(names.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 12), kLegNames);
}

TEST_F(WalkV6Test, NoNonFiniteEffectorOverRandomRequests)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> unit(0, 1);
    // Picks one of the given values at random.
    auto pick = [&](std::vector<double> values) { return values[rng() % values.size()]; };

    for (int naoType = 0; naoType <= 4; ++naoType)
    {
        SCOPED_TRACE(naoType);
        resetMotionSingletons();
        wm = WorldModel::instance();
        make(naoType);
        ActionSwitchMechanism* acs = ActionSwitchMechanism::instance();
        Capture capture;
        for (int i = 0; i < 3000; ++i)
        {
            // Every 25 cycles a new random request goes through the switch; about one in ten uses
            // non-finite, negative or oversized values.
            if (i % 25 == 0)
            {
                WalkOmniPara p;
                // Walk types 1 to 9.
                p.walkType = WalkOmniType(1 + rng() % 9);
                const bool wild = unit(rng) < 0.1;
                p.maxSpeed = wild ? pick({nan, inf, -inf, 40, -3}) : unit(rng) * 1.2;
                p.holdZthe = wild ? pick({nan, inf, 720}) : (unit(rng) - 0.5) * 20;
                p.ankleYawZthe = wild ? pick({nan, -inf, 3}) : unit(rng) * 0.3;
                p.ankleDis = wild ? pick({nan, inf, -1, 0.5}) : 0.04 + unit(rng) * 0.04;
                acs->setWalkOmniPara(p, VersionInfo("6.0", ""));
            }
            // Every joint reading is set at random within ±90 degrees each cycle.
            for (int j = JID_HEAD_1; j < JID_MAX; ++j)
                setJoint(JointID(j), (unit(rng) - 0.5) * 180);
            // About 2% of cycles report the robot fallen.
            wm->setIsObjectFallDown(wm->getMyObject(), unit(rng) < 0.02);
            wm->updateCurrentCycle();
            const std::string m = acs->doAction(WALK_OMNI_V6, NONE, BALL);
            ASSERT_TRUE(allSpeedsFinite(m)) << m;
            // All twelve leg targets must stay finite as well.
            for (double q : WalkOmniV6Peer::jointAngle(*walk))
                ASSERT_TRUE(std::isfinite(q));
            ASSERT_EQ(WalkOmniV6Peer::jointAngle(*walk).size(), 12u);
        }
        // the engine itself never hands a non-finite speed to the effector writer
        EXPECT_EQ(capture.err().find("non-finite"), std::string::npos);
    }
}
