// Cubic interpolating spline through a short list of break points
// (natural ends or given end slopes).
#ifndef QORV_MATH_SPLINE_H
#define QORV_MATH_SPLINE_H

#include <vector>

class Spline
{
public:
    Spline();
    Spline(const float* x, const float* y, int n);
    ~Spline();

    Spline(const Spline&) = delete;
    Spline& operator=(const Spline&) = delete;

    // Copies x[0..n-1] and y[0..n-1]; an end slope above 9.9e29 gives a natural end.
    void SetBreakPoints(const float* x, const float* y, int n, float yp1, float ypn);

    // Second derivatives at the break points; false when one of them is NaN.
    bool general();

    // der 0: value, 1: first derivative, 2: second derivative, above 2: 0.
    float getYGivenX(float x, int der) const;

private:
    void release();

    float* m_x;    // indices 1..n
    float* m_y;
    float* m_y2;
    float m_yp1;
    float m_ypn;
    int m_n;
    int m_capacity; // length of the three arrays, kept for the next break points
    std::vector<float> m_u; // working row of general()
};

#endif // QORV_MATH_SPLINE_H
