/*
 * Keeps a singleton tree of torso and leg links, moves it with recursive forward kinematics and
 * solves one leg's six joint angles in closed form. The constructor sets the body dimensions,
 * builds the tree from them and runs forward kinematics once with every leg angle zero. The
 * distances read off that pose (NAO_A, NAO_B, NAO_Dl, NAO_Dr, NAO_E) feed inverseKinematics, so
 * setupLinks must run before it. updateLinks copies angles from the world model before walking the
 * tree. inverseKinematics also writes positions into the shared uLINK map.
 */
#include "Math/Kinematics.h"

#include <cmath>
#include <iostream>

#include "WorldModel/WorldModel.h"

namespace
{
const double kPi = 3.141592653589793;
const double kQuarterPi = 0.7853981633974483;
const double kDegToRad = 0.017453292519943295;

// Keeps rounding noise from turning asin/acos into NaN; NaN passes through.
double clampUnit(double v)
{
    if (v > 1.0)
        return 1.0;
    if (v < -1.0)
        return -1.0;
    return v;
}

void reportIKError()
{
    std::cout << "Kinematics::inverseKinematics Error" << std::endl;
}
} // namespace

Kinematics* Kinematics::handleT = nullptr;

Kinematics* Kinematics::instance()
{
    // Built on the first call; after deleteT the next call builds a fresh instance with a rebuilt
    // tree.
    if (handleT == nullptr)
        handleT = new Kinematics();
    return handleT;
}

void Kinematics::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Kinematics::Kinematics()
{
    WM = WorldModel::instance();
    // initData must come first, because setupLinks reads these dimensions.
    initData();
    setupLinks();
}

void Kinematics::initData()
{
    FootLength = 0.08f;
    FootWidth = 0.16f;
    FootHeight = 0.03f;
    FootMass = 0.2f;
    FootRelAnkle_X = 0.0f;
    FootRelAnkle_Y = 0.03f;
    FootRelAnkle_Z = -0.035f;

    AnkleRelShank_X = 0.0f;
    AnkleRelShank_Y = -0.01f;
    AnkleRelShank_Z = -0.055f;

    ShankLength = 0.08f;
    ShankWidth = 0.07f;
    ShankHeight = 0.11f;
    ShankMass = 0.225f;
    ShankRelThigh_X = 0.0f;
    ShankRelThigh_Y = 0.005f;
    ShankRelThigh_Z = -0.125f;

    ThighLength = 0.07f;
    ThighWidth = 0.07f;
    ThighHeight = 0.14f;
    ThighMass = 0.275f;
    ThighRelHip2_X = 0.0f;
    ThighRelHip2_Y = 0.01f;
    ThighRelHip2_Z = -0.04f;

    Hip1Axis_X = -0.7071f;
    Hip1Axis_Y = 0.0f;
    Hip1Axis_Z = 0.7071f;
    Hip1RelTorso_X = 0.055f;
    Hip1RelTorso_Y = -0.01f;
    Hip1RelTorso_Z = -0.115f;
    Hip2RelHip1_X = 0.0f;
    Hip2RelHip1_Y = 0.0f;
    Hip2RelHip1_Z = 0.0f;

    TorsoLength = 0.1f;
    TorsoWidth = 0.1f;
    TorsoHeight = 0.18f;
    TorsoMass = 1.2171f;
    TorsoInitX = 0.0f;
    TorsoInitY = 0.0f;
    TorsoInitZ = 0.385f;

    // Placeholders only; setupLinks overwrites both from the solved zero pose.
    NAO_A = 0.0f;
    NAO_B = 0.0f;
}

void Kinematics::setupLinks()
{
    // Clearing lets a second call rebuild the tree; operator[] below creates each link on first
    // use.
    uLINK.clear();

    Link& root = uLINK[JID_ROOT];
    root.name = "j0";
    root.eff_name = "e0";
    // JID_MAX means "no link"; forwardKinematics stops when it reaches it.
    root.mother = JID_MAX;
    root.child = JID_LLEG_1;
    root.sister = JID_MAX;
    root.a = salt::Vector3f(0.0f, 0.0f, 0.0f);
    root.b = salt::Vector3f(0.0f, 0.0f, 0.0f);
    root.c = salt::Vector3f(0.0f, 0.0f, 0.0f);
    root.p = salt::Vector3f(TorsoInitX, TorsoInitY, TorsoInitZ);
    root.R.Identity();

    const salt::Vector3f hip2RelHip1(Hip2RelHip1_X, Hip2RelHip1_Y, Hip2RelHip1_Z);
    const salt::Vector3f thighRelHip2(ThighRelHip2_X, ThighRelHip2_Y, ThighRelHip2_Z);
    const salt::Vector3f shankRelThigh(ShankRelThigh_X, ShankRelThigh_Y, ShankRelThigh_Z);
    const salt::Vector3f ankleRelShank(AnkleRelShank_X, AnkleRelShank_Y, AnkleRelShank_Z);
    const salt::Vector3f footRelAnkle(FootRelAnkle_X, FootRelAnkle_Y, FootRelAnkle_Z);
    const salt::Vector3f shankCom(0.0f, 0.01f, -0.045f);
    const salt::Vector3f zero(0.0f, 0.0f, 0.0f);

    for (int side = 0; side < 2; ++side)
    {
        const bool left = (side == 0);
        const char* perc = left ? "llj" : "rlj";
        const char* eff = left ? "lle" : "rle";
        // interleaved ids: JID_LLEG_k = 2k, JID_RLEG_k = 2k + 1
        auto jid = [left](int k) { return static_cast<JointID>(2 * k + (left ? 0 : 1)); };

        // x points to the robot's right, so the left hip gets -0.055 and the right hip +0.055.
        const salt::Vector3f hipOffset(left ? -Hip1RelTorso_X : Hip1RelTorso_X, Hip1RelTorso_Y,
                                       Hip1RelTorso_Z);
        const salt::Vector3f offsets[6] = {hipOffset,     hip2RelHip1,   thighRelHip2,
                                           shankRelThigh, ankleRelShank, footRelAnkle};
        // b = offset - own com + mother com, giving the step between the two com points. For joint
        // 4: (0,0.005,-0.125) - (0,0.01,-0.045) + (0,0.01,-0.04) = (0,0.005,-0.12). For joint 5 it
        // gives (0,0,-0.1); for joints 2, 3 and 6 it gives zero.
        const salt::Vector3f coms[6] = {zero, zero, thighRelHip2, shankCom, zero, footRelAnkle};
        const salt::Vector3f axes[6] = {
            salt::Vector3f(Hip1Axis_X, Hip1Axis_Y, left ? -Hip1Axis_Z : Hip1Axis_Z),
            salt::Vector3f(0.0f, 1.0f, 0.0f),
            salt::Vector3f(1.0f, 0.0f, 0.0f),
            salt::Vector3f(1.0f, 0.0f, 0.0f),
            salt::Vector3f(1.0f, 0.0f, 0.0f),
            salt::Vector3f(0.0f, 1.0f, 0.0f)};

        for (int k = 1; k <= 6; ++k)
        {
            Link& l = uLINK[jid(k)];
            l.name = perc + std::to_string(k);
            l.eff_name = eff + std::to_string(k);
            l.mother = (k == 1) ? JID_ROOT : jid(k - 1);
            l.child = (k == 6) ? JID_MAX : jid(k + 1);
            // The root's only child is the left hip, so the right leg is reached through this
            // sister link.
            l.sister = (left && k == 1) ? JID_RLEG_1 : JID_MAX;
            l.a = axes[k - 1];
            l.c = coms[k - 1];
            const salt::Vector3f motherCom = (k == 1) ? root.c : coms[k - 2];
            l.b = offsets[k - 1] - l.c + motherCom;
            l.q = 0.0f;
        }
    }

    // Head and arm links only get names here; no leg link points to them, so forwardKinematics
    // from the root never reaches them.
    const struct
    {
        JointID id;
        const char* name;
        const char* eff;
    } others[] = {{JID_HEAD_1, "hj1", "he1"},  {JID_HEAD_2, "hj2", "he2"},  {JID_LARM_1, "laj1", "lae1"},
                  {JID_LARM_2, "laj2", "lae2"}, {JID_LARM_3, "laj3", "lae3"}, {JID_LARM_4, "laj4", "lae4"},
                  {JID_RARM_1, "raj1", "rae1"}, {JID_RARM_2, "raj2", "rae2"}, {JID_RARM_3, "raj3", "rae3"},
                  {JID_RARM_4, "raj4", "rae4"}};
    for (const auto& o : others)
    {
        Link& l = uLINK[o.id];
        l.name = o.name;
        l.eff_name = o.eff;
    }

    forwardKinematics(JID_ROOT);

    // Because b3 is zero, these reduce to |b4| ≈ 0.1201 and |b5| = 0.1. The hip offsets come out
    // as (∓0.055,-0.01,-0.115), and NAO_E is (0,-0.03,0.035).
    NAO_A = (uLINK[JID_LLEG_4].p - uLINK[JID_LLEG_3].p).Length();
    NAO_B = (uLINK[JID_LLEG_5].p - uLINK[JID_LLEG_4].p).Length();
    NAO_Dl = uLINK[JID_LLEG_3].p - uLINK[JID_ROOT].p;
    NAO_Dr = uLINK[JID_RLEG_3].p - uLINK[JID_ROOT].p;
    NAO_E = -uLINK[JID_LLEG_6].c;
}

// Computes I + sinθ·H + (1-cosθ)·H², where H is the skew matrix of axis. For example, axis (1,0,0)
// and θ = π/2 give rows (1,0,0), (0,0,-1), (0,1,0).
salt::Matrix Kinematics::Rodrigues(salt::Vector3f axis, float theta)
{
    const float s = std::sin(theta);
    const float k = 1.0f - std::cos(theta);

    const float ax = axis.x(), ay = axis.y(), az = axis.z();
    const float H[3][3] = {{0.0f, -az, ay}, {az, 0.0f, -ax}, {-ay, ax, 0.0f}};

    salt::Matrix result; // zero-filled: no translation, fourth row stays zero
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            float h2 = 0.0f;
            for (int n = 0; n < 3; ++n)
                h2 += H[i][n] * H[n][j];
            const float identity = (i == j) ? 1.0f : 0.0f;
            result(i, j) = identity + s * H[i][j] + k * h2;
        }
    }
    return result;
}

// Recurses depth first, child before sister, so each mother is updated before its children. The
// root's p and R are never changed here.
void Kinematics::forwardKinematics(JointID j)
{
    if (j == JID_MAX)
        return;

    Link& link = uLINK[j];
    if (j != JID_ROOT)
    {
        const Link& mother = uLINK[link.mother];
        link.p = mother.R.Rotate(link.b) + mother.p;
        link.R = mother.R * Rodrigues(link.a, link.q);
    }

    const JointID child = link.child;
    const JointID sister = link.sister;
    forwardKinematics(child);
    forwardKinematics(sister);
}

void Kinematics::updateLinks()
{
    // Covers every JointID between JID_HEAD_1 and JID_RARM_4. The world model gives degrees, so 90
    // becomes about 1.5708 rad.
    for (int j = JID_HEAD_1; j <= JID_RARM_4; ++j)
    {
        const JointID jid = static_cast<JointID>(j);
        uLINK[jid].q = static_cast<float>(WM->getJointAngle(jid) * kDegToRad);
    }
    forwardKinematics(JID_ROOT);
}

bool Kinematics::inverseKinematics(std::vector<double>& Qset, Link torso, Link ankle, bool isLeft)
{
    const JointID j3 = isLeft ? JID_LLEG_3 : JID_RLEG_3;
    const JointID j4 = isLeft ? JID_LLEG_4 : JID_RLEG_4;
    const JointID j5 = isLeft ? JID_LLEG_5 : JID_RLEG_5;
    const JointID j6 = isLeft ? JID_LLEG_6 : JID_RLEG_6;

    const float A = NAO_A;
    const float B = NAO_B;

    // These writes stay in uLINK even when the solve fails below.
    uLINK[j5].p = ankle.p;
    uLINK[JID_ROOT].p = torso.p;

    // The hip offset is turned by the stored torso rotation, not by torso.R.
    const Link& root = uLINK[JID_ROOT];
    const salt::Vector3f hip = root.R.Rotate(isLeft ? NAO_Dl : NAO_Dr) + root.p;
    uLINK[j3].p = hip;

    salt::Matrix ankleT = ankle.R;
    ankleT.InvertRotationMatrix();
    // Vector from ankle to hip, expressed in the ankle frame.
    const salt::Vector3f r = ankleT * (hip - ankle.p);

    const float C = r.Length();
    // With A ≈ 0.1201 and B = 0.1, any hip-to-ankle distance over about 0.2201 is rejected.
    if (C > A + B)
    {
        reportIKError();
        return false;
    }

    // knee
    const double q4_sv = std::atan(1.0 / 24.0);
    // Law of cosines for the interior knee angle. A straight leg (C = A+B) gives cos = -1, so
    // q4_ori = 0 and q4 = q4_sv.
    const float cosKnee = (A * A + B * B - C * C) / (2.0f * A * B);
    const double q4_ori = kPi - std::acos(clampUnit(cosKnee));
    const double q4 = q4_sv - q4_ori;

    // ankle pitch and roll
    const float s = (r.z() > 0.0f) ? 1.0f : ((r.z() < 0.0f) ? -1.0f : 0.0f);
    const float pitchBase = std::atan2(r.y(), s * std::sqrt(r.x() * r.x() + r.z() * r.z()));
    // Law of sines adds the triangle's ankle angle: sin(ankle) = A·sin(knee interior)/C.
    const double q5 = pitchBase + std::asin(clampUnit((A / C) * std::sin(kPi - q4_ori)));
    const double q6 = std::atan2(-r.x(), r.z());

    // rotation left for the three hip joints
    salt::Matrix torsoT = torso.R;
    torsoT.InvertRotationMatrix();
    salt::Matrix R4T = Rodrigues(uLINK[j4].a, static_cast<float>(q4));
    R4T.InvertRotationMatrix();
    salt::Matrix R5T = Rodrigues(uLINK[j5].a, static_cast<float>(q5));
    R5T.InvertRotationMatrix();
    salt::Matrix R6T = Rodrigues(uLINK[j6].a, static_cast<float>(q6));
    R6T.InvertRotationMatrix();
    // Removes the ankle and knee rotations, leaving R as the combined rotation of the three hip
    // joints, relative to the torso.
    const salt::Matrix R = torsoT * ankle.R * R6T * R5T * R4T;

    const double sqrt2 = std::sqrt(2.0);
    const double halfSqrt2 = std::sqrt(2.0) / 2.0;
    double q1, q2, q3;
    // This closed form depends on the 45° hip1 axis. Its z sign flips between legs, so sums are
    // used for the left leg and differences for the right. A zero d gives ±inf, which is clamped
    // to ±1, or 0/0 NaN, which the check below rejects.
    if (isLeft)
    {
        const float sum0 = R(0, 0) + R(2, 0);
        const float sum1 = R(0, 1) + R(2, 1);
        q2 = kQuarterPi - std::asin(clampUnit(sum0 * halfSqrt2));
        const double d = std::cos(q2) + std::sin(q2);
        q1 = std::asin(clampUnit(-sqrt2 * R(1, 0) / d));
        q3 = std::asin(clampUnit(sum1 / d));
    }
    else
    {
        const float diff0 = R(0, 0) - R(2, 0);
        const float diff1 = R(0, 1) - R(2, 1);
        q2 = std::asin(clampUnit(diff0 * halfSqrt2)) - kQuarterPi;
        const double d = std::cos(q2) - std::sin(q2);
        q1 = std::asin(clampUnit(sqrt2 * R(1, 0) / d));
        q3 = std::asin(clampUnit(-diff1 / d));
    }

    const double q[6] = {q1, q2, q3, q4, q5, q6};
    for (double v : q)
    {
        if (!std::isfinite(v))
        {
            reportIKError();
            return false;
        }
    }

    // Appended only when all six values are finite, in radians and in the order q1..q6.
    Qset.insert(Qset.end(), q, q + 6);
    return true;
}
