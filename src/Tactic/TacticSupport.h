// Small helpers shared by the tactic routines.
#ifndef QORV_TACTIC_TACTICSUPPORT_H
#define QORV_TACTIC_TACTICSUPPORT_H

#include <cmath>
#include <ostream>
#include <vector>

#include <salt/vector.h>

#include "Math/MyMath.h"
#include "WorldModel/Types.h"
#include "WorldModel/WorldModel.h"

namespace tactic
{
// Direction argument of a walk to a point: no facing on arrival.
const salt::Vector3f NoFacing(1000000.0f, 1000000.0f, 1000000.0f);

// First entry of an ordering, OBJECT_MAX when it is empty.
inline Object firstOf(const std::vector<Object>& list)
{
    return list.empty() ? OBJECT_MAX : list.front();
}

// Field position of an object as last placed.
inline salt::Vector3f fieldPos(const WorldModel* wm, Object obj)
{
    return wm->getObjectVision(obj).globalPos;
}

inline double hDist(const salt::Vector3f& a, const salt::Vector3f& b)
{
    return calculateDist(a, b, true);
}

inline salt::Vector3f flat(salt::Vector3f v)
{
    v.z() = 0;
    return v;
}

// Hysteresis: set above one bound, cleared below the other, kept between.
inline void latch(bool& flag, bool set, bool clear)
{
    if (set)
        flag = true;
    else if (clear)
        flag = false;
}
// A position in a trace line: three numbers separated by blanks.
struct Pos
{
    explicit Pos(const salt::Vector3f& v) : v(v) {}
    const salt::Vector3f& v;
};

inline std::ostream& operator<<(std::ostream& os, const Pos& p)
{
    return os << p.v.x() << " " << p.v.y() << " " << p.v.z();
}

inline bool offField(const salt::Vector3f& p)
{
    return std::fabs(p.x()) > 15 || std::fabs(p.y()) > 10;
}
}  // namespace tactic

#endif
