// Walk-type choice for the V5 walk to a point: far from it turn in place or walk forward with a
// small turn term, near it walk forward, backward or obliquely, optionally slowing down over the
// last metre. Turn terms are radians, bearings degrees.
#ifndef QORV_SKILLS_GETWALKOMNITYPE_H
#define QORV_SKILLS_GETWALKOMNITYPE_H

#include <salt/vector.h>

#include "WorldModel/Types.h"

class WorldModel;

class GetWalkOmniType
{
public:
    static GetWalkOmniType* instance();
    static void deleteT();

    // One selection. All-NaN stands for the ball; a point that is not finite or lies off the field
    // is reported and replaced by the ball, or keeps the last target while the ball was never placed.
    WalkOmniPara setTargetPos(salt::Vector3f target, bool slow);
    // The same towards an object placed in the current cycle; otherwise the last target stays.
    WalkOmniPara setTargetPos(Object obj, bool slow);
    // Refresh distance and bearing; kept from the last cycle the player was self-localised.
    void getDisToTar();
    void getRelTheta();
    WalkOmniType execute();
    WalkOmniType calFarWalkType();
    WalkOmniType calNearWalkType();
    double slowDown();

    // Puts the whole selector back to its start state.
    void resetMemory();

    struct Latches
    {
        bool FarTurn = false;           // far: turning in place
        bool Near_Flag_BeFore = false;  // near: walking forward
        bool Near_Flag_BeHind = false;  // near: walking backward
    };

    WorldModel* WM;
    salt::Vector3f mTargetPos{0, 0, 0};
    double mDisToTarget = 0;
    double mRelTheta = 0;
    double maxSpeed = 1;
    double mHoldZTheta = 0;
    bool mSlowDown = false;
    WalkOmniType mWalkType = WALK_OMNI_FORWARD;
    const double FAR_BEFORE_OUT = 86;
    const double NEAR_BEFORE_IN = 8;
    const double NEAR_BEFORE_OUT = 15;
    const double NEAR_BEHIND_IN = 155;
    const double NEAR_BEHIND_OUT = 140;
    const double keyDisToTar = 2;
    bool FarToTarget = false;
    Latches latches;

private:
    GetWalkOmniType();
    GetWalkOmniType(const GetWalkOmniType&) = delete;
    GetWalkOmniType& operator=(const GetWalkOmniType&) = delete;

    // Field check of a candidate target, then the selection.
    WalkOmniPara select(salt::Vector3f candidate, const char* errorText);

    static GetWalkOmniType* handleT;
};

#endif
