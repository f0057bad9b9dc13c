/*
 * A lazily built singleton decides each cycle whether the robot lies down. isFallDown first
 * updates the count of still gyro cycles, then either reports a fall from a low localised height
 * or stores foot force, gyro and accelerometer into a ring slot chosen by the cycle number. It
 * then averages all recorded slots into cFRP, cACC and cGyro. The fall flag comes from the mean
 * acceleration, and feltType reads the means left by the latest isFallDown that got past the
 * height test.
 */
#include "WorldModel/FallDownRecognition.h"

#include <algorithm>
#include <cmath>

#include "WorldModel/WorldModel.h"

FallDownRecognition* FallDownRecognition::handleT = nullptr;

FallDownRecognition* FallDownRecognition::instance()
{
    if (handleT == nullptr)
        handleT = new FallDownRecognition();
    return handleT;
}

void FallDownRecognition::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

// The world model is fetched once here and kept for the instance's whole lifetime.
FallDownRecognition::FallDownRecognition() : WM(WorldModel::instance()) {}

bool FallDownRecognition::isFallDown()
{
    const NaoType type = WM->getNaoType();

    // stillness is counted on every cycle, whichever test decides
    const salt::Vector3f gyro = WM->getGyro();
    const float turn = std::sqrt(gyro.x() * gyro.x() + gyro.y() * gyro.y() + gyro.z() * gyro.z());
    // A non-finite reading resets the count just as a fast turn does, and the count stops at
    // kMaxStillCycles so it cannot overflow.
    if (std::isfinite(turn) && turn < kStillGyro)
        mStillCycles = std::min(mStillCycles + 1, kMaxStillCycles);
    else
        mStillCycles = 0;

    // Height test, only with a pose localised in this cycle.
    if (WM->getGlobalConfidence() >= 9.999999 && type != NAO_TYPE_1 && type != NAO_TYPE_3 &&
        WM->getMyPos().z() < 0.42f)
    {
        // This early return skips the ring update, so cACC and cGyro keep their earlier means, and
        // feltType reads those.
        bIsDown = true;
        return true;
    }

    // Type 4 averages only the last 4 slots and the other types use qLength (6); both fit in
    // kRingSize (15).
    const int window = type == NAO_TYPE_4 ? 4 : qLength;
    // The second modulo keeps the slot in range for a negative cycle: with cycle -3 and window 6,
    // ((-3 % 6) + 6) % 6 = 3.
    const int k = ((WM->getCurrentCycle() % window) + window) % window;
    qFRP[k] = double(WM->getLeftFootForce().force.z()) + double(WM->getRightFootForce().force.z());
    qGyro[k] = WM->getGyro();
    qACC[k] = WM->getAcc();
    mFilled[k] = true;

    double sumFRP = 0;
    salt::Vector3f sumACC(0, 0, 0);
    salt::Vector3f sumGyro(0, 0, 0);
    int count = 0;
    for (int i = 0; i < window; ++i)
    {
        // Unwritten slots are skipped, so the first cycles average fewer samples rather than
        // zeros.
        if (!mFilled[i])
            continue;
        sumFRP += qFRP[i];
        sumACC += qACC[i];
        sumGyro += qGyro[i];
        ++count;
    }
    // count >= 1: slot k was just filled
    cFRP = sumFRP / count;
    cACC = sumACC / float(count);
    cGyro = sumGyro / float(count);

    // A robot on its head or shoulders (torso upside down) lies too, though x and y read little.
    bIsDown = std::fabs(cACC.x()) > 7 || std::fabs(cACC.y()) > 7 || cACC.z() < -7;
    return bIsDown;
}

FeltType FallDownRecognition::getFeltType()
{
    // Without a fall in the last isFallDown, no direction is computed.
    if (!bIsDown)
        return FT_NONE;
    return feltType();
}

FeltType FallDownRecognition::feltType()
{
    const float gx = cGyro.x();
    const float gy = cGyro.y();
    const float ax = cACC.x();
    const float ay = cACC.y();

    // The first matching test wins: with gx 80 and gy 10, FT_BACK is chosen before any
    // acceleration test below runs. Whatever is not back, front or right falls to FT_LEFT.
    if ((std::fabs(gx) > std::fabs(gy) && gx > 75) || ay > 7)
        mLastFeltType = FT_BACK;
    else if ((std::fabs(gx) > std::fabs(gy) && gx < -75) || ay < -7)
        mLastFeltType = FT_FRONT;
    else if ((std::fabs(gy) > std::fabs(gx) && gy < -75) || ax < -7)
        mLastFeltType = FT_RIGHT;
    else
        mLastFeltType = FT_LEFT;
    return mLastFeltType;
}
