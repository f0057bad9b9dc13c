// Small fixed-size float vectors, SimSpark salt style.
#ifndef SALT_VECTOR_H
#define SALT_VECTOR_H

#include <cmath>
#include <cstddef>

namespace salt
{

// Two floats are stored in mData. Each arithmetic operator has a form that returns a new vector
// and a compound form that changes this vector and returns it.
class Vector2f
{
public:
    // Default construction gives the zero vector.
    Vector2f() : mData{0.0f, 0.0f} {}
    Vector2f(float x, float y) : mData{x, y} {}

    float& x() { return mData[0]; }
    float& y() { return mData[1]; }
    const float& x() const { return mData[0]; }
    const float& y() const { return mData[1]; }

    // Nothing checks the index; only 0 and 1 address components.
    float& operator[](std::size_t i) { return mData[i]; }
    const float& operator[](std::size_t i) const { return mData[i]; }

    // Returns *this so calls chain, as in v.Set(1, 2).Normalize().
    Vector2f& Set(float x, float y) { mData[0] = x; mData[1] = y; return *this; }
    Vector2f& Set(const Vector2f& v) { return *this = v; }
    // Unlike Set, Zero returns nothing.
    void Zero() { mData[0] = mData[1] = 0.0f; }

    // Skips the square root, so it is cheaper for comparing lengths: (3, 4) gives 25, and Length
    // gives 5.
    float SquareLength() const { return mData[0] * mData[0] + mData[1] * mData[1]; }
    float Length() const { return std::sqrt(SquareLength()); }

    // A zero vector stays zero.
    Vector2f& Normalize()
    {
        const float len = Length();
        // The test skips the division that would turn (0, 0) into NaN. Otherwise (3, 4) is divided
        // by 5 and becomes (0.6, 0.8).
        if (len > 0.0f)
        {
            mData[0] /= len;
            mData[1] /= len;
        }
        return *this;
    }
    // Normalizes a copy and leaves this vector untouched.
    Vector2f Normalized() const { Vector2f r(*this); return r.Normalize(); }

    float Dot(const Vector2f& v) const { return mData[0] * v.mData[0] + mData[1] * v.mData[1]; }
    // Length of the difference vector: from (0, 0) to (3, 4) the distance is 5.
    float GetDistance(const Vector2f& v) const { return (*this - v).Length(); }

    Vector2f operator+(const Vector2f& v) const { return Vector2f(mData[0] + v.mData[0], mData[1] + v.mData[1]); }
    Vector2f operator-(const Vector2f& v) const { return Vector2f(mData[0] - v.mData[0], mData[1] - v.mData[1]); }
    // Component-wise, not a dot product: (1, 2) * (3, 4) is (3, 8), while Dot gives 11.
    Vector2f operator*(const Vector2f& v) const { return Vector2f(mData[0] * v.mData[0], mData[1] * v.mData[1]); }
    // Component-wise division; a zero component in v gives an infinity or NaN in that slot.
    Vector2f operator/(const Vector2f& v) const { return Vector2f(mData[0] / v.mData[0], mData[1] / v.mData[1]); }
    // The scalar forms apply f to each component, so (1, 2) + 1 is (2, 3).
    Vector2f operator+(float f) const { return Vector2f(mData[0] + f, mData[1] + f); }
    Vector2f operator-(float f) const { return Vector2f(mData[0] - f, mData[1] - f); }
    Vector2f operator*(float f) const { return Vector2f(mData[0] * f, mData[1] * f); }
    Vector2f operator/(float f) const { return Vector2f(mData[0] / f, mData[1] / f); }
    Vector2f operator-() const { return Vector2f(-mData[0], -mData[1]); }

    Vector2f& operator+=(const Vector2f& v) { mData[0] += v.mData[0]; mData[1] += v.mData[1]; return *this; }
    Vector2f& operator-=(const Vector2f& v) { mData[0] -= v.mData[0]; mData[1] -= v.mData[1]; return *this; }
    Vector2f& operator*=(const Vector2f& v) { mData[0] *= v.mData[0]; mData[1] *= v.mData[1]; return *this; }
    Vector2f& operator/=(const Vector2f& v) { mData[0] /= v.mData[0]; mData[1] /= v.mData[1]; return *this; }
    Vector2f& operator+=(float f) { mData[0] += f; mData[1] += f; return *this; }
    Vector2f& operator-=(float f) { mData[0] -= f; mData[1] -= f; return *this; }
    Vector2f& operator*=(float f) { mData[0] *= f; mData[1] *= f; return *this; }
    Vector2f& operator/=(float f) { mData[0] /= f; mData[1] /= f; return *this; }

    // Exact float equality with no tolerance, so results reached by different rounding may compare
    // unequal.
    bool operator==(const Vector2f& v) const { return mData[0] == v.mData[0] && mData[1] == v.mData[1]; }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }

private:
    float mData[2];
};

// Lets the scalar come first, as in 2.0f * v, by forwarding to v * f.
inline Vector2f operator*(float f, const Vector2f& v) { return v * f; }

// Three-component counterpart of Vector2f with the same operator set, plus Cross.
class Vector3f
{
public:
    Vector3f() : mData{0.0f, 0.0f, 0.0f} {}
    Vector3f(float x, float y, float z) : mData{x, y, z} {}

    float& x() { return mData[0]; }
    float& y() { return mData[1]; }
    float& z() { return mData[2]; }
    const float& x() const { return mData[0]; }
    const float& y() const { return mData[1]; }
    const float& z() const { return mData[2]; }

    // Nothing checks the index; only 0 to 2 address components.
    float& operator[](std::size_t i) { return mData[i]; }
    const float& operator[](std::size_t i) const { return mData[i]; }

    Vector3f& Set(float x, float y, float z) { mData[0] = x; mData[1] = y; mData[2] = z; return *this; }
    Vector3f& Set(const Vector3f& v) { return *this = v; }
    void Zero() { mData[0] = mData[1] = mData[2] = 0.0f; }

    // x*x + y*y + z*z: (1, 2, 2) gives 9, and Length gives 3.
    float SquareLength() const { return mData[0] * mData[0] + mData[1] * mData[1] + mData[2] * mData[2]; }
    float Length() const { return std::sqrt(SquareLength()); }

    // A zero vector stays zero.
    Vector3f& Normalize()
    {
        const float len = Length();
        // Same guard as Vector2f: (0, 3, 4) becomes (0, 0.6, 0.8), while (0, 0, 0) skips the
        // division.
        if (len > 0.0f)
        {
            mData[0] /= len;
            mData[1] /= len;
            mData[2] /= len;
        }
        return *this;
    }
    Vector3f Normalized() const { Vector3f r(*this); return r.Normalize(); }

    float Dot(const Vector3f& v) const
    {
        return mData[0] * v.mData[0] + mData[1] * v.mData[1] + mData[2] * v.mData[2];
    }
    // Right-handed: (1, 0, 0) x (0, 1, 0) = (0, 0, 1). The result is perpendicular to both inputs,
    // and swapping the operands negates it.
    Vector3f Cross(const Vector3f& v) const
    {
        return Vector3f(mData[1] * v.mData[2] - mData[2] * v.mData[1],
                        mData[2] * v.mData[0] - mData[0] * v.mData[2],
                        mData[0] * v.mData[1] - mData[1] * v.mData[0]);
    }
    float GetDistance(const Vector3f& v) const { return (*this - v).Length(); }

    Vector3f operator+(const Vector3f& v) const
    {
        return Vector3f(mData[0] + v.mData[0], mData[1] + v.mData[1], mData[2] + v.mData[2]);
    }
    Vector3f operator-(const Vector3f& v) const
    {
        return Vector3f(mData[0] - v.mData[0], mData[1] - v.mData[1], mData[2] - v.mData[2]);
    }
    // Component-wise product, as in Vector2f; use Dot for the scalar product.
    Vector3f operator*(const Vector3f& v) const
    {
        return Vector3f(mData[0] * v.mData[0], mData[1] * v.mData[1], mData[2] * v.mData[2]);
    }
    Vector3f operator/(const Vector3f& v) const
    {
        return Vector3f(mData[0] / v.mData[0], mData[1] / v.mData[1], mData[2] / v.mData[2]);
    }
    Vector3f operator+(float f) const { return Vector3f(mData[0] + f, mData[1] + f, mData[2] + f); }
    Vector3f operator-(float f) const { return Vector3f(mData[0] - f, mData[1] - f, mData[2] - f); }
    Vector3f operator*(float f) const { return Vector3f(mData[0] * f, mData[1] * f, mData[2] * f); }
    Vector3f operator/(float f) const { return Vector3f(mData[0] / f, mData[1] / f, mData[2] / f); }
    // Matrix::InvertRotationMatrix uses this to negate the rotated translation.
    Vector3f operator-() const { return Vector3f(-mData[0], -mData[1], -mData[2]); }

    Vector3f& operator+=(const Vector3f& v)
    {
        mData[0] += v.mData[0]; mData[1] += v.mData[1]; mData[2] += v.mData[2]; return *this;
    }
    Vector3f& operator-=(const Vector3f& v)
    {
        mData[0] -= v.mData[0]; mData[1] -= v.mData[1]; mData[2] -= v.mData[2]; return *this;
    }
    Vector3f& operator*=(const Vector3f& v)
    {
        mData[0] *= v.mData[0]; mData[1] *= v.mData[1]; mData[2] *= v.mData[2]; return *this;
    }
    Vector3f& operator/=(const Vector3f& v)
    {
        mData[0] /= v.mData[0]; mData[1] /= v.mData[1]; mData[2] /= v.mData[2]; return *this;
    }
    Vector3f& operator+=(float f) { mData[0] += f; mData[1] += f; mData[2] += f; return *this; }
    Vector3f& operator-=(float f) { mData[0] -= f; mData[1] -= f; mData[2] -= f; return *this; }
    Vector3f& operator*=(float f) { mData[0] *= f; mData[1] *= f; mData[2] *= f; return *this; }
    Vector3f& operator/=(float f) { mData[0] /= f; mData[1] /= f; mData[2] /= f; return *this; }

    // All three components must match exactly.
    bool operator==(const Vector3f& v) const
    {
        return mData[0] == v.mData[0] && mData[1] == v.mData[1] && mData[2] == v.mData[2];
    }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

private:
    float mData[3];
};

// Scalar-first form for Vector3f, forwarding to v * f.
inline Vector3f operator*(float f, const Vector3f& v) { return v * f; }

} // namespace salt

#endif // SALT_VECTOR_H
