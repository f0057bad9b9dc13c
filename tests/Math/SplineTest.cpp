/*
 * Exercises Spline through its public calls only. SetBreakPoints stores the points and the two end
 * slopes, and general() derives the second derivatives and reports success. getYGivenX(x, der)
 * evaluates the value, slope or curvature of the piece holding x, extrapolating with the first or
 * last piece. Until general() runs the second derivatives are zero, so evaluation is linear.
 * Misuse is reported on standard error with the prefix "Spline :: ", and a negative derivative
 * order on standard output. A reused spline must answer as a fresh one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Math/Spline.h"

namespace
{
// Passed as both end slopes wherever the tests expect natural ends, whose second derivative is
// zero, as the three-point test checks at x = 0 and 2.
const float kNatural = 1e30f;

// f(x) = x^3 - 2x^2 + 0.5x + 1
double cubic(double x) { return x * x * x - 2.0 * x * x + 0.5 * x + 1.0; }
double cubicD1(double x) { return 3.0 * x * x - 4.0 * x + 0.5; }
double cubicD2(double x) { return 6.0 * x - 4.0; }
} // namespace

// With the true end slopes the spline reproduces a cubic exactly, also when
// extrapolating with the first and last interval.
TEST(SplineTest, ClampedSplineReproducesCubic)
{
    float xs[5] = {0.0f, 0.5f, 1.5f, 2.0f, 3.0f};
    float ys[5];
    for (int i = 0; i < 5; ++i)
        ys[i] = static_cast<float>(cubic(xs[i]));

    Spline s;
    // The end slopes are the cubic's true ones: f'(0) = 0.5 and f'(3) = 27 - 12 + 0.5 = 15.5. With
    // them the clamped spline through points of a cubic is that cubic, up to the float rounding of
    // ys.
    s.SetBreakPoints(xs, ys, 5, static_cast<float>(cubicD1(0.0)), static_cast<float>(cubicD1(3.0)));
    ASSERT_TRUE(s.general());

    for (float x : {-0.5f, 0.0f, 0.2f, 0.5f, 0.9f, 1.5f, 1.75f, 2.4f, 3.0f, 3.5f})
    {
        SCOPED_TRACE("x = " + std::to_string(x));
        EXPECT_NEAR(s.getYGivenX(x, 0), cubic(x), 1e-4);
        EXPECT_NEAR(s.getYGivenX(x, 1), cubicD1(x), 1e-3);
        EXPECT_NEAR(s.getYGivenX(x, 2), cubicD2(x), 1e-3);
        // Every piece is cubic, yet order 3 answers 0 here, not the cubic's constant 6.
        EXPECT_EQ(s.getYGivenX(x, 3), 0.0f);
    }
}

// Natural ends, as the walk engines use them: (0,0), (1,1), (2,0) has
// second derivatives 0, -3, 0.
TEST(SplineTest, NaturalSplineThroughThreePoints)
{
    // Natural ends fix M0 = M2 = 0. With unit spacing, M0 + 4·M1 + M2 = 6·((0 - 1) - (1 - 0)) =
    // -12 gives M1 = -3. At x = 0.5 the chord gives 0.5 and the cubic term adds (0.125 -
    // 0.5)·(-3)/6 = 0.1875, hence 0.6875. The slope at 0 is 1 - (2·0 - 3)/6 = 1.5.
    float xs[3] = {0.0f, 1.0f, 2.0f};
    float ys[3] = {0.0f, 1.0f, 0.0f};
    Spline s;
    s.SetBreakPoints(xs, ys, 3, kNatural, kNatural);
    ASSERT_TRUE(s.general());

    EXPECT_NEAR(s.getYGivenX(0.0f, 0), 0.0, 1e-6);
    EXPECT_NEAR(s.getYGivenX(1.0f, 0), 1.0, 1e-6);
    EXPECT_NEAR(s.getYGivenX(2.0f, 0), 0.0, 1e-6);
    EXPECT_NEAR(s.getYGivenX(0.5f, 0), 0.6875, 1e-6);
    EXPECT_NEAR(s.getYGivenX(1.5f, 0), 0.6875, 1e-6);
    EXPECT_NEAR(s.getYGivenX(0.0f, 2), 0.0, 1e-6);
    EXPECT_NEAR(s.getYGivenX(1.0f, 2), -3.0, 1e-5);
    EXPECT_NEAR(s.getYGivenX(2.0f, 2), 0.0, 1e-6);
    EXPECT_NEAR(s.getYGivenX(0.0f, 1), 1.5, 1e-5);
    EXPECT_NEAR(s.getYGivenX(1.0f, 1), 0.0, 1e-5);
}

TEST(SplineTest, TwoPointsGiveTheStraightLine)
{
    float xs[2] = {1.0f, 3.0f};
    float ys[2] = {2.0f, 6.0f};
    // The constructor without end slopes still yields the line y = 2x through (1,2) and (3,6),
    // with curvature exactly 0, also outside [1, 3].
    Spline s(xs, ys, 2);
    ASSERT_TRUE(s.general());

    for (float x : {0.0f, 1.0f, 2.5f, 3.0f, 4.0f})
    {
        EXPECT_NEAR(s.getYGivenX(x, 0), 2.0 * x, 1e-5) << x;
        EXPECT_NEAR(s.getYGivenX(x, 1), 2.0, 1e-5) << x;
        EXPECT_EQ(s.getYGivenX(x, 2), 0.0f) << x;
    }
}

TEST(SplineTest, SecondSetBreakPointsReplacesTheFirst)
{
    float xs1[3] = {0.0f, 1.0f, 2.0f};
    float ys1[3] = {5.0f, 5.0f, 5.0f};
    float xs2[2] = {0.0f, 1.0f};
    float ys2[2] = {0.0f, 1.0f};
    Spline s;
    s.SetBreakPoints(xs1, ys1, 3, kNatural, kNatural);
    ASSERT_TRUE(s.general());
    EXPECT_NEAR(s.getYGivenX(1.5f, 0), 5.0, 1e-6);

    s.SetBreakPoints(xs2, ys2, 2, kNatural, kNatural);
    ASSERT_TRUE(s.general());
    EXPECT_NEAR(s.getYGivenX(0.25f, 0), 0.25, 1e-6);
    // At x = 2 the first set's point (2, 5) would give 5. The answer 2 extends the new line, so
    // the shorter set fully replaced the old one.
    EXPECT_NEAR(s.getYGivenX(2.0f, 0), 2.0, 1e-6);
}

TEST(SplineTest, NegativeDerivativeOrderPrintsAndGivesZero)
{
    float xs[2] = {0.0f, 1.0f};
    float ys[2] = {3.0f, 4.0f};
    Spline s;
    s.SetBreakPoints(xs, ys, 2, kNatural, kNatural);
    ASSERT_TRUE(s.general());

    testing::internal::CaptureStdout();
    const float v = s.getYGivenX(0.5f, -1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(v, 0.0f);
    // The message goes to standard output with no trailing newline, unlike the standard error
    // reports below, and order 3 prints nothing.
    EXPECT_EQ(out, "(Spline) getYGivenX der error");

    testing::internal::CaptureStdout();
    EXPECT_EQ(s.getYGivenX(0.5f, 3), 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(SplineTest, NanOrdinateMakesGeneralFail)
{
    float xs[3] = {0.0f, 1.0f, 2.0f};
    float ys[3] = {0.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f};
    Spline s;
    s.SetBreakPoints(xs, ys, 3, kNatural, kNatural);
    EXPECT_FALSE(s.general());
}

// Misuse is reported on standard error and answered with a neutral value.
TEST(SplineTest, MisuseIsReportedWithNeutralValue)
{
    struct Case
    {
        const char* what;
        int n;
        float xs[3];
        float ys[3];
        bool callGeneral;
        float x;
        int der;
        float expected;
    };
    // An n of -1 skips SetBreakPoints. A single point after general() gives 0. Where the bracket
    // has zero width, the value is the bracket's first y and the slope is 0, even beyond the last
    // point at x = 1.5.
    const Case cases[] = {
        {"no break points", -1, {}, {}, false, 0.5f, 0, 0.0f},
        {"one break point", 1, {1.0f}, {7.0f}, true, 1.0f, 0, 0.0f},
        {"zero-width bracket, value", 2, {1.0f, 1.0f}, {2.0f, 4.0f}, true, 1.0f, 0, 2.0f},
        {"zero-width bracket, slope", 2, {1.0f, 1.0f}, {2.0f, 4.0f}, true, 1.0f, 1, 0.0f},
        {"zero-width last bracket", 3, {0.0f, 1.0f, 1.0f}, {0.0f, 3.0f, 5.0f}, false, 1.5f, 0, 3.0f},
        // a break point selects the interval that starts there
        {"x on a repeated break point", 3, {0.0f, 1.0f, 1.0f}, {0.0f, 3.0f, 5.0f}, false, 1.0f, 0, 3.0f},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spline s;
        if (c.n >= 0)
            s.SetBreakPoints(c.xs, c.ys, c.n, kNatural, kNatural);
        if (c.callGeneral)
            s.general();

        testing::internal::CaptureStderr();
        const float v = s.getYGivenX(c.x, c.der);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(v, c.expected);
        // rfind with position 0 can match only at the start, so this checks that the report begins
        // with the prefix.
        EXPECT_EQ(err.rfind("Spline :: ", 0), 0u) << err;
        EXPECT_EQ(err.back(), '\n');
    }
}

TEST(SplineTest, GeneralWithoutBreakPointsIsRefused)
{
    Spline s;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s.general());
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Spline :: ", 0), 0u);
}

// Before general() the second derivatives are zero: linear interpolation.
TEST(SplineTest, EvaluationBeforeGeneralIsLinear)
{
    // Between (0,0) and (1,2), x = 0.5 gives 1; between (1,2) and (3,0), x = 2 gives 1. Both are
    // points on the straight chords.
    float xs[3] = {0.0f, 1.0f, 3.0f};
    float ys[3] = {0.0f, 2.0f, 0.0f};
    Spline s;
    s.SetBreakPoints(xs, ys, 3, kNatural, kNatural);
    EXPECT_NEAR(s.getYGivenX(0.5f, 0), 1.0, 1e-6);
    EXPECT_NEAR(s.getYGivenX(2.0f, 0), 1.0, 1e-6);
}

// One spline given new break points again and again (shorter, longer, refused, with and without
// general()) answers exactly as a fresh spline given the same points: nothing of an earlier set
// lingers, including the second derivatives before general().
TEST(SplineTest, ReusedSplineAnswersAsAFreshOne)
{
    struct Set
    {
        const char* what;
        int n;
        float xs[5];
        float ys[5];
        float yp1;
        float ypn;
        bool callGeneral;
    };
    const Set sets[] = {
        {"five, clamped", 5, {0, 0.5f, 1.5f, 2, 3}, {1, 0.9f, -0.2f, 1, 2.5f}, 0.5f, 2.0f, true},
        {"three, natural", 3, {0, 1, 2}, {0, 1, 0}, kNatural, kNatural, true},
        {"three, before general", 3, {0, 1, 3}, {0, 2, 0}, kNatural, kNatural, false},
        {"five again", 5, {-1, 0, 1, 2, 4}, {3, 1, 0, 1, 3}, kNatural, kNatural, true},
        {"two", 2, {1, 3}, {2, 6}, kNatural, kNatural, true},
        {"refused", -1, {}, {}, kNatural, kNatural, false},
        {"four after the refusal", 4, {0, 1, 2, 3}, {0, 1, 4, 9}, kNatural, 6.0f, true},
    };
    Spline reused;
    for (const Set& set : sets)
    {
        SCOPED_TRACE(set.what);
        Spline fresh;
        // Standard error is captured and dropped at the end of each round, so the reports from the
        // refused set are not checked here.
        testing::internal::CaptureStderr();
        // Unlike the misuse test, n = -1 reaches SetBreakPoints here, so the call itself has to
        // refuse it. The set after it checks that nothing of the refused call lingers.
        reused.SetBreakPoints(set.xs, set.ys, set.n, set.yp1, set.ypn);
        fresh.SetBreakPoints(set.xs, set.ys, set.n, set.yp1, set.ypn);
        if (set.callGeneral)
        {
            EXPECT_EQ(fresh.general(), reused.general());
        }
        for (float x : {-1.5f, 0.0f, 0.3f, 1.0f, 1.7f, 2.5f, 3.5f})
            for (int der = 0; der <= 2; ++der)
                EXPECT_EQ(fresh.getYGivenX(x, der), reused.getYGivenX(x, der)) << x << " " << der;
        testing::internal::GetCapturedStderr();
    }
}
