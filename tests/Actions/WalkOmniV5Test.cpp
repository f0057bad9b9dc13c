// The "5.0" walk engine: speed ratio, step sizes, phase timeline, joint commands and the
// guards against unreachable poses, late sampling and non-finite requests.
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "Math/Kinematics.h"

// Tests for the walk engine that drive it cycle by cycle, the way the switch calls it, and then
// check its private state through the peer's accessors. WalkOmniV5Peer reads and writes the
// engine's private members, and torsoAt samples its torso splines. WalkOmniV5Test::cycle advances
// the world model's cycle before each execute call. When execute returns an empty answer, a step
// has ended, and cycle sends a boundary word in the same cycle. A step boundary is counted only
// when that empty answer comes back. Tests that loop over cases rebuild the singletons and rebind
// wm and walk each time, so no state carries over from one case to the next.
struct WalkOmniV5Peer
{
    static double& speedRatio(WalkOmniV5& w) { return w.mSpeedRatio; }
    // These accessors return references, so a test can overwrite a plan input in mid-walk, as the
    // guard tests do with ankleHeight and stepWidth.
    static WalkOmniV5::NewWalkPara& input(WalkOmniV5& w) { return w.inputPara; }
    static WalkOmniV5::NewWalkPara& manage(WalkOmniV5& w) { return w.managePara; }
    static WalkOmniV5::PhaseSet phase(WalkOmniV5& w) { return w.mPhase; }
    static bool isLeftHold(WalkOmniV5& w) { return w.isLeftHold; }
    static int phaseCycle(WalkOmniV5& w) { return w.mPhaseCycle; }
    static bool& isDone(WalkOmniV5& w) { return w.mIsDone; }
    static const Link& torso(WalkOmniV5& w) { return w.Torso; }
    static const Link& holdAnkle(WalkOmniV5& w) { return w.hold_Ankle; }
    static const Link& moveAnkle(WalkOmniV5& w) { return w.move_Ankle; }
    // The axis must be 0, 1 or 2 for torso x, y or z; no other value is checked. t is a time
    // within the current step.
    static float torsoAt(WalkOmniV5& w, int axis, float t)
    {
        const Spline* s[3] = {&w.torso_x, &w.torso_y, &w.torso_z};
        return s[axis]->getYGivenX(t, 0);
    }
    static void setInputPara(WalkOmniV5& w, double rel, double ratio, bool slowDown)
    {
        // The done flag is set before calling setInputPara outside the cycle loop, so every case
        // starts from the same flag value.
        w.mIsDone = true;
        w.setInputPara(rel, 0, 0, ratio, slowDown);
    }
};

namespace
{
const double kPi = 3.141592653589793;
const double kDeg = kPi / 180;
// This is the order the effectors must appear in every message: two joints of each arm, then the
// six left-leg joints, then the six right-leg joints. That makes 16 names, the count the message
// tests check.
const char* const kOrder[16] = {"lae1", "rae1", "lae2", "rae2", "lle1", "lle2", "lle3", "lle4",
                                "lle5", "lle6", "rle1", "rle2", "rle3", "rle4", "rle5", "rle6"};
const char* const kLeftLeg[6] = {"lle1", "lle2", "lle3", "lle4", "lle5", "lle6"};
const char* const kRightLeg[6] = {"rle1", "rle2", "rle3", "rle4", "rle5", "rle6"};

// Speed that drives a leg joint from 0 degrees to the angle q (radians) with Kp 1/3.5.
double legSpeed(double q) { return q / 3.5 / 0.02; }

// Checks each leg joint's commanded speed against legSpeed of the expected angle. The tolerance is
// 1e-4 absolute plus 1e-5 relative. For example, q = 0.35 rad gives 0.35 / 3.5 / 0.02 = 5, checked
// to within 1.5e-4.
void expectLegSpeeds(const std::string& message, const char* const (&names)[6], const std::vector<double>& q)
{
    // A failed ASSERT returns from this helper at once, so a short angle list never gets indexed.
    ASSERT_EQ(q.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(speedOf(message, names[i]), legSpeed(q[i]), 1e-4 + 1e-5 * std::fabs(legSpeed(q[i])))
            << names[i];
}

// This fixture holds the walk singleton plus a count of the step boundaries that cycle has seen.
class WalkOmniV5Test : public MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        walk = WalkOmniV5::instance();
    }

    // By default a request is at top speed, with no turn term and a relative direction of 0.
    void request(WalkOmniType type, double maxSpeed = 1, double holdZthe = 0, double relTheta = 0)
    {
        WalkOmniPara p;
        p.walkType = type;
        p.maxSpeed = maxSpeed;
        p.holdZthe = holdZthe;
        p.relTheta = relTheta;
        walk->setWalkOmniPara(p);
    }

    // One cycle of a walk the switch keeps running: "" and, at the end of a step, "normal"
    // (or the word given) in the same cycle.
    std::string cycle(const std::string& atBoundary = "normal")
    {
        // The cycle has to advance before execute, because the engine times its phases against the
        // world model's current cycle.
        wm->updateCurrentCycle();
        lastBoundary = false;
        std::string r = walk->execute("");
        if (r.empty())
        {
            // An empty answer means the step ended in this cycle. The second call with the
            // boundary word is what plans and starts the next step.
            lastBoundary = true;
            ++boundaries;
            r = walk->execute(atBoundary);
        }
        return r;
    }

    // Runs cycles until n more step boundaries have passed.
    void runSteps(int n)
    {
        const int target = boundaries + n;
        // The guard keeps a walk that never reaches a boundary from looping forever; the ASSERT
        // below then reports that the target was missed.
        for (int guard = 0; boundaries < target && guard < 100000; ++guard)
            cycle();
        ASSERT_EQ(boundaries, target);
    }

    // Runs to the next boundary and returns the speed ratio planned there.
    double nextStepRatio()
    {
        runSteps(1);
        // This is read straight after the boundary call, so it holds the ratio planned for the
        // step that has just begun.
        return WalkOmniV5Peer::speedRatio(*walk);
    }

    WalkOmniV5* walk = nullptr;
    // The count is cumulative; tests that reset the singletons set it back to 0 by hand.
    int boundaries = 0;
    // This is true only for a cycle whose first execute call returned empty.
    bool lastBoundary = false;
};

// ---------------------------------------------------------------------------------------------
// Speed ratio

struct RatioCase
{
    const char* name;
    WalkOmniType from;
    // This direction is used only for the request made before the change.
    double fromRel;
    WalkOmniType to;
    double toSpeed;
    // per step after the change: ratio and the direction planned
    std::vector<double> ratios;
    // These are the expected values of input theta at each boundary. Forward is pi/2, left is pi
    // and right is 0.
    std::vector<double> thetas;
};

TEST_F(WalkOmniV5Test, SpeedRatioSequencesAfterARequestChange)
{
    // The values fwd and back are the input theta for forward and backward.
    const double fwd = kPi / 2, back = 4.71238898038469;
    const std::vector<RatioCase> cases = {
        // top speed drops by 0.9: slow down straight ahead, then turn at 0.1
        {"forward to turn left", WALK_OMNI_FORWARD, 0, WALK_OMNI_TURN_L, 1,
         {0.8, 0.6, 0.4, 0.2, 0.1, 0.1}, {fwd, fwd, fwd, fwd, fwd, fwd}},
        // direction change of pi: three more forward steps, the third just above 0.4
        {"forward to backward", WALK_OMNI_FORWARD, 0, WALK_OMNI_BACKWARD, 1,
         {0.8, 0.6, 0.4000000000000001, 0.45, 0.5}, {fwd, fwd, fwd, back, back}},
        {"backward to right", WALK_OMNI_BACKWARD, 0, WALK_OMNI_RIGHT, 1,
         {0.8, 0.6, 0.4, 0.2, 0.25, 0.3}, {back, back, back, back, 0, 0}},
        // a change of exactly pi/2 does not slow down
        {"forward to left", WALK_OMNI_FORWARD, 0, WALK_OMNI_LEFT, 1, {1, 1, 1}, {kPi, kPi, kPi}},
        {"forward to wait", WALK_OMNI_FORWARD, 0, WALK_OMNI_WAIT, 1,
         {0.8, 0.6, 0.4, 0.2, 0, 0, 0}, {fwd, fwd, fwd, fwd, fwd, fwd, fwd}},
        // stand keeps the inclined direction; the type change still slows down to 0.2
        {"incline to stand", WALK_OMNI_INCLINE, kPi / 4, WALK_OMNI_STAND, 1,
         {0.8, 0.6, 0.4, 0.2, 0.25, 0.3}, {kPi / 4, kPi / 4, kPi / 4, kPi / 4, kPi / 4, kPi / 4}},
    };
    for (const RatioCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh engine, so the fixture's pointers are taken again from the new
        // singletons, and the boundary count restarts.
        resetMotionSingletons();
        wm = WorldModel::instance();
        walk = WalkOmniV5::instance();
        boundaries = 0;
        Capture quiet;

        request(c.from, 1, 0, c.fromRel);
        // Forty steps is well past the start ramp, so the walk is at ratio 1 before the change.
        runSteps(40);
        ASSERT_DOUBLE_EQ(WalkOmniV5Peer::speedRatio(*walk), 1.0);
        cycle(); // into the step, so the change arrives mid-step
        cycle();
        // The change arrives two cycles into a step, so the first ratio checked below is the one
        // planned at the next boundary.
        request(c.to, c.toSpeed, 0, 0);
        for (std::size_t i = 0; i < c.ratios.size(); ++i)
        {
            // The ratio falls by 0.2 a step while slowing down. After a direction change it climbs
            // back by 0.05 a step, as in 0.4 to 0.45 to 0.5.
            EXPECT_NEAR(nextStepRatio(), c.ratios[i], 1e-12) << "step " << i;
            EXPECT_NEAR(WalkOmniV5Peer::input(*walk).theta, c.thetas[i], 1e-12) << "step " << i;
        }
    }
}

TEST_F(WalkOmniV5Test, SlowDownStepsDoNotTurnAndHalveTheTorsoShift)
{
    Capture quiet;
    request(WALK_OMNI_FORWARD);
    runSteps(15);
    // The request itself has holdZthe 0, so the 10-degree turn checked below comes from the
    // engine's turn plan.
    request(WALK_OMNI_TURN_L);
    for (double ratio : {0.8, 0.6, 0.4, 0.2})
    {
        EXPECT_NEAR(nextStepRatio(), ratio, 1e-12);
        EXPECT_EQ(WalkOmniV5Peer::input(*walk).holdZTheta, 0);
        // The torso shift is halved while slowing. For example, at ratio 0.8 it is 0.04 * 0.8 / 2
        // = 0.016.
        EXPECT_NEAR(WalkOmniV5Peer::input(*walk).torsoYAdd, 0.04 * ratio / 2, 1e-12);
    }
    // the step in which the slow-down ends still counts as slowed for the torso shift
    EXPECT_NEAR(nextStepRatio(), 0.1, 1e-12);
    // Turning starts only once the ratio reaches 0.1.
    EXPECT_NEAR(WalkOmniV5Peer::input(*walk).holdZTheta, 10 * kDeg, 1e-12);
    EXPECT_NEAR(WalkOmniV5Peer::input(*walk).torsoYAdd, 0.04 * 0.1 / 2, 1e-12);
    EXPECT_NEAR(nextStepRatio(), 0.1, 1e-12);
    EXPECT_NEAR(WalkOmniV5Peer::input(*walk).torsoYAdd, 0.04 * 0.1, 1e-12);
}

TEST_F(WalkOmniV5Test, FullSpeedLimitsTheTurnTerm)
{
    struct Case
    {
        double maxSpeed, holdZthe, hold, move;
    };
    // At full speed, holdZthe ±0.1 is split into ±2 degrees of hold and ±8 degrees of move, which
    // totals 10 degrees. At 0.95 the requested 0.1 rad passes through as the hold turn, and the
    // move turn is 0.
    const Case cases[] = {{1, 0.1, 2 * kDeg, 8 * kDeg},
                          {1, -0.1, -2 * kDeg, -8 * kDeg},
                          {1, 0, 0, 0},
                          {0.95, 0.1, 0.1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maxSpeed << " " << c.holdZthe);
        resetMotionSingletons();
        wm = WorldModel::instance();
        walk = WalkOmniV5::instance();
        boundaries = 0;
        request(WALK_OMNI_FORWARD, c.maxSpeed, c.holdZthe);
        // Three steps are enough for the request to reach both the input and the managed plan,
        // which must agree on moveZTheta.
        runSteps(3);
        EXPECT_NEAR(WalkOmniV5Peer::input(*walk).holdZTheta, c.hold, 1e-12);
        EXPECT_NEAR(WalkOmniV5Peer::input(*walk).moveZTheta, c.move, 1e-12);
        EXPECT_NEAR(WalkOmniV5Peer::manage(*walk).moveZTheta, c.move, 1e-12);
    }
}

TEST_F(WalkOmniV5Test, ParameterSetsByDirection)
{
    struct Case
    {
        const char* name;
        double rel, ratio;
        bool slowDown;
        bool inclined;
    };
    // The three inclined-set cases lie at 0, pi/4 and pi. The two non-inclined cases both point
    // where sin(rel) is -1.
    const Case cases[] = {{"45 degrees", kPi / 4, 1, false, true},
                          {"45 degrees half speed", kPi / 4, 0.5, false, true},
                          {"45 degrees slowing down", kPi / 4, 0.5, true, true},
                          {"left", kPi, 1, false, true},
                          {"right", 0, 0.7, false, true},
                          {"minus 90 degrees", -kPi / 2, 1, false, false},
                          {"backward", 3 * kPi / 2, 0.6, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The parameters are computed directly, without running any cycles, so each case depends
        // only on its own arguments.
        WalkOmniV5Peer::setInputPara(*walk, c.rel, c.ratio, c.slowDown);
        const WalkOmniV5::NewWalkPara& p = WalkOmniV5Peer::input(*walk);
        // Inclined sets use a 0.144 step, the others 0.16. For example, at 45 degrees and half
        // speed, width and length are each cos(pi/4) * 0.144 * 0.5, about 0.0509.
        const double step = c.inclined ? 0.144 : 0.16;
        const double torsoRatio = c.slowDown ? c.ratio / 2 : c.ratio;
        EXPECT_EQ(p.accStepNum, c.inclined ? 8 : 10);
        EXPECT_EQ(p.stopStepNum, 5);
        EXPECT_DOUBLE_EQ(p.ankleDis, c.inclined ? 0.076 : 0.06);
        EXPECT_DOUBLE_EQ(p.torsoYRatio, c.inclined ? 0.24 : 0.22);
        EXPECT_NEAR(p.stepWidth, std::cos(c.rel) * step * c.ratio, 1e-12);
        EXPECT_NEAR(p.stepLength, std::sin(c.rel) * step * c.ratio, 1e-12);
        // The x shift is ±0.025 following the sign of cos(rel), and 0 where cos(rel) is
        // effectively zero. The 1e-9 threshold treats the tiny cosine of -pi/2 in doubles as zero.
        // For example, "right" at 0.7 gives a torsoXAdd of 0.0175 and a torsoYAdd of 0.014.
        const double xAdd = c.inclined && std::fabs(std::cos(c.rel)) > 1e-9 ? 0.025 * (std::cos(c.rel) > 0 ? 1 : -1) : 0;
        EXPECT_NEAR(p.torsoXAdd, xAdd * torsoRatio, 1e-12);
        EXPECT_NEAR(p.torsoYAdd, (c.inclined ? 0.02 : 0.04) * torsoRatio, 1e-12);
        EXPECT_DOUBLE_EQ(p.startTime, 0.12); // not fallen
        EXPECT_NEAR(p.torsoXTheta, -4 * kDeg, 1e-15);
        EXPECT_DOUBLE_EQ(p.pid.Kp, 1 / 3.5);
    }
}

// ---------------------------------------------------------------------------------------------
// Step sizes

TEST_F(WalkOmniV5Test, StartRampsTheStepLengthOverTenNormalSteps)
{
    request(WALK_OMNI_FORWARD);
    wm->updateCurrentCycle();
    // "start" answers with a command at once and enters the prepare phase.
    ASSERT_FALSE(walk->execute("start").empty());
    ASSERT_EQ(WalkOmniV5Peer::phase(*walk), WalkOmniV5::PREPAR);
    while (WalkOmniV5Peer::phase(*walk) == WalkOmniV5::PREPAR)
        cycle();
    ASSERT_EQ(WalkOmniV5Peer::phase(*walk), WalkOmniV5::FIRST);
    // The first step is one tenth of the full length: 0.16 / 10 = 0.016. Its torso shift is 0.04 /
    // 10 = 0.004.
    EXPECT_NEAR(WalkOmniV5Peer::manage(*walk).stepLength, 0.016, 1e-12);
    EXPECT_NEAR(WalkOmniV5Peer::manage(*walk).torsoYAdd, 0.004, 1e-12);

    std::vector<double> lengths;
    for (int k = 1; k <= 13; ++k)
    {
        runSteps(1);
        ASSERT_EQ(WalkOmniV5Peer::phase(*walk), WalkOmniV5::NORMAL);
        lengths.push_back(WalkOmniV5Peer::manage(*walk).stepLength);
    }
    // Normal step k is 0.016 * min(k, 10) long, so the length reaches 0.16 at the tenth step and
    // stays there.
    for (int k = 1; k <= 13; ++k)
        EXPECT_NEAR(lengths[k - 1], 0.016 * std::min(k, 10), 1e-12) << "normal step " << k;
    // the previous step is carried into the plan
    EXPECT_NEAR(WalkOmniV5Peer::manage(*walk).lastStepLength, 0.16, 1e-12);
}

TEST_F(WalkOmniV5Test, StopSequenceShrinksOverFiveStepsAndReportsOnceAfter30Cycles)
{
    request(WALK_OMNI_FORWARD);
    runSteps(15);
    ASSERT_NEAR(WalkOmniV5Peer::manage(*walk).stepLength, 0.16, 1e-12);

    // run to the next step end and stop there
    while (true)
    {
        wm->updateCurrentCycle();
        if (walk->execute("").empty())
            break;
    }
    // The stop sequence is timed from this boundary cycle: five steps of six cycles each, 30 in
    // all.
    const int endCycle = wm->getCurrentCycle();
    ASSERT_FALSE(walk->execute("end").empty());
    ASSERT_EQ(WalkOmniV5Peer::phase(*walk), WalkOmniV5::LAST);

    // The stop steps are 0.8, 0.6 and 0.4 of the full 0.16 length, followed by two steps of 0.
    const double lengths[5] = {0.128, 0.096, 0.064, 0, 0};
    bool hold = WalkOmniV5Peer::isLeftHold(*walk);
    EXPECT_NEAR(WalkOmniV5Peer::manage(*walk).stepLength, lengths[0], 1e-12);
    for (int c = 1; c < 30; ++c)
    {
        wm->updateCurrentCycle();
        ASSERT_FALSE(walk->execute("").empty()) << "cycle " << c << " after end";
        // Every sixth cycle a new stop step begins: the support foot swaps and the phase cycle
        // restarts at 0. For example, c = 12 is stop step 3, with a length of 0.064.
        if (c % 6 == 0)
        {
            EXPECT_NE(WalkOmniV5Peer::isLeftHold(*walk), hold) << "stop step " << c / 6 + 1;
            hold = WalkOmniV5Peer::isLeftHold(*walk);
            EXPECT_NEAR(WalkOmniV5Peer::manage(*walk).stepLength, lengths[c / 6], 1e-12);
            EXPECT_EQ(WalkOmniV5Peer::phaseCycle(*walk), 0);
        }
    }
    wm->updateCurrentCycle();
    EXPECT_EQ(wm->getCurrentCycle(), endCycle + 30);
    // Only the call in the 30th cycle after the boundary reports the stop as finished.
    EXPECT_TRUE(walk->execute("").empty());
    // a finished stop sequence keeps answering "" until it is told to go on
    wm->updateCurrentCycle();
    EXPECT_TRUE(walk->execute("").empty());
    // Going on after a finished stop enters NORMAL directly, not FIRST, with the ramp starting
    // again at 0.016.
    ASSERT_FALSE(walk->execute("normal").empty());
    EXPECT_EQ(WalkOmniV5Peer::phase(*walk), WalkOmniV5::NORMAL);
    EXPECT_NEAR(WalkOmniV5Peer::manage(*walk).stepLength, 0.016, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Phase timeline

class WalkOmniV5Timeline : public WalkOmniV5Test
{
protected:
    // First use after construction, a walk of some steps and a full stop; returns at the cycle
    // whose "" call reported the end of the stop sequence.
    void walkAndStop()
    {
        request(WALK_OMNI_FORWARD);
        // first used long after the start: the constructor's prepare phase still stands 40 cycles
        for (int c = 0; c < 1000; ++c)
            wm->updateCurrentCycle();
        // Each of the 40 prepare cycles must still answer with a command.
        for (int c = 1; c <= 40; ++c)
        {
            ASSERT_FALSE(cycle().empty());
            ASSERT_EQ(WalkOmniV5Peer::phase(*walk), WalkOmniV5::PREPAR) << "cycle " << c;
        }
        ASSERT_FALSE(cycle().empty());
        ASSERT_EQ(WalkOmniV5Peer::phase(*walk), WalkOmniV5::FIRST);
        // A few steps pass before the stop, so the walk is in its step rhythm when "end" arrives.
        runSteps(4);
        while (true)
        {
            wm->updateCurrentCycle();
            if (walk->execute("").empty())
                break;
        }
        ASSERT_FALSE(walk->execute("end").empty());
        // This mirrors the stop test: 29 cycles with commands, then an empty answer in the 30th.
        for (int c = 1; c < 30; ++c)
        {
            wm->updateCurrentCycle();
            ASSERT_FALSE(walk->execute("").empty());
        }
        wm->updateCurrentCycle();
        ASSERT_TRUE(walk->execute("").empty());
    }

    // Phases seen from a "start" call through the given number of cycles.
    std::vector<WalkOmniV5::PhaseSet> startAndRecord(int cycles)
    {
        std::vector<WalkOmniV5::PhaseSet> phases;
        EXPECT_FALSE(walk->execute("start").empty());
        phases.push_back(WalkOmniV5Peer::phase(*walk));
        for (int c = 1; c < cycles; ++c)
        {
            std::string r = cycle();
            EXPECT_FALSE(r.empty());
            // STOP is never the recorded phase here; it only marks the cycles in which a boundary
            // occurred.
            phases.push_back(lastBoundary ? WalkOmniV5::STOP : WalkOmniV5Peer::phase(*walk));
        }
        return phases;
    }
};

TEST_F(WalkOmniV5Timeline, StartStandsSixCyclesThenMakesASixCycleFirstStep)
{
    walkAndStop();
    const bool holdBefore = WalkOmniV5Peer::isLeftHold(*walk);
    const std::vector<WalkOmniV5::PhaseSet> phases = startAndRecord(19);
    // A restart after a stop swaps the support foot.
    EXPECT_NE(WalkOmniV5Peer::isLeftHold(*walk), holdBefore);
    for (int c = 0; c < 19; ++c)
    {
        // STOP marks a cycle whose step-end report was followed by "normal"
        const WalkOmniV5::PhaseSet expected =
            c < 6 ? WalkOmniV5::PREPAR : (c < 12 ? WalkOmniV5::FIRST : (c % 6 == 0 ? WalkOmniV5::STOP : WalkOmniV5::NORMAL));
        EXPECT_EQ(phases[c], expected) << "cycle k + " << c;
    }
}

TEST_F(WalkOmniV5Timeline, FallFlagAtStartStandsFortyCycles)
{
    walkAndStop();
    // Setting the fall flag before "start" turns the six-cycle prepare phase into a 40-cycle one.
    wm->setIsObjectFallDown(wm->getMyObject(), true);
    const std::vector<WalkOmniV5::PhaseSet> phases = startAndRecord(41);
    for (int c = 0; c < 41; ++c)
        EXPECT_EQ(phases[c], c < 40 ? WalkOmniV5::PREPAR : WalkOmniV5::FIRST) << "cycle k + " << c;
}

// ---------------------------------------------------------------------------------------------
// Joint commands

TEST_F(WalkOmniV5Test, MessageHoldsArmsThenLegsWithThePreparePosture)
{
    // The shoulders read -82 and -98 degrees. The targets are 2 degrees away, under the 5-degree
    // cap, so the speeds are ±2 deg / 3.5 / 0.02.
    setJoint(JID_LARM_1, -82);
    setJoint(JID_RARM_1, -98);
    wm->updateCurrentCycle();
    const std::string message = walk->execute("start"); // left foot supports now
    ASSERT_TRUE(WalkOmniV5Peer::isLeftHold(*walk));
    const std::vector<Effector> effectors = effectorsOf(message);
    ASSERT_EQ(effectors.size(), 16u) << message;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(effectors[i].name, kOrder[i]);
    EXPECT_TRUE(allSpeedsFinite(message));

    // shoulders toward -80 (left) and -100 (right), at most 5 degrees a cycle
    EXPECT_NEAR(speedOf(message, "lae1"), 2 * kDeg / 3.5 / 0.02, 1e-5);
    EXPECT_NEAR(speedOf(message, "rae1"), -2 * kDeg / 3.5 / 0.02, 1e-5);
    // The second arm joint is given as a plain value, "0", rather than as a speed checked against
    // a target.
    EXPECT_EQ(valueOf(message, "lae2"), "0");

    // the prepare posture: torso 0.35 high, feet 0.06 to each side at 0.05
    Kinematics* kin = Kinematics::instance();
    Link torso, left, right;
    torso.p = salt::Vector3f(0, 0.005f, 0.35f);
    left.p = salt::Vector3f(-0.06f, 0, 0.05f);
    right.p = salt::Vector3f(0.06f, 0, 0.05f);
    std::vector<double> qLeft, qRight;
    // The leg speeds expected here are the IK angles of the prepare posture divided down by
    // legSpeed; the joints read 0 degrees.
    ASSERT_TRUE(kin->inverseKinematics(qLeft, torso, left, true));
    ASSERT_TRUE(kin->inverseKinematics(qRight, torso, right, false));
    expectLegSpeeds(message, kLeftLeg, qLeft);
    expectLegSpeeds(message, kRightLeg, qRight);
}

TEST_F(WalkOmniV5Test, SwingingArmFollowsTheSupportingFoot)
{
    request(WALK_OMNI_FORWARD);
    runSteps(3);
    for (int c = 0; c < 12; ++c)
    {
        const std::string message = cycle();
        const double left = speedOf(message, "lae1");
        const double right = speedOf(message, "rae1");
        // joints read 0, so both shoulders are driven down by the 5-degree limit
        EXPECT_NEAR(left, -5 * kDeg / 3.5 / 0.02, 1e-5);
        EXPECT_NEAR(right, -5 * kDeg / 3.5 / 0.02, 1e-5);
        const std::vector<Effector> effectors = effectorsOf(message);
        ASSERT_EQ(effectors.size(), 16u);
        // The last effector is always the last right-leg joint, as kOrder requires.
        EXPECT_EQ(effectors.back().name, "rle6");
    }
}

// ---------------------------------------------------------------------------------------------
// Guards

TEST_F(WalkOmniV5Test, StepResumedLateIsSampledAtItsEndNotExtrapolated)
{
    request(WALK_OMNI_FORWARD);
    runSteps(12);
    cycle();
    cycle();
    // The walk is left two cycles into a step, so the resumed call lands far past that step's end
    // time.
    ASSERT_EQ(WalkOmniV5Peer::phaseCycle(*walk), 2);
    for (int c = 0; c < 50; ++c) // the walk was left in mid-step (a beam, another action)
        wm->updateCurrentCycle();

    Capture out;
    wm->updateCurrentCycle();
    const std::string message = walk->execute("");
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(out.out().find("Error"), std::string::npos) << out.out();
    EXPECT_TRUE(allSpeedsFinite(message));
    // T is the step's end time: six cycles of 0.02 s. The late sample must equal the spline value
    // at T, with the torso at full height and the moving ankle back down.
    const float T = 0.12f;
    const Link& torso = WalkOmniV5Peer::torso(*walk);
    EXPECT_FLOAT_EQ(torso.p.y(), WalkOmniV5Peer::torsoAt(*walk, 1, T));
    EXPECT_FLOAT_EQ(torso.p.z(), 0.35f);
    EXPECT_NEAR(WalkOmniV5Peer::moveAnkle(*walk).p.z(), 0.05f, 1e-6);
    // the next call reports the end of that step
    wm->updateCurrentCycle();
    EXPECT_TRUE(walk->execute("").empty());
}

TEST_F(WalkOmniV5Test, UnreachableLegKeepsItsOwnLastAnglesAndTheOtherLegIsSolved)
{
    request(WALK_OMNI_FORWARD);
    wm->updateCurrentCycle();
    ASSERT_FALSE(walk->execute("start").empty()); // left supports, right moves
    // From construction, the walk stands 40 prepare cycles. Stopping at phase cycle 39 leaves one
    // cycle before the first step is planned.
    while (WalkOmniV5Peer::phaseCycle(*walk) < 39)
        cycle();
    // the first step lifts the moving ankle 2 m: out of reach for the right leg only
    WalkOmniV5Peer::input(*walk).ankleHeight = 2.0;
    cycle();
    ASSERT_EQ(WalkOmniV5Peer::phase(*walk), WalkOmniV5::FIRST);

    Capture out;
    const std::string message = cycle();
    // The IK failure is printed, but the message still carries all 16 effectors.
    EXPECT_NE(out.out().find("WalkOmni::ApplyTrajectory Error"), std::string::npos);
    ASSERT_EQ(effectorsOf(message).size(), 16u) << message;
    EXPECT_TRUE(allSpeedsFinite(message));

    Kinematics* kin = Kinematics::instance();
    // right leg: still the standing posture it last reached
    Link torso, right;
    torso.p = salt::Vector3f(0, 0.005f, 0.35f);
    right.p = salt::Vector3f(0.06f, 0, 0.05f);
    // Since the joints read 0, the right leg's speeds encode the last angles it reached: the
    // standing posture.
    std::vector<double> qRight;
    ASSERT_TRUE(kin->inverseKinematics(qRight, torso, right, false));
    expectLegSpeeds(message, kRightLeg, qRight);
    // left leg: solved for this cycle's pose
    std::vector<double> qLeft;
    // The left leg is solved from the engine's own torso and support ankle for this cycle.
    ASSERT_TRUE(kin->inverseKinematics(qLeft, WalkOmniV5Peer::torso(*walk), WalkOmniV5Peer::holdAnkle(*walk), true));
    expectLegSpeeds(message, kLeftLeg, qLeft);
}

TEST_F(WalkOmniV5Test, BrokenPlanIsReportedPerSplineAndNeverReachesTheJoints)
{
    request(WALK_OMNI_FORWARD);
    wm->updateCurrentCycle();
    ASSERT_FALSE(walk->execute("start").empty());
    while (WalkOmniV5Peer::phaseCycle(*walk) < 39)
        cycle();
    // The NaN width is set just before the first step is planned, so every spline of that step is
    // built from it.
    WalkOmniV5Peer::input(*walk).stepWidth = std::numeric_limits<double>::quiet_NaN();

    Capture out;
    for (int c = 0; c < 3; ++c)
    {
        const std::string message = cycle();
        EXPECT_EQ(effectorsOf(message).size(), 16u) << message;
        EXPECT_TRUE(allSpeedsFinite(message)) << message;
    }
    // Three cycles with the broken plan do not move the walk out of its first step.
    ASSERT_EQ(WalkOmniV5Peer::phase(*walk), WalkOmniV5::FIRST);
    // phase, the three position times, then the x break points of the same curve group
    EXPECT_NE(out.out().find("Error in Spline Torso_x\n2  0  0.06  0.12   0   nan  nan\n"), std::string::npos)
        << out.out();
    EXPECT_NE(out.out().find("Error in Spline move_x\n"), std::string::npos);
    EXPECT_NE(out.out().find("WalkOmni::ApplyTrajectory Error"), std::string::npos);
    // Nothing mentioning non-finite values reaches the error stream, so the broken values never
    // got into a message.
    EXPECT_EQ(out.err().find("non-finite"), std::string::npos);
}

TEST_F(WalkOmniV5Test, NonFiniteRequestIsReportedAndTheLastOneStays)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The walk is started at 0.6 so that a request that slips through would show up as a change of
    // ratio.
    request(WALK_OMNI_LEFT, 0.6);
    runSteps(30);
    ASSERT_NEAR(WalkOmniV5Peer::speedRatio(*walk), 0.6, 1e-12);

    struct Case
    {
        WalkOmniType type;
        double maxSpeed, holdZthe, relTheta;
    };
    // Each case spoils exactly one field of the request: NaN or ±inf in the speed, the turn term
    // or the direction.
    const Case cases[] = {{WALK_OMNI_FORWARD, nan, 0, 0},
                          {WALK_OMNI_FORWARD, 1, inf, 0},
                          {WALK_OMNI_INCLINE, 1, 0, nan},
                          {WALK_OMNI_RIGHT, -inf, 0, 0}};
    for (const Case& c : cases)
    {
        Capture out;
        request(c.type, c.maxSpeed, c.holdZthe, c.relTheta);
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(allSpeedsFinite(cycle()));
        // Each broken request is reported, and the ratio and direction planned from the last sound
        // request stay in place.
        EXPECT_NE(out.out().find("WalkOmniV5::doWalkType Error"), std::string::npos);
        EXPECT_NEAR(WalkOmniV5Peer::speedRatio(*walk), 0.6, 1e-12);
        EXPECT_NEAR(WalkOmniV5Peer::input(*walk).theta, kPi, 1e-12);
    }
    // a sound request is taken again
    request(WALK_OMNI_LEFT, 0.8);
    runSteps(5);
    // At 0.05 a step, the ratio needs four boundaries to climb from 0.6 to 0.8; the fifth confirms
    // it stays there.
    EXPECT_NEAR(WalkOmniV5Peer::speedRatio(*walk), 0.8, 1e-12);
}

// Long randomised use as the switch makes it: requests of every kind (also broken ones),
// stops, restarts, pauses, falls and odd joint readings. No command may carry a non-finite speed.
TEST_F(WalkOmniV5Test, RandomisedRequestsNeverGiveNonFiniteSpeeds)
{
    std::mt19937 rng(20250607);
    std::uniform_real_distribution<double> unit(0, 1);
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 1e300, -1e300, 0};
    // About 5% of values are drawn from the special list, which includes NaN, both infinities,
    // ±1e300 and 0. The rest are uniform over [lo, hi).
    auto value = [&](double lo, double hi) {
        if (unit(rng) < 0.05)
            return specials[rng() % 6];
        return lo + (hi - lo) * unit(rng);
    };

    Capture out;
    bool wantWalk = true;
    bool stopping = false;
    int paused = 0;
    long commands = 0;
    for (int i = 0; i < 30000; ++i)
    {
        wm->updateCurrentCycle();
        if (unit(rng) < 0.02)
        {
            WalkOmniPara p;
            // The walk type is drawn from the first 12 values of the enum.
            p.walkType = WalkOmniType(rng() % 12);
            p.maxSpeed = value(-0.5, 1.5);
            p.holdZthe = value(-1, 1);
            p.relTheta = value(-7, 7);
            walk->setWalkOmniPara(p);
        }
        if (unit(rng) < 0.01)
            wm->setIsObjectFallDown(wm->getMyObject(), unit(rng) < 0.5);
        if (unit(rng) < 0.01)
            setJoint(JointID(rng() % 22), -180 + 360 * unit(rng)); // the parser keeps angles finite
        if (unit(rng) < 0.003)
            wantWalk = !wantWalk;
        // While paused, the walk is not called at all. When the pause ends, half the time it gets
        // "start"; otherwise it resumes with a plain call.
        if (paused > 0)
        {
            // another action runs; the walk is not called
            if (--paused == 0 && unit(rng) < 0.5)
            {
                const std::string r = walk->execute("start");
                ASSERT_TRUE(allSpeedsFinite(r)) << r;
                commands += !r.empty();
            }
            continue;
        }
        std::string r = walk->execute("");
        ASSERT_TRUE(allSpeedsFinite(r)) << r;
        if (r.empty())
        {
            // An empty answer after "end" means the stop sequence finished, so the walk is set
            // aside for a random pause of 1 to 40 cycles.
            if (stopping)
            {
                stopping = false;
                paused = 1 + int(rng() % 40);
                continue;
            }
            if (!wantWalk)
            {
                stopping = true;
                r = walk->execute("end");
            }
            else
                r = walk->execute("normal");
            ASSERT_TRUE(allSpeedsFinite(r)) << r;
        }
        // Only answers that carry a command are counted; the check below requires more than 20000
        // of them over 30000 cycles.
        commands += !r.empty();
        // The ratio must stay finite in every cycle, not only in the messages.
        ASSERT_TRUE(std::isfinite(WalkOmniV5Peer::speedRatio(*walk)));
    }
    EXPECT_GT(commands, 20000);
    EXPECT_EQ(out.err().find("non-finite"), std::string::npos) << out.err().substr(0, 300);
}
} // namespace
