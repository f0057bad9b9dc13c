// Small helpers shared by the skills and the two walk choosers: walk-engine tags, signs, checks of
// targets and walk requests.
#ifndef QORV_SKILLS_SKILLMATH_H
#define QORV_SKILLS_SKILLMATH_H

#include <cmath>

#include <salt/vector.h>

#include "WorldModel/Types.h"

namespace skill
{
const double kPi = 3.14159265358979323846;
const double kDegToRad = kPi / 180.0;

// The tags that select the V6 and the V5 walk engine.
inline const VersionInfo kV6Tag("6.0", "Used for 2015 Robocup China");
inline const VersionInfo kV5Tag("5.0", "Used for 2014 Robocup China");
inline const VersionInfo& v6Tag() { return kV6Tag; }
inline const VersionInfo& v5Tag() { return kV5Tag; }

// +1, -1, or 0 for zero (and for NaN).
inline int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

inline bool isFinitePoint(const salt::Vector3f& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
}

// A finite point within |x| <= 17 m, |y| <= 12 m.
inline bool isOnField(const salt::Vector3f& p)
{
    return isFinitePoint(p) && std::fabs(p.y()) <= 12 && std::fabs(p.x()) <= 17;
}

inline bool isFiniteWalk(const WalkOmniPara& p)
{
    return std::isfinite(p.relTheta) && std::isfinite(p.holdZthe) && std::isfinite(p.moveZthe) &&
           std::isfinite(p.maxSpeed) && std::isfinite(p.ankleYawZthe) && std::isfinite(p.ankleDis);
}
}  // namespace skill

#endif
