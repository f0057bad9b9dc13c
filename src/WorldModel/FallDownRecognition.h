// Decides once per cycle whether the robot lies on the ground, and which way it fell.
#ifndef QORV_WORLDMODEL_FALLDOWNRECOGNITION_H
#define QORV_WORLDMODEL_FALLDOWNRECOGNITION_H

#include <salt/vector.h>

#include "WorldModel/Types.h"

class WorldModel;

class FallDownRecognition
{
    // Test access to the fall state.
    friend struct FallDownPeer;

public:
    static FallDownRecognition* instance();
    // Releases the instance; the next instance() builds a fresh one.
    static void deleteT();

    // Once per cycle, after the self-localisation.
    bool isFallDown();
    // FT_NONE while the last isFallDown said false, else feltType().
    FeltType getFeltType();
    // Fall direction from the current means.
    FeltType feltType();
    // Cycles in a row, up to this one, in which the gyroscope read less than kStillGyro.
    int stillCycles() const { return mStillCycles; }

    // Turn rate, deg/s, below which the torso counts as still (a robot lying on its face rocks at
    // up to about 47 deg/s while its head turns).
    static constexpr float kStillGyro = 60;

private:
    FallDownRecognition();
    FallDownRecognition(const FallDownRecognition&) = delete;
    FallDownRecognition& operator=(const FallDownRecognition&) = delete;

    static const int kRingSize = 15;
    static constexpr int kMaxStillCycles = 1000;
    static FallDownRecognition* handleT;

    WorldModel* WM;
    static constexpr double FRPc1 = 12.0;
    double qFRP[kRingSize] = {};
    double cFRP = 0;
    salt::Vector3f qACC[kRingSize];
    salt::Vector3f cACC;
    salt::Vector3f qGyro[kRingSize];
    salt::Vector3f cGyro;
    const int qLength = 6;
    bool bIsDown = false;
    FeltType mLastFeltType = FT_NONE;
    // Slots that hold a recorded sample; the means cover only these.
    bool mFilled[kRingSize] = {};
    int mStillCycles = 0;
};

#endif
