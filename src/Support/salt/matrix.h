// 4x4 float matrix, SimSpark salt style: column-major storage, El(row, col).
#ifndef SALT_MATRIX_H
#define SALT_MATRIX_H

#include <cmath>
#include "vector.h"

namespace salt
{

// The upper-left 3x3 is read as the rotation and the last column, m[12..14], as the translation.
// Pos, Rotate and Transform all rely on that layout.
class Matrix
{
public:
    // Zero-filled.
    Matrix() : m{} {}

    // Elements given row by row.
    Matrix(float m00, float m01, float m02, float m03,
           float m10, float m11, float m12, float m13,
           float m20, float m21, float m22, float m23,
           float m30, float m31, float m32, float m33)
    {
        Set(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
    }

    void Set(float m00, float m01, float m02, float m03,
             float m10, float m11, float m12, float m13,
             float m20, float m21, float m22, float m23,
             float m30, float m31, float m32, float m33)
    {
        El(0, 0) = m00; El(0, 1) = m01; El(0, 2) = m02; El(0, 3) = m03;
        El(1, 0) = m10; El(1, 1) = m11; El(1, 2) = m12; El(1, 3) = m13;
        El(2, 0) = m20; El(2, 1) = m21; El(2, 2) = m22; El(2, 3) = m23;
        El(3, 0) = m30; El(3, 1) = m31; El(3, 2) = m32; El(3, 3) = m33;
    }

    // Column-major index: El(1, 3) is m[3*4+1] = m[13], the y of the translation column.
    float& El(int row, int col) { return m[col * 4 + row]; }
    const float& El(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return El(row, col); }
    const float& operator()(int row, int col) const { return El(row, col); }

    void Identity()
    {
        for (float& v : m)
            v = 0.0f;
        // With row == col, col*4+row gives indices 0, 5, 10 and 15, which form the diagonal.
        m[0] = m[5] = m[10] = m[15] = 1.0f;
    }

    static Matrix GetIdentity()
    {
        Matrix r;
        r.Identity();
        return r;
    }

    // Translation column.
    Vector3f Pos() const { return Vector3f(m[12], m[13], m[14]); }

    // Set this matrix to a rotation about one axis (radians, right-handed).
    void RotationX(float rad)
    {
        const float s = std::sin(rad), c = std::cos(rad);
        // Set takes rows, so the matrix reads as written. A quarter turn (c = 0, s = 1) maps the y
        // axis onto z.
        Set(1, 0, 0, 0,
            0, c, -s, 0,
            0, s, c, 0,
            0, 0, 0, 1);
    }
    void RotationY(float rad)
    {
        const float s = std::sin(rad), c = std::cos(rad);
        Set(c, 0, s, 0,
            0, 1, 0, 0,
            -s, 0, c, 0,
            0, 0, 0, 1);
    }
    void RotationZ(float rad)
    {
        const float s = std::sin(rad), c = std::cos(rad);
        Set(c, -s, 0, 0,
            s, c, 0, 0,
            0, 0, 1, 0,
            0, 0, 0, 1);
    }

    // this = this * rotation
    void RotateX(float rad) { Matrix r; r.RotationX(rad); *this = *this * r; }
    // As with RotateX, the rotation multiplies on the right. It therefore acts on a point before
    // this matrix's own rotation and translation.
    void RotateY(float rad) { Matrix r; r.RotationY(rad); *this = *this * r; }
    void RotateZ(float rad) { Matrix r; r.RotationZ(rad); *this = *this * r; }

    // Inverse of a rigid transform, in place: R <- R^T, t <- -R^T t.
    void InvertRotationMatrix()
    {
        // The translation is read before the matrix is overwritten. With no rotation, a
        // translation of (1, 0, 0) inverts to (-1, 0, 0).
        const Vector3f t = Pos();
        Matrix r(El(0, 0), El(1, 0), El(2, 0), 0.0f,
                 El(0, 1), El(1, 1), El(2, 1), 0.0f,
                 El(0, 2), El(1, 2), El(2, 2), 0.0f,
                 0.0f, 0.0f, 0.0f, 1.0f);
        const Vector3f nt = -r.Rotate(t);
        r.El(0, 3) = nt.x();
        r.El(1, 3) = nt.y();
        r.El(2, 3) = nt.z();
        *this = r;
    }

    Matrix operator*(const Matrix& o) const
    {
        // The product goes into a separate matrix, so operator*= and RotateX, which pass this
        // matrix as an operand, read unchanged values.
        Matrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.El(i, j) = El(i, 0) * o.El(0, j) + El(i, 1) * o.El(1, j) +
                             El(i, 2) * o.El(2, j) + El(i, 3) * o.El(3, j);
        return r;
    }
    Matrix& operator*=(const Matrix& o) { return *this = *this * o; }

    // Rotation part only: R v.
    Vector3f Rotate(const Vector3f& v) const
    {
        // Only the upper-left 3x3 is used, so the translation has no effect; this suits
        // directions.
        return Vector3f(El(0, 0) * v.x() + El(0, 1) * v.y() + El(0, 2) * v.z(),
                        El(1, 0) * v.x() + El(1, 1) * v.y() + El(1, 2) * v.z(),
                        El(2, 0) * v.x() + El(2, 1) * v.y() + El(2, 2) * v.z());
    }

    // As a point: R v + t.
    Vector3f Transform(const Vector3f& v) const { return Rotate(v) + Pos(); }
    // The vector is treated as a point with w = 1, and the bottom row is never used.
    Vector3f operator*(const Vector3f& v) const { return Transform(v); }

    // Public, so callers can read the 16 floats directly in column-major order.
    float m[16];
};

} // namespace salt

#endif // SALT_MATRIX_H
