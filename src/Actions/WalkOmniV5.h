// Omnidirectional walk engine, version "5.0": six-cycle steps from three-point splines of the
// torso and both ankles, solved by the leg inverse kinematics.
// Positions are in the leg-kinematics frame (x right, y forward, z up), metres and radians.
#ifndef QORV_ACTIONS_WALKOMNIV5_H
#define QORV_ACTIONS_WALKOMNIV5_H

#include <string>
#include <vector>

#include "Actions/Action.h"
#include "Math/Link.h"
#include "Math/Spline.h"

class Kinematics;

class WalkOmniV5 : public Action
{
public:
    enum PhaseSet
    {
        PREPAR = 1,
        FIRST,
        NORMAL,
        LAST,
        STOP
    };

    // The parameters of one step.
    struct NewWalkPara
    {
        Kpid pid;
        double accStepNum = 0;
        double stopStepNum = 0;
        double stepNum = 0;
        double theta = 0;
        double step = 0;
        double ankleDis = 0;
        double stepWidth = 0;
        double stepLength = 0;
        double lastStepWidth = 0;
        double lastStepLength = 0;
        double cycleTime = 0;
        double startTime = 0;
        double supportTime = 0;
        double ankleHeight = 0;
        double torsoHeight = 0;
        double torsoYRatio = 0;
        double torsoWidth = 0;
        double torsoXTheta = 0;
        double moveZTheta = 0;
        double holdZTheta = 0;
        double torsoYAdd = 0;
        double torsoXAdd = 0;
        double lastTorosoYAdd = 0;
        double lastTorosoXAdd = 0;
        bool isLeftFirst = false;
        bool isFirstStepPlanned = false;
        bool isLastStepPlanned = false;
    };

    static WalkOmniV5* instance();
    static void deleteT();

    // One cycle of the walk; "" in the call in which a step (or the whole stop sequence) ends.
    std::string execute(std::string params) override;
    // Copies the whole request; nothing else happens until the next execute.
    void setWalkOmniPara(WalkOmniPara walkOmniPara);

private:
    friend struct ActionTestPeer;
    friend struct WalkOmniV5Peer;

    WalkOmniV5();
    WalkOmniV5(const WalkOmniV5&) = delete;
    WalkOmniV5& operator=(const WalkOmniV5&) = delete;

    void doWalkType();
    void calSpeedRatio(double& relTheta, double& holdZTheta, double& moveZTheta, double& speedRatio,
                       bool& haveSpeedDec);
    void setInputPara(double relTheta, double holdZTheta, double moveZTheta, double speedRatio,
                      bool haveSpeedDec);
    void set_InputPara_WalkStraight();
    void set_InputPara_WalkIncline();

    void mPhaseControl();
    void Walking();
    void beginPhase();
    void calFirstManagePara();
    void calNormalManagePara();
    void calLastManagePara();
    void applyManageRatio(double ratio);

    void configureOmniDirection();
    void getTorso();
    void getHoldAnkle();
    void getMoveAnkle();

    void Prepare();
    void FirstStep();
    void NormalStep();
    void LastStep();

    bool isPrepareDone() const;
    bool isFirstStepDone() const;
    bool isNormalStepDone() const;
    bool isLastStepDone() const;
    int startCycles() const;
    int stepCycles() const;

    void calTrajectoryMatrix(float t);
    void ApplyTrajectory();
    void NewJointAngleContrl(const std::vector<double>& angles);
    void swingArms();
    std::string setActionCommand() const;

    // Builds a natural three-point spline; a failure is reported with the phase's position break
    // times and x break points.
    void buildSpline(Spline& spline, const float* times, const float* values, const char* name,
                     const float* posTimes, const float* xValues);
    // Solves one leg; on failure the leg keeps its last reached angles.
    void solveLeg(bool isLeft, const Link& ankle, std::vector<double>& angles);

    static WalkOmniV5* handleT;

    Kinematics* KIN;
    std::string message;
    WalkOmniPara mWalkOmniPara;
    WalkOmniType mWalkType;
    double mRelTheta;
    double mMoveZtheta;
    double mHoldZtheta;
    double mSpeedRatio;
    double maxSpeed;
    WalkOmniType oldWalkType;
    double oldRelTheta;
    double oldMaxSpeed;
    double minSpeed;
    double decStep;
    double accStep;
    NewWalkPara inputPara;
    NewWalkPara managePara;
    PhaseSet mPhase;
    bool isLeftHold;
    std::string mParams;
    int mPhaseCycle;
    int mPhaseStartCycle;
    double mPhaseTime;
    int normalStepNum;
    int lastStepNum;
    double normalRatio;
    double lastRatio;
    double lastStepWidth;
    double lastStepLength;
    double lastTorosoYAdd;
    double lastTorosoXAdd;
    Link Torso;
    Spline torso_x, torso_y, torso_z, torsoX_theta;
    double T_theta1;
    Link move_Ankle;
    Spline move_x, move_y, move_z, move_theta;
    double M_theta;
    Link hold_Ankle;
    Spline hold_x, hold_y, hold_z;
    bool mIsDone;

    // The engine has been called at least once.
    bool mUsed;
    // A slow-down is in progress.
    bool mSlowDown;
    // The own fall flag at the previous call; taken from the world model at the first call.
    bool mOldFallDown;
    bool mOldFallDownKnown;

    // Break times of the curves now built: torso, supporting ankle, moving ankle position and
    // moving ankle rotation. Samples are taken only inside these ranges.
    float mTorsoTimes[3];
    float mHoldTimes[3];
    float mMoveTimes[3];
    float mMoveThetaTimes[3];

    // Last angles reached by each leg (q1..q6, radians); the standing posture at first.
    std::vector<double> mLeftLegAngles;
    std::vector<double> mRightLegAngles;
};

#endif
