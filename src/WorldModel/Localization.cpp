/*
 * Estimates the robot's field position and heading from the landmarks seen in the current message,
 * then places the other confidently seen objects on the field. localize runs once per cycle. It
 * first writes the field coordinates of the flags and goal posts for the current side. When more
 * than one landmark is fully confident, it averages positions solved from pairs of landmarks and
 * headings taken from single landmarks. mMyPos must hold the new position before headings are
 * measured, and mMyAngle must be set before other objects are placed. A pose reaches the world
 * model only in a cycle that produced one.
 */
#include "WorldModel/Localization.h"

#include <cmath>

#include <salt/gmath.h>
#include <salt/matrix.h>

#include "Math/MyMath.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Conversion factors pi/180 and 180/pi; joint and vision angles are handled in degrees throughout.
const double kDegToRad = 0.017453292519943295;
const double kRadToDeg = 57.29577951308232;

// False as soon as any component is NaN or infinite; used to drop estimates whose square roots or
// arc cosines had no real value.
bool isFinite(const salt::Vector3f& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
} // namespace

Localization* Localization::handleT = nullptr;

// Builds the instance on the first call; the constructor needs WorldModel::instance() to be usable
// at that point.
Localization* Localization::instance()
{
    if (handleT == nullptr)
        handleT = new Localization();
    return handleT;
}

void Localization::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

Localization::Localization() : WM(WorldModel::instance()) {}

void Localization::localize()
{
    // Cleared first so that a cycle without a new pose publishes nothing.
    mLocalizedNow = false;
    // Landmark field positions must be written before any pair is solved, because the solver reads
    // their globalPos.
    updateObjectToVisionMap();
    if (canSeeTwoFlags())
        localizeWithTwoFlags();

    // Publish only a pose computed in this cycle.
    if (!mLocalizedNow)
        return;
    const Object me = WM->getMyObject();
    // The own vision entry is refreshed only when the own object is a teammate id; its height is
    // NaoHeaght, not the solved torso height.
    if (me >= TEAMMATE_1 && me <= TEAMMATE_11)
    {
        VisionSense& own = WM->mObjectToVisionMap[me];
        own.globalPos = salt::Vector3f(mMyPos.x(), mMyPos.y(), float(NaoHeaght));
        own.timeLastLocalized = mLastLocalize;
    }
    WM->mMyPos = mMyPos;
    WM->mMyAngle = mMyAngle;
}

void Localization::updateObjectToVisionMap()
{
    // s flips both axes for the right team, so FLAG_1L lies at (-halfLength, halfWidth) for the
    // left team and at (halfLength, -halfWidth) for the right.
    const float s = WM->getTeamSide() == TEAM_RIGHT ? -1.0f : 1.0f;
    const float halfLength = float(FieldLength / 2);
    const float halfWidth = float(FieldWidth / 2);
    const float halfGoal = float(GoalWidth / 2);
    const float flagZ = float(FlagHeight);
    const float goalZ = float(GoalHeight);

    TObjectToVisionMap& vision = WM->mObjectToVisionMap;
    vision[FLAG_1L].globalPos = salt::Vector3f(-halfLength * s, halfWidth * s, flagZ);
    vision[FLAG_1R].globalPos = salt::Vector3f(halfLength * s, halfWidth * s, flagZ);
    vision[FLAG_2L].globalPos = salt::Vector3f(-halfLength * s, -halfWidth * s, flagZ);
    vision[FLAG_2R].globalPos = salt::Vector3f(halfLength * s, -halfWidth * s, flagZ);
    vision[GOAL_1L].globalPos = salt::Vector3f(-halfLength * s, halfGoal * s, goalZ);
    vision[GOAL_1R].globalPos = salt::Vector3f(halfLength * s, halfGoal * s, goalZ);
    vision[GOAL_2L].globalPos = salt::Vector3f(-halfLength * s, -halfGoal * s, goalZ);
    vision[GOAL_2R].globalPos = salt::Vector3f(halfLength * s, -halfGoal * s, goalZ);
}

bool Localization::seenNow(Object obj) const
{
    return WM->getObjectTimeLastSeen(obj) == WM->getServerTime();
}

bool Localization::canSeeTwoFlags()
{
    // Counts landmarks whose local confidence is exactly 10.0; at least two are needed.
    int count = 0;
    for (int i = FLAG_1L; i <= GOAL_2R; ++i)
        if (WM->getLocalConfidence(Object(i)) == 10.0)
            ++count;
    return count > 1;
}

void Localization::localizeWithTwoFlags()
{
    const salt::Vector3f pos = getMyPosWithTwoFlagsGeometric();
    if (!mNewPos)
        return; // no usable pair: keep the last pose and its time

    // calcTheta reads mMyPos, so the new position is installed before the heading is computed, and
    // the old one is restored if no heading comes out.
    const salt::Vector3f lastPos = mMyPos;
    mMyPos = pos;
    const double heading = getMyThetaWithTwoFlag();
    if (!mNewTheta)
    {
        mMyPos = lastPos;
        return;
    }
    mMyAngle = heading;
    mLastLocalize = WM->getServerTime();
    mLocalizedNow = true;
    // Uses the freshly set mMyPos and mMyAngle, so it must run last.
    getOtherGlobalPosbyMyAngle();
}

salt::Vector3f Localization::getMyPosWithTwoFlagsGeometric()
{
    salt::Vector3f sum(0, 0, 0);
    int count = 0;
    double myZ = 0;
    bool haveZ = false;
    for (int i = FLAG_1L; i <= GOAL_2R; ++i)
    {
        if (!seenNow(Object(i)))
            continue;
        for (int j = i + 1; j <= GOAL_2R; ++j)
        {
            // Each unordered pair is tried once (j > i), and only when both were seen this cycle
            // and their ids have the same parity.
            if (!seenNow(Object(j)) || (i % 2) != (j % 2))
                continue;
            // the torso height is the same for every pair of this cycle
            if (!haveZ)
            {
                myZ = getMyZ();
                haveZ = true;
            }
            const salt::Vector3f p = myPosWithTwoFlagsGeometric(Object(i), Object(j), myZ);
            // Pairs giving NaN, for example distances that form no triangle, are left out of the
            // average.
            if (isFinite(p))
            {
                sum += p;
                ++count;
            }
        }
    }

    // With no usable pair mNewPos turns false and the previous average is returned unchanged.
    mNewPos = count > 0;
    if (mNewPos)
        myGlobalPos = sum / float(count);
    return myGlobalPos;
}

salt::Vector3f Localization::myPosWithTwoFlagsGeometric(Object f1, Object f2)
{
    return myPosWithTwoFlagsGeometric(f1, f2, getMyZ());
}

salt::Vector3f Localization::myPosWithTwoFlagsGeometric(Object f1, Object f2, double myZ)
{
    const VisionSense& v1 = WM->mObjectToVisionMap[f1];
    const VisionSense& v2 = WM->mObjectToVisionMap[f2];
    const double d1 = v1.distance;
    const double d2 = v2.distance;
    const salt::Vector3f g1 = v1.globalPos;
    const salt::Vector3f g2 = v2.globalPos;

    // l is the 3D landmark distance, fdz their height difference and fdy their horizontal
    // distance, taken after zeroing z.
    salt::Vector3f diff = g1 - g2;
    const double l = diff.Length();
    const double fdz = double(g1.z()) - double(g2.z());
    diff.z() = 0;
    const double fdy = diff.Length();

    // angle at f2 between the directions to f1 and to the robot
    const double alpha2 = getCAng(l, d2, d1);
    // from f2 towards f1, the foot of the perpendicular from the robot
    double w = (l * l + d2 * d2 - d1 * d1) / (2 * l);
    // Worked example: with l=10, d2=6 and d1=8, w=(100+36-64)/20=3.6, h=sqrt(36-12.96)=4.8, and
    // alpha2=acos(0.6), about 53 degrees.
    double h = std::sqrt(d2 * d2 - w * w);
    // planeH is the height of the landmark line at the foot; removing the robot's offset from it
    // leaves h horizontal, with fabs keeping the root real. w is then scaled by fdy/l and made
    // negative before the signs below.
    const double planeH = g2.z() + fdz * w / l;
    h = std::sqrt(std::fabs(h * h - (planeH - myZ) * (planeH - myZ)));
    w = -std::fabs(fdy * w / l);

    // The side is chosen from the parity of f2, the sign of the y difference and whether the angle
    // at f2 is obtuse or acute. At exactly 90 degrees, or when alpha2 is NaN, w keeps its sign.
    // The right team flips h once more.
    if (f2 % 2 == 1)
        h = -h;
    const double dy = double(g2.y()) - double(g1.y());
    const double sigma = dy > 0 ? 1.0 : (dy < 0 ? -1.0 : 0.0);
    if (alpha2 > 90)
        w = -sigma * w;
    else if (alpha2 < 90)
        w = sigma * w;
    if (WM->getTeamSide() == TEAM_RIGHT)
        h = -h;

    // h offsets x and w offsets y from f2's field position; z is the given torso height.
    return salt::Vector3f(float(g2.x() + h), float(g2.y() + w), float(myZ));
}

// Angle in degrees opposite side c of the triangle with sides a, b, c.
double Localization::getCAng(double a, double b, double c)
{
    // Law of cosines; the result is NaN when the three sides form no triangle.
    return std::acos((a * a + b * b - c * c) / (2 * a * b)) * kRadToDeg;
}

double Localization::getMyZ()
{
    const double zL = zFromLFoot() + 0.01;
    const double zR = zFromRFoot() + 0.01;
    const salt::Vector3f up(0, 0, 1);
    // a foot without force has no direction and never counts as loaded
    const salt::Vector3f lf = WM->getLeftFootForce().force;
    // A foot counts as loaded when its normalized force lies within 0.5 of straight up. The left
    // foot wins when both qualify, and with neither the fixed 0.55 is used.
    if (lf.Length() > 0 && (lf.Normalized() - up).Length() < 0.5f)
        return zL;
    const salt::Vector3f rf = WM->getRightFootForce().force;
    if (rf.Length() > 0 && (rf.Normalized() - up).Length() < 0.5f)
        return zR;
    return 0.55;
}

double Localization::zFromLeg(const double q[6])
{
    double c[6], s[6];
    for (int k = 0; k < 6; ++k)
    {
        // Each angle is converted once; below, t and u are (r, o) turned by the fourth angle, and
        // the remaining factors are fixed constants.
        c[k] = std::cos(q[k] * kDegToRad);
        s[k] = std::sin(q[k] * kDegToRad);
    }
    const double c1 = c[0], c2 = c[1], c3 = c[2], c4 = c[3], c5 = c[4], c6 = c[5];
    const double s1 = s[0], s2 = s[1], s3 = s[2], s4 = s[3], s5 = s[4], s6 = s[5];
    const double sqrt2 = std::sqrt(2.0);

    const double P = ((1 + c1) * c2 + (c1 - 1) * s2) / 2;
    const double Q = ((c1 - 1) * c2 - (1 + c1) * s2) / 2;
    const double r = P * c3 + sqrt2 * s1 * s3 / 2;
    const double o = P * s3 - sqrt2 * s1 * c3 / 2;
    const double t = r * c4 - o * s4;
    const double u = r * s4 + o * c4;
    const double S = (-0.035 * c5 * c6 + 0.11 * s5) * t + (0.11 * c5 + 0.035 * s5 * c6) * u -
                     0.035 * Q * s6 - 0.01 * u - 0.11 * t + 0.015 * o - 0.11 * r - 0.065 - 0.09 -
                     0.115;
    return 0.015 - S;
}

double Localization::zFromLFoot()
{
    const double q[6] = {WM->getJointAngle(JID_LLEG_1), WM->getJointAngle(JID_LLEG_2),
                         WM->getJointAngle(JID_LLEG_3), WM->getJointAngle(JID_LLEG_4),
                         WM->getJointAngle(JID_LLEG_5), WM->getJointAngle(JID_LLEG_6)};
    return zFromLeg(q);
}

double Localization::zFromRFoot()
{
    const double q[6] = {WM->getJointAngle(JID_RLEG_1), WM->getJointAngle(JID_RLEG_2),
                         WM->getJointAngle(JID_RLEG_3), WM->getJointAngle(JID_RLEG_4),
                         WM->getJointAngle(JID_RLEG_5), WM->getJointAngle(JID_RLEG_6)};
    return zFromLeg(q);
}

double Localization::getMyThetaWithTwoFlag()
{
    const double estimate = myThetaWithEveryTwoFlag();
    // Failures come back as -10000, so anything above -1000 is a valid heading; otherwise theta
    // keeps its last valid value and is still returned.
    mNewTheta = estimate > -1000;
    if (mNewTheta)
        theta = estimate;
    return theta;
}

double Localization::myThetaWithEveryTwoFlag()
{
    if (!canSeeTwoFlags())
        return -10000;
    double sum = 0;
    int count = 0;
    for (int i = FLAG_1L; i <= GOAL_2R; ++i)
    {
        if (!seenNow(Object(i)))
            continue;
        // Every landmark seen this cycle gives its own heading, measured from the current mMyPos.
        const double v = calcTheta(Object(i), mMyPos);
        if (std::isfinite(v))
        {
            sum += v;
            ++count;
        }
        // averaging stops at the first heading near the +-180 wrap
        if (std::fabs(v) > 150)
            break;
    }
    // The mean of the finite headings collected, or the -10000 sentinel when none were.
    return count > 0 ? sum / count : -10000;
}

double Localization::calcTheta(Object f, salt::Vector3f myPos)
{
    const VisionSense& vs = WM->mObjectToVisionMap[f];
    const double yaw = WM->getJointAngle(JID_HEAD_1);
    const double pitch = WM->getJointAngle(JID_HEAD_2);

    salt::Matrix rot;
    // The landmark's local vector is turned by the head yaw about z and the negated head pitch
    // about y, giving its direction in the body frame.
    rot.RotationZ(float(yaw * kDegToRad));
    rot.RotateY(float(-pitch * kDegToRad));
    const salt::Vector3f v = rot.Rotate(vs.localPos);

    const salt::Vector3f g = vs.globalPos;
    const float dy = g.y() - myPos.y();
    const float dx = g.x() - myPos.x();
    const double tTheta = std::atan2(double(dy), double(dx)) * kRadToDeg;
    const double fTheta = salt::gNormalizeDeg(CartecianToPolar(v).theta);
    // The heading is the landmark's field bearing from myPos minus its body-frame bearing: field
    // bearing 30 seen at 10 gives 20.
    return salt::gNormalizeDeg(tTheta - fTheta);
}

void Localization::getOtherGlobalPosbyMyAngle()
{
    const double yaw = WM->getJointAngle(JID_HEAD_1);
    const double pitch = WM->getJointAngle(JID_HEAD_2);
    const double now = WM->getServerTime();

    for (int i = BALL; i <= OPPONENT_11; ++i)
    {
        const Object obj = Object(i);
        // Only objects from BALL to OPPONENT_11 with local confidence exactly 10.0 are placed.
        if (WM->getLocalConfidence(obj) != 10.0)
            continue;
        VisionSense& vs = WM->mObjectToVisionMap[obj];
        // The bearing adds head yaw and own heading to the vision's horizontal angle. The distance
        // has a fixed 0.45 removed in quadrature, with fabs keeping the root real. The elevation
        // adds head pitch.
        const double bearing =
            asinDeg(sinDeg(vs.theta) * sinDeg(90 - vs.phi)) + yaw + mMyAngle;
        const double dist = std::sqrt(std::fabs(vs.distance * vs.distance - 0.45 * 0.45));
        const double elevation = vs.phi + pitch;
        const salt::Vector3f pos(float(mMyPos.x() + dist * cosDeg(bearing)),
                                 float(mMyPos.y() + dist * sinDeg(bearing)),
                                 float(dist * sinDeg(elevation) + NaoHeaght));
        // a malformed vision keeps the object's last placement
        if (!isFinite(pos))
            continue;
        vs.globalPos = pos;
        vs.timeLastLocalized = now;
    }
}
