/*
 * Tests salt's vectors, scalar math helpers and 4x4 Matrix. expectVec and expectMatrix compare
 * each component within kEps and label the failing matrix cell. deg converts degrees for the
 * rotation calls. The Matrix tests pin down these conventions: storage is column-major, the
 * constructor and Set take rows, m * v applies the right operand first, Rotate* multiplies on the
 * right, Rotation* replaces the whole matrix, and InvertRotationMatrix inverts a rotation plus
 * translation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <salt/gmath.h>
#include <salt/matrix.h>
#include <salt/vector.h>

using salt::Matrix;
using salt::Vector2f;
using salt::Vector3f;

namespace
{

// An absolute tolerance sized for single-precision results of magnitude around 1.
constexpr float kEps = 1e-5f;

void expectVec(const Vector3f& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x(), x, kEps);
    EXPECT_NEAR(v.y(), y, kEps);
    EXPECT_NEAR(v.z(), z, kEps);
}

// rows is written row by row, and El(r, c) reads row r, column c, whatever the storage order.
void expectMatrix(const Matrix& m, const float (&rows)[4][4])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.El(r, c), rows[r][c], kEps) << "row " << r << " col " << c;
}

float deg(float d)
{
    return salt::gDegToRad(d);
}

} // namespace

TEST(Vector, DefaultIsZeroAndAccessorsWrite)
{
    Vector3f v;
    expectVec(v, 0, 0, 0);
    v.x() = 1;
    v[1] = 2;
    v.z() += 3;
    expectVec(v, 1, 2, 3);
    v.Zero();
    expectVec(v, 0, 0, 0);
    v.Set(4, 5, 6);
    expectVec(v, 4, 5, 6);

    Vector2f w;
    EXPECT_EQ(w, Vector2f(0, 0));
    w.Set(3, 4);
    // A 3-4-5 triangle gives an exact length of 5.
    EXPECT_FLOAT_EQ(w.Length(), 5.0f);
    EXPECT_FLOAT_EQ(w.SquareLength(), 25.0f);
}

TEST(Vector, Arithmetic)
{
    const Vector3f a(1, 2, 3), b(4, -5, 6);
    expectVec(a + b, 5, -3, 9);
    expectVec(a - b, -3, 7, -3);
    expectVec(a * 2.0f, 2, 4, 6);
    expectVec(2.0f * a, 2, 4, 6);
    expectVec(a / 2.0f, 0.5f, 1, 1.5f);
    expectVec(-a, -1, -2, -3);
    EXPECT_FLOAT_EQ(a.Dot(b), 4 - 10 + 18);
    // Worked: (2*6 + 15, 12 - 6, -5 - 8) = (27, 6, -13).
    expectVec(a.Cross(b), 2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4);
    expectVec(Vector3f(1, 0, 0).Cross(Vector3f(0, 1, 0)), 0, 0, 1);
    EXPECT_FLOAT_EQ(Vector3f(3, 4, 12).Length(), 13.0f);
    EXPECT_FLOAT_EQ(a.GetDistance(Vector3f(1, 2, 8)), 5.0f);

    Vector3f c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    c *= 2.0f;
    c /= 4.0f;
    // c equals b = (4, -5, 6). Times 2 gives (8, -10, 12), and divided by 4 gives (2, -2.5, 3).
    expectVec(c, 2, -2.5f, 3);
    EXPECT_NE(c, b);

    const Vector2f p(1, 2), q(3, 5);
    EXPECT_EQ(p + q, Vector2f(4, 7));
    EXPECT_EQ(q - p, Vector2f(2, 3));
    EXPECT_EQ(2.0f * p, Vector2f(2, 4));
    EXPECT_FLOAT_EQ(p.Dot(q), 13.0f);
    EXPECT_FLOAT_EQ(Vector2f(0, 0).GetDistance(Vector2f(3, 4)), 5.0f);
}

TEST(Vector, NormalizeKeepsZeroVectorZero)
{
    Vector3f v(3, 0, 4);
    // Normalize returns a reference to the same object, not a copy.
    Vector3f& self = v.Normalize();
    EXPECT_EQ(&self, &v);
    // The length of (3, 0, 4) is 5, so the unit vector is (0.6, 0, 0.8).
    expectVec(v, 0.6f, 0, 0.8f);
    expectVec(Vector3f(0, 0, 2).Normalized(), 0, 0, 1);

    Vector3f zero;
    // A zero-length vector stays zero rather than being divided by its zero length.
    zero.Normalize();
    expectVec(zero, 0, 0, 0);
    expectVec(Vector3f().Normalized(), 0, 0, 0);
    Vector2f zero2;
    zero2.Normalize();
    EXPECT_EQ(zero2, Vector2f(0, 0));
}

TEST(GMath, NormalizeDeg)
{
    struct Case
    {
        double in;
        double out;
    };
    // Both 180 and -180 are kept as they are, and 181 wraps to -179. For the last case, 1e9 + 30
    // leaves 310 after whole turns, and 310 - 360 = -50.
    const Case cases[] = {
        {0, 0},       {180, 180},   {-180, -180}, {181, -179},   {-181, 179},
        {360, 0},     {540, 180},   {-540, -180}, {720, 0},      {-725, -5},
        {1e9 + 30, -50}, // 1e9 = 2777777 * 360 + 280
    };
    for (const Case& c : cases)
        EXPECT_NEAR(salt::gNormalizeDeg(c.in), c.out, 1e-9) << c.in;

    // The float overload keeps the same ends as the double one.
    EXPECT_NEAR(salt::gNormalizeDeg(540.0f), 180.0f, kEps);
    EXPECT_NEAR(salt::gNormalizeDeg(-540.0f), -180.0f, kEps);

    // Huge values end up in range (and the call returns at all).
    for (double huge : {1e300, -1e300, 3.0e38, -3.0e38})
    {
        // For these magnitudes only the range of the result is checked, not an exact remainder.
        const double r = salt::gNormalizeDeg(huge);
        EXPECT_LE(r, 180.0) << huge;
        EXPECT_GE(r, -180.0) << huge;
    }
    const float hf = salt::gNormalizeDeg(std::numeric_limits<float>::max());
    EXPECT_LE(hf, 180.0f);
    EXPECT_GE(hf, -180.0f);

    // Non-finite input comes back unchanged.
    EXPECT_TRUE(std::isnan(salt::gNormalizeDeg(std::nan(""))));
    EXPECT_TRUE(salt::gIsNan(salt::gNormalizeDeg(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(salt::gNormalizeDeg(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(salt::gNormalizeDeg(-std::numeric_limits<double>::infinity()),
              -std::numeric_limits<double>::infinity());
}

TEST(GMath, NormalizeRad)
{
    const double pi = 3.14159265358979323846;
    // As with degrees, an odd multiple of pi keeps its sign: 3pi gives pi and -3pi gives -pi.
    EXPECT_NEAR(salt::gNormalizeRad(3 * pi), pi, 1e-9);
    EXPECT_NEAR(salt::gNormalizeRad(-3 * pi), -pi, 1e-9);
    EXPECT_NEAR(salt::gNormalizeRad(pi / 2 + 4 * pi), pi / 2, 1e-9);
    const double r = salt::gNormalizeRad(1e300);
    EXPECT_LE(r, pi);
    EXPECT_GE(r, -pi);
    EXPECT_TRUE(std::isnan(salt::gNormalizeRad(std::nan(""))));
}

TEST(GMath, ScalarHelpers)
{
    EXPECT_NEAR(salt::gDegToRad(180.0), 3.14159265358979, 1e-12);
    EXPECT_NEAR(salt::gDegToRad(90), 1.5707963267949, 1e-12); // integer argument gives a real
    EXPECT_NEAR(salt::gRadToDeg(salt::gPI), 180.0f, 1e-4f);
    EXPECT_FALSE(salt::gIsNan(1.0));
    EXPECT_TRUE(salt::gIsNan(std::nan("")));

    // Halves round away from zero in both directions.
    EXPECT_EQ(salt::gRound(2.5), 3.0);
    EXPECT_EQ(salt::gRound(-2.5), -3.0);
    EXPECT_EQ(salt::gRound(2.4f), 2.0f);

    // asin/acos clamp their argument: rounding noise gives no NaN.
    EXPECT_NEAR(salt::gArcSin(1.0000001f), salt::gPI / 2, kEps);
    EXPECT_NEAR(salt::gArcSin(-3.0), -1.5707963267949, 1e-12);
    EXPECT_NEAR(salt::gArcCos(-1.0000001f), salt::gPI, kEps);
    EXPECT_NEAR(salt::gArcCos(2.0), 0.0, 1e-12);
    // The arguments are y, then x. The point (-1, 1) lies in the second quadrant, at 3pi/4.
    EXPECT_NEAR(salt::gArcTan2(1.0, -1.0), 3 * 3.14159265358979 / 4, 1e-12);
    EXPECT_NEAR(salt::gSin(salt::gPI / 6), 0.5f, kEps);
    EXPECT_NEAR(salt::gCos(salt::gPI / 3), 0.5f, kEps);
    EXPECT_EQ(salt::gSqrt(16.0), 4.0);
    EXPECT_EQ(salt::gAbs(-3), 3);
    // Mixed float and double arguments are accepted, and the result compares as the smaller one.
    EXPECT_EQ(salt::gMin(2.0f, 0.5), 0.5);
    EXPECT_EQ(salt::gMax(2, 5), 5);
    EXPECT_EQ(salt::gSquare(-3.0), 9.0);
    EXPECT_EQ(salt::gClamp(5.0, -1.0, 1.0), 1.0);
    EXPECT_EQ(salt::gClamp(-5.0, -1.0, 1.0), -1.0);
    EXPECT_EQ(salt::gClamp(0.25, -1.0, 1.0), 0.25);
}

TEST(Matrix, StorageIsColumnMajorAndRowByRowConstructor)
{
    const Matrix zero;
    // A default Matrix is all zeros, not the identity.
    for (float v : zero.m)
        EXPECT_EQ(v, 0.0f);

    const Matrix m(1, 2, 3, 4,
                   5, 6, 7, 8,
                   9, 10, 11, 12,
                   13, 14, 15, 16);
    // The arguments were given row by row, so row 0, column 1 holds 2.
    EXPECT_EQ(m.El(0, 1), 2.0f);
    EXPECT_EQ(m.El(1, 0), 5.0f);
    EXPECT_EQ(m(2, 3), 12.0f);
    EXPECT_EQ(m.m[1], 5.0f);  // column 0, row 1
    EXPECT_EQ(m.m[4], 2.0f);  // column 1, row 0
    EXPECT_EQ(m.m[12], 4.0f); // translation x
    // Pos is column 3, the translation: (4, 8, 12).
    expectVec(m.Pos(), 4, 8, 12);

    Matrix s;
    // Set takes its sixteen values in the same row order as the constructor.
    s.Set(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(s.m[i], m.m[i]);

    Matrix id = m;
    // Identity overwrites every entry, including those copied from m.
    id.Identity();
    const float rows[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    expectMatrix(id, rows);
    expectMatrix(Matrix::GetIdentity(), rows);
}

TEST(Matrix, ProductOrder)
{
    const Matrix a(1, 2, 3, 4,
                   5, 6, 7, 8,
                   9, 10, 11, 12,
                   13, 14, 15, 16);
    Matrix b = Matrix::GetIdentity();
    b.El(0, 3) = 1; // adds column 0 into column 3 when on the right

    // Column 3 of a*b is column 3 plus column 0 of a: 4+1, 8+5, 12+9, 16+13.
    const float ab[4][4] = {{1, 2, 3, 5}, {5, 6, 7, 13}, {9, 10, 11, 21}, {13, 14, 15, 29}};
    expectMatrix(a * b, ab);

    // With b on the left, row 0 becomes row 0 plus row 3 of a: 1+13, 2+14, 3+15, 4+16.
    const float ba[4][4] = {{14, 16, 18, 20}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    expectMatrix(b * a, ba);

    Matrix c = a;
    // *= multiplies on the right, like c = c * b.
    c *= b;
    expectMatrix(c, ab);
}

TEST(Matrix, Rotations)
{
    Matrix m;
    // RotationZ builds the whole matrix: zero translation and El(3,3) = 1.
    m.RotationZ(deg(90));
    expectVec(m * Vector3f(1, 0, 0), 0, 1, 0);
    expectVec(m.Pos(), 0, 0, 0);
    EXPECT_EQ(m.El(3, 3), 1.0f);

    // RotationX replaces the Z rotation instead of adding to it, so y goes to z as a pure X
    // rotation would.
    m.RotationX(deg(90));
    expectVec(m * Vector3f(0, 1, 0), 0, 0, 1);

    m.RotationY(deg(90));
    expectVec(m * Vector3f(0, 0, 1), 1, 0, 0);
    // Rotating 90 degrees about Y takes z to x and x to -z.
    expectVec(m * Vector3f(1, 0, 0), 0, 0, -1);

    const float c = std::cos(deg(30)), s = std::sin(deg(30));
    m.RotationZ(deg(30));
    const float rz[4][4] = {{c, -s, 0, 0}, {s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    expectMatrix(m, rz);
}

TEST(Matrix, RotateMultipliesOnTheRight)
{
    // Camera to torso: Rz(yaw) * Ry(pitch) applied to a vector.
    Matrix m;
    m.RotationZ(deg(90));
    // RotateY composes on the right, so m becomes Rz * Ry.
    m.RotateY(deg(90));
    expectVec(m.Rotate(Vector3f(0, 0, 1)), 0, 1, 0); // Ry first: (1,0,0), then Rz: (0,1,0)
    // Ry takes x to (0, 0, -1), and Rz leaves the z axis alone.
    expectVec(m.Rotate(Vector3f(1, 0, 0)), 0, 0, -1);

    Matrix expected;
    expected.RotationZ(deg(90));
    Matrix ry;
    ry.RotationY(deg(90));
    expected = expected * ry;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i], expected.m[i], kEps);

    Matrix x = Matrix::GetIdentity();
    x.RotateX(deg(90));
    x.RotateZ(deg(90)); // Rx * Rz
    // Rz takes x to (0, 1, 0), then Rx takes y to (0, 0, 1).
    expectVec(x.Rotate(Vector3f(1, 0, 0)), 0, 0, 1);
}

TEST(Matrix, TransformAndRotateVector)
{
    Matrix m;
    m.RotationZ(deg(90));
    // Column 3 of the top three rows is the translation.
    m.El(0, 3) = 1;
    m.El(1, 3) = 2;
    m.El(2, 3) = 3;
    expectVec(m.Pos(), 1, 2, 3);
    // m * v rotates, then translates: (0, 1, 0) + (1, 2, 3) = (1, 3, 3). Rotate below leaves the
    // translation out.
    expectVec(m * Vector3f(1, 0, 0), 1, 3, 3);
    expectVec(m.Transform(Vector3f(1, 0, 0)), 1, 3, 3);
    expectVec(m.Rotate(Vector3f(1, 0, 0)), 0, 1, 0);
}

TEST(Matrix, InvertRotationMatrix)
{
    Matrix m;
    m.RotationZ(deg(90));
    m.El(0, 3) = 1;
    m.El(1, 3) = 2;
    m.El(2, 3) = 3;

    Matrix inv = m;
    inv.InvertRotationMatrix();
    // The inverse rotation is the transpose. The inverse translation is -R^T t: R^T (1, 2, 3) =
    // (2, -1, 3), negated to (-2, 1, -3).
    const float expected[4][4] = {{0, 1, 0, -2}, {-1, 0, 0, 1}, {0, 0, 1, -3}, {0, 0, 0, 1}};
    expectMatrix(inv, expected);

    // General rotation: inverse times matrix is the identity, points go back.
    Matrix r;
    // A rotation built from three axes and an odd translation, so the check is not tied to one
    // simple axis.
    r.RotationX(0.3f);
    r.RotateY(-1.1f);
    r.RotateZ(2.0f);
    r.El(0, 3) = -0.4f;
    r.El(1, 3) = 0.7f;
    r.El(2, 3) = 1.5f;
    Matrix ri = r;
    ri.InvertRotationMatrix();
    const float id[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    expectMatrix(ri * r, id);
    expectMatrix(r * ri, id);
    expectVec(ri * (r * Vector3f(0.2f, -0.3f, 0.9f)), 0.2f, -0.3f, 0.9f);
}
