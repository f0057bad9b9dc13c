// Shared vocabulary: enumerations, records, header constants and the name tables.
#ifndef QORV_WORLDMODEL_TYPES_H
#define QORV_WORLDMODEL_TYPES_H

#include <array>
#include <map>
#include <string>
#include <string_view>

#include <salt/vector.h>

#include "WorldModel/IdTable.h"

// Left and right alternate for each leg and arm joint, so a side's k-th joint is its first plus
// 2(k-1). The seventh leg joints come after JID_MAX and JID_ROOT, so JID_MAX does not bound all
// joints; the tables are sized JID_RLEG_7 + 1.
enum JointID
{
    JID_HEAD_1 = 0,
    JID_HEAD_2,
    JID_LLEG_1,
    JID_RLEG_1,
    JID_LLEG_2,
    JID_RLEG_2,
    JID_LLEG_3,
    JID_RLEG_3,
    JID_LLEG_4,
    JID_RLEG_4,
    JID_LLEG_5,
    JID_RLEG_5,
    JID_LLEG_6,
    JID_RLEG_6,
    JID_LARM_1,
    JID_RARM_1,
    JID_LARM_2,
    JID_RARM_2,
    JID_LARM_3,
    JID_RARM_3,
    JID_LARM_4,
    JID_RARM_4,
    JID_MAX,   // no joint
    JID_ROOT,  // the torso
    JID_LLEG_7,
    JID_RLEG_7
};

enum TeamSide
{
    TEAM_LEFT = 0,
    TEAM_RIGHT
};

// PM_Unknown comes last and is what Types::findPlayMode gives for a name outside its table.
enum PlayMode
{
    PM_BeforeKickOff = 0,
    PM_KickOff_Left,
    PM_KickOff_Right,
    PM_PlayOn,
    PM_FreeKick_Left,
    PM_FreeKick_Right,
    PM_Goal_Left,
    PM_Goal_Right,
    PM_KickIn_Left,
    PM_KickIn_Right,
    PM_Goal_Kick_Left,
    PM_Goal_Kick_Right,
    PM_Corner_Kick_Right,
    PM_Corner_Kick_Left,
    PM_Offside_Left,
    PM_Offside_Right,
    PM_GameOver,
    PM_Unknown
};

// Uniform number n maps to TEAMMATE_1 + n - 1, which is n + 8; WorldModel relies on this in
// getMyObject and in the obj - 8 index of playerDistanceToBall. OBJECT_MAX serves as the no-object
// value in Types::sayer, WorldModel::getRoleTicket and the goliar defaults.
enum Object
{
    FLAG_1L = 0,
    FLAG_1R,
    FLAG_2L,
    FLAG_2R,
    GOAL_1L,
    GOAL_1R,
    GOAL_2L,
    GOAL_2R,
    BALL,
    TEAMMATE_1,
    TEAMMATE_2,
    TEAMMATE_3,
    TEAMMATE_4,
    TEAMMATE_5,
    TEAMMATE_6,
    TEAMMATE_7,
    TEAMMATE_8,
    TEAMMATE_9,
    TEAMMATE_10,
    TEAMMATE_11,
    OPPONENT_1,
    OPPONENT_2,
    OPPONENT_3,
    OPPONENT_4,
    OPPONENT_5,
    OPPONENT_6,
    OPPONENT_7,
    OPPONENT_8,
    OPPONENT_9,
    OPPONENT_10,
    OPPONENT_11,
    OBJECT_MAX
};

enum FeltType
{
    FT_NONE = 0,
    FT_BACK,
    FT_LEFT,
    FT_RIGHT,
    FT_FRONT
};

enum RoleType
{
    RT_NONE = 0,
    RT_GOLIAR1,
    RT_GOLIAR2,
    RT_DEFENDRE_LEFT,
    RT_DEFENDER_RIGHT,
    RT_MIDDLE_LEFT,
    RT_MIDDLE_RIGHT,
    RT_ATTACKER_LEFT,
    RT_ATTACKER_MIDDLE,
    RT_ATTACKER_RIGHT,
    RT_ATTACKER_FRONT,
    RT_ATTACKER_FORWARD
};

enum ActionType
{
    UNKNOWN = 0,
    DIVE_FRONT,
    DIVE_BACK,
    DIVE_HAND_L,
    DIVE_HAND_R,
    DIVE_LEG_L,
    DIVE_LEG_R,
    GET_UP_FRONT,
    GET_UP_BACK,
    WALK_OMNI_V6,
    WALK_OMNI_V5,
    WAIT,
    KICK,
    NEW_KICK,
    KICKLEFT90,
    KICKRIGHT90,
    KICKLEFT45,
    KICKRIGHT45,
    KICK_L,
    KICK_R,
    ACTION_MAX
};

enum HeadActionType
{
    HEAD_FOCUS_ON_OBJECT = 0,
    HEAD_SWING_AROUND_OBJECT,
    NONE
};

enum KickType
{
    KICK_TYPE_1 = 0,
    KICK_TYPE_2,
    KICK_TYPE_3,
    KICK_TYPE_NONE
};

enum WalkOmniType
{
    WALK_OMNI_FORWARD = 1,
    WALK_OMNI_BACKWARD,
    WALK_OMNI_INCLINE,
    WALK_OMNI_TURN_L,
    WALK_OMNI_TURN_R,
    WALK_OMNI_LEFT,
    WALK_OMNI_RIGHT,
    WALK_OMNI_WAIT,
    WALK_OMNI_STAND
};

enum NaoType
{
    NAO_TYPE_0 = 0,
    NAO_TYPE_1,
    NAO_TYPE_2,
    NAO_TYPE_3,
    NAO_TYPE_4
};

enum PhaseSet
{
    PREPARE = 0,
    FIRST,
    NORMAL,
    LAST
};

enum DrribleType
{
    DRRIBLE_FAR_STRONG_MANEUVERING = 0,
    DRRIBLE_NEAR_WEAK_MANEUVERING,
    DRRIBLE_NEAR_OMNI,
    DRRIBLE_TYPE_NONE
};

enum AdvancedKickPrepareType
{
    ADVANCED_KICK_PREPARE_BEHIND = 0,
    ADVANCED_KICK_PREPARE_LEFT,
    ADVANCED_KICK_PREPARE_RIGHT,
    ADVANCED_KICK_PREPARE_NONE
};

// Header constants.
static const std::string TeamName = "Qorv3D";
static const double NaoHeaght = 0.57;
// Together with FieldWidth these are in the same units as the Goal position below; half of
// FieldLength is 15.
static const double FieldLength = 30;
static const double FieldWidth = 20;
static const double FlagHeight = 0;
static const double GoalWidth = 2.1;
static const double GoalHeight = 0.8;
static const double PenaltyWidth = 6;
static const double PenaltyLength = 1.8;
// Sets 22 effectors to 0: legs 1 to 6, arms 1 to 4 and both head joints. lle7 and rle7 have no
// entry.
static const std::string FixCmd =
    "(lle1 0.000000)(rle1 0.000000)(lle2 0.000000)(rle2 0.000000)(lle3 0.000000)(rle3 0.000000)"
    "(lle4 0.000000)(rle4 0.000000)(lle5 0.000000)(rle5 0.000000)(lle6 0.000000)(rle6 0.000000)"
    "(lae1 0.000000)(rae1 0.000000)(lae2 0.000000)(rae2 0.000000)(lae3 0.000000)(rae3 0.000000)"
    "(lae4 0.000000)(rae4 0.000000)(he2 0.000000)(he1 0.000000)";
// Lies at x 15.2, just past half of FieldLength, on the field's long axis.
static const salt::Vector3f Goal(15.2f, 0.0f, 0.0f);

// One object's vision and field placement.
struct VisionSense
{
    // -1000 marks a value never measured; WorldModel's kNoVision is this default record, so a time
    // of -1000 makes an unseen object look very old.
    double distance = -1000;
    double theta = -1000;
    double phi = -1000;
    double distanceFromRightArm = -1000;
    double thetaFromRightArm = -1000;
    double phiFromRightArm = -1000;
    double distanceFromLeftArm = -1000;
    double thetaFromLeftArm = -1000;
    double phiFromLeftArm = -1000;
    double distanceFromRightFoot = -1000;
    double thetaFromRightFoot = -1000;
    double phiFromRightFoot = -1000;
    double distanceFromLeftFoot = -1000;
    double thetaFromLeftFoot = -1000;
    double phiFromLeftFoot = -1000;
    double timeLastSeen = -1000;
    double timeLastLocalized = -1000;
    salt::Vector3f localPos{-1000, -1000, -1000};
    salt::Vector3f globalPos{-1000, -1000, -1000};
};

// One foot's pressure.
struct FRPSense
{
    salt::Vector3f point;
    salt::Vector3f force;
};

// A teammate's reported distance to the ball.
struct sayDistanceToBallInfo
{
    // The defaults make a teammate that never reported look far from the ball, with a report that
    // looks very old.
    double seeTime = -1000;
    double distance = 1000;
};

// One walk request to a walk engine.
struct WalkOmniPara
{
    WalkOmniType walkType = WALK_OMNI_FORWARD;
    double relTheta = 0;
    double holdZthe = 0;
    double moveZthe = 0;
    double maxSpeed = 1;
    // 10 degrees in radians, about 0.1745.
    double ankleYawZthe = 10.0 * 3.14159265358979323846 / 180.0;
    double ankleDis = 0.055;
};

// Joint controller gains; joint control uses Kp only.
struct Kpid
{
    Kpid() = default;
    Kpid(double kp, double ki, double kd) : Kp(kp), Ki(ki), Kd(kd) {}
    double Kp = 0;
    double Ki = 0;
    double Kd = 0;
    // Tf is not set by the three-gain constructor and keeps 0.02.
    double Tf = 0.02;
};

// The tag that selects a walk engine.
struct VersionInfo
{
    VersionInfo(std::string version, std::string description)
        : Version(std::move(version)), Description(std::move(description))
    {
    }
    // Only Version takes part; two tags with different Description compare equal.
    bool operator==(const VersionInfo& other) const { return Version == other.Version; }
    bool operator!=(const VersionInfo& other) const { return !(*this == other); }

    std::string Version;
    std::string Description;
    // A const member deletes the copy assignment, so a VersionInfo can be copied but not assigned
    // to.
    const std::string Comment = "Team of Robocup3D of Soccer Robot Base of Halvane";
};

typedef std::map<std::string, JointID> TStringToJointIDMap;
typedef std::map<JointID, std::string> TJointIDToStringMap;
typedef std::map<std::string, PlayMode> TStateIDMap;
typedef std::map<std::string, Object> TStringToObjectMap;
typedef std::map<int, char> TEncodingMap;
typedef std::map<char, int> TDecodingMap;
typedef std::map<int, Object> TSayTimeToObjectMap;
// Sizing by JID_RLEG_7 + 1 gives the seventh leg joints, which come after JID_MAX and JID_ROOT, a
// slot of their own.
typedef IdTable<JointID, double, JID_RLEG_7 + 1> TJointIDToAngleMap;
// OBJECT_MAX + 1 entries, so OBJECT_MAX itself has a slot.
typedef IdTable<Object, VisionSense, OBJECT_MAX + 1> TObjectToVisionMap;
typedef IdTable<Object, bool, OBJECT_MAX + 1> TIsFallDownMap;
typedef std::map<int, NaoType> TIntToNaoTypeMap;
typedef std::map<Object, salt::Vector3f> TObjectToBeamPosMap;
typedef std::map<NaoType, std::string> TNaoTypeToStringMap;

// Owner of the name tables. Lookups of names that come from outside use the find* helpers,
// which never insert into a table.
class Types
{
public:
    // Creates the object on first call; the same pointer is returned until deleteT.
    static Types* instance();
    static void deleteT();

    // Lookups that report a miss with false and leave the table as it is.
    bool findJointID(std::string_view name, JointID& id) const;
    bool findObject(const std::string& label, Object& obj) const;
    // A play-mode name outside the table gives PM_Unknown.
    PlayMode findPlayMode(const std::string& name) const;
    // Effector name of a joint; the empty string for a joint without one.
    const std::string& effectorName(JointID id) const;
    // Say alphabet: byte of a code (0 outside the alphabet) and code of a byte (0 outside).
    char encode(int code) const;
    int decode(char byte) const;
    // Player allowed to speak in a say slot; OBJECT_MAX outside the schedule.
    Object sayer(int slot) const;

private:
    static Types* handleT;

public:
    // These are std::map members, so indexing one with operator[] inserts on a miss: an unknown
    // joint name would add an entry with value-initialised JointID 0, which is JID_HEAD_1.
    TStringToJointIDMap mStringToJointIDMap;
    TJointIDToStringMap mJointIDToStringMap;
    TStateIDMap mPlayModeMap;
    TStringToObjectMap mStringToObjectMap;
    TEncodingMap mEncodingMap;
    TDecodingMap mDecodingMap;
    TSayTimeToObjectMap mSayTimeToObjectMap;

private:
    // Effector names indexed by joint id.
    std::array<std::string, JID_RLEG_7 + 1> mEffectorNames;

    // Private, so the tables exist only through instance(); it fills every table in an order
    // Types.cpp fixes.
    Types();
    void setupStringToJointIDMap();
    void setupJointIDToStringMap();
    void setupStringToObjectMap();
    void setupStringToPlayModeMap();
    void setupEncodingMap();
    void setupDecodingMap();
    void setupSayTimeToObjectMap();
};

#endif
