// Test scenes: a whole world model set in one call, advanced one cycle at a time, and a recorder
// of what the decisions asked of the action switch.
#ifndef QORV_TESTS_WORLDBUILDER_H
#define QORV_TESTS_WORLDBUILDER_H

#include <string>
#include <vector>

#include <salt/vector.h>

#include "Actions/ActionSwitchMechanism.h"
#include "WorldModel/Types.h"

class FallDownRecognition;

// The fall state the sense step would have left.
struct FallDownPeer
{
    static void set(FallDownRecognition& fd, bool down, FeltType type);
};

// One player of a scene. Confidence 10 means seen (and placed) in the current cycle; below -500
// means never seen.
struct ScenePlayer
{
    Object obj = OBJECT_MAX;
    salt::Vector3f pos;
    double conf = 10;
    bool fallen = false;
};

struct Scene
{
    int unum = 7;
    NaoType type = NAO_TYPE_0;
    TeamSide side = TEAM_LEFT;
    PlayMode playMode = PM_PlayOn;
    double serverTime = 100;
    double gameTime = 50;
    int cycle = 1000;

    salt::Vector3f myPos{-5, 0, 0.5f};
    double myAngle = 0;  // degrees, 0 faces the opponent goal
    double myConf = 10;
    bool fallen = false;
    FeltType felt = FT_NONE;
    double headYaw = 0;  // degrees

    // The ball is placed unless ballConf is below -500 (then it keeps the unplaced value).
    salt::Vector3f ball{0, 0, 0.042f};
    double ballConf = 10;

    std::vector<ScenePlayer> teammates;  // the own player is added by apply()
    std::vector<ScenePlayer> opponents;
};

// Writes a Scene into the process-wide world model (and fall detector).
class WorldBuilder
{
public:
    // Starts from fresh singletons.
    WorldBuilder();
    explicit WorldBuilder(const Scene& s);

    Scene scene;

    // Writes the scene as it stands: clocks, own pose, vision and field positions of every object,
    // fall flags, and the two ball-control flags by the sense step's rule (without its one-cycle
    // keep).
    void apply();
    // Advances one cycle (0.02 s of both clocks, cycle count + 1) and applies the scene again, so
    // objects keep their confidences.
    void tick();
    // Convenience for scenes: a teammate or opponent by uniform number.
    void teammate(int unum, salt::Vector3f pos, double conf = 10, bool fallen = false);
    void opponent(int unum, salt::Vector3f pos, double conf = 10);
    // The field point at a horizontal distance and a bearing (degrees, counter-clockwise) from the
    // own pose of the scene; z 0.
    salt::Vector3f relPoint(double dist, double bearingDeg) const;
};

// One request of a decision to the action switch, with the settings handed over before it in the
// same cycle.
struct ActionRequest
{
    ActionType act = UNKNOWN;
    HeadActionType head = NONE;
    Object obj = OBJECT_MAX;
    int cycle = 0;
    bool hasWalk = false;
    WalkOmniPara walk;
    std::string version;  // "5.0" or "6.0" with hasWalk
    bool hasKickType = false;
    KickType kickType = KICK_TYPE_NONE;
    bool hasLeftHold = false;
    bool isLeftHold = false;
    bool hasNewKick = false;
    bool newKickLeftHold = false;
    bool newKickQuick = false;
};

// Installs itself on the process-wide action switch while alive. The switch still runs the
// requested actions, so their messages stay real.
class RecordingSwitch : public ActionRecorder
{
public:
    RecordingSwitch();
    ~RecordingSwitch() override;
    RecordingSwitch(const RecordingSwitch&) = delete;
    RecordingSwitch& operator=(const RecordingSwitch&) = delete;

    void onDoAction(ActionType act, HeadActionType head, Object obj) override;
    void onWalkOmniPara(const WalkOmniPara& para, const VersionInfo& ver) override;
    void onKickType(KickType type) override;
    void onIsLeftHold(bool isLeftHold) override;
    void onNewKickParams(bool isLeftHold, bool isQuickKick) override;

    const std::vector<ActionRequest>& requests() const { return mRequests; }
    // The last request; a default one (UNKNOWN) when none was made.
    ActionRequest last() const;
    int count() const { return static_cast<int>(mRequests.size()); }
    void clear();

private:
    std::vector<ActionRequest> mRequests;
    ActionRequest mPending;
};

#endif
