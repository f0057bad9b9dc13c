// Walk planner for the V6 walk: one cycle's walk type, speed ratio, turn term (degrees), ankle yaw
// and ankle distance for walking to a point (then facing another) or walking the ball towards a
// target.
#ifndef QORV_SKILLS_GETWALKOMNIPARA_H
#define QORV_SKILLS_GETWALKOMNIPARA_H

#include <salt/vector.h>

#include "WorldModel/Types.h"

class WorldModel;

class GetWalkOmniPara
{
public:
    static GetWalkOmniPara* instance();
    static void deleteT();

    // One planning step. target: the point to reach (no ball) or where the ball is to go (with
    // ball); direction: the field point to face after arriving, (1e6, 1e6, 1e6) for none.
    WalkOmniPara execute(salt::Vector3f target, bool isWithBall, salt::Vector3f direction);

    // Store the target after the field check: all-NaN stands for the ball, a point that is not
    // finite or lies off the field becomes the origin.
    void setTargetPos(salt::Vector3f target);
    void setStrategyPos(salt::Vector3f target);
    // Refresh bearing and distance; kept from the last cycle the player was self-localised.
    void setMyRelThetaToTargetPos();
    void setMyDisToStrategyPos();
    void setMyRelThetaToStrategyPos();
    void setWalkOmniParaToDefault();
    WalkOmniType getWalkOmniType(bool isWithBall, salt::Vector3f direction);
    WalkOmniType toTargetWithoutBall(salt::Vector3f direction);
    WalkOmniType toTargetWithBall();

    // Puts the whole planner back to its start state.
    void resetMemory();

    // A walk to a point without the ball arrives within kArriveDist and, once there, leaves only
    // beyond kLeaveDist.
    static constexpr double kArriveDist = 0.2;
    static constexpr double kLeaveDist = 0.4;

    // Latches of walking to a point without the ball.
    struct WithoutBallLatches
    {
        bool flagTurn = false;  // arrival
        bool farTurn = false;   // far turn in place
    };
    // Latches of walking with the ball.
    struct WithBallLatches
    {
        bool atFeetTurn = false;  // turning while the ball is at the feet
        bool approach = false;    // approaching the ball
        bool farTurn = false;     // far turn in place
        bool targetTurn = false;  // near the ball: target bearing
    };

    WorldModel* WM;
    salt::Vector3f mTargetPos{15, 10, 0};
    double mRelThetaToTargetPos = 0;
    salt::Vector3f mStrategyPos{0, 0, 0};
    double mDisToStrategyPos = 0;
    double mRelThetaToStrategyPos = 0;
    double mHoldZTheta = 0;
    double mSpeed = 1;
    double mAnkleYawZTheta = 10.0 * 3.14159265358979323846 / 180.0;
    double mAnkleDis = 0.055;
    double keyDisToTarget = 2;
    bool farToTarget = true;
    WithoutBallLatches withoutBall;
    WithBallLatches withBall;

private:
    GetWalkOmniPara();
    GetWalkOmniPara(const GetWalkOmniPara&) = delete;
    GetWalkOmniPara& operator=(const GetWalkOmniPara&) = delete;

    salt::Vector3f checkedTarget(salt::Vector3f target) const;
    bool isLocalised() const;

    static GetWalkOmniPara* handleT;
};

#endif
