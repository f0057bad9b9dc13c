/*
 * Checks the free geometry helpers from MyMath.h against hand-worked tables. It covers polar
 * VisionSense readings (distance, theta and phi in degrees) to and from salt::Vector3f points,
 * degree-based trigonometry, the planar heading of a vector, distances, points on a line, the
 * all-NaN test and triangle formulas. Each table loop puts the row's inputs into SCOPED_TRACE, so
 * a failure names the row that broke.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Math/MyMath.h"

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const double kPi = 3.141592653589793;

// Sets only the three polar fields and leaves every other VisionSense field as its constructor
// made it.
VisionSense polar(double d, double theta, double phi)
{
    VisionSense v;
    v.distance = d;
    v.theta = theta;
    v.phi = phi;
    return v;
}
} // namespace

TEST(MyMathTest, PolarToCartecianTable)
{
    struct Case
    {
        double d, theta, phi;
        float x, y, z;
    };
    // Theta turns in the ground plane from +x and phi lifts out of it. For {4, 60, 30}, z =
    // 4·sin30 = 2, and the ground length 4·cos30 ≈ 3.464 gives x ≈ 1.732 and y = 3. A zero
    // distance lands on the origin whatever the angles.
    const Case cases[] = {
        {2, 0, 0, 2, 0, 0},       {2, 90, 0, 0, 2, 0},     {2, 180, 0, -2, 0, 0},
        {2, -90, 0, 0, -2, 0},    {2, 0, 90, 0, 0, 2},     {2, 0, -90, 0, 0, -2},
        {2, 45, 0, 1.41421356f, 1.41421356f, 0},          {0, 30, 10, 0, 0, 0},
        {4, 60, 30, 1.73205081f, 3.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.d << " " << c.theta << " " << c.phi);
        const salt::Vector3f v = PolarToCartecian(polar(c.d, c.theta, c.phi));
        EXPECT_NEAR(v.x(), c.x, 1e-6);
        EXPECT_NEAR(v.y(), c.y, 1e-6);
        EXPECT_NEAR(v.z(), c.z, 1e-6);
    }
}

TEST(MyMathTest, CartecianToPolarTable)
{
    struct Case
    {
        float x, y, z;
        double d, theta, phi;
    };
    // For {3, 4, 0} the distance is 5 and theta is atan2(4, 3) ≈ 53.13 degrees; a point straight
    // up has phi 90 and theta 0.
    const Case cases[] = {
        {1, 0, 0, 1, 0, 0},
        {0, 1, 0, 1, 90, 0},
        {-1, 0, 0, 1, 180, 0},
        {-1, -0.0f, 0, 1, -180, 0}, // atan2 edge: negative zero
        {0, -1, 0, 1, -90, 0},
        {0, 0, 2, 2, 0, 90},
        {3, 4, 0, 5, 53.13010235415598, 0},
        {0, 0, 0, 0, 0, 0}, // a zero vector is level, not NaN
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        const VisionSense v = CartecianToPolar(salt::Vector3f(c.x, c.y, c.z));
        EXPECT_NEAR(v.distance, c.d, 1e-9);
        EXPECT_NEAR(v.theta, c.theta, 1e-9);
        EXPECT_NEAR(v.phi, c.phi, 1e-9);
        // the other fields keep their defaults
        EXPECT_EQ(v.timeLastSeen, -1000);
        EXPECT_EQ(v.globalPos, salt::Vector3f(-1000, -1000, -1000));
    }
}

TEST(MyMathTest, PolarRoundTrip)
{
    const salt::Vector3f p(1.5f, -2.25f, 0.75f);
    const salt::Vector3f q = PolarToCartecian(CartecianToPolar(p));
    EXPECT_NEAR(q.x(), p.x(), 1e-6);
    EXPECT_NEAR(q.y(), p.y(), 1e-6);
    EXPECT_NEAR(q.z(), p.z(), 1e-6);
}

TEST(MyMathTest, TrigonometryInDegrees)
{
    EXPECT_NEAR(sinDeg(30), 0.5, 1e-12);
    EXPECT_NEAR(sinDeg(-90), -1.0, 1e-12);
    EXPECT_NEAR(cosDeg(60), 0.5, 1e-12);
    EXPECT_NEAR(cosDeg(180), -1.0, 1e-12);

    struct Case
    {
        double x, expected;
    };
    // Inputs beyond ±1 are clamped to the end of the domain rather than giving NaN: 1.5 gives 90
    // and -3 gives -90. Only a NaN input gives NaN.
    const Case cases[] = {{1.5, 90}, {1.0, 90}, {-1.0, -90}, {-3.0, -90}, {0.5, 30}, {0.0, 0}, {-0.5, -30}};
    for (const Case& c : cases)
        EXPECT_NEAR(asinDeg(c.x), c.expected, 1e-12) << c.x;
    EXPECT_TRUE(std::isnan(asinDeg(std::numeric_limits<double>::quiet_NaN())));
}

TEST(MyMathTest, AngleWithStraightTable)
{
    struct Case
    {
        float x, y, z;
        float expected;
    };
    // The height is ignored, since {1, 0, 5} gives 0, and both flag values give the same angle for
    // every row. A y of -0.0 with negative x gives -180, not 180.
    const Case cases[] = {
        {1, 0, 5, 0},      {0, 1, 0, 90},        {-1, 0, 0, 180}, {-1, -0.0f, 0, -180}, {0, -1, 0, -90},
        {1, 1, 0, 45},     {-1, -1, -3, -135},   {0, 0, 0, 0},    {-2, 2, 0, 135},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        EXPECT_NEAR(getAngleWithStraight(salt::Vector3f(c.x, c.y, c.z), false), c.expected, 1e-4);
        EXPECT_NEAR(getAngleWithStraight(salt::Vector3f(c.x, c.y, c.z), true), c.expected, 1e-4);
    }
}

TEST(MyMathTest, DistanceWithAndWithoutHeight)
{
    const salt::Vector3f a(0, 0, 0);
    const salt::Vector3f b(3, 4, 12);
    EXPECT_DOUBLE_EQ(calculateDist(a, b, false), 13.0);
    // With the flag set only x and y count: (3, 4, 12) is 13 away in space but 5 on the ground.
    EXPECT_DOUBLE_EQ(calculateDist(a, b, true), 5.0);
    EXPECT_DOUBLE_EQ(calculateDist(b, b, false), 0.0);
    EXPECT_EQ(b.z(), 12.0f); // arguments are copies
}

TEST(MyMathTest, PointsOnStraightLines)
{
    // calculateY takes x and then two points, so the line through (0,0) and (2,4) at x = 1 gives
    // 2. Points whose x differ by only 5e-7 count as a vertical line and give the first point's y.
    EXPECT_DOUBLE_EQ(calculateY(5, 2, 3, 2.0000005, 9), 3.0); // vertical line
    EXPECT_DOUBLE_EQ(calculateY(1, 0, 0, 2, 4), 2.0);
    EXPECT_DOUBLE_EQ(calculateY(-1, 1, 1, 3, 0), 2.0);

    // calculateX takes y and then two points the same way. A y difference of 5e-7 counts as
    // horizontal and gives the first point's x.
    EXPECT_DOUBLE_EQ(calculateX(5, 7, 3, 9, 3.0000005), 7.0); // horizontal line
    EXPECT_DOUBLE_EQ(calculateX(2, 0, 0, 2, 4), 1.0);
    EXPECT_DOUBLE_EQ(calculateX(0, 1, 1, 3, 2), -1.0);
}

TEST(MyMathTest, NanOnlyWhenAllComponentsAreNan)
{
    struct Case
    {
        salt::Vector3f v;
        bool expected;
    };
    const Case cases[] = {
        {salt::Vector3f(0, 0, 0), false},          {salt::Vector3f(kNaN, 0, 0), false},
        {salt::Vector3f(0, kNaN, kNaN), false},    {salt::Vector3f(kNaN, kNaN, 0), false},
        {salt::Vector3f(kNaN, kNaN, kNaN), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNaN(c.v), c.expected) << c.v.x() << " " << c.v.y() << " " << c.v.z();
}

TEST(MyMathTest, TriangleFormulas)
{
    // On the ground A, B and C form a 3-4-5 triangle with the right angle at A. Indices 1, 2 and 3
    // give the angles at A, B and C in radians, and index 4 gives 0.
    const salt::Vector3f A(0, 0, 1), B(3, 0, 0), C(0, 4, 7); // heights are ignored
    EXPECT_NEAR(calculateAngle(A, B, C, 1), kPi / 2, 1e-6);
    EXPECT_NEAR(calculateAngle(A, B, C, 2), std::atan2(4.0, 3.0), 1e-6);
    EXPECT_NEAR(calculateAngle(A, B, C, 3), std::atan2(3.0, 4.0), 1e-6);
    EXPECT_EQ(calculateAngle(A, B, C, 4), 0.0);

    // These follow the sine rule: 5·sin(atan2(4,3))/sin(pi/2) = 5·0.8 = 4. The second call inverts
    // it: asin(4·sin(pi/2)/5) = asin(0.8).
    EXPECT_NEAR(calculateAngleToLength(kPi / 2, 5, std::atan2(4.0, 3.0)), 4.0, 1e-9);
    EXPECT_NEAR(calculateLengthToAngle(kPi / 2, 5, 4), std::atan2(4.0, 3.0), 1e-9);
}
