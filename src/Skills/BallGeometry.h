// Ground-plane helpers of the ball skills.
#ifndef QORV_SKILLS_BALLGEOMETRY_H
#define QORV_SKILLS_BALLGEOMETRY_H

#include <cmath>

#include <salt/vector.h>

namespace ballskill
{
// The point with z set to 0.
inline salt::Vector3f flat(salt::Vector3f p)
{
    p.z() = 0;
    return p;
}

// Cosine of the angle at `at` between the directions to a and to b, on the ground. A zero-length
// direction counts as straight behind (-1).
inline double cosAngleAt(const salt::Vector3f& at, const salt::Vector3f& a, const salt::Vector3f& b)
{
    const salt::Vector3f da = flat(a) - flat(at);
    const salt::Vector3f db = flat(b) - flat(at);
    const double la = da.Length();
    const double lb = db.Length();
    if (!(la > 1e-6) || !(lb > 1e-6))
        return -1.0;
    return double(da.Dot(db)) / (la * lb);
}

// Of the two points at distance r from the ball, 0.75 rad either side of the far side of the ball
// as seen from me, the one farther from `away` (the second when both are as far).
inline salt::Vector3f circlingPoint(const salt::Vector3f& me, const salt::Vector3f& ball, const salt::Vector3f& away,
                                    double r)
{
    const double alpha = std::atan2(ball.y() - me.y(), ball.x() - me.x());
    const salt::Vector3f p1 =
        ball - salt::Vector3f(float(r * std::cos(alpha + 0.75)), float(r * std::sin(alpha + 0.75)), 0);
    const salt::Vector3f p2 =
        ball - salt::Vector3f(float(r * std::cos(alpha - 0.75)), float(r * std::sin(alpha - 0.75)), 0);
    const salt::Vector3f a = flat(away);
    return (flat(p1) - a).Length() > (flat(p2) - a).Length() ? p1 : p2;
}

// Ground distance from p to the segment a-b (to a when the segment has no length).
inline double distToSegment(const salt::Vector3f& p, const salt::Vector3f& a, const salt::Vector3f& b)
{
    const salt::Vector3f ab = flat(b) - flat(a);
    const salt::Vector3f ap = flat(p) - flat(a);
    const double len2 = ab.Dot(ab);
    double t = len2 > 1e-12 ? double(ap.Dot(ab)) / len2 : 0.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return (ap - ab * float(t)).Length();
}

// Stores v in the ring slot of the cycle and returns the mean of the first n slots.
template <int N>
salt::Vector3f writeRing(salt::Vector3f (&ring)[N], int cycle, const salt::Vector3f& v, int n)
{
    const int slot = ((cycle % n) + n) % n;
    ring[slot] = v;
    salt::Vector3f sum;
    for (int i = 0; i < n; ++i)
        sum += ring[i];
    return sum / float(n);
}
}  // namespace ballskill

#endif
