/*
 * Checks the shared Kinematics singleton: the link tree and its dimensions, Rodrigues rotations,
 * and leg inverse kinematics. Most checks pose a leg through forward kinematics, read back its
 * ankle link, and ask inverseKinematics for the six joint angles. Because the tree outlives each
 * test, the fixture puts the root back at 0.385 m with identity rotation and zeroes every leg
 * joint, both before and after each test. On success inverseKinematics appends six angles to its
 * vector. On refusal it prints an error line and leaves the vector as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Math/Kinematics.h"

namespace
{
// Joints run from hip (index 0) to ankle (index 5), the order in which inverseKinematics returns
// its angles.
const JointID kLeftLeg[6] = {JID_LLEG_1, JID_LLEG_2, JID_LLEG_3, JID_LLEG_4, JID_LLEG_5, JID_LLEG_6};
const JointID kRightLeg[6] = {JID_RLEG_1, JID_RLEG_2, JID_RLEG_3, JID_RLEG_4, JID_RLEG_5, JID_RLEG_6};

void expectVecNear(const salt::Vector3f& v, float x, float y, float z, float tol = 1e-6f)
{
    EXPECT_NEAR(v.x(), x, tol);
    EXPECT_NEAR(v.y(), y, tol);
    EXPECT_NEAR(v.z(), z, tol);
}

// The tree lives in a singleton: every test starts from the zero posture.
class KinematicsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kin = Kinematics::instance();
        reset();
    }
    void TearDown() override { reset(); }

    void reset()
    {
        // Root position and rotation must be reset along with the joint angles, since
        // forwardKinematics builds every link from the root.
        kin->uLINK[JID_ROOT].p = salt::Vector3f(0.0f, 0.0f, 0.385f);
        kin->uLINK[JID_ROOT].R.Identity();
        for (int i = 0; i < 6; ++i)
        {
            kin->uLINK[kLeftLeg[i]].q = 0.0f;
            kin->uLINK[kRightLeg[i]].q = 0.0f;
        }
        // Recomputes every link position from the root, so positions read right after reset are
        // those of the zero posture.
        kin->forwardKinematics(JID_ROOT);
    }

    // Returns a copy, so a test can change its rotation without touching the tree.
    Link torso() { return kin->uLINK[JID_ROOT]; }

    // Ankle link of a leg after forward kinematics with the given angles.
    Link ankleFor(const double (&q)[6], bool isLeft)
    {
        // Leaves the tree in the posed state; callers that pose again reset first.
        const JointID* leg = isLeft ? kLeftLeg : kRightLeg;
        for (int i = 0; i < 6; ++i)
            kin->uLINK[leg[i]].q = static_cast<float>(q[i]);
        kin->forwardKinematics(JID_ROOT);
        return kin->uLINK[leg[5]];
    }

    Kinematics* kin = nullptr;
};
} // namespace

TEST_F(KinematicsTest, TreeAndDerivedDimensions)
{
    EXPECT_EQ(kin, Kinematics::instance());
    // NAO_A is the length of the lower-leg offset (0, 0.005, -0.12), the square root of 0.12² +
    // 0.005² ≈ 0.1201041, and NAO_B is the length of the 0.1 m ankle offset.
    EXPECT_NEAR(kin->NAO_A, 0.1201041, 1e-6);
    EXPECT_NEAR(kin->NAO_B, 0.1, 1e-6);
    expectVecNear(kin->NAO_Dl, -0.055f, -0.01f, -0.115f);
    expectVecNear(kin->NAO_Dr, 0.055f, -0.01f, -0.115f);
    expectVecNear(kin->NAO_E, 0.0f, -0.03f, 0.035f);

    const Link& root = kin->uLINK[JID_ROOT];
    EXPECT_EQ(root.name, "j0");
    EXPECT_EQ(root.child, JID_LLEG_1);
    EXPECT_EQ(kin->uLINK[JID_LLEG_1].sister, JID_RLEG_1);
    EXPECT_EQ(kin->uLINK[JID_RLEG_1].sister, JID_MAX);
    EXPECT_EQ(kin->uLINK[JID_RLEG_4].mother, JID_RLEG_3);
    EXPECT_EQ(kin->uLINK[JID_RLEG_6].child, JID_MAX);
    EXPECT_EQ(kin->uLINK[JID_LLEG_3].name, "llj3");
    EXPECT_EQ(kin->uLINK[JID_RLEG_5].eff_name, "rle5");
    EXPECT_EQ(kin->uLINK[JID_RARM_4].eff_name, "rae4");
    EXPECT_EQ(kin->uLINK[JID_HEAD_1].name, "hj1");
    EXPECT_EQ(kin->uLINK[JID_HEAD_1].mother, JID_MAX);

    expectVecNear(kin->uLINK[JID_LLEG_1].a, -0.7071f, 0.0f, -0.7071f);
    expectVecNear(kin->uLINK[JID_RLEG_1].a, -0.7071f, 0.0f, 0.7071f);
    expectVecNear(kin->uLINK[JID_LLEG_1].b, -0.055f, -0.01f, -0.115f);
    expectVecNear(kin->uLINK[JID_RLEG_1].b, 0.055f, -0.01f, -0.115f);
    expectVecNear(kin->uLINK[JID_LLEG_4].b, 0.0f, 0.005f, -0.12f);
    expectVecNear(kin->uLINK[JID_RLEG_5].b, 0.0f, 0.0f, -0.1f);
    expectVecNear(kin->uLINK[JID_LLEG_6].b, 0.0f, 0.0f, 0.0f);

    // zero posture: hip joints share a point, ankle joints 0.22 m lower and 5 mm forward
    expectVecNear(kin->uLINK[JID_LLEG_3].p, -0.055f, -0.01f, 0.27f);
    // Derived from the offsets above: 0.385 - 0.115 = 0.27 at the hip, 0.27 - 0.12 - 0.1 = 0.05 at
    // the ankle, and y -0.01 + 0.005 = -0.005.
    expectVecNear(kin->uLINK[JID_RLEG_6].p, 0.055f, -0.005f, 0.05f);
}

TEST_F(KinematicsTest, RodriguesRotation)
{
    // A quarter turn about z must take x to y and y to -x, with no translation.
    const salt::Matrix Rz = kin->Rodrigues(salt::Vector3f(0, 0, 1), static_cast<float>(M_PI / 2));
    expectVecNear(Rz.Rotate(salt::Vector3f(1, 0, 0)), 0, 1, 0);
    expectVecNear(Rz.Rotate(salt::Vector3f(0, 1, 0)), -1, 0, 0);
    expectVecNear(Rz.Pos(), 0, 0, 0);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Rz(3, c), 0.0f); // fourth row left zero

    const salt::Matrix Rx = kin->Rodrigues(salt::Vector3f(1, 0, 0), 0.3f);
    salt::Matrix ref;
    // The axis-angle result about x must agree with the library's own RotationX to 1e-6.
    ref.RotationX(0.3f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(Rx(r, c), ref(r, c), 1e-6) << r << "," << c;
}

// Forward then inverse kinematics gives the angles back, for both legs.
TEST_F(KinematicsTest, RoundTripForReachablePoses)
{
    // Every pose bends the knee (q4 negative), so each target lies within the leg's reach.
    const double poses[][6] = {
        {0.0, 0.0, 0.4, -0.8, 0.4, 0.0},      {0.1, 0.05, 0.3, -0.6, 0.25, -0.05},
        {-0.2, -0.1, 0.5, -1.0, 0.45, 0.1},   {0.3, 0.15, -0.2, -0.3, 0.4, -0.15},
        {-0.35, 0.2, 0.7, -1.4, 0.6, -0.2},   {0.05, -0.2, -0.4, -0.2, 0.1, 0.25},
    };
    for (bool isLeft : {true, false})
    {
        for (const auto& q : poses)
        {
            SCOPED_TRACE(testing::Message() << (isLeft ? "left" : "right") << " q1=" << q[0] << " q4=" << q[3]);
            const Link ankle = ankleFor(q, isLeft);
            std::vector<double> Qset;
            ASSERT_TRUE(kin->inverseKinematics(Qset, torso(), ankle, isLeft));
            ASSERT_EQ(Qset.size(), 6u);
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(Qset[i], q[i], 1e-3) << "q" << (i + 1);
            // The tree must be back at zero before the next pose is applied.
            reset();
        }
    }
}

TEST_F(KinematicsTest, ZeroPostureGivesZeroAngles)
{
    for (bool isLeft : {true, false})
    {
        Link ankle;
        const salt::Vector3f hip = torso().p + (isLeft ? kin->NAO_Dl : kin->NAO_Dr);
        // The ankle goes where the zero posture puts it: 0.22 m below the hip and 5 mm forward in
        // y.
        ankle.p = hip + salt::Vector3f(0.0f, 0.005f, -0.22f);
        std::vector<double> Qset;
        ASSERT_TRUE(kin->inverseKinematics(Qset, torso(), ankle, isLeft));
        ASSERT_EQ(Qset.size(), 6u);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(Qset[i], 0.0, 1e-3) << (isLeft ? "left q" : "right q") << (i + 1);
    }
}

TEST_F(KinematicsTest, ResultsAreAppended)
{
    Link ankle;
    ankle.p = torso().p + kin->NAO_Dl + salt::Vector3f(0.0f, 0.02f, -0.2f);
    // The 42 already in the vector shows that results are added after it, not written over it.
    std::vector<double> Qset = {42.0};
    ASSERT_TRUE(kin->inverseKinematics(Qset, torso(), ankle, true));
    ASSERT_EQ(Qset.size(), 7u);
    EXPECT_EQ(Qset[0], 42.0);
}

// Unreachable or degenerate targets are refused and leave Qset untouched.
TEST_F(KinematicsTest, UnreachableTargetsAreRefused)
{
    // reach ≈ 0.1201 + 0.1 = 0.2201 m, the fully stretched leg.
    const float reach = kin->NAO_A + kin->NAO_B;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Normalised so that dir * (reach + 0.001) lands exactly 1 mm beyond reach.
    const salt::Vector3f dir = salt::Vector3f(0.3f, 0.2f, -1.0f).Normalized();

    struct Case
    {
        const char* what;
        salt::Vector3f offset; // ankle relative to the hip point
    };
    const Case cases[] = {
        {"1 mm out of reach", dir * (reach + 0.001f)},
        {"far away", salt::Vector3f(0.0f, 0.0f, -1.0f)},
        {"ankle on the hip point", salt::Vector3f(0.0f, 0.0f, 0.0f)},
        {"NaN position", salt::Vector3f(nan, 0.0f, -0.2f)},
    };
    for (bool isLeft : {true, false})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << (isLeft ? "left: " : "right: ") << c.what);
            Link ankle;
            ankle.p = torso().p + (isLeft ? kin->NAO_Dl : kin->NAO_Dr) + c.offset;
            std::vector<double> Qset = {1.0, 2.0};

            // Stdout is captured so the error line can be compared in full.
            testing::internal::CaptureStdout();
            const bool ok = kin->inverseKinematics(Qset, torso(), ankle, isLeft);
            const std::string out = testing::internal::GetCapturedStdout();

            EXPECT_FALSE(ok);
            EXPECT_EQ(Qset, (std::vector<double>{1.0, 2.0}));
            EXPECT_EQ(out, "Kinematics::inverseKinematics Error\n");
        }
    }
}

// Closer than the two segments can fold: the knee formula is clamped, the
// leg folds fully and the angles stay finite.
TEST_F(KinematicsTest, TooCloseTargetGivesFullyBentKnee)
{
    Link ankle;
    ankle.p = torso().p + kin->NAO_Dl + salt::Vector3f(0.0f, 0.0f, -0.01f);
    std::vector<double> Qset;
    ASSERT_TRUE(kin->inverseKinematics(Qset, torso(), ankle, true));
    ASSERT_EQ(Qset.size(), 6u);
    for (double q : Qset)
        EXPECT_TRUE(std::isfinite(q));
    // 1/24 is 0.005 / 0.12, the tilt of the lower-leg offset, so a fully folded knee reads -π plus
    // that small angle.
    EXPECT_NEAR(Qset[3], std::atan(1.0 / 24.0) - M_PI, 1e-6);
}

// The hip offset is not turned with the torso, but the hip angles are.
TEST_F(KinematicsTest, TorsoYawChangesOnlyTheHipAngles)
{
    const double q[6] = {0.1, 0.05, 0.3, -0.6, 0.25, -0.05};
    const Link ankle = ankleFor(q, true);
    std::vector<double> straight, turned;
    ASSERT_TRUE(kin->inverseKinematics(straight, torso(), ankle, true));

    Link yawed = torso();
    // Only the torso turns, by 0.2 rad about z; the ankle target stays where it was.
    yawed.R = kin->Rodrigues(salt::Vector3f(0, 0, 1), 0.2f);
    ASSERT_TRUE(kin->inverseKinematics(turned, yawed, ankle, true));
    ASSERT_EQ(turned.size(), 6u);

    // The first hip angle has to absorb the yaw, so it must move clearly. The knee and both ankle
    // angles must stay exactly equal, while q2 and q3 are not checked.
    EXPECT_GT(std::fabs(turned[0] - straight[0]), 0.05);
    for (int i = 3; i < 6; ++i)
        EXPECT_DOUBLE_EQ(turned[i], straight[i]) << "q" << (i + 1);
}
