// Omnidirectional walk engine, version "6.0": steps of fixed length whose torso and ankle
// trajectories are natural cubic splines, solved into leg angles by the leg inverse kinematics.
// Poses are in the leg-kinematics frame (x right, y forward, z up), metres and radians.
#ifndef QORV_ACTIONS_WALKOMNIV6_H
#define QORV_ACTIONS_WALKOMNIV6_H

#include <string>
#include <vector>

#include "Actions/Action.h"
#include "Math/Link.h"
#include "Math/Spline.h"

class Kinematics;

class WalkOmniV6 : public Action
{
public:
    // Fastest forward speed from which another walk type may begin at once.
    static constexpr double kFastestTypeChangeSpeed = 1.0;
    // The parameters of the current step, refilled every cycle by the parameter set of the
    // robot type. Angles in radians, lengths in metres, times in seconds.
    struct WalkPara
    {
        Kpid pid;
        double stepNum = 0;       // not used
        double theta = 0;         // direction of walking: pi/2 forward, 0 to the right
        double step = 0;          // how far the swing foot travels in a NORMAL step
        double ankleDis = 0.055;  // lateral distance of each ankle from the centre line
        double stepWidth = 0;     // step * cos(theta), positive to the right
        double stepLength = 0;    // step * sin(theta)
        double prepareTime = 0.4;
        double startTime = 0.08;
        double cycleTime = 0.08;
        double endTime = 0.08;
        double supportTime = 0;   // swing foot held at its start for this long in NORMAL
        double torsoHeight = 0.345;
        double torsoWidth = 0;    // not used
        double torsoXTheta = 0;   // torso pitch
        double torsoYRatio = 0;   // not used
        double moveZTheta = 0;    // swing foot yaw in NORMAL
        double holdZTheta = 0;    // support foot yaw in NORMAL
        bool isLeftHold = true;   // the left leg supports this step
        double torsoZAdd = 0;     // not used
        double ankleXAdd = 0;     // extra lateral ankle distance outside PREPARE
        double ankleZAdd = 0;     // lift of the swing foot at mid-step
        double ankleYawTheta = 0; // outward yaw of both feet outside PREPARE
        double ankleHeight = 0.05;
    };

    static WalkOmniV6* instance();
    static void deleteT();

    // One cycle of the walk; "" when the current step ends in this call or the robot lies down.
    std::string execute(std::string phaseCmdFromDoAction) override;
    // Stores the whole request; the engine reads it at step boundaries.
    void setWalkOmniPara(WalkOmniPara walkOmniPara);
    // Puts the engine back into standing.
    void resetWalkOmniPara();
    // Standing again after a get-up: the same, and on robot types 1 and 3 (long forearms) the arms,
    // coming from the get-up's posture, bend their elbows on the way into the walking posture only
    // once the forearms are turned.
    void restartAfterGetUp();
    // The joints were driven to the straight posture (before a beam): the next call starts
    // again with the slow first crouch, as after construction.
    void restartFromStraight();

private:
    friend struct ActionTestPeer;
    friend struct WalkOmniV6Peer;

    WalkOmniV6();
    WalkOmniV6(const WalkOmniV6&) = delete;
    WalkOmniV6& operator=(const WalkOmniV6&) = delete;

    // Standing state with the given phase, a step boundary and the step's trajectories; the
    // type-change memory is kept.
    void standStill(PhaseSet phase);

    // Step boundary work and the parameter sets (WalkOmniV6Para.cpp).
    void setWalkPara();
    void checkWalkOmniTypeChanged();
    void calSpeedRatio(bool isNeedAcc);
    // The forward speed the robot type's parameter set walks at for a requested speed.
    double forwardSpeedSent(double speed) const;
    void checkAnkleYawChanged();
    void checkAnkleDisChanged();
    void setWalkParaForType0();
    void setWalkParaForType1();
    void setWalkParaForType3();

    // Phases and step timing.
    void mPhaseSetControl();
    bool isPrepareDone() const;
    bool isFirstStepDone() const;
    bool isNormalStepDone() const;
    bool isLastStepDone() const;
    void checkWalkOmniStandToOtherType();
    // Duration of a phase from the current step parameters.
    double phaseDuration(PhaseSet phase) const;

    // Trajectories, sampling and leg angles (WalkOmniV6Trajectory.cpp).
    void generateTorsoTrajectory();
    void generateMoveAnkleTrajectory();
    void generateHoldAnkleTrajectory();
    void calculateTrajectoryMatrix();
    void calculateJointAngle();
    // Leg angles of the standing posture of the current step parameters; zeros if unreachable.
    std::vector<double> standingAngles(bool isLeft);

    // Joint commands.
    void jointAngleControl();
    void swingArms();
    std::string setActionCommand() const;

    // Builds the four splines of one body part; report names the spline in error lines.
    static void buildSpline(Spline& spline, const std::vector<double>& times, const std::vector<double>& values,
                            const char* report);

    static WalkOmniV6* handleT;

    Kinematics* KIN;
    std::string message;
    int mPhaseCycle = 0;
    int mPhaseStartCycle = 0;
    bool mIsCurStepDone = true;
    double mPhaseTime = 0;
    std::string mPhaseCmdFromDoAction;
    PhaseSet mPhase = PREPARE;
    WalkPara mWalkPara;
    WalkOmniPara inputPara;
    WalkOmniType mWalkOmniType = WALK_OMNI_STAND;
    double mSpeed = 0;
    double mHoldZTheta = 0;
    double mExpectedHoldZTheta = 0;
    double mAnkleYawZTheta = 0;
    double mAnkleDis = 0.055;
    double mSpeedRatio = 0;
    double mExpectedAnkleYaw = 0;
    double mExpectedAnkleDis = 0.055;
    std::vector<double> mJointAngle;

    Link Torso;
    Spline splineTorsoX, splineTorsoY, splineTorsoZ, splineTorsoThetaX;
    Link moveAnkle;
    Spline splineMoveX, splineMoveY, splineMoveZ, splineMoveThetaZ;
    Link holdAnkle;
    Spline splineHoldX, splineHoldY, splineHoldZ, splineHoldThetaZ;
    // Duration of the step the splines were built for; samples stay within it.
    double mTrajectoryTime = 0.4;

    // Type-change protocol memory.
    bool mTypeProtocolStarted = false;
    WalkOmniType lastWalkOmniType = WALK_OMNI_STAND;  // type of the previous step boundary
    WalkOmniType tempWalkOmniType = WALK_OMNI_STAND;  // pending type, adopted after the stand steps
    bool flag = false;                                 // the stand countdown runs
    int cyc = 4;                                       // the stand countdown
    bool isNeedBackDec = false;                        // a backward walk is slowing down
    double mForwardSpeed = 0;                          // requested speed of the last forward step
    // Phase choice memory.
    bool mLastTypeSet = false;
    WalkOmniType lastType = WALK_OMNI_STAND;
    // The next PREPARE torso trajectory is the first one ever built.
    bool isFirst = true;
    // The current step is that first PREPARE step, lowering the robot from the straight posture.
    bool mFirstPrepare = false;
    // That step has not started yet: it starts at the first call of execute.
    bool mFirstPrepareWaiting = false;
    // The elbows wait for the forearms to turn before they bend (arms coming from a get-up or,
    // on types 1 and 3, from the straight posture of a beam or from another action).
    bool mElbowsWaitForTurn = false;
    // Last successful angles of each leg (joints 1 to 6), starting at the standing posture.
    std::vector<double> preLeftAngleVector;
    std::vector<double> preRightAngleVector;
};

#endif
