// Helpers of the V6 walk tests: private access and a driver that runs the engine like the switch.
#ifndef QORV_TESTS_WALKOMNIV6TESTSUPPORT_H
#define QORV_TESTS_WALKOMNIV6TESTSUPPORT_H

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "Actions/WalkOmniV6.h"
#include "Math/Kinematics.h"

struct WalkOmniV6Peer
{
    static PhaseSet& phase(WalkOmniV6& w) { return w.mPhase; }
    static WalkOmniType& type(WalkOmniV6& w) { return w.mWalkOmniType; }
    static WalkOmniV6::WalkPara& para(WalkOmniV6& w) { return w.mWalkPara; }
    static double& speedRatio(WalkOmniV6& w) { return w.mSpeedRatio; }
    static double& speed(WalkOmniV6& w) { return w.mSpeed; }
    static double& holdZTheta(WalkOmniV6& w) { return w.mHoldZTheta; }
    static double& ankleYaw(WalkOmniV6& w) { return w.mAnkleYawZTheta; }
    static double& ankleDis(WalkOmniV6& w) { return w.mAnkleDis; }
    static int phaseCycle(WalkOmniV6& w) { return w.mPhaseCycle; }
    static double& phaseTime(WalkOmniV6& w) { return w.mPhaseTime; }
    static bool& isCurStepDone(WalkOmniV6& w) { return w.mIsCurStepDone; }
    static const Link& torso(WalkOmniV6& w) { return w.Torso; }
    static Link& moveAnkle(WalkOmniV6& w) { return w.moveAnkle; }
    static Link& holdAnkle(WalkOmniV6& w) { return w.holdAnkle; }
    static Link& torsoLink(WalkOmniV6& w) { return w.Torso; }
    static const std::vector<double>& jointAngle(WalkOmniV6& w) { return w.mJointAngle; }
    static double trajectoryTime(WalkOmniV6& w) { return w.mTrajectoryTime; }

    // Spline samples at time t: torso x, y, z, pitch; swing x, y, z, yaw; support x, y, z, yaw.
    static std::vector<float> splinesAt(WalkOmniV6& w, float t)
    {
        return {w.splineTorsoX.getYGivenX(t, 0),  w.splineTorsoY.getYGivenX(t, 0),
                w.splineTorsoZ.getYGivenX(t, 0),  w.splineTorsoThetaX.getYGivenX(t, 0),
                w.splineMoveX.getYGivenX(t, 0),   w.splineMoveY.getYGivenX(t, 0),
                w.splineMoveZ.getYGivenX(t, 0),   w.splineMoveThetaZ.getYGivenX(t, 0),
                w.splineHoldX.getYGivenX(t, 0),   w.splineHoldY.getYGivenX(t, 0),
                w.splineHoldZ.getYGivenX(t, 0),   w.splineHoldThetaZ.getYGivenX(t, 0)};
    }

    // Refills the step parameters from the robot type's set without a step boundary.
    static void fillParameters(WalkOmniV6& w)
    {
        w.mIsCurStepDone = false;
        w.setWalkPara();
    }
    static void setForType0(WalkOmniV6& w) { w.setWalkParaForType0(); }
    static void setForType1(WalkOmniV6& w) { w.setWalkParaForType1(); }
    static void solveLegs(WalkOmniV6& w) { w.calculateJointAngle(); }
};

// Spline sample indices of WalkOmniV6Peer::splinesAt.
enum SplineIndex
{
    TORSO_X = 0,
    TORSO_Y,
    TORSO_Z,
    TORSO_PITCH,
    MOVE_X,
    MOVE_Y,
    MOVE_Z,
    MOVE_YAW,
    HOLD_X,
    HOLD_Y,
    HOLD_Z,
    HOLD_YAW
};

// What a step looked like when it began.
struct StepRecord
{
    PhaseSet phase;
    WalkOmniType type;
    double ratio;
    bool isLeftHold;
    double stepLength;
    double stepWidth;
    double ankleYaw;
    double ankleDis;
};

class WalkV6Test : public MotionTest
{
protected:
    // Builds the engine for a robot type (the type must be known before construction).
    WalkOmniV6& make(int naoType = 0)
    {
        wm->setNaoType(naoType);
        walk = WalkOmniV6::instance();
        return *walk;
    }

    void request(WalkOmniType type, double speed = 1, double turn = 0)
    {
        WalkOmniPara p;
        p.walkType = type;
        p.maxSpeed = speed;
        p.holdZthe = turn;
        walk->setWalkOmniPara(p);
    }

    // One cycle as the switch runs a walk that stays requested; records every step begun.
    std::string cycle()
    {
        wm->updateCurrentCycle();
        std::string m = walk->execute("");
        if (m.empty())
        {
            m = walk->execute("normal");
            steps.push_back(record());
        }
        return m;
    }

    // Runs cycles until n more steps have begun.
    void runSteps(int n)
    {
        const std::size_t target = steps.size() + n;
        for (int guard = 0; steps.size() < target && guard < 100000; ++guard)
            cycle();
        ASSERT_EQ(steps.size(), target);
    }

    StepRecord record()
    {
        const WalkOmniV6::WalkPara& p = WalkOmniV6Peer::para(*walk);
        return {WalkOmniV6Peer::phase(*walk), WalkOmniV6Peer::type(*walk), WalkOmniV6Peer::speedRatio(*walk),
                p.isLeftHold, p.stepLength, p.stepWidth, WalkOmniV6Peer::ankleYaw(*walk),
                WalkOmniV6Peer::ankleDis(*walk)};
    }

    // From a fresh engine to steady standing steps.
    void standUp()
    {
        request(WALK_OMNI_STAND, 0);
        runSteps(8);
        steps.clear();
    }

    // A robot of this type standing, then asked to walk forward right after a get-up.
    void walkAfterGetUp(int naoType)
    {
        WalkOmniV6::deleteT();
        make(naoType);
        standUp();
        walk->restartAfterGetUp();
        request(WALK_OMNI_FORWARD, 1);
    }

    // The next call of a swinging (NORMAL) step.
    std::string normalCycle()
    {
        std::string m = cycle();
        for (int guard = 0; WalkOmniV6Peer::phase(*walk) != NORMAL && guard < 100; ++guard)
            m = cycle();
        return m;
    }

    WalkOmniV6* walk = nullptr;
    std::vector<StepRecord> steps;
};

inline const char* phaseName(PhaseSet p)
{
    switch (p)
    {
    case PREPARE:
        return "PREPARE";
    case FIRST:
        return "FIRST";
    case NORMAL:
        return "NORMAL";
    case LAST:
        return "LAST";
    }
    return "?";
}

#endif
