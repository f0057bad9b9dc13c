// The V6 walk's parameter sets, step trajectories, sampling and leg angles.
#include <cmath>
#include <map>

#include "Actions/ActionSwitchMechanism.h"
#include "WalkOmniV6TestSupport.h"

namespace
{
// One degree in radians (pi / 180). The tests write angles in degrees and multiply by this.
const double kDeg = 0.017453292519943295;

// Ankle position and rotation of one leg driven to the angles q, with the hip where the
// inverse kinematics puts it (the torso offset is not turned by the torso's rotation).
void legForward(Kinematics& kin, const Link& torso, const std::vector<double>& q, bool isLeft, salt::Vector3f& p,
                salt::Matrix& R)
{
    // Each leg has its own hip offset. The chain below runs from that hip down to the ankle.
    const salt::Vector3f D = isLeft ? kin.NAO_Dl : kin.NAO_Dr;
    salt::Matrix Rm = torso.R;
    // The offset D is added unrotated and its rotated copy is subtracted, so the hip sits where
    // the inverse kinematics puts it rather than where the torso's rotation would carry it.
    salt::Vector3f pm = torso.p + D - torso.R.Rotate(D);
    // Each leg has six joints, from hip to ankle. q[k - 1] is the angle of joint k.
    for (int k = 1; k <= 6; ++k)
    {
        // Link IDs alternate between the legs: 2k is left joint k and 2k + 1 is right joint k.
        const Link& l = kin.uLINK[JointID(2 * k + (isLeft ? 0 : 1))];
        // The bone vector is turned only by the rotations of the joints above it. Then the joint's
        // own rotation about its axis a is composed, so these two lines must stay in this order.
        pm = Rm.Rotate(l.b) + pm;
        Rm = Rm * kin.Rodrigues(l.a, static_cast<float>(q[k - 1]));
    }
    p = pm;
    R = Rm;
}

// The sampled ankle poses of the cycle are reached by the angles sent.
void expectRoundTrip(WalkOmniV6& walk)
{
    Kinematics& kin = *Kinematics::instance();
    const std::vector<double>& q = WalkOmniV6Peer::jointAngle(walk);
    // Twelve angles: indices 0 to 5 are the left leg and 6 to 11 the right.
    ASSERT_EQ(q.size(), 12u);
    const bool leftHolds = WalkOmniV6Peer::para(walk).isLeftHold;
    for (bool isLeft : {true, false})
    {
        SCOPED_TRACE(isLeft ? "left leg" : "right leg");
        // Each leg is checked against the target of its role: the holding leg against the hold
        // ankle, the other leg against the move ankle.
        const Link& ankle = (isLeft == leftHolds) ? WalkOmniV6Peer::holdAnkle(walk) : WalkOmniV6Peer::moveAnkle(walk);
        const std::vector<double> legQ(q.begin() + (isLeft ? 0 : 6), q.begin() + (isLeft ? 6 : 12));
        salt::Vector3f p;
        salt::Matrix R;
        legForward(kin, WalkOmniV6Peer::torso(walk), legQ, isLeft, p, R);
        // Positions must agree to 1 mm. The rotation entries below get the looser 5e-3.
        EXPECT_NEAR(p.x(), ankle.p.x(), 1e-3);
        EXPECT_NEAR(p.y(), ankle.p.y(), 1e-3);
        EXPECT_NEAR(p.z(), ankle.p.z(), 1e-3);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(R(i, j), ankle.R(i, j), 5e-3) << i << "," << j;
    }
}

// Yaw of a rotation about z.
double yawOf(const salt::Matrix& R)
{
    // For a pure rotation about z, R(1,0) is the sine and R(0,0) the cosine of the angle, so atan2
    // returns that angle in (-pi, pi].
    return std::atan2(R(1, 0), R(0, 0));
}

// Pitch of a rotation about x.
double pitchOf(const salt::Matrix& R)
{
    // For a pure rotation about x, R(2,1) is the sine and R(1,1) the cosine of the angle.
    return std::atan2(R(2, 1), R(1, 1));
}
}

// Adds a search for a step of a chosen kind on top of the helpers of WalkV6Test.
class WalkV6TrajectoryTest : public WalkV6Test
{
protected:
    // Walks from standing until the given walk type makes a step of the given phase at full ratio.
    void walkUntil(WalkOmniType type, PhaseSet phase, double speed = 1, double turn = 0, bool fullRatio = true)
    {
        standUp();
        request(type, speed, turn);
        // Tries at most 200 steps, one runSteps call each, and fails if none of them matches.
        for (int guard = 0; guard < 200; ++guard)
        {
            runSteps(1);
            const StepRecord& s = steps.back();
            // With fullRatio false, any step of this type and phase matches, even one whose ratio
            // is still ramping up.
            if (s.type == type && s.phase == phase && (!fullRatio || s.ratio > 0.999))
                return;
        }
        FAIL() << "no such step";
    }
};

TEST_F(WalkV6TrajectoryTest, ForwardNormalStepBreakPoints)
{
    // Robot type 0 throughout, whose steps take 0.08 s.
    make(0);
    walkUntil(WALK_OMNI_FORWARD, NORMAL);
    ASSERT_NEAR(WalkOmniV6Peer::para(*walk).stepLength, 0.12, 1e-9);
    const bool leftHolds = WalkOmniV6Peer::para(*walk).isLeftHold;
    // Lateral spacing of each foot: 0.055 plus 0.006 of added width.
    const double side = 0.055 + 0.006;
    // The swing foot is at +side when the left leg holds and at -side otherwise. The holding foot
    // mirrors it.
    const double moveX = leftHolds ? side : -side;
    const double yaw = 10 * kDeg;
    // Samples come every 0.02 s over the 0.08 s step. The torso moves 0.015 per sample from 0.035.
    // The swing foot moves 0.03 per sample up to the 0.12 step length. Its height rises by 0.0225
    // per sample from 0.05 to the 0.095 peak at mid-step, then falls back.
    const double expectTorsoY[] = {0.035, 0.05, 0.065, 0.08, 0.095};
    const double expectMoveY[] = {0, 0.03, 0.06, 0.09, 0.12};
    const double expectMoveZ[] = {0.05, 0.0725, 0.095, 0.0725, 0.05};
    for (int k = 0; k <= 4; ++k)
    {
        SCOPED_TRACE(k);
        // Sampling the spline set at time k * 0.02 s gives every trajectory channel of the step at
        // once.
        const std::vector<float> s = WalkOmniV6Peer::splinesAt(*walk, static_cast<float>(k * 0.02));
        EXPECT_NEAR(s[TORSO_X], 0, 1e-7);
        EXPECT_NEAR(s[TORSO_Y], expectTorsoY[k], 1e-7);
        EXPECT_NEAR(s[TORSO_Z], 0.345, 1e-7);
        EXPECT_NEAR(s[TORSO_PITCH], -10 * kDeg, 1e-7);
        EXPECT_NEAR(s[MOVE_X], moveX, 1e-7);
        EXPECT_NEAR(s[MOVE_Y], expectMoveY[k], 1e-7);
        EXPECT_NEAR(s[MOVE_Z], expectMoveZ[k], 1e-7);
        EXPECT_NEAR(s[MOVE_YAW], 0, 1e-7);
        EXPECT_NEAR(s[HOLD_X], -moveX, 1e-7);
        EXPECT_NEAR(s[HOLD_Y], 0.06, 1e-7);
        EXPECT_NEAR(s[HOLD_Z], 0.05, 1e-7);
        EXPECT_NEAR(s[HOLD_YAW], 0, 1e-7);
    }
    // the poses of the cycles are the break points, the feet turned outward
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        // The first pass checks the step as found. Each later pass advances one 0.02 s cycle, so
        // pass k sees sample k.
        if (k > 0)
            cycle();
        // phaseCycle counts the cycles spent in the current step and must equal the sample index.
        ASSERT_EQ(WalkOmniV6Peer::phaseCycle(*walk), k);
        EXPECT_NEAR(WalkOmniV6Peer::torso(*walk).p.y(), expectTorsoY[k], 1e-7);
        EXPECT_NEAR(pitchOf(WalkOmniV6Peer::torso(*walk).R), -10 * kDeg, 1e-6);
        EXPECT_NEAR(WalkOmniV6Peer::moveAnkle(*walk).p.y(), expectMoveY[k], 1e-7);
        EXPECT_NEAR(WalkOmniV6Peer::moveAnkle(*walk).p.z(), expectMoveZ[k], 1e-7);
        EXPECT_NEAR(WalkOmniV6Peer::holdAnkle(*walk).p.y(), 0.06, 1e-7);
        // Both feet are turned outward by 10 degrees: the left ankle yaws +10 and the right -10,
        // whichever of them holds.
        const double leftYaw = yaw, rightYaw = -yaw;
        EXPECT_NEAR(yawOf(WalkOmniV6Peer::holdAnkle(*walk).R), leftHolds ? leftYaw : rightYaw, 1e-6);
        EXPECT_NEAR(yawOf(WalkOmniV6Peer::moveAnkle(*walk).R), leftHolds ? rightYaw : leftYaw, 1e-6);
        // The angles solved for this cycle must reproduce both ankle poses through the forward
        // chain.
        expectRoundTrip(*walk);
    }
}

TEST_F(WalkV6TrajectoryTest, LastAndFirstForwardSteps)
{
    make(0);
    walkUntil(WALK_OMNI_FORWARD, NORMAL);
    // the walk closes with "end": a LAST step of the forward walk
    while (!walk->execute("").empty())
        wm->updateCurrentCycle();
    // "end" is sent only after execute("") has returned empty, i.e. the running step is over, so
    // it starts a new step of phase LAST.
    walk->execute("end");
    ASSERT_EQ(WalkOmniV6Peer::phase(*walk), LAST);
    // The closing step covers half a normal step. The torso moves 0.0075 per sample, half the
    // normal 0.015, and the swing foot reaches 0.06 instead of 0.12. The pitch relaxes linearly
    // from -10 to 0 degrees.
    const double expectTorsoY[] = {0.035, 0.0425, 0.05, 0.0575, 0.065};
    const double expectPitch[] = {-10, -7.5, -5, -2.5, 0};
    for (int k = 0; k <= 4; ++k)
    {
        const std::vector<float> s = WalkOmniV6Peer::splinesAt(*walk, static_cast<float>(k * 0.02));
        EXPECT_NEAR(s[TORSO_Y], expectTorsoY[k], 1e-7) << k;
        EXPECT_NEAR(s[TORSO_PITCH], expectPitch[k] * kDeg, 1e-7) << k;
        EXPECT_NEAR(s[MOVE_Y], 0.015 * k, 1e-7) << k;
        EXPECT_NEAR(s[HOLD_Y], 0.06, 1e-7) << k;
        EXPECT_NEAR(s[MOVE_YAW], 0, 1e-7) << k;
    }
}

TEST_F(WalkV6TrajectoryTest, TurnStepsTurnTheFeetOnly)
{
    make(0);
    // Turn left at speed 1 with a turn of 6, accepting any ratio.
    walkUntil(WALK_OMNI_TURN_L, NORMAL, 1, 6, false);
    const bool leftHolds = WalkOmniV6Peer::para(*walk).isLeftHold;
    const double out = 10 * kDeg;
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        if (k > 0)
            cycle();
        const std::vector<float> s = WalkOmniV6Peer::splinesAt(*walk, static_cast<float>(k * 0.02));
        // A turn step moves neither foot forward. Only the torso keeps its 0.005 forward offset.
        EXPECT_NEAR(s[MOVE_Y], 0, 1e-7);
        EXPECT_NEAR(s[HOLD_Y], 0, 1e-7);
        EXPECT_NEAR(s[TORSO_Y], 0.005, 1e-7);
        // The swing foot lifts by the turn's 0.027: half of it at the quarter and three-quarter
        // samples, all of it in the middle.
        EXPECT_NEAR(s[MOVE_Z], 0.05 + (k == 2 ? 0.027 : k == 0 ? 0 : 0.0135), 1e-7);
        // Each ankle's yaw is the turn part plus the outward 10 degrees of its own side. The turn
        // part is -6 degrees on the moving foot and +6 on the holding one. Example with the left
        // holding: move -16, hold +16.
        const double moveYaw = -6 * kDeg + (leftHolds ? -out : out);
        const double holdYaw = 6 * kDeg + (leftHolds ? out : -out);
        EXPECT_NEAR(yawOf(WalkOmniV6Peer::moveAnkle(*walk).R), moveYaw, 1e-6);
        EXPECT_NEAR(yawOf(WalkOmniV6Peer::holdAnkle(*walk).R), holdYaw, 1e-6);
        expectRoundTrip(*walk);
    }
    // the FIRST turn step holds only the outward yaw
    resetMotionSingletons();
    wm = WorldModel::instance();
    steps.clear();
    make(0);
    // On a FIRST step of the turn, the yaws below carry no turn part yet.
    walkUntil(WALK_OMNI_TURN_L, FIRST, 1, 6, false);
    const bool firstLeftHolds = WalkOmniV6Peer::para(*walk).isLeftHold;
    EXPECT_NEAR(yawOf(WalkOmniV6Peer::holdAnkle(*walk).R), firstLeftHolds ? out : -out, 1e-6);
    EXPECT_NEAR(yawOf(WalkOmniV6Peer::moveAnkle(*walk).R), firstLeftHolds ? -out : out, 1e-6);
}

TEST_F(WalkV6TrajectoryTest, PrepareStepHasNoOutwardYawNorExtraWidth)
{
    make(0);
    // Standing first and then draining the running step makes this PREPARE a later one, not the
    // first after construction.
    standUp();
    wm->updateCurrentCycle();
    while (!walk->execute("").empty())
        wm->updateCurrentCycle();
    walk->execute("start");
    ASSERT_EQ(WalkOmniV6Peer::phase(*walk), PREPARE);
    // Twenty cycles of 0.02 s cover the 0.4 s prepare time.
    for (int k = 0; k < 20; ++k)
    {
        SCOPED_TRACE(k);
        if (k > 0)
        {
            wm->updateCurrentCycle();
            // Every cycle of the prepare step still yields a command.
            ASSERT_FALSE(walk->execute("").empty());
        }
        const Link& move = WalkOmniV6Peer::moveAnkle(*walk);
        const Link& hold = WalkOmniV6Peer::holdAnkle(*walk);
        // Both feet sit at the bare 0.055 spacing, without the 0.006 added while walking.
        EXPECT_NEAR(std::fabs(move.p.x()), 0.055, 1e-7);
        EXPECT_NEAR(std::fabs(hold.p.x()), 0.055, 1e-7);
        EXPECT_NEAR(yawOf(move.R), 0, 1e-9);
        EXPECT_NEAR(yawOf(hold.R), 0, 1e-9);
        // not the first PREPARE ever: the torso stays at its height and pitches in
        EXPECT_NEAR(WalkOmniV6Peer::torso(*walk).p.z(), 0.345, 1e-7);
        // The pitch ramps linearly from 0 to -10 degrees over 0.4 s. For example, k = 10 gives 0.2
        // / 0.4 of the ramp, which is -5 degrees.
        EXPECT_NEAR(pitchOf(WalkOmniV6Peer::torso(*walk).R), -10 * kDeg * k * 0.02 / 0.4, 1e-5);
        expectRoundTrip(*walk);
    }
}

TEST_F(WalkV6TrajectoryTest, FirstPrepareEverLowersTheTorso)
{
    // Without standUp or request, the step checked is the one the walk sets up at construction.
    make(0);
    const double h = 0.345;
    // The torso starts 0.04 above the 0.345 crouch and sinks linearly. It passes 0.385, 0.375,
    // 0.365, 0.355 and 0.345 at 0, 0.25, 0.5, 0.75 and 1 s.
    const double expectZ[] = {0.385, h + 0.75 * 0.04, h + 0.5 * 0.04, h + 0.25 * 0.04, h};
    // that step takes 1 s, not the 0.4 s of later PREPARE steps
    for (int k = 0; k <= 4; ++k)
        EXPECT_NEAR(WalkOmniV6Peer::splinesAt(*walk, static_cast<float>(k * 0.25))[TORSO_Z], expectZ[k], 1e-7) << k;
}

TEST_F(WalkV6TrajectoryTest, StraighteningForABeamStartsTheSlowFirstCrouchAgain)
{
    // after walking, the switch drives the joints straight for a later beam; the walk's next
    // call lowers the robot from the straight posture over 1 s instead of jumping to the crouch
    make(0);
    standUp();
    request(WALK_OMNI_FORWARD, 1);
    runSteps(4);
    // After four steps the walk is past its prepare step.
    ASSERT_NE(WalkOmniV6Peer::phase(*walk), PREPARE);
    ActionSwitchMechanism::instance()->initState();
    ActionSwitchMechanism::instance()->initState();
    cycle();
    EXPECT_EQ(WalkOmniV6Peer::phase(*walk), PREPARE);
    // The new PREPARE again lasts 1 s and starts from the straight 0.385 height.
    EXPECT_NEAR(WalkOmniV6Peer::trajectoryTime(*walk), 1.0, 1e-9);
    EXPECT_NEAR(WalkOmniV6Peer::splinesAt(*walk, 0)[TORSO_Z], 0.385, 1e-7);
    EXPECT_NEAR(WalkOmniV6Peer::splinesAt(*walk, 1)[TORSO_Z], 0.345, 1e-7);
}

TEST_F(WalkV6TrajectoryTest, SideStepRightFirstStep)
{
    make(0);
    walkUntil(WALK_OMNI_RIGHT, FIRST, 1, 0, false);
    const WalkOmniV6::WalkPara& p = WalkOmniV6Peer::para(*walk);
    // The right leg holds and the left foot swings.
    ASSERT_FALSE(p.isLeftHold);
    const double sW = p.stepWidth;
    ASSERT_NEAR(sW, 0.04, 1e-9);
    const double d = 0.055;
    // Samples come every 0.04 s. The swing foot moves from -sW/2 - d to -d: -0.075, -0.065,
    // -0.055. Meanwhile the hold foot stays at sW/2 + d = 0.075 and the torso shifts by sW/4 per
    // sample, up to 0.02.
    const double expectMoveX[] = {-sW / 2 - d, -sW / 4 - d, -d};
    const double expectTorsoX[] = {0, sW / 4, sW / 2};
    // The torso pitch ramps by -4 degrees per sample during this step.
    const double expectPitch[] = {0, -4 * kDeg, -8 * kDeg};
    for (int k = 0; k <= 2; ++k)
    {
        SCOPED_TRACE(k);
        const std::vector<float> s = WalkOmniV6Peer::splinesAt(*walk, static_cast<float>(k * 0.04));
        EXPECT_NEAR(s[HOLD_X], sW / 2 + d, 1e-7);
        EXPECT_NEAR(s[MOVE_X], expectMoveX[k], 1e-7);
        EXPECT_NEAR(s[TORSO_X], expectTorsoX[k], 1e-7);
        EXPECT_NEAR(s[TORSO_Y], 0.005, 1e-7);
        EXPECT_NEAR(s[TORSO_Z], 0.35, 1e-7);
        EXPECT_NEAR(s[TORSO_PITCH], expectPitch[k], 1e-7);
        // The foot lifts by half the 0.0275 side-step lift, and only at the middle sample.
        EXPECT_NEAR(s[MOVE_Z], k == 1 ? 0.05 + 0.0275 * 0.5 : 0.05, 1e-7);
        EXPECT_NEAR(s[MOVE_Y], 0, 1e-7);
    }
    // The angles sent in each of the first four cycles reach the sampled ankle poses.
    for (int k = 0; k < 4; ++k)
    {
        if (k > 0)
            cycle();
        expectRoundTrip(*walk);
    }
}

TEST_F(WalkV6TrajectoryTest, SideStepNormalStepsByFootAndDirection)
{
    // One normal side step: its direction, its holding leg, and the expected x of both ankles over
    // the three samples.
    struct Case
    {
        WalkOmniType type;
        bool leftHolds;
        std::vector<double> moveX;  // in units of sW, before the offset
        double holdX;               // in units of sW
    };
    const Case cases[] = {
        {WALK_OMNI_RIGHT, true, {0, 0.5, 1}, 0},      // right foot swings
        {WALK_OMNI_RIGHT, false, {-0.5, 0, 0.5}, 0.5}, // left foot swings
        {WALK_OMNI_LEFT, false, {0, 0.5, 1}, 0},      // left foot swings
        {WALK_OMNI_LEFT, true, {-0.5, 0, 0.5}, 0.5},  // right foot swings
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type == WALK_OMNI_RIGHT ? "right" : "left") + (c.leftHolds ? " L" : " R"));
        // Every case starts from new singletons, so earlier cases leave no walk state behind.
        resetMotionSingletons();
        wm = WorldModel::instance();
        steps.clear();
        make(0);
        standUp();
        request(c.type, 1);
        // Walks up to 50 steps until a NORMAL step of this type with the wanted holding leg.
        for (int guard = 0; guard < 50; ++guard)
        {
            runSteps(1);
            if (steps.back().type == c.type && steps.back().phase == NORMAL && steps.back().isLeftHold == c.leftHolds)
                break;
        }
        ASSERT_EQ(steps.back().phase, NORMAL);
        const WalkOmniV6::WalkPara& p = WalkOmniV6Peer::para(*walk);
        const double sW = p.stepWidth;
        const double d = c.leftHolds ? 0.055 : -0.055;  // lateral offset of the swing foot
        for (int k = 0; k <= 2; ++k)
        {
            const std::vector<float> s = WalkOmniV6Peer::splinesAt(*walk, static_cast<float>(k * 0.04));
            // Example, a right step with the left holding: the swing foot goes 0, sW/2, sW outward
            // from +0.055, while the hold foot stays at -0.055.
            EXPECT_NEAR(s[MOVE_X], c.moveX[k] * sW + d, 1e-7) << k;
            EXPECT_NEAR(s[HOLD_X], c.holdX * sW - d, 1e-7) << k;
            // The torso shifts by sW/4 per sample, half a step width over the step.
            EXPECT_NEAR(s[TORSO_X], sW * k / 4, 1e-7) << k;
            // Both ankles sit at 0.055 at the ends of the step. In the middle the hold ankle drops
            // to 0.05 and the swing ankle lifts to 0.05 + ankleZAdd.
            EXPECT_NEAR(s[MOVE_Z], k == 1 ? 0.05 + p.ankleZAdd : 0.055, 1e-7) << k;
            EXPECT_NEAR(s[HOLD_Z], k == 1 ? 0.05 : 0.055, 1e-7) << k;
        }
        expectRoundTrip(*walk);
    }
}

TEST_F(WalkV6TrajectoryTest, SidePrepareLowersTheTorsoOnlyBeforeKickOff)
{
    for (PlayMode mode : {PM_BeforeKickOff, PM_PlayOn})
    {
        SCOPED_TRACE(int(mode));
        resetMotionSingletons();
        wm = WorldModel::instance();
        steps.clear();
        make(0);
        walkUntil(WALK_OMNI_LEFT, NORMAL, 1, 0, false);
        // The play mode is set before the next step begins, so the PREPARE step reads it.
        wm->setGameState(mode);
        while (!walk->execute("").empty())
            wm->updateCurrentCycle();
        walk->execute("start");
        ASSERT_EQ(WalkOmniV6Peer::phase(*walk), PREPARE);
        const double h = 0.35;
        // Before kick-off the torso sinks from 0.385 to 0.35 over 0.4 s, reaching 0.3675 at 0.2 s.
        // In play it stays at 0.35.
        const double expectZ[] = {0.385, (h + 0.385) / 2, h};
        for (int k = 0; k <= 2; ++k)
        {
            const float z = WalkOmniV6Peer::splinesAt(*walk, static_cast<float>(k * 0.2))[TORSO_Z];
            EXPECT_NEAR(z, mode == PM_BeforeKickOff ? expectZ[k] : h, 1e-7) << k;
        }
    }
}

TEST_F(WalkV6TrajectoryTest, StandStepsDoNotLiftTheFeet)
{
    make(0);
    standUp();
    // One stand step after standing up.
    runSteps(1);
    for (int k = 0; k <= 4; ++k)
    {
        const std::vector<float> s = WalkOmniV6Peer::splinesAt(*walk, static_cast<float>(k * 0.02));
        // A stand step keeps the swing ankle on the ground at 0.05 and in place.
        EXPECT_NEAR(s[MOVE_Z], 0.05, 1e-7);
        EXPECT_NEAR(s[MOVE_Y], 0, 1e-7);
    }
}

TEST_F(WalkV6TrajectoryTest, SamplesStayWithinTheStep)
{
    // the walk runs first long after construction: the first PREPARE step starts there, in the
    // straight posture; a call long after it gives its end pose, not an extrapolation
    make(0);
    // Standing is requested, then 150 cycles pass before the walk runs at all.
    request(WALK_OMNI_STAND, 0);
    for (int i = 0; i < 150; ++i)
        wm->updateCurrentCycle();
    ASSERT_FALSE(walk->execute("").empty());
    // The walk's first call is cycle 0 of the first PREPARE, at the straight 0.385 height.
    EXPECT_EQ(WalkOmniV6Peer::phaseCycle(*walk), 0);
    EXPECT_NEAR(WalkOmniV6Peer::torso(*walk).p.z(), 0.385, 1e-6);
    for (int i = 0; i < 150; ++i)
        wm->updateCurrentCycle();
    ASSERT_FALSE(walk->execute("").empty());
    // 150 cycles later, far past that step's 1 s, the pose is the step's end: height 0.345 and -10
    // degrees of pitch.
    EXPECT_EQ(WalkOmniV6Peer::phaseCycle(*walk), 150);
    EXPECT_NEAR(WalkOmniV6Peer::torso(*walk).p.z(), 0.345, 1e-6);
    EXPECT_NEAR(pitchOf(WalkOmniV6Peer::torso(*walk).R), -10 * kDeg, 1e-6);
    expectRoundTrip(*walk);

    // a beam in mid-step: the interrupted step gives its end pose
    resetMotionSingletons();
    wm = WorldModel::instance();
    steps.clear();
    make(0);
    walkUntil(WALK_OMNI_FORWARD, NORMAL);
    cycle();
    // Sixty cycles pass without a call, far beyond the four cycles of the step.
    for (int i = 0; i < 60; ++i)
        wm->updateCurrentCycle();
    {
        // Capture swallows the output of this late call.
        Capture quiet;
        ASSERT_FALSE(walk->execute("").empty());
    }
    // These are the end pose of the normal forward step, the same values as sample 4 of the
    // break-point test.
    EXPECT_NEAR(WalkOmniV6Peer::torso(*walk).p.y(), 0.095, 1e-6);
    EXPECT_NEAR(WalkOmniV6Peer::moveAnkle(*walk).p.y(), 0.12, 1e-6);
    EXPECT_NEAR(WalkOmniV6Peer::moveAnkle(*walk).p.z(), 0.05, 1e-6);
    expectRoundTrip(*walk);
    wm->updateCurrentCycle();
    // The next call finds the step over and sends nothing.
    EXPECT_TRUE(walk->execute("").empty());
}

TEST_F(WalkV6TrajectoryTest, FailingLegKeepsItsOwnLastAngles)
{
    make(0);
    // before any solution the fallback is the standing posture, six angles per leg
    const std::vector<double> standing = WalkOmniV6Peer::jointAngle(*walk);
    ASSERT_EQ(standing.size(), 12u);
    // Indices 3 and 9 are the knees of the two legs.
    EXPECT_LT(standing[3], -0.1);  // bent knees
    EXPECT_LT(standing[9], -0.1);
    // A torso 1 m up puts both ankles out of reach.
    WalkOmniV6Peer::torsoLink(*walk).p = salt::Vector3f(0, 0, 1.0f);
    {
        Capture capture;
        WalkOmniV6Peer::solveLegs(*walk);
        EXPECT_NE(capture.out().find("WalkOmni  ::  Error in holdAngle"), std::string::npos);
        EXPECT_NE(capture.out().find("WalkOmni  ::  Error in moveAngle"), std::string::npos);
    }
    // Neither leg's angles change after both fail.
    EXPECT_EQ(WalkOmniV6Peer::jointAngle(*walk), standing);

    // a solution with the left leg supporting, then the roles change sides and the left leg fails
    standUp();
    runSteps(1);
    const std::vector<double> solved = WalkOmniV6Peer::jointAngle(*walk);
    const std::vector<double> left(solved.begin(), solved.begin() + 6);
    const std::vector<double> right(solved.begin() + 6, solved.end());
    // The two legs' angles differ, so a copy taken from the wrong leg would show.
    ASSERT_NE(left, right);
    WalkOmniV6::WalkPara& p = WalkOmniV6Peer::para(*walk);
    // Swapping the roles gives the left leg the role the right one had.
    p.isLeftHold = !p.isLeftHold;
    Link& leftAnkle = p.isLeftHold ? WalkOmniV6Peer::holdAnkle(*walk) : WalkOmniV6Peer::moveAnkle(*walk);
    Link& rightAnkle = p.isLeftHold ? WalkOmniV6Peer::moveAnkle(*walk) : WalkOmniV6Peer::holdAnkle(*walk);
    // A left ankle 0.5 m below the ground is out of reach. The right one gets a reachable pose
    // with no rotation.
    leftAnkle.p = salt::Vector3f(-0.06f, 0, -0.5f);
    rightAnkle.p = salt::Vector3f(0.063f, 0, 0.05f);
    rightAnkle.R = salt::Matrix::GetIdentity();
    {
        Capture capture;
        WalkOmniV6Peer::solveLegs(*walk);
    }
    const std::vector<double>& after = WalkOmniV6Peer::jointAngle(*walk);
    ASSERT_EQ(after.size(), 12u);
    // The failing left leg keeps the left angles of the last solution, not the angles last solved
    // for its new role.
    EXPECT_EQ(std::vector<double>(after.begin(), after.begin() + 6), left);
    // The right leg gets a fresh solution.
    EXPECT_NE(std::vector<double>(after.begin() + 6, after.end()), left);
}

TEST_F(WalkV6TrajectoryTest, ParameterSetsByRobotType)
{
    // robot types 2 and 4 walk like type 0, type 3 like type 1 but for the foot yaw and spacing
    const WalkOmniType types[] = {WALK_OMNI_FORWARD, WALK_OMNI_BACKWARD, WALK_OMNI_TURN_L, WALK_OMNI_TURN_R,
                                  WALK_OMNI_LEFT,    WALK_OMNI_RIGHT,    WALK_OMNI_WAIT,   WALK_OMNI_STAND};
    // Builds a new walk of the robot type and sets type, speed 0.7 and turn 4, both through the
    // request and directly. It then fills the parameters. The lambda returns a copy, which
    // outlives the reset of the next call.
    auto paraOf = [&](int naoType, WalkOmniType type) {
        resetMotionSingletons();
        wm = WorldModel::instance();
        WalkOmniV6& w = make(naoType);
        request(type, 0.7, 4);
        WalkOmniV6Peer::type(w) = type;
        WalkOmniV6Peer::speed(w) = 0.7;
        WalkOmniV6Peer::holdZTheta(w) = 4;
        WalkOmniV6Peer::fillParameters(w);
        return WalkOmniV6Peer::para(w);
    };
    // Exact equality over the listed fields only. startTime and endTime are checked separately
    // below.
    auto same = [](const WalkOmniV6::WalkPara& a, const WalkOmniV6::WalkPara& b) {
        return a.pid.Kp == b.pid.Kp && a.theta == b.theta && a.step == b.step && a.stepWidth == b.stepWidth &&
               a.stepLength == b.stepLength && a.cycleTime == b.cycleTime && a.torsoHeight == b.torsoHeight &&
               a.torsoXTheta == b.torsoXTheta && a.ankleDis == b.ankleDis && a.ankleXAdd == b.ankleXAdd &&
               a.ankleZAdd == b.ankleZAdd && a.ankleYawTheta == b.ankleYawTheta && a.moveZTheta == b.moveZTheta &&
               a.holdZTheta == b.holdZTheta && a.prepareTime == b.prepareTime;
    };
    for (WalkOmniType t : types)
    {
        SCOPED_TRACE(int(t));
        const WalkOmniV6::WalkPara p0 = paraOf(0, t);
        const WalkOmniV6::WalkPara p1 = paraOf(1, t);
        EXPECT_TRUE(same(p0, paraOf(2, t)));
        EXPECT_TRUE(same(p0, paraOf(4, t)));
        // type 3 turns its feet outward as type 0 does
        WalkOmniV6::WalkPara p3 = paraOf(3, t);
        EXPECT_EQ(p3.ankleYawTheta, p0.ankleYawTheta);
        p3.ankleYawTheta = p1.ankleYawTheta;
        // and with them turned out brings them in
        EXPECT_LT(p3.ankleXAdd, p1.ankleXAdd);
        p3.ankleXAdd = p1.ankleXAdd;
        // With type 1's yaw and width written in, type 3's set equals type 1's.
        EXPECT_TRUE(same(p1, p3));
        EXPECT_FALSE(same(p0, p1));
        // Type 0 steps in 0.08 s, type 1 in 0.1 s.
        EXPECT_EQ(p0.cycleTime, 0.08);
        EXPECT_EQ(p1.cycleTime, 0.1);
        EXPECT_EQ(p0.prepareTime, 0.4);
        // Type 0's start and end steps each take one cycle time.
        EXPECT_EQ(p0.startTime, p0.cycleTime);
        EXPECT_EQ(p0.endTime, p0.cycleTime);
    }
}

TEST_F(WalkV6TrajectoryTest, ParameterSetValues)
{
    struct Case
    {
        const char* name;
        int naoType;
        WalkOmniType type;
        double speed;
        double turn;
        double step, stepWidth, stepLength, ankleZAdd, torsoHeight, moveZDeg, holdZDeg, kp;
    };
    const double tiny = 1e-15;  // marks a component that is only rounding noise
    // Example, type 0 turn left: no step, a lift of 0.027, torso height 0.345, and yaws of -6
    // degrees on the moving foot and +6 on the holding one from a turn of 6. Turning right mirrors
    // the yaws.
    const Case cases[] = {
        {"type 0 left", 0, WALK_OMNI_LEFT, 1, 0, 0.08, -0.08, tiny, 0.0275, 0.35, 0, 0, 0.326},
        {"type 0 right", 0, WALK_OMNI_RIGHT, 0.5, 0, 0.04, 0.04, 0, 0.01375, 0.35, 0, 0, 0.326},
        {"type 0 turn left", 0, WALK_OMNI_TURN_L, 1, 6, 0, 0, 0, 0.027, 0.345, -6, 6, 0.326},
        {"type 0 turn right", 0, WALK_OMNI_TURN_R, 1, 6, 0, 0, 0, 0.027, 0.345, 6, -6, 0.326},
        {"type 0 forward turning", 0, WALK_OMNI_FORWARD, 1, 3, 0.12, tiny, 0.12, 0.045, 0.345, -3, 3, 0.326},
        {"type 0 backward", 0, WALK_OMNI_BACKWARD, 1, 0, 0.12, tiny, -0.12, 0.045, 0.345, 0, 0, 0.326},
        {"type 0 stand", 0, WALK_OMNI_STAND, 1, 0, 0, 0, 0, 0, 0.345, 0, 0, 0.35},
        {"type 1 forward turning", 1, WALK_OMNI_FORWARD, 1, 5, 0.18, tiny, 0.18, 0.037, 0.36, -5, 5, 0.24},
        {"type 1 backward turning", 1, WALK_OMNI_BACKWARD, 0.5, -2, 0.08, tiny, -0.08, 0.035, 0.36, 2, -2, 0.26},
        {"type 1 right turning", 1, WALK_OMNI_RIGHT, 1, 1, 0.12, 0.12, 0, 0.037, 0.36, -1, 1, 0.24},
        {"type 1 turn left", 1, WALK_OMNI_TURN_L, 1, 5, 0, 0, 0, 0.027, 0.335, -8, 8, 0.28},
        {"type 1 stand", 1, WALK_OMNI_STAND, 1, 0, 0, 0, 0, 0, 0.335, 0, 0, 0.24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        resetMotionSingletons();
        wm = WorldModel::instance();
        WalkOmniV6& w = make(c.naoType);
        request(c.type, c.speed, c.turn);
        WalkOmniV6Peer::type(w) = c.type;
        WalkOmniV6Peer::speed(w) = c.speed;
        WalkOmniV6Peer::holdZTheta(w) = c.turn;
        WalkOmniV6Peer::fillParameters(w);
        const WalkOmniV6::WalkPara& p = WalkOmniV6Peer::para(w);
        EXPECT_NEAR(p.step, c.step, 1e-12);
        // A tiny entry requires a nonzero value below 1e-15, not that exact value.
        if (c.stepWidth == tiny)
        {
            EXPECT_NE(p.stepWidth, 0);
            EXPECT_LT(std::fabs(p.stepWidth), 1e-15);
        }
        else
        {
            EXPECT_NEAR(p.stepWidth, c.stepWidth, 1e-12);
        }
        if (c.stepLength == tiny)
        {
            EXPECT_NE(p.stepLength, 0);
            EXPECT_LT(std::fabs(p.stepLength), 1e-15);
        }
        else
        {
            EXPECT_NEAR(p.stepLength, c.stepLength, 1e-12);
        }
        EXPECT_NEAR(p.ankleZAdd, c.ankleZAdd, 1e-12);
        // Heights and gains are compared exactly.
        EXPECT_EQ(p.torsoHeight, c.torsoHeight);
        EXPECT_NEAR(p.moveZTheta, c.moveZDeg * kDeg, 1e-12);
        EXPECT_NEAR(p.holdZTheta, c.holdZDeg * kDeg, 1e-12);
        EXPECT_EQ(p.pid.Kp, c.kp);
    }
    // a stepWidth to the right is exactly zero for forward steps only through rounding
    resetMotionSingletons();
    wm = WorldModel::instance();
    WalkOmniV6& w = make(0);
    WalkOmniV6Peer::type(w) = WALK_OMNI_RIGHT;
    WalkOmniV6Peer::speed(w) = 1;
    // Filling the type 0 set directly for a right step gives a length of exactly 0, unlike the
    // left step in the table, which leaves a residue.
    WalkOmniV6Peer::setForType0(w);
    EXPECT_EQ(WalkOmniV6Peer::para(w).stepLength, 0);
}

// Robot type 3 turns its feet outward as requested (its wide hips leave a gap the ball passes
// through otherwise) and brings them in; type 1 turns them out by half the request (the ball
// stays in front of its feet, not under the body). Everything else of the two stays the same.
TEST_F(WalkV6TrajectoryTest, Type3TakesTheRequestedFootYaw)
{
    // The request is 16.5 degrees, above the 10 degrees from which type 3 narrows fully.
    const double yaw = 16.5 * kDeg;
    auto paraOf = [&](int naoType, WalkOmniType type) {
        resetMotionSingletons();
        wm = WorldModel::instance();
        WalkOmniV6& w = make(naoType);
        WalkOmniV6Peer::type(w) = type;
        WalkOmniV6Peer::speed(w) = 1;
        WalkOmniV6Peer::ankleYaw(w) = yaw;
        WalkOmniV6Peer::fillParameters(w);
        return WalkOmniV6Peer::para(w);
    };
    for (WalkOmniType t : {WALK_OMNI_FORWARD, WALK_OMNI_BACKWARD, WALK_OMNI_TURN_L, WALK_OMNI_RIGHT, WALK_OMNI_STAND})
    {
        SCOPED_TRACE(int(t));
        const WalkOmniV6::WalkPara p1 = paraOf(1, t);
        const WalkOmniV6::WalkPara p3 = paraOf(3, t);
        // Type 1 takes half the requested yaw, type 3 all of it.
        EXPECT_NEAR(p1.ankleYawTheta, yaw / 2, 1e-12);
        EXPECT_EQ(p3.ankleYawTheta, yaw);
        EXPECT_EQ(p3.step, p1.step);
        EXPECT_EQ(p3.ankleDis, p1.ankleDis);
        // Type 3 brings each foot in by 0.018, the full narrowing at this yaw.
        EXPECT_NEAR(p3.ankleXAdd, p1.ankleXAdd - 0.018, 1e-12);
        EXPECT_EQ(p3.holdZTheta, p1.holdZTheta);
    }
}

// With its feet turned out type 3 brings them in by its extra hip width, in step with the yaw
// (full from 10 degrees), so that the ball stays in the V in front of the feet.
TEST_F(WalkV6TrajectoryTest, Type3FeetComeInWithTheFootYaw)
{
    const struct
    {
        double yawDeg;
        double narrowed;
    } cases[] = {{0, 0}, {2, 0.0036}, {5, 0.009}, {10, 0.018}, {18, 0.018}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.yawDeg);
        for (int naoType : {1, 3})
        {
            resetMotionSingletons();
            wm = WorldModel::instance();
            WalkOmniV6& w = make(naoType);
            WalkOmniV6Peer::type(w) = WALK_OMNI_FORWARD;
            WalkOmniV6Peer::speed(w) = 1;
            WalkOmniV6Peer::ankleYaw(w) = c.yawDeg * kDeg;
            WalkOmniV6Peer::fillParameters(w);
            // Type 1 keeps its 0.01 width at every yaw. Type 3 loses the narrowing from it.
            const double want = naoType == 3 ? 0.01 - c.narrowed : 0.01;
            EXPECT_NEAR(WalkOmniV6Peer::para(w).ankleXAdd, want, 1e-12) << "type " << naoType;
            // The foot spacing stays unchanged for both types.
            EXPECT_EQ(WalkOmniV6Peer::para(w).ankleDis, 0.055);
        }
    }
}

// Robot types 1 and 3 take the ramped speed; above 1 the step stays at its normal length.
TEST_F(WalkV6TrajectoryTest, Type1StepIsCappedAtTheNormalStep)
{
    make(1);
    const struct
    {
        WalkOmniType type;
        double speed;
        double step;
    } cases[] = {{WALK_OMNI_FORWARD, 1.3, 0.18}, {WALK_OMNI_FORWARD, 1.0, 0.18}, {WALK_OMNI_FORWARD, 0.5, 0.09},
                 {WALK_OMNI_BACKWARD, 1.3, 0.16}, {WALK_OMNI_LEFT, 1.3, 0.12},    {WALK_OMNI_RIGHT, 2.0, 0.12}};
    for (const auto& c : cases)
    {
        WalkOmniV6Peer::type(*walk) = c.type;
        WalkOmniV6Peer::speed(*walk) = c.speed;
        // Only setForType1 is called here, without fillParameters.
        WalkOmniV6Peer::setForType1(*walk);
        EXPECT_NEAR(WalkOmniV6Peer::para(*walk).step, c.step, 1e-9) << c.type << " at " << c.speed;
    }
}

TEST_F(WalkV6TrajectoryTest, UnknownWalkTypesKeepTheRecord)
{
    make(0);
    WalkOmniV6Peer::type(*walk) = WALK_OMNI_FORWARD;
    WalkOmniV6Peer::speed(*walk) = 1;
    WalkOmniV6Peer::setForType0(*walk);
    // The step of a normal forward fill, kept for the comparison at the end.
    const double step = WalkOmniV6Peer::para(*walk).step;
    {
        Capture capture;
        WalkOmniV6Peer::type(*walk) = WALK_OMNI_INCLINE;
        WalkOmniV6Peer::setForType0(*walk);
        // The type 0 setter reports the incline type once.
        EXPECT_EQ(capture.out(), "WalkOmni :  Error in WalkIncline\n");
        // The type 1 setter adds no report for the incline type, and neither setter reports for
        // type 0, so the capture still holds the single line.
        WalkOmniV6Peer::setForType1(*walk);
        WalkOmniV6Peer::type(*walk) = WalkOmniType(0);  // no walk type
        WalkOmniV6Peer::setForType0(*walk);
        WalkOmniV6Peer::setForType1(*walk);
        EXPECT_EQ(capture.out(), "WalkOmni :  Error in WalkIncline\n");
    }
    // None of these calls changed the record.
    EXPECT_EQ(WalkOmniV6Peer::para(*walk).step, step);
}

TEST_F(WalkV6TrajectoryTest, RequestsOfNoV6WalkTypeAreReportedWhenAdopted)
{
    struct Case
    {
        WalkOmniType type;
        const char* report;
        double ratio;  // the side-step start for the diagonal walk; left as it was for no type at all
    };
    const Case cases[] = {{WALK_OMNI_INCLINE, "Error in mWalkOmniType -> Incline\n", 0.5},
                          {WalkOmniType(0), "Error in mWalkOmniType\n", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.report);
        resetMotionSingletons();
        wm = WorldModel::instance();
        steps.clear();
        make(0);
        standUp();
        Capture capture;
        request(c.type, 1);
        // Four steps run first. The fifth, steps[4], is the one that takes the requested type.
        runSteps(4);
        const std::string before = capture.out();
        runSteps(1);
        EXPECT_EQ(steps[4].type, c.type);
        // The earlier output stays untouched. The report appears only after it, when the fifth
        // step adopts the type.
        EXPECT_EQ(capture.out().substr(0, before.size()), before);
        EXPECT_NE(capture.out().find(c.report, before.size()), std::string::npos) << capture.out();
        // The incline step starts at ratio 0.5. With no type the ratio stays at 1.
        EXPECT_NEAR(steps[4].ratio, c.ratio, 1e-9);
        // no new step parameters: the stand values stay, and the legs still get finite angles
        EXPECT_EQ(WalkOmniV6Peer::para(*walk).step, 0);
        // Eight more cycles must each give finite joint speeds.
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(allSpeedsFinite(cycle()));
    }
}
