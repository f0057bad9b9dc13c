// Geometry helpers: polar/cartesian vision coordinates, trigonometry in
// degrees, directions, distances and straight lines.
#ifndef QORV_MATH_MYMATH_H
#define QORV_MATH_MYMATH_H

#include <salt/vector.h>

#include "WorldModel/Types.h"

// (distance, theta, phi) of a vision record to a camera-frame position.
salt::Vector3f PolarToCartecian(VisionSense vision);

// Default record with distance, theta and phi of relPos filled in.
VisionSense CartecianToPolar(salt::Vector3f relPos);

double sinDeg(double x);
double cosDeg(double x);

// 90 for x >= 1, -90 for x <= -1, else asin in degrees.
double asinDeg(double x);

// Direction of vec in the x-y plane, degrees in [-180, 180].
float getAngleWithStraight(salt::Vector3f vec, bool setZToZero);

// Distance of two points; horizontal only with setZToZero.
double calculateDist(salt::Vector3f pos1, salt::Vector3f pos2, bool setZToZero);

// Ordinate at X of the line through (X_BALL, Y_BALL) and (X_TEMP, Y_TEMP).
double calculateY(double X, double X_BALL, double Y_BALL, double X_TEMP, double Y_TEMP);

// Abscissa at Y of the line through (X1, Y1) and (X2, Y2).
double calculateX(double Y, double X1, double Y1, double X2, double Y2);

// True only when all three components are NaN.
bool isNaN(salt::Vector3f num);

// Horizontal triangle ABC: angle (radians) at A (number 1), B (2) or C (3).
double calculateAngle(salt::Vector3f A, salt::Vector3f B, salt::Vector3f C, int number);

// Law of sines: the side opposite B_angle.
double calculateAngleToLength(double A_angle, double A_edge, double B_angle);

// Law of sines: the angle opposite B_edge.
double calculateLengthToAngle(double A_angle, double A_edge, double B_edge);

#endif // QORV_MATH_MYMATH_H
