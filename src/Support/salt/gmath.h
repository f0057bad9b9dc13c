// Scalar maths helpers, SimSpark salt style.
#ifndef SALT_GMATH_H
#define SALT_GMATH_H

#include <cmath>
#include <type_traits>

namespace salt
{

constexpr float gPI = 3.14159265358979323846f;
constexpr float g2PI = 6.28318530717958647692f;
constexpr float gHalfPI = 1.57079632679489661923f;

// Integer arguments give a double.
template <class T> using gRealOf = std::conditional_t<std::is_integral<T>::value, double, T>;

// Multiplies by pi/180. For an int argument the casts make the result a double, so gDegToRad(90)
// gives about 1.5708 instead of truncating.
template <class T> inline gRealOf<T> gDegToRad(T deg)
{
    return static_cast<gRealOf<T>>(deg) * static_cast<gRealOf<T>>(0.017453292519943295769);
}
template <class T> inline gRealOf<T> gRadToDeg(T rad)
{
    return static_cast<gRealOf<T>>(rad) * static_cast<gRealOf<T>>(57.295779513082320877);
}

template <class T> inline bool gIsNan(T v) { return std::isnan(v); }

// A NaN fails the comparison and comes back unchanged.
template <class T> inline T gAbs(T v) { return v < static_cast<T>(0) ? -v : v; }
// Both arguments are compared and returned in their common type, so gMin(2, 3.5) compares as
// double and returns 2.0.
template <class A, class B> inline std::common_type_t<A, B> gMin(A a, B b)
{
    using C = std::common_type_t<A, B>;
    return static_cast<C>(a) < static_cast<C>(b) ? static_cast<C>(a) : static_cast<C>(b);
}
template <class A, class B> inline std::common_type_t<A, B> gMax(A a, B b)
{
    using C = std::common_type_t<A, B>;
    return static_cast<C>(a) > static_cast<C>(b) ? static_cast<C>(a) : static_cast<C>(b);
}
template <class T> inline T gSquare(T v) { return v * v; }
// A v below lo gives lo and a v above hi gives hi. A NaN v fails both tests and is returned as
// NaN, so gArcSin and gArcCos still give NaN for it.
template <class T> inline T gClamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

template <class T> inline T gSqrt(T v) { return static_cast<T>(std::sqrt(v)); }
template <class T> inline T gSin(T v) { return static_cast<T>(std::sin(v)); }
template <class T> inline T gCos(T v) { return static_cast<T>(std::cos(v)); }
template <class T> inline T gTan(T v) { return static_cast<T>(std::tan(v)); }
template <class T> inline T gArcTan(T v) { return static_cast<T>(std::atan(v)); }
template <class T> inline T gArcTan2(T y, T x) { return static_cast<T>(std::atan2(y, x)); }

// Argument clamped to [-1, 1] so rounding noise does not give NaN.
template <class T> inline T gArcSin(T v)
{
    return static_cast<T>(std::asin(gClamp(v, static_cast<T>(-1), static_cast<T>(1))));
}
template <class T> inline T gArcCos(T v)
{
    return static_cast<T>(std::acos(gClamp(v, static_cast<T>(-1), static_cast<T>(1))));
}

// Nearest integer value, halves away from zero.
template <class T> inline T gRound(T v) { return static_cast<T>(std::round(v)); }

// Wraps into [-180, 180]. Non-finite input is returned as is; huge input
// is reduced with fmod first so the loops end.
template <class T> inline T gNormalizeDeg(T deg)
{
    if (!std::isfinite(deg))
        return deg;
    // Example: 1000 is beyond 360, so fmod makes it 280, and one subtraction in the loop below
    // gives -80.
    if (deg > static_cast<T>(360) || deg < static_cast<T>(-360))
        deg = static_cast<T>(std::fmod(deg, static_cast<T>(360)));
    // Exactly 180 and -180 pass both loops untouched, so both ends of the range can be returned.
    while (deg > static_cast<T>(180))
        deg -= static_cast<T>(360);
    while (deg < static_cast<T>(-180))
        deg += static_cast<T>(360);
    return deg;
}

// Wraps into [-pi, pi]; same rules as gNormalizeDeg.
template <class T> inline T gNormalizeRad(T rad)
{
    if (!std::isfinite(rad))
        return rad;
    const T twoPi = static_cast<T>(6.28318530717958647692);
    const T pi = static_cast<T>(3.14159265358979323846);
    // Same steps as the degree version: 7.0 exceeds 2pi, fmod leaves about 0.717, and that is
    // already inside [-pi, pi].
    if (rad > twoPi || rad < -twoPi)
        rad = static_cast<T>(std::fmod(rad, twoPi));
    while (rad > pi)
        rad -= twoPi;
    while (rad < -pi)
        rad += twoPi;
    return rad;
}

} // namespace salt

#endif // SALT_GMATH_H
