/*
 * Cubic spline kept in 1-based arrays. SetBreakPoints copies the points. general() then solves for
 * the second derivative at each point. getYGivenX bisects for the interval and evaluates the cubic
 * or one of its derivatives. Calls must come in that order. Until general() runs, the second
 * derivatives stay zero, so results are linear interpolation.
 */
#include "Math/Spline.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

Spline::Spline() : m_x(nullptr), m_y(nullptr), m_y2(nullptr), m_yp1(0.0f), m_ypn(0.0f), m_n(0), m_capacity(0) {}

Spline::Spline(const float* x, const float* y, int n)
    : m_x(nullptr), m_y(nullptr), m_y2(nullptr), m_yp1(0.0f), m_ypn(0.0f), m_n(0), m_capacity(0)
{
    // Both 1e30 slopes exceed 0.99e30, so both ends are natural. general() is not called here.
    SetBreakPoints(x, y, n, 1e30f, 1e30f);
}

Spline::~Spline()
{
    release();
}

void Spline::release()
{
    delete[] m_x;
    delete[] m_y;
    delete[] m_y2;
    m_x = nullptr;
    m_y = nullptr;
    m_y2 = nullptr;
    m_capacity = 0;
}

void Spline::SetBreakPoints(const float* x, const float* y, int n, float yp1, float ypn)
{
    // m_n is cleared first, so after rejected input general() and getYGivenX refuse to work.
    m_n = 0;
    m_yp1 = yp1;
    m_ypn = ypn;

    if (n < 0 || (n > 0 && (x == nullptr || y == nullptr)))
    {
        release();
        std::cerr << "Spline :: SetBreakPoints bad input (" << n << " points)" << std::endl;
        return;
    }

    m_n = n;
    // Slot 0 is unused, so n points need n + 1 floats. Arrays are reused when large enough.
    // Example: after 5 points the capacity is 6, and a later call with 3 points allocates nothing.
    if (n + 1 > m_capacity)
    {
        release();
        m_x = new float[n + 1];
        m_y = new float[n + 1];
        m_y2 = new float[n + 1];
        m_capacity = n + 1;
    }
    std::fill(m_x, m_x + n + 1, 0.0f);
    std::fill(m_y, m_y + n + 1, 0.0f);
    std::fill(m_y2, m_y2 + n + 1, 0.0f); // zeros until general() fills it
    for (int i = 0; i < n; ++i)
    {
        m_x[i + 1] = x[i];
        m_y[i + 1] = y[i];
    }
}

bool Spline::general()
{
    if (m_x == nullptr || m_n < 2)
    {
        std::cerr << "Spline :: general called with fewer than two break points" << std::endl;
        return false;
    }

    const int n = m_n;
    const float* x = m_x;
    const float* y = m_y;
    float* y2 = m_y2;
    m_u.assign(std::size_t(n), 0.0f);
    float* u = m_u.data();

    // Natural end: the second derivative there is zero.
    if (m_yp1 > 0.99e30)
    {
        y2[1] = 0.0f;
        u[1] = 0.0f;
    }
    else
    {
        // A given end slope fixes the first row of the tridiagonal system.
        y2[1] = -0.5f;
        u[1] = (3.0 / (x[2] - x[1])) * ((y[2] - y[1]) / (x[2] - x[1]) - m_yp1);
    }

    // Forward elimination. sig is where x[i] lies between its neighbours. y2 temporarily holds the
    // elimination factors and u the reduced right-hand side.
    for (int i = 2; i <= n - 1; ++i)
    {
        const float sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const float p = sig * y2[i - 1] + 2.0f;
        y2[i] = (sig - 1.0) / p;
        u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }

    float qn, un;
    if (m_ypn > 0.99e30)
    {
        qn = 0.0f;
        un = 0.0f;
    }
    else
    {
        qn = 0.5f;
        un = (3.0 / (x[n] - x[n - 1])) * (m_ypn - (y[n] - y[n - 1]) / (x[n] - x[n - 1]));
    }

    // With a natural end, qn and un are 0, so y2[n] becomes 0.
    y2[n] = (un - qn * u[n - 1]) / (qn * y2[n - 1] + 1.0);

    // Back substitution turns the stored factors into second derivatives.
    for (int k = n - 1; k >= 1; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];

    for (int i = 1; i <= n; ++i)
    {
        if (std::isnan(y2[i]))
            return false;
    }
    return true;
}

float Spline::getYGivenX(float x, int der) const
{
    if (der < 0)
    {
        std::cout << "(Spline) getYGivenX der error" << std::flush;
        return 0.0f;
    }
    if (m_x == nullptr || m_n < 2)
    {
        std::cerr << "Spline :: getYGivenX called with fewer than two break points" << std::endl;
        return 0.0f;
    }

    const float* xa = m_x;
    const float* ya = m_y;
    const float* y2a = m_y2;

    // Bisection expects increasing x and ends with xa[klo] <= x < xa[khi]. Example: with x = 0, 1,
    // 2 at indices 1 to 3, x = 1.5 gives klo 2 and khi 3. Values outside the range extrapolate
    // with the end interval's cubic.
    int klo = 1;
    int khi = m_n;
    while (khi - klo > 1)
    {
        const int k = (khi + klo) / 2;
        if (xa[k] > x)
            khi = k;
        else
            klo = k;
    }

    const float h = xa[khi] - xa[klo];
    if (h == 0.0f)
    {
        // Repeated abscissae: no interval to interpolate in.
        std::cerr << "Spline :: Bad x input to routine splint" << std::endl;
        return der == 0 ? ya[klo] : 0.0f;
    }

    // a + b = 1. At xa[klo], a is 1, so der 0 returns ya[klo].
    const float a = (xa[khi] - x) / h;
    const float b = (x - xa[klo]) / h;

    switch (der)
    {
    case 0:
        return static_cast<float>(a * ya[klo] + b * ya[khi] +
                                  ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6.0);
    case 1:
        return static_cast<float>((ya[khi] - ya[klo]) / h - (3.0 * a * a - 1.0) / 6.0 * h * y2a[klo] +
                                  (3.0 * b * b - 1.0) / 6.0 * h * y2a[khi]);
    case 2:
        return a * y2a[klo] + b * y2a[khi];
    default:
        return 0.0f;
    }
}
