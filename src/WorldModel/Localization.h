// Own position and heading from the landmarks seen in the current message, and the
// field positions of the other objects seen in it.
#ifndef QORV_WORLDMODEL_LOCALIZATION_H
#define QORV_WORLDMODEL_LOCALIZATION_H

#include <salt/vector.h>

#include "WorldModel/Types.h"

class WorldModel;

class Localization
{
public:
    static Localization* instance();
    // Releases the instance; the next instance() builds a fresh one.
    static void deleteT();

    // Once per cycle, after the parser.
    void localize();

    // Steps of localize, in the order it uses them.
    void updateObjectToVisionMap();
    bool canSeeTwoFlags();
    void localizeWithTwoFlags();
    salt::Vector3f getMyPosWithTwoFlagsGeometric();
    salt::Vector3f myPosWithTwoFlagsGeometric(Object f1, Object f2);
    // The same with the torso height given.
    salt::Vector3f myPosWithTwoFlagsGeometric(Object f1, Object f2, double myZ);
    double getCAng(double a, double b, double c);
    double getMyZ();
    double zFromLFoot();
    double zFromRFoot();
    double getMyThetaWithTwoFlag();
    double myThetaWithEveryTwoFlag();
    double calcTheta(Object f, salt::Vector3f myPos);
    void getOtherGlobalPosbyMyAngle();

private:
    Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Head height above the sole from the six angles (degrees) of one leg.
    static double zFromLeg(const double q[6]);
    bool seenNow(Object obj) const;

    static Localization* handleT;

    WorldModel* WM;
    // Server time of the last cycle that computed a new position and heading.
    double mLastLocalize = -1000;
    salt::Vector3f mMyPos;
    double mMyAngle = 0;

    // Last averaged position.
    salt::Vector3f myGlobalPos;
    // Whether the latest getMyPosWithTwoFlagsGeometric averaged at least one pair.
    bool mNewPos = false;
    // Last valid heading, and whether the latest getMyThetaWithTwoFlag produced one.
    double theta = 0;
    bool mNewTheta = false;
    // Set by localizeWithTwoFlags when this cycle produced a new pose.
    bool mLocalizedNow = false;
};

#endif
