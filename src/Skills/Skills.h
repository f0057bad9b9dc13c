// Single-player abilities over the action switch. Each skill runs one cycle of one ability: it
// chooses a body action, hands over the walk or kick settings, requests the action once through
// ActionSwitchMechanism::doAction and returns that cycle's effector message unchanged.
//
// Operations are grouped by source file:
//   Skills.cpp        instance, memory, getUp, dive, the walk-request senders
//   SkillsWalkV6.cpp  the V6 walks, walking to a point or object through the walk planner,
//                     walkOmniToPoint, turnToObject
//   SkillsWalkV5.cpp  the V5 walks and walking to a point or object with the V5 walk-type choice
// Ball skills (dribbles, kicks) live in their own files and add their operations and memory in
// the sections marked for them below.
#ifndef QORV_SKILLS_SKILLS_H
#define QORV_SKILLS_SKILLS_H

#include <array>
#include <string>

#include <salt/vector.h>

#include "WorldModel/Types.h"

class ActionSwitchMechanism;
class WorldModel;

class Skills
{
public:
    static Skills* instance();
    static void deleteT();

    // ---- Core -------------------------------------------------------------------------------
    // Gets up by the fall direction (back: GET_UP_BACK, front and sides: GET_UP_FRONT), after
    // putting the V6 walk back to standing; stands when not fallen.
    std::string getUp(HeadActionType headType, Object obj);
    // Requests a dive; any other action is reported and passed on.
    std::string dive(ActionType mActionType, HeadActionType headType, Object obj);

    // ---- V6 walks (turn terms in degrees, ankle yaw in degrees, ankle distance in metres) ------
    std::string walkOmniForward(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                bool isProtectSpeed, HeadActionType headType, Object obj);
    std::string walkOmniBackward(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                                 bool isProtectSpeed, HeadActionType headType, Object obj);
    std::string walkOmniLeft(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                             HeadActionType headType, Object obj);
    std::string walkOmniRight(double speed, double holdZThetaDeg, double ankleYawZTheDeg, double ankleDis,
                              HeadActionType headType, Object obj);
    std::string walkOmniTurnLeft(double speed, double ankleYawZTheDeg, double ankleDis, HeadActionType headType,
                                 Object obj);
    std::string walkOmniTurnRight(double speed, double ankleYawZTheDeg, double ankleDis, HeadActionType headType,
                                  Object obj);
    std::string walkOmniWait(double ankleYawZTheDeg, double ankleDis, HeadActionType headType, Object obj);
    std::string walkOmniStand(double ankleYawZTheDeg, double ankleDis, HeadActionType headType, Object obj);

    // V6 walk planned by GetWalkOmniPara. Without the ball: target is the point to reach and
    // direction the field point to face there ((1e6, 1e6, 1e6): no facing). With the ball: target
    // is where the ball is to go.
    std::string walkOmni(salt::Vector3f target, bool isWithBall, salt::Vector3f direction, HeadActionType headType,
                         Object obj);
    // The same towards the object's last field position.
    std::string walkOmni(Object target, bool isWithBall, salt::Vector3f direction, HeadActionType headType,
                         Object obj);
    // Walks to a point with the head on the ball: planner near the ball, else turn or walk fast.
    std::string walkOmniToPoint(salt::Vector3f target, salt::Vector3f direction);
    // Turns in place until obj lies within +-MaxRelAngBall degrees, then stands.
    std::string turnToObject(Object obj, float MaxRelAngBall);

    // ---- V5 walks (turn terms and directions in radians inside the request) ----------------------
    std::string walkOmniForward(const VersionInfo& verInfo, double speed, HeadActionType headType, Object obj);
    std::string walkOmniBackward(const VersionInfo& verInfo, double speed, HeadActionType headType, Object obj);
    // relTheta: walking direction in degrees, 0 straight ahead, positive to the left.
    std::string walkOmniIncline(const VersionInfo& verInfo, double relTheta, double speed, HeadActionType headType,
                                Object obj);
    std::string walkOmniLeft(const VersionInfo& verInfo, double speed, HeadActionType headType, Object obj);
    std::string walkOmniRight(const VersionInfo& verInfo, double speed, HeadActionType headType, Object obj);
    std::string walkOmniTurnLeft(const VersionInfo& verInfo, HeadActionType headType, Object obj);
    std::string walkOmniTurnRight(const VersionInfo& verInfo, HeadActionType headType, Object obj);
    std::string walkOmniWait(const VersionInfo& verInfo, HeadActionType headType, Object obj);
    // V5 walk to a point or object with the type chosen by GetWalkOmniType; turns in place use the
    // V6 turns. slow: slow down over the last metre.
    std::string walkOmni(const VersionInfo& verInfo, salt::Vector3f target, bool slow, HeadActionType headType, Object obj);
    std::string walkOmni(const VersionInfo& verInfo, Object target, bool slow, HeadActionType headType, Object obj);

    // ---- Ball skills ----------------------------------------------------------------------------
    std::string drrible(salt::Vector3f target, double expFullOmega);
    std::string kickBall(salt::Vector3f targetPos);

    // ---- Cross-cycle memory: one struct per routine ---------------------------------------------
    // Speed ramp of one V6 walk: con is the cycle of the last ramped call.
    struct SpeedRamp
    {
        bool started = false;
        int con = 0;
        double tempSpeed = 0;
    };
    struct WalkToPointMemory
    {
        bool isNearToTarget = false;  // near-ball latch
        bool isTurn = false;          // turn-in-place latch
        double ankle = 0;             // turn term of the forward walk, degrees
    };
    struct TurnToObjectMemory
    {
        double relAngle = 0;  // last trusted bearing, degrees
    };
    // A get-up starts once the fallen robot lies still; meanwhile it holds the wait posture.
    struct GetUpHold
    {
        int lastCycle = -1;  // cycle of the last getUp call
        int cycles = 0;      // calls in a row that held, since the fall or the last get-up
        int settled = 0;     // calls in a row with the torso turning slower than kSettledGyro
        bool fromSide = false;  // the front get-up under way began with the robot on its side
        int onBack = 0;         // calls in a row, during that get-up, that found it on its back
        // Per hinge joint: the last reading, whether it has ever changed, and the readings in a
        // row (calls in consecutive cycles) that did not change. The server stops a limb's joints
        // for a while after two of its body parts touch; a get-up started then runs lopsided.
        std::array<double, JID_MAX> angle{};
        std::array<bool, JID_MAX> moved{};
        std::array<int, JID_MAX> unchanged{};
    };
    static constexpr int kGetUpStillCycles = 5;  // cycles of a still torso before a get-up starts
    static constexpr float kSettledGyro = 1.5;   // deg/s: a torso lying at rest reads below this
    static constexpr int kGetUpSettledCycles = 10;  // settled cycles before type 3's back get-up
    static constexpr int kGetUpMaxHold = 50;     // longest hold, cycles; then the get-up starts anyway
    static constexpr int kGetUpMaxHoldFront = 75;  // the same on the front while a joint is held
    static constexpr int kRolledOntoBackCycles = 3;  // back readings that end a get-up begun on the side
    static constexpr int kJointStopCycles = 3;   // unchanged readings of a moving joint that mean it is held
    // The wait posture's joint targets in degrees, from DataWait; head joints excluded by -1000.
    static const std::array<double, JID_MAX> kWaitPose;
    static constexpr double kArmTurnedIn = 20;   // degrees from the wait posture of an arm yaw or elbow
    // True when a joint that was moving has stopped dead short of its wait-posture target, or an
    // arm is still turned in.
    bool getUpJointsHeld() const;
    // Feeds this cycle's joint readings into the hold's per-joint record.
    void trackGetUpJoints(bool consecutive);

    SpeedRamp forwardRamp;
    SpeedRamp backwardRamp;
    SpeedRamp leftRamp;
    SpeedRamp rightRamp;
    WalkToPointMemory walkToPointMem;
    TurnToObjectMemory turnToObjectMem;
    GetUpHold getUpHold;
    // Ball-skill memory goes below this line.

    // Puts every routine's memory back to its start value.
    void resetMemory();

    // Kind of kick the ball approach prepares (quick when true) and whether it lines the ball up.
    bool isQuickKick = true;
    bool isCorrectDirection = true;


private:
    Skills();
    Skills(const Skills&) = delete;
    Skills& operator=(const Skills&) = delete;

    // Hands a V6 / V5 request to the switch and requests the walk; a request with a non-finite
    // field is reported and replaced by standing (V6) or stepping in place (V5).
    std::string sendWalkV6(WalkOmniPara para, HeadActionType headType, Object obj);
    std::string sendWalkV5(WalkOmniPara para, HeadActionType headType, Object obj);
    // A forward, backward or side walk, ramped on its own ramp or sent as requested.
    std::string walkOmniStraight(SpeedRamp& ramp, WalkOmniType type, double speed, double holdZThetaDeg,
                                 double ankleYawZTheDeg, double ankleDis, bool isProtectSpeed,
                                 HeadActionType headType, Object obj);
    // The speed to send for one cycle of a ramped walk.
    double rampSpeed(SpeedRamp& ramp, double speed);
    // Sends what GetWalkOmniType chose: turns in place as V6 turns, the rest as a V5 walk.
    std::string walkOmniV5Chosen(const WalkOmniPara& para, HeadActionType headType, Object obj);
    // Prints the version error of a V5 skill called with another tag.
    static void checkV5Version(const VersionInfo& verInfo);

    static Skills* handleT;

public:
    ActionSwitchMechanism* ACS;
    WorldModel* WM;

    // ==== Ball skills: dribbles, line-up kicks, ball approach and prepared kick ==================
    // Dribbles the ball towards target with the V6 walk; expFullOmega is the largest turn term
    // (degrees) of the turn with the ball at the feet.
    std::string drrible(Object target);
    // Dribble towards a point that lies off the heading: walk round the ball, circle it until the
    // point comes into view, then dribble. FineDribbleBall works closer to the ball.
    std::string backwadDribbleBall(salt::Vector3f StragyPos);
    std::string FineDribbleBall(salt::Vector3f StragyPos);
    // Turns until targetPos lies within 10 degrees, then the line-up kick.
    std::string noDirkickBall();
    std::string typedKickStep(int& kickCount, int& mkick1, int& mkick2, int& mkick3, int firstCall, double x,
                              double y);
    // Where the typed kick's swing meets the ball, in the seen torso-frame position (the head looks
    // down, so these read larger than the ground distances): no farther ahead than kTypedKickReach,
    // and sideways between the inner and the outer edge of the kicking foot.
    static constexpr double kTypedKickReach = 0.36;
    static constexpr double kFootInner = 0.04;
    static constexpr double kFootOuter = 0.12;
    // How far ahead the line-up holds the ball for the typed kick: kTypedKickReach, nearer for type 0,
    // whose swing meets a ball seen beyond 0.34 m with the toe and sends it only 0.3 to 0.7 m.
    static double typedKickReach(NaoType type);
    // True when a ball at (x, y) lies before a foot within the swing's reach of this robot type.
    static bool beforeKickingFoot(double x, double y, NaoType type);
    // Line-up kicks with the 45-degree kick motions.
    std::string noDirKickBallRight45();
    std::string noDirKickBallLeft45();
    // Brings the ball in front of one foot and kicks it with NEW_KICK (isUsedforKick), or dribbles it
    // close to the feet (without).
    std::string walkOmniDrrible(salt::Vector3f target, bool isUsedforKick);
    // Kick towards target with the quick or the strong kick; headType and obj are not used.
    std::string advancedKick(salt::Vector3f target, bool isQuickKick, bool isCorrectDirection, HeadActionType headType,
                             Object obj);
    // The same after walking to a prepare point behind or beside the ball.
    std::string advancedKick(bool isUseNewVesion, salt::Vector3f target, bool isQuickKick, HeadActionType headType,
                             Object obj);
    // The goalkeeper's clearing dribble: gets behind the ball on the line from targetPos and walks
    // it upfield with the V5 walk.
    std::string fastDribbleToPoint(salt::Vector3f targetPos);
    // A short clearing step toward the opponent goal: face it, walk onto a ball ahead, back off from
    // a ball beside, dribble a ball at the feet, or step back toward the middle of the goal.
    std::string DribblebBallInDangerousArea();
    // The same; standInsteadOfBackOff makes the back-off a stand (a keeper that fell lately).
    std::string clearingStep(bool standInsteadOfBackOff);

    // Ankle yaws (degrees) of the dribble for the running program; the special programs turn the
    // ankles a little more.
    struct DrribleAnkleYaw
    {
        double ankleYawBreak;
        double ankleYawBreakInterim;
    };
    static DrribleAnkleYaw drribleAnkleYaw();
    // Bearing (degrees) that a type-1 penalty kicker walks on toward a near ball dBall away: a point
    // behind the ball on its line to target; the ball's own bearing when there is no such line.
    double type1ApproachBearing(const salt::Vector3f& target, double dBall, double ballBearing);
    // Bearing (degrees) of the point `behind` metres behind the ball on its line to target; NaN
    // when there is no such line.
    double bearingBehindBall(const salt::Vector3f& target, double behind);
    // Whether the strong kick has a motion on the robot type (types 1 and 3 have none).
    static bool hasStrongKick(NaoType type);
    // Far edge (m ahead) of the quick kick's window before a kick, by robot type.
    static double quickKickFarEdge(NaoType type);

    struct DrribleMemory
    {
        bool started = false;
        salt::Vector3f aveBallPos[5];
        int con = 0;
        salt::Vector3f preBallPos;
        bool isNeedUpdate = false;
        DrribleType mDrribleType = DRRIBLE_TYPE_NONE;
        bool isFarToBall = false;
        bool isNearWeakManeuvering = false;
        bool isTurnNowFar = false;  // turn-to-ball latch of the far mode
        bool isFastDrrible = false;
        bool isNeedStrongManeuvering = false;
        double speed = 1.0;
        double omega = 0;
        bool isNeedWeakManeuvring = false;
        bool isTurnNowWeak = false;  // turn-to-ball latch of the near-weak mode's far approach
        bool isTurnNowNear = false;
        bool tempFlag = false;
        bool turn = false;
        bool roundWithBall = false;  // penalty programs: circling the ball at the feet toward the target
    };
    struct SideDribbleMemory
    {
        bool walk = false;
        bool turn = false;
        bool round = false;
        int protect_c2 = 0;
        bool atPoint = false;  // standing at the circling point: the walk there has arrived
        bool hasLastGoalAngle = false;
        double lastGoalAngle = 0;
        int holdTurnWard = 0;
    };
    struct LineUpKickMemory
    {
        int kickCount = 0;
        int mkick1 = 0;
        int mkick2 = 0;
        int mkick3 = 0;
    };
    struct AngledKickMemory
    {
        int kickCount = 0;
        bool hasBallRelPos = false;
        salt::Vector3f ballRelPos;
        // Body heading (degrees) at the first call of the current run: the kick is aimed 45
        // degrees off it. A run starts again after a gap in the calls.
        bool hasAim = false;
        double aimHeading = 0;
        int lastCallCycle = 0;
    };
    // Waiting counter before a kick: cyc is the cycle of the last lined-up call.
    struct KickWait
    {
        bool started = false;
        int cyc = 0;
        int con = 0;
        // the kick motion has run in this lined-up run
        bool kickRan = false;
        // The wait counted in the previous cycle and its kick has not run: the ball was lined up.
        bool linedUpBefore(int cycle) const { return started && cyc == cycle - 1 && con > 0 && !kickRan; }
    };
    struct BallApproachMemory
    {
        static const int kRing = 10;
        salt::Vector3f aveLocalBallPos[kRing];
        double gHoldZTheta = 0;
        bool windowFlag = false;  // quick, ball in the window, no kick: turn-to-target latch
        bool tempFlag = false;
        bool farToTarget = false;
        bool farFlag = false;  // quick far approach: turn-to-ball latch
        bool turn = false;
        bool sideStepHold = false;  // quick near approach: side steps go on a little past 0.5 m
        int kickWindowCycle = -10;  // last cycle the quick kick window ran (side steps, wait or kick)
        KickWait quickWait;
        bool strongFarToTarget = false;
        bool strongFarFlag = false;
        bool strongTurn = false;
        KickWait strongWait;
    };
    struct AdvancedKickMemory
    {
        bool started = false;
        bool isCtrlBallWhenSteppedIn = false;
        int cyc = 0;
        int con = 0;
        double ankleYaw = 15.0;
    };
    struct PreparedKickMemory
    {
        bool started = false;
        salt::Vector3f aveBallPos[5];
        int con = 0;
        bool isAdvancedKickPrePareDone = false;
        AdvancedKickPrepareType mType = ADVANCED_KICK_PREPARE_NONE;
        bool flag = false;
        bool galf = false;
        salt::Vector3f walkPoint;  // where this cycle's walk heads (a detour point beside the ball or P)
        bool turning = false;  // turning in place towards walkPoint, until within 15 degrees
    };

    // The goalkeeper's clearing dribble: phase machine, dead-zone modes and the last bearings.
    struct FastDribbleMemory
    {
        bool started = false;
        int drriblePhase = 4;
        int oldCycle = 0;
        salt::Vector3f ballRelPos;  // torso frame, refreshed when the ball is seen
        double angBall = 0;  // degrees, refreshed like ballRelPos
        double targetRelAngle = 0;  // degrees, refreshed when localised
        salt::Vector3f preBallBodyRelPos;  // prepare point, torso frame
        int si_qu_daiqiu = 1;  // dead-zone mode 1 to 3
        bool turnToBall = false;
    };

    DrribleMemory drribleMem;
    FastDribbleMemory fastDribbleMem;
    SideDribbleMemory backwadDribbleMem;
    SideDribbleMemory fineDribbleMem;
    LineUpKickMemory lineUpKickMem;
    AngledKickMemory right45Mem;
    AngledKickMemory left45Mem;
    BallApproachMemory ballApproachMem;
    AdvancedKickMemory advancedKickMem;
    PreparedKickMemory preparedKickMem;

    // Puts the ball skills' memory back to its start value.
    void resetBallSkillMemory();

private:
    // Constants that tell the two side dribbles apart.
    struct SideDribbleStyle;
    std::string sideDribble(salt::Vector3f StragyPos, const SideDribbleStyle& style, SideDribbleMemory& mem);
    // Where an angled kick holds the ball (torso frame): lateral band and the farthest x; aheadX
    // is the ball's distance ahead, which moves type 1's left band.
    struct AngledKickWindow
    {
        double lowY = 0;
        double highY = 0;
        double holdX = 0;
        // degrees the body turns away from the kick side before it holds, so that a kick that
        // leaves wider than 45 degrees to the body still goes 45 degrees off the run's heading
        double turn = 0;
    };
    static AngledKickWindow angledKickWindow(NaoType type, bool toRight, double aheadX);
    // One angled line-up kick: threshold hold cycles, then act.
    std::string angledKick(int threshold, ActionType act, AngledKickMemory& mem);
    // The angled kick's approach for a turned kick: a V5 walk toward the place where the ball lies
    // ahead on the band (bandY) once the body faces headingError degrees to its left.
    std::string angledApproach(double x, double y, double headingError, double bandY);
    // Steps of walkOmniDrrible.
    std::string quickApproach(salt::Vector3f target, bool isUsedforKick, const salt::Vector3f& lb);
    std::string strongApproach(salt::Vector3f target, const salt::Vector3f& lb);
    // Far from the ball: turn to it or walk at it; keepFar is the distance that keeps the far latch.
    std::string farBallApproach(bool& farToTarget, bool& flag, double keepFar, double fastTurn, double thb,
                                double dBall);
    // The 10-cycle wait before a kick, then the kick request; strong pauses with FixCmd.
    std::string waitAndKick(KickWait& wait, bool isStrong, double y);
    // Moves the shared turn term 0.05 towards goal and returns it.
    double stepHoldZTheta(double goal);
    // the turn term of the quick kick's walk in: up by 0.05 a cycle, down to the goal at once
    double stepKickAimTurn(double goal);
    // Turn goal of the walk in to a kick with the target at `bias` degrees: a share of the angle
    // from a few degrees off, capped.
    static double kickAimGoal(double bias);
public:
    // ==== Further kicks: side kicks, kicks to the goal centre and to a point, kick-off kick, ====
    // ==== 90-degree kicks and the walk-around approach kick ======================================
    // Gets behind the ball on the line from target through it, turns to target, then the side kick
    // line-up; dribbles when the ball is beyond an end line or the player ahead of it.
    std::string sideKick(salt::Vector3f target);
    // The same towards (15, 0, 0), walking to the approach point at full speed, without traces.
    std::string sideKick();
    // Lines the ball up beside one foot and kicks it with KICK_L or KICK_R; foot 1 left, -1 right,
    // 0 the nearer one.
    std::string xNoDirkickBall(int foot = 0);
    // The line-up kick towards (15, 0, 0).
    std::string kickBall();
    // Walk to the ball, back off when past it, turn to targetPos with hysteresis, then the line-up kick.
    std::string kickBallToPoint(salt::Vector3f targetPos);
    // Turn to targetPos, then a line-up kick with a longer hold.
    std::string kickOff(salt::Vector3f targetPos);
    // Lines the ball up beside the feet and kicks it sideways with KICKRIGHT90 or KICKLEFT90.
    std::string kickRightLeft();
    // Walks round to behind the ball as seen from target, lines it up, stands, then the typed kick;
    // drribleNow hands a controlled ball over to the line-up (never for a goalkeeper).
    std::string kick(salt::Vector3f target, bool drribleNow, bool isGoalie, HeadActionType headType, Object obj);

    // Least side-step speed of the side-kick line-up: the smooth speed law falls to about 0.015 at
    // the edge of the kick band, too little to move the feet.
    static constexpr double kSideKickMinStep = 0.1;
    // Degrees the side kick sends the ball off the heading toward the kicking foot.
    static constexpr double kSideKickAim = 10;

    struct SideKickMemory
    {
        bool started = false;
        int sign = 1;  // 1 turn to the target, 2 line up and kick
        bool walkToBall = false;
        bool walk = false;
        double targetRelAngle = 0;
        salt::Vector3f myPos;
        double distancetoBall = 0;
        int foot = 0;  // kicking foot chosen at the end of the turn: 1 left, -1 right
    };
    struct SideKickLineUpMemory
    {
        bool started = false;
        salt::Vector3f ballRelPos;
        double distanceToBall = 0;
    };
    struct KickToPointMemory
    {
        bool started = false;
        salt::Vector3f ballRelPos;
        double distancetoBall = 0;
        double targetRelAngle = 0;
        salt::Vector3f myPos;
        bool walkToBall = false;
        bool walkBack = false;
        bool turn = false;
    };
    struct KickOffMemory
    {
        bool started = false;
        int kickCount = 0;
        int mkick1 = 0;
        int mkick2 = 0;
        int mkick3 = 0;
        salt::Vector3f ballRelPos;
        double distanceToBall = 0;
        double targetRelAngle = 0;
    };
    // A cycle follower: cyc is cycle - 1 at the first use and counts the calls after it.
    struct CycleFollower
    {
        bool started = false;
        int cyc = 0;
    };
    // One kick section of the approach kick: its stand countdown and cycle follower.
    struct KickSection
    {
        int waitCyc = 11;
        CycleFollower con;
        int walksIn = 0;         // walks in toward a ball confirmed beyond the kick's reach, this entry
        bool walkingIn = false;  // such a walk in is under way
        int walkInCycles = 0;    // its calls so far
    };
    struct ApproachKickMemory
    {
        bool started = false;
        salt::Vector3f aveRelBallPos[6];
        int counter = 0;
        bool isKicking1 = false;
        bool isKicking2 = false;
        bool kickNow = false;
        KickType mKickType = KICK_TYPE_NONE;
        KickSection section1;
        KickSection section2;
        bool opening = false;
        CycleFollower conn;
        bool isDrribleToKick = false;
        int prepareCyc = 11;
        CycleFollower con;
        bool left = false;  // side-step latches of the dribble hand-over
        bool right = false;
        bool nearLeft = false;  // side-step latches of the near approach
        bool nearRight = false;
        bool isNeedWalkOmni = true;
        bool isNeedHold = false;
        salt::Vector3f aveBallPos[5];
        bool turnBehind = false;  // turn-to-ball latch behind the ball
        bool nearSideLineUp = false;  // lining up a ball aside near it while facing the target
        bool turnFar = false;     // turn-to-ball latch of the far walk round
        bool walkNear = false;    // walk-mode latch near the ball
    };

    SideKickMemory sideKickMem;
    SideKickMemory sideKickGoalMem;
    SideKickLineUpMemory sideKickLineUpMem;
    KickToPointMemory kickToPointMem;
    KickOffMemory kickOffMem;
    ApproachKickMemory approachKickMem;

    // Puts the further kicks' memory back to its start value.
    void resetFurtherKickMemory();

private:
    std::string sideKickFrom(salt::Vector3f target, bool slow, bool traces, SideKickMemory& mem);
    // One kick section of the approach kick; returns false when it does not take the call.
    bool approachKickSection(bool enter, int no, double abortDist, bool confirmed, double x, double y,
                             KickSection& sec, bool& isKicking, HeadActionType headType, Object obj,
                             std::string& msg);
    // The steps of the approach kick: lining up a dribbled ball, lining up from behind the ball,
    // walking round to behind it; tb is the target bearing, degrees.
    std::string approachKickHandOver(double x, double y, double tb);
    std::string approachKickBehind(double x, double y, double dBall, double tb);
    std::string approachKickRound(double x, double y, double dBall, double tb);
    // The line-up in front of the feet shared by the hand-over and the near approach: forward,
    // back, the side steps with their latches (in beyond sideIn, kept beyond sideKeep) and the
    // side steps round the ball towards the target, the sides first or last.
    std::string approachKickLineUp(double x, double y, double tb, bool sidesFirst, double sideIn, double sideKeep,
                                   bool& left, bool& right, const char* error);
    // Turns in place toward a bearing (left when positive) at 1.0 beyond 30 degrees, else 0.6.
    std::string turnToBearing(double bearing);
};

#endif
