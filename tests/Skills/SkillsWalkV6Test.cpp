#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Actions/Wait.h"
#include "Actions/WalkOmniV6.h"
#include "Skills/GetWalkOmniPara.h"
#include "SkillsTestSupport.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/WorldModel.h"

namespace
{
const double kDeg = M_PI / 180.0;
const salt::Vector3f kNoFacing(1e6f, 1e6f, 1e6f);
}  // namespace

class SkillsV6 : public SkillsFixture
{
protected:
    // Calls one ramped skill once per cycle and gives the speeds it sent.
    std::vector<double> ramp(const std::function<void(double)>& call, const std::vector<double>& speeds)
    {
        std::vector<double> sent;
        for (double s : speeds)
        {
            call(s);
            sent.push_back(lastWalk().maxSpeed);
            wb->tick();
        }
        return sent;
    }

    // A fresh fall state and switch, with no motion left running from the case before.
    void freshSwitch()
    {
        FallDownRecognition::deleteT();
        rec.reset();
        Skills::deleteT();
        ActionSwitchMechanism::deleteT();
        rec = std::make_unique<RecordingSwitch>();
        sks = Skills::instance();
    }
};

// Every fixed V6 walk: type, speed, turn term and ankles of the request, on the V6 engine with
// the caller's head.
TEST_F(SkillsV6, FixedWalksFillTheRequest)
{
    struct Case
    {
        const char* name;
        std::function<void()> call;
        WalkOmniType type;
        double speed;
        double hold;
        double yawDeg;
        double ankleDis;
    };
    const HeadActionType h = HEAD_SWING_AROUND_OBJECT;
    const std::vector<Case> cases = {
        {"forward unramped", [&] { sks->walkOmniForward(0.7, 2, 5, 0.06, false, h, TEAMMATE_2); },
         WALK_OMNI_FORWARD, 0.7, 2, 5, 0.06},
        {"backward unramped", [&] { sks->walkOmniBackward(0.4, -1, 3, 0.058, false, h, TEAMMATE_2); },
         WALK_OMNI_BACKWARD, 0.4, -1, 3, 0.058},
        {"left first ramp", [&] { sks->walkOmniLeft(1, 0.5, 4, 0.057, h, TEAMMATE_2); }, WALK_OMNI_LEFT, 0.05, 0.5,
         4, 0.057},
        {"right first ramp", [&] { sks->walkOmniRight(1, -0.5, 4, 0.057, h, TEAMMATE_2); }, WALK_OMNI_RIGHT, 0.05,
         -0.5, 4, 0.057},
        {"turn left", [&] { sks->walkOmniTurnLeft(0.8, 0, 0.055, h, TEAMMATE_2); }, WALK_OMNI_TURN_L, 1, 4.8, 0,
         0.055},
        {"turn right positive term", [&] { sks->walkOmniTurnRight(0.8, 0, 0.055, h, TEAMMATE_2); },
         WALK_OMNI_TURN_R, 1, 4.8, 0, 0.055},
        {"wait", [&] { sks->walkOmniWait(10, 0.055, h, TEAMMATE_2); }, WALK_OMNI_WAIT, 1, 0, 10, 0.055},
        {"stand", [&] { sks->walkOmniStand(0, 0.055, h, TEAMMATE_2); }, WALK_OMNI_STAND, 1, 0, 0, 0.055},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rec->clear();
        c.call();
        ASSERT_EQ(rec->count(), 1);
        const ActionRequest r = rec->last();
        EXPECT_EQ(r.act, WALK_OMNI_V6);
        EXPECT_EQ(r.head, h);
        EXPECT_EQ(r.obj, TEAMMATE_2);
        ASSERT_TRUE(r.hasWalk);
        EXPECT_EQ(r.version, "6.0");
        EXPECT_EQ(r.walk.walkType, c.type);
        EXPECT_NEAR(r.walk.maxSpeed, c.speed, 1e-9);
        EXPECT_NEAR(r.walk.holdZthe, c.hold, 1e-9);
        EXPECT_NEAR(r.walk.ankleYawZthe, c.yawDeg * kDeg, 1e-9);
        EXPECT_NEAR(r.walk.ankleDis, c.ankleDis, 1e-9);
        EXPECT_EQ(r.walk.moveZthe, 0);
        wb->tick();
    }
}

TEST_F(SkillsV6, RampClimbsInStepsAndCaps)
{
    auto left = [&](double s) { sks->walkOmniLeft(s, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL); };
    const std::vector<double> sent = ramp(left, std::vector<double>(21, 1.0));
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(sent[i], 0.05 * (i + 1), 1e-9) << "cycle " << i;
    EXPECT_NEAR(sent[20], 1.0, 1e-9);

    auto fwd = [&](double s) { sks->walkOmniForward(s, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL); };
    const std::vector<double> capped = ramp(fwd, std::vector<double>(40, 2.0));
    EXPECT_NEAR(capped.back(), 1.3, 1e-9);
    EXPECT_NEAR(capped[25], 1.3, 1e-9);

    sks->walkOmniForward(2.0, 0, 0, 0.055, false, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_NEAR(lastWalk().maxSpeed, 2.0, 1e-9);
}

TEST_F(SkillsV6, RampStepsDownPastTheRequestAndClimbsBack)
{
    auto right = [&](double s) { sks->walkOmniRight(s, 0, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL); };
    std::vector<double> speeds(20, 1.0);
    speeds.insert(speeds.end(), 10, 0.62);
    const std::vector<double> sent = ramp(right, speeds);
    const std::vector<double> down = {0.95, 0.90, 0.85, 0.80, 0.75, 0.70, 0.65, 0.60, 0.62, 0.62};
    for (std::size_t i = 0; i < down.size(); ++i)
        EXPECT_NEAR(sent[20 + i], down[i], 1e-9) << "cycle " << 20 + i;
}

TEST_F(SkillsV6, RampRestartsAfterAGapOrASecondCallAndRampsAreSeparate)
{
    auto fwd = [&](double s) { sks->walkOmniForward(s, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL); };
    ramp(fwd, {1, 1, 1, 1});  // at 0.20
    wb->tick();               // a cycle without the skill
    fwd(1);
    EXPECT_NEAR(lastWalk().maxSpeed, 0.05, 1e-9);
    wb->tick();
    fwd(1);
    EXPECT_NEAR(lastWalk().maxSpeed, 0.10, 1e-9);
    fwd(1);  // second call in the same cycle
    EXPECT_NEAR(lastWalk().maxSpeed, 0.05, 1e-9);
    wb->tick();
    fwd(1);
    EXPECT_NEAR(lastWalk().maxSpeed, 0.10, 1e-9);

    // the backward ramp is untouched by the forward one
    sks->walkOmniBackward(1, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_NEAR(lastWalk().maxSpeed, 0.05, 1e-9);
    wb->tick();
    fwd(1);
    sks->walkOmniBackward(1, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_NEAR(lastWalk().maxSpeed, 0.10, 1e-9);

    // an unramped call leaves the counter alone: the next ramped call starts again from 0
    wb->tick();
    sks->walkOmniBackward(0.5, 0, 0, 0.055, false, HEAD_FOCUS_ON_OBJECT, BALL);
    wb->tick();
    sks->walkOmniBackward(1, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_NEAR(lastWalk().maxSpeed, 0.05, 1e-9);

    sks->resetMemory();
    EXPECT_FALSE(sks->forwardRamp.started);
    EXPECT_EQ(sks->backwardRamp.tempSpeed, 0);
}

TEST_F(SkillsV6, NonFiniteRequestsBecomeStanding)
{
    Capture cap;
    const double nan = std::nan("");
    const double inf = INFINITY;
    const std::vector<std::function<void()>> calls = {
        [&] { sks->walkOmniForward(nan, 0, 0, 0.055, false, HEAD_FOCUS_ON_OBJECT, BALL); },
        [&] { sks->walkOmniBackward(1, inf, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL); },
        [&] { sks->walkOmniLeft(1, 0, nan, 0.055, HEAD_FOCUS_ON_OBJECT, BALL); },
        [&] { sks->walkOmniTurnRight(-inf, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL); },
        [&] { sks->walkOmniStand(0, nan, HEAD_FOCUS_ON_OBJECT, BALL); },
    };
    for (const auto& call : calls)
    {
        rec->clear();
        call();
        EXPECT_EQ(rec->last().walk.walkType, WALK_OMNI_STAND);
        EXPECT_EQ(rec->last().walk.maxSpeed, 1);
        EXPECT_EQ(rec->last().walk.ankleDis, 0.055);
        wb->tick();
    }
    EXPECT_NE(cap.out().find("non-finite V6 walk request"), std::string::npos);
    // a NaN unramped speed does not poison the ramp
    sks->walkOmniForward(1, 0, 0, 0.055, true, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_TRUE(std::isfinite(lastWalk().maxSpeed));
}

TEST_F(SkillsV6, GetUpChoosesByFallDirection)
{
    const struct
    {
        FeltType felt;
        ActionType act;
    } cases[] = {{FT_BACK, GET_UP_BACK}, {FT_FRONT, GET_UP_FRONT}, {FT_LEFT, GET_UP_FRONT}, {FT_RIGHT, GET_UP_FRONT}};
    for (const auto& c : cases)
    {
        wb->scene.fallen = true;
        wb->scene.felt = c.felt;
        wb->apply();
        // a walk under way is put back to standing before the get-up
        WalkOmniPara walk;
        walk.walkType = WALK_OMNI_FORWARD;
        WalkOmniV6::instance()->setWalkOmniPara(walk);
        rec->clear();
        sks->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
        ASSERT_EQ(rec->count(), 1);
        EXPECT_EQ(rec->last().act, c.act);
        EXPECT_FALSE(rec->last().hasWalk);
        EXPECT_EQ(rec->last().head, HEAD_FOCUS_ON_OBJECT);
    }

    wb->scene.fallen = false;
    wb->apply();
    rec->clear();
    Capture cap;
    sks->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_NE(cap.out().find("Skills::getUp Error"), std::string::npos);
    EXPECT_EQ(rec->last().act, WALK_OMNI_V6);
    EXPECT_EQ(rec->last().walk.walkType, WALK_OMNI_STAND);
    EXPECT_EQ(rec->last().head, HEAD_SWING_AROUND_OBJECT);
}

// A get-up starts only once the fallen robot lies still and its torso does not read upright;
// until then, and for at most kGetUpMaxHold calls, it holds the wait posture.
TEST_F(SkillsV6, GetUpWaitsUntilTheRobotLiesStill)
{
    WorldModel* wm = WorldModel::instance();
    FallDownRecognition* fd = FallDownRecognition::instance();
    const salt::Vector3f onBack(0, 9.8f, 0);
    const salt::Vector3f upright(0, 0, 9.8f);
    const float nan = std::nanf("");
    struct Cycle
    {
        salt::Vector3f gyro;
        salt::Vector3f acc;
        ActionType act;
    };
    const struct
    {
        const char* name;
        std::vector<Cycle> cycles;
    } cases[] = {
        {"tumbling, then still for five cycles",
         {{{200, 0, 0}, onBack, WAIT},
          {{0, 150, 0}, onBack, WAIT},
          {{5, 0, 0}, onBack, WAIT},
          {{5, 0, 0}, onBack, WAIT},
          {{5, 0, 0}, onBack, WAIT},
          {{5, 0, 0}, onBack, WAIT},
          {{5, 0, 0}, onBack, GET_UP_BACK}}},
        {"a bounce restarts the count",
         {{{5, 0, 0}, onBack, WAIT},
          {{5, 0, 0}, onBack, WAIT},
          {{5, 0, 0}, onBack, WAIT},
          {{90, 0, 0}, onBack, WAIT},
          {{5, 0, 0}, onBack, WAIT}}},
        {"broken gyroscope reading", {{{nan, 0, 0}, onBack, WAIT}, {{nan, nan, nan}, onBack, WAIT}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sks->resetMemory();
        FallDownRecognition::deleteT();
        fd = FallDownRecognition::instance();
        for (const Cycle& k : c.cycles)
        {
            wb->tick();
            wm->setGyro(k.gyro);
            wm->setAcc(k.acc);
            ASSERT_TRUE(fd->isFallDown());
            rec->clear();
            sks->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
            ASSERT_EQ(rec->count(), 1);
            EXPECT_EQ(rec->last().act, k.act);
            EXPECT_EQ(rec->last().head, HEAD_FOCUS_ON_OBJECT);
        }
    }

    // lying still by the means, but the torso reads upright now: a knock, not a fall; the hold
    // lasts kGetUpMaxHold calls in a row, and a missed cycle starts the count again
    sks->resetMemory();
    wb->scene.fallen = true;
    wb->scene.felt = FT_FRONT;
    auto call = [&] {
        wb->tick();
        wm->setAcc(upright);
        rec->clear();
        sks->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
        return rec->last().act;
    };
    for (int i = 0; i < Skills::kGetUpMaxHold - 1; ++i)
        ASSERT_EQ(call(), WAIT) << i;
    wb->tick();
    for (int i = 0; i < Skills::kGetUpMaxHold; ++i)
        ASSERT_EQ(call(), WAIT) << i;
    // from then on the get-up is asked for until the wait posture ends and the switch runs it
    ActionSwitchMechanism* acs = ActionSwitchMechanism::instance();
    int calls = 0;
    while (acs->getCurAct() != GET_UP_FRONT && calls < 60)
    {
        ASSERT_EQ(call(), GET_UP_FRONT) << calls;
        ++calls;
    }
    EXPECT_EQ(acs->getCurAct(), GET_UP_FRONT);
    EXPECT_GT(calls, 1);
    // while it runs, the hold is counted afresh
    EXPECT_EQ(call(), WAIT);
    EXPECT_EQ(acs->getCurAct(), GET_UP_FRONT);
}

// The server stops a limb's joints for about a second after two of the robot's body parts touch.
// A get-up from the back or the front waits while a joint that was moving reads the same value
// three times short of its wait-posture target (the head is not part of the posture), or while an
// arm yaw or elbow is more than 20 degrees from it, for at most kGetUpMaxHold calls on the back and
// kGetUpMaxHoldFront on the front.
TEST_F(SkillsV6, GetUpWaitsWhileALimbIsHeld)
{
    WorldModel* wm = WorldModel::instance();
    const float nan = std::nanf("");
    const ActionType W = WAIT, G = GET_UP_BACK;
    const struct
    {
        const char* name;
        float accY;  // the torso's y reading: on the back or on the face
        ActionType getUp;
        int maxHold;
    } sides[] = {{"on the back", 9.8f, GET_UP_BACK, Skills::kGetUpMaxHold},
                 {"on the front", -9.8f, GET_UP_FRONT, Skills::kGetUpMaxHoldFront}};
    for (const auto& side : sides)
    {
        SCOPED_TRACE(side.name);
        // one cycle of a robot lying still on that side, with this joint reading
        auto call = [&](JointID joint, double reading) {
            wb->tick();
            wm->setGyro(salt::Vector3f(5, 0, 0));
            wm->setAcc(salt::Vector3f(0, side.accY, 0));
            WorldModelPeer::joints(*wm)[joint] = reading;
            EXPECT_TRUE(FallDownRecognition::instance()->isFallDown());
            rec->clear();
            sks->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
            const ActionType act = rec->last().act;
            return act == side.getUp ? G : act;
        };
        // a fresh fall, with no motion left running from the case before
        auto fresh = [&] {
            freshSwitch();
            WorldModelPeer::joints(*wm).clear();
        };
        const struct
        {
            const char* name;
            JointID joint;
            std::vector<double> readings;  // one per cycle; still from the first, so a get-up may start at the fifth
            std::vector<ActionType> acts;
        } cases[] = {
            {"knee stops dead short of -65, then moves on", JID_LLEG_4, {-100, -90, -90, -90, -90, -90, -85}, {W, W, W, W, W, W, G}},
            {"knee comes to rest at its target", JID_LLEG_4, {-75, -70, -65, -65, -65}, {W, W, W, W, G}},
            {"knee never moved", JID_RLEG_4, {0, 0, 0, 0, 0}, {W, W, W, W, G}},
            {"arm stops within 5 degrees of -90", JID_RARM_1, {-100, -94, -94, -94, -94}, {W, W, W, W, G}},
            {"head stops turned", JID_HEAD_1, {80, 70, 60, 60, 60}, {W, W, W, W, G}},
            {"broken reading", JID_LARM_4, {-10, -5, nan, nan, nan}, {W, W, W, W, G}},
            // the walk's arms: elbows bent, upper arms turned in
            {"elbow straightening", JID_LARM_4, {-50, -45, -40, -35, -30, -25, -19}, {W, W, W, W, W, W, G}},
            {"arm turning out", JID_RARM_3, {90, 80, 70, 60, 50, 40, 30, 20}, {W, W, W, W, W, W, W, G}},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            ASSERT_EQ(c.readings.size(), c.acts.size());
            fresh();
            for (std::size_t i = 0; i < c.readings.size(); ++i)
                EXPECT_EQ(call(c.joint, c.readings[i]), c.acts[i]) << "cycle " << i;
        }

        // a joint that stays held: the get-up starts after that side's cap all the same
        fresh();
        int held = 0;
        ActionType act = W;
        for (int i = 0; i < 2 * side.maxHold && act == W; ++i)
        {
            act = call(JID_LLEG_3, i < 2 ? 10.0 * i : 10);
            held += act == W;
        }
        EXPECT_EQ(held, side.maxHold);
        EXPECT_EQ(act, G);
    }
    // the front's cap outlasts the server's hold of about a second
    EXPECT_GT(Skills::kGetUpMaxHoldFront, 60);
    EXPECT_EQ(Skills::kGetUpMaxHold, 50);

    // the targets are those of the wait posture itself
    Wait wait;
    for (int j = JID_LLEG_1; j < JID_MAX; ++j)
        EXPECT_EQ(wait.getActMatrix()[j].back(), Skills::kWaitPose[j]) << "joint " << j;
}

// Type 3's back get-up waits until the torso has turned slower than kSettledGyro for
// kGetUpSettledCycles calls in a row; the other types, and type 3 on the front, start at the fifth
// still cycle as before.
TEST_F(SkillsV6, Type3BackGetUpWaitsUntilTheTorsoHasSettled)
{
    WorldModel* wm = WorldModel::instance();
    const float nan = std::nanf("");
    const ActionType W = WAIT;
    const float roll = 2.5f, rest = 0.6f;  // deg/s: a slow roll after a dive, a robot at rest
    const struct
    {
        const char* name;
        NaoType type;
        FeltType felt;
        std::vector<float> gyro;  // one reading per cycle; the last cycle starts the get-up
    } cases[] = {
        {"rolls, then settles for ten cycles", NAO_TYPE_3, FT_BACK,
         {roll, roll, roll, roll, roll, roll, rest, rest, rest, rest, rest, rest, rest, rest, rest, rest}},
        {"a roll in between starts the count again", NAO_TYPE_3, FT_BACK,
         {rest, rest, rest, rest, rest, rest, roll, rest, rest, rest, rest, rest, rest, rest, rest, rest, rest}},
        {"a broken reading is no rest", NAO_TYPE_3, FT_BACK,
         {rest, rest, rest, rest, rest, nan, rest, rest, rest, rest, rest, rest, rest, rest, rest, rest}},
        {"type 0 on the back", NAO_TYPE_0, FT_BACK, {roll, roll, roll, roll, roll}},
        {"type 1 on the back", NAO_TYPE_1, FT_BACK, {roll, roll, roll, roll, roll}},
        {"type 3 on the front", NAO_TYPE_3, FT_FRONT, {roll, roll, roll, roll, roll}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wb->scene.type = c.type;
        wb->apply();
        FallDownRecognition::deleteT();
        sks->resetMemory();
        const ActionType get = c.felt == FT_BACK ? GET_UP_BACK : GET_UP_FRONT;
        for (std::size_t i = 0; i < c.gyro.size(); ++i)
        {
            wb->tick();
            wm->setGyro(salt::Vector3f(c.gyro[i], 0, 0));
            wm->setAcc(salt::Vector3f(0, c.felt == FT_BACK ? 9.8f : -9.8f, 0));
            ASSERT_TRUE(FallDownRecognition::instance()->isFallDown());
            rec->clear();
            sks->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
            EXPECT_EQ(rec->last().act, i + 1 < c.gyro.size() ? W : get) << "cycle " << i;
        }
    }
}

// A dive still playing does not use up type 3's hold: once it ends, the wait posture holds a
// rolling robot for kGetUpMaxHold cycles before the back get-up starts all the same. Type 0 asks
// for its get-up at the fifth still cycle, while the dive still plays, as before.
TEST_F(SkillsV6, Type3HoldCountsOnlyTheWaitPosture)
{
    WorldModel* wm = WorldModel::instance();
    for (NaoType type : {NAO_TYPE_3, NAO_TYPE_0})
    {
        SCOPED_TRACE(int(type));
        wb->scene.type = type;
        wb->apply();
        freshSwitch();
        ActionSwitchMechanism* acs = ActionSwitchMechanism::instance();
        sks->dive(DIVE_BACK, HEAD_FOCUS_ON_OBJECT, BALL);
        ASSERT_EQ(acs->getCurAct(), DIVE_BACK);
        int diveCycles = 0, waitCycles = 0;
        ActionType asked = WAIT;
        for (int i = 0; i < 1000 && asked == WAIT; ++i)
        {
            wb->tick();
            wm->setGyro(salt::Vector3f(2.5f, 0, 0));
            wm->setAcc(salt::Vector3f(0, 9.8f, 0));
            ASSERT_TRUE(FallDownRecognition::instance()->isFallDown());
            const ActionType running = acs->getCurAct();
            rec->clear();
            sks->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
            asked = rec->last().act;
            if (asked == WAIT)
            {
                diveCycles += running == DIVE_BACK;
                waitCycles += running == WAIT;
            }
        }
        EXPECT_EQ(asked, GET_UP_BACK);
        if (type == NAO_TYPE_3)
        {
            EXPECT_GT(diveCycles, Skills::kGetUpMaxHold);
            EXPECT_EQ(waitCycles, Skills::kGetUpMaxHold);
        }
        else
        {
            EXPECT_EQ(diveCycles, Skills::kGetUpStillCycles - 1);
            EXPECT_EQ(waitCycles, 0);
        }
    }
}

// A front get-up begun on the side rolls the robot onto its back; three calls in a row that find
// it on its back (by the fall means and this cycle's accelerometer) end that get-up, and the back
// get-up follows. A get-up begun face down plays on whatever it reads.
TEST_F(SkillsV6, GetUpFromTheSideHandsOverToTheBackGetUpOnceOnTheBack)
{
    WorldModel* wm = WorldModel::instance();
    const salt::Vector3f left(9.8f, 0, 0), right(-9.8f, 0, 0), front(0, -9.8f, 0), back(0, 9.8f, 0);
    const std::vector<salt::Vector3f> rolled(10, back);
    // the means read the back from the fifth back reading on: the fifth, sixth and seventh end it
    const std::vector<salt::Vector3f> sevenBack(7, back);
    std::vector<salt::Vector3f> broken(6, back);
    broken.push_back(left);
    broken.push_back(back);
    const struct
    {
        const char* name;
        salt::Vector3f lying;                // how the get-up began
        std::vector<salt::Vector3f> during;  // readings while it runs
        bool ends;
    } cases[] = {
        {"left side, rolled onto the back", left, sevenBack, true},
        {"right side, rolled onto the back", right, sevenBack, true},
        {"left side, a side reading among the back ones", left, broken, false},
        {"left side, still on the side", left, std::vector<salt::Vector3f>(20, left), false},
        {"face down, the same back readings", front, rolled, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wb->scene.type = NAO_TYPE_0;
        wb->apply();
        freshSwitch();
        ActionSwitchMechanism* acs = ActionSwitchMechanism::instance();
        auto cycle = [&](const salt::Vector3f& acc) {
            wb->tick();
            wm->setGyro(salt::Vector3f(0, 0, 0));
            wm->setAcc(acc);
            // halfway through a roll the means read neither way: no getUp then, as in the agent
            rec->clear();
            if (FallDownRecognition::instance()->isFallDown())
                sks->getUp(HEAD_FOCUS_ON_OBJECT, BALL);
            return rec->last().act;
        };
        for (int i = 0; i < 200 && acs->getCurAct() != GET_UP_FRONT; ++i)
            cycle(c.lying);
        ASSERT_EQ(acs->getCurAct(), GET_UP_FRONT);
        for (std::size_t i = 0; i + 1 < c.during.size(); ++i)
        {
            cycle(c.during[i]);
            ASSERT_EQ(acs->getCurAct(), GET_UP_FRONT) << "reading " << i;
        }
        const ActionType asked = cycle(c.during.back());
        if (!c.ends)
        {
            EXPECT_EQ(acs->getCurAct(), GET_UP_FRONT);
            continue;
        }
        // the front get-up ends at once; the back get-up follows (after the hold, if any)
        EXPECT_NE(asked, GET_UP_FRONT);
        EXPECT_NE(acs->getCurAct(), GET_UP_FRONT);
        ActionType next = asked;
        for (int i = 0; i < 200 && acs->getCurAct() != GET_UP_BACK; ++i)
        {
            next = cycle(back);
            ASSERT_NE(next, GET_UP_FRONT);
        }
        EXPECT_EQ(acs->getCurAct(), GET_UP_BACK);
        EXPECT_EQ(next, GET_UP_BACK);
    }
}

TEST_F(SkillsV6, DivePassesTheRequestOn)
{
    for (ActionType a : {DIVE_FRONT, DIVE_BACK, DIVE_HAND_L, DIVE_HAND_R, DIVE_LEG_L, DIVE_LEG_R})
    {
        Capture cap;
        rec->clear();
        sks->dive(a, HEAD_FOCUS_ON_OBJECT, BALL);
        EXPECT_EQ(rec->last().act, a);
        EXPECT_EQ(cap.out().find("Error in Dive Type"), std::string::npos);
    }
    Capture cap;
    sks->dive(KICK, HEAD_FOCUS_ON_OBJECT, BALL);
    EXPECT_NE(cap.out().find("Skills :: Error in Dive Type!"), std::string::npos);
    EXPECT_EQ(rec->last().act, KICK);
}

// Near the ball the planner walks; the latch holds to 1.25 m and is released by the first cycle
// beyond it.
TEST_F(SkillsV6, WalkToPointNearBallLatch)
{
    const salt::Vector3f target = wb->relPoint(3, 0);
    const salt::Vector3f facing(0, 0, 0);
    const struct
    {
        double ballDist;
        bool planner;
    } steps[] = {{0.9, true}, {1.1, true}, {1.3, true}, {1.3, false}, {1.1, false}};
    for (const auto& s : steps)
    {
        wb->scene.ball = wb->relPoint(s.ballDist, 60);
        wb->tick();
        rec->clear();
        sks->walkOmniToPoint(target, facing);
        const ActionRequest r = rec->last();
        EXPECT_EQ(r.head, HEAD_FOCUS_ON_OBJECT);
        EXPECT_EQ(r.obj, BALL);
        // the planner's forward walk has ankle yaw 10 degrees; the fast walk has 0
        if (s.planner)
            EXPECT_NEAR(r.walk.ankleYawZthe, 10 * kDeg, 1e-9) << s.ballDist;
        else
            EXPECT_NEAR(r.walk.ankleDis, 0.065, 1e-9) << s.ballDist;
    }
}

TEST_F(SkillsV6, WalkToPointFarFromBallTurnsOrWalksFast)
{
    wb->scene.ball = salt::Vector3f(10, 8, 0.042f);
    wb->apply();
    const salt::Vector3f ahead = wb->relPoint(5, 0);
    // straight ahead: forward, speed ramping, turn term alternating -0.1 / 0
    std::vector<double> holds;
    for (int i = 0; i < 4; ++i)
    {
        sks->walkOmniToPoint(ahead, kNoFacing);
        EXPECT_EQ(lastWalk().walkType, WALK_OMNI_FORWARD);
        EXPECT_NEAR(lastWalk().ankleYawZthe, 0, 1e-12);
        holds.push_back(lastWalk().holdZthe);
        wb->tick();
    }
    EXPECT_NEAR(holds[0], -0.1, 1e-9);
    EXPECT_NEAR(holds[1], 0, 1e-9);
    EXPECT_NEAR(holds[2], -0.1, 1e-9);
    EXPECT_NEAR(lastWalk().maxSpeed, 0.20, 1e-9);

    // 90 degrees left: turn left and latch; next cycle straight ahead still turns (right), releases
    sks->walkOmniToPoint(wb->relPoint(5, 90), kNoFacing);
    EXPECT_EQ(lastWalk().walkType, WALK_OMNI_TURN_L);
    EXPECT_NEAR(lastWalk().holdZthe, 6, 1e-9);
    wb->tick();
    sks->walkOmniToPoint(ahead, kNoFacing);
    EXPECT_EQ(lastWalk().walkType, WALK_OMNI_TURN_R);
    wb->tick();
    sks->walkOmniToPoint(ahead, kNoFacing);
    EXPECT_EQ(lastWalk().walkType, WALK_OMNI_FORWARD);

    // 40 degrees right: forward at 1.0 with the turn term stepping towards -1
    sks->resetMemory();
    for (int i = 0; i < 30; ++i)
    {
        sks->walkOmniToPoint(wb->relPoint(5, -40), kNoFacing);
        wb->tick();
    }
    EXPECT_NEAR(lastWalk().maxSpeed, 1.0, 1e-9);
    EXPECT_NEAR(lastWalk().holdZthe, -1.0, 0.1 + 1e-9);
}

TEST_F(SkillsV6, WalkToPointWithANonFiniteTargetUsesThePlanner)
{
    wb->scene.ball = salt::Vector3f(10, 8, 0.042f);
    wb->apply();
    sks->walkOmniToPoint(salt::Vector3f(NAN, 1, 0), kNoFacing);
    const WalkOmniPara w = lastWalk();
    // the planner walks to the origin instead
    EXPECT_EQ(GetWalkOmniPara::instance()->mStrategyPos, salt::Vector3f(0, 0, 0));
    EXPECT_TRUE(std::isfinite(w.maxSpeed) && std::isfinite(w.holdZthe));
}

TEST_F(SkillsV6, TurnToObjectUsesFreshBearingsOnly)
{
    // nothing seen yet: stand
    wb->scene.ballConf = -990;
    wb->apply();
    sks->turnToObject(BALL, 10);
    EXPECT_EQ(lastWalk().walkType, WALK_OMNI_STAND);
    EXPECT_EQ(rec->last().head, HEAD_SWING_AROUND_OBJECT);

    wb->scene.ballConf = 10;
    wb->scene.ball = wb->relPoint(2, 40);
    wb->tick();
    sks->turnToObject(BALL, 10);
    EXPECT_EQ(lastWalk().walkType, WALK_OMNI_TURN_L);
    EXPECT_NEAR(lastWalk().holdZthe, 3.6, 1e-9);
    EXPECT_EQ(rec->last().head, HEAD_FOCUS_ON_OBJECT);

    // seen 0.1 s ago: the old bearing stays, even though the ball is now straight ahead
    wb->scene.ball = wb->relPoint(2, 0);
    wb->scene.ballConf = 9.9;
    wb->tick();
    sks->turnToObject(BALL, 10);
    EXPECT_EQ(lastWalk().walkType, WALK_OMNI_TURN_L);

    wb->scene.ballConf = 10;
    wb->scene.ball = wb->relPoint(2, -30);
    wb->tick();
    sks->turnToObject(BALL, 10);
    EXPECT_EQ(lastWalk().walkType, WALK_OMNI_TURN_R);

    // another object: bearing counts down to 9.96; the head stays on the ball
    wb->teammate(3, wb->relPoint(3, 5), 9.97);
    wb->tick();
    sks->turnToObject(TEAMMATE_3, 10);
    EXPECT_EQ(lastWalk().walkType, WALK_OMNI_STAND);
    EXPECT_EQ(rec->last().obj, BALL);

    // the head yaw counts in the body bearing
    wb->scene.headYaw = 30;
    wb->scene.ball = wb->relPoint(2, 25);
    wb->tick();
    sks->turnToObject(BALL, 10);
    EXPECT_EQ(lastWalk().walkType, WALK_OMNI_TURN_L);
}
