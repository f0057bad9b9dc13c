/*
 * Free helpers for the agent's geometry, sharing only the angle-unit constants below. Vision
 * records hold a distance plus two angles in degrees: theta is measured round the z axis from x,
 * and phi is the elevation above the x-y plane. PolarToCartecian and CartecianToPolar convert
 * between that form and vectors. The other functions build on plain distances and cosines: sines
 * and cosines in degrees, headings, line intercepts and triangle angles and sides.
 */
#include "Math/MyMath.h"

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;
const double kDegToRad = 0.017453292519943295;
const double kRadToDeg = 57.29577951308232;
} // namespace

// Example: distance 2, theta 90, phi 0 gives about (0, 2, 0).
salt::Vector3f PolarToCartecian(VisionSense vision)
{
    const double d = vision.distance;
    const double theta = vision.theta * kDegToRad;
    const double phi = vision.phi * kDegToRad;
    return salt::Vector3f(static_cast<float>(d * std::cos(phi) * std::cos(theta)),
                          static_cast<float>(d * std::cos(phi) * std::sin(theta)),
                          static_cast<float>(d * std::sin(phi)));
}

VisionSense CartecianToPolar(salt::Vector3f relPos)
{
    VisionSense result;
    const double x = relPos.x();
    const double y = relPos.y();
    const double z = relPos.z();
    result.distance = std::sqrt(x * x + y * y + z * z);
    // atan2 keeps the quadrant, so theta lies in [-180, 180].
    result.theta = std::atan2(y, x) * kRadToDeg;
    // a zero vector has no elevation; keep it level instead of 0/0
    result.phi = (result.distance > 0.0) ? std::asin(z / result.distance) * kRadToDeg : 0.0;
    return result;
}

double sinDeg(double x)
{
    return std::sin(x * kDegToRad);
}

double cosDeg(double x)
{
    return std::cos(x * kDegToRad);
}

double asinDeg(double x)
{
    // Clamping keeps asin in its domain, so a ratio pushed just past 1 by rounding gives 90 and
    // not NaN.
    if (x >= 1.0)
        return 90.0;
    if (x <= -1.0)
        return -90.0;
    return std::asin(x) * kRadToDeg;
}

float getAngleWithStraight(salt::Vector3f vec, bool setZToZero)
{
    if (setZToZero)
        vec.z() = 0.0f;
    // The heading comes from x and y only; the product with 180 is divided by pi afterwards.
    const float scaled = std::atan2(vec.y(), vec.x()) * 180.0f;
    return static_cast<float>(scaled / kPi);
}

double calculateDist(salt::Vector3f pos1, salt::Vector3f pos2, bool setZToZero)
{
    if (setZToZero)
    {
        pos1.z() = 0.0f;
        pos2.z() = 0.0f;
    }
    return (pos1 - pos2).Length();
}

// A vertical line (x values within 1e-6) has no single ordinate, so Y_BALL is returned. Example:
// the line through (0, 0) and (2, 4) at X = 1 gives 2.
double calculateY(double X, double X_BALL, double Y_BALL, double X_TEMP, double Y_TEMP)
{
    if (std::fabs(X_TEMP - X_BALL) < 1e-6)
        return Y_BALL;
    return (Y_TEMP - Y_BALL) / (X_TEMP - X_BALL) * (X - X_BALL) + Y_BALL;
}

double calculateX(double Y, double X1, double Y1, double X2, double Y2)
{
    // A horizontal line gives X1.
    if (std::fabs(Y1 - Y2) < 1e-6)
        return X1;
    return (Y - Y1) * (X1 - X2) / (Y1 - Y2) + X1;
}

bool isNaN(salt::Vector3f num)
{
    return num.x() != num.x() && num.y() != num.y() && num.z() != num.z();
}

double calculateAngle(salt::Vector3f A, salt::Vector3f B, salt::Vector3f C, int number)
{
    // Law of cosines on horizontal side lengths. Example: with AB = 3, AC = 4 and BC = 5, number 1
    // gives acos(0) = pi/2.
    const double AB = calculateDist(A, B, true);
    const double AC = calculateDist(A, C, true);
    const double BC = calculateDist(B, C, true);
    switch (number)
    {
    case 1:
        return std::acos((AB * AB + AC * AC - BC * BC) / (2.0 * AB * AC));
    case 2:
        return std::acos((AB * AB + BC * BC - AC * AC) / (2.0 * AB * BC));
    case 3:
        return std::acos((AC * AC + BC * BC - AB * AB) / (2.0 * AC * BC));
    default:
        return 0.0;
    }
}

double calculateAngleToLength(double A_angle, double A_edge, double B_angle)
{
    // Example: A = 30 degrees, edge 1 and B = 90 degrees give 2.
    return std::sin(B_angle) / std::sin(A_angle) * A_edge;
}

double calculateLengthToAngle(double A_angle, double A_edge, double B_edge)
{
    return std::asin(std::sin(A_angle) * B_edge / A_edge);
}
