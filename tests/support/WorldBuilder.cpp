/*
 * Writes a Scene into the process-wide world model and fall detector through peer accessors. Each
 * object's field position becomes the vision reading the own camera pose would give, and the fall
 * state is set as a sense step would leave it. WorldBuilder holds the scene; apply() writes it,
 * and tick() first advances its clocks and cycle. RecordingSwitch, hooked into the action switch
 * while alive, gathers a cycle's settings calls into a pending request and files it when doAction
 * is reported.
 */
#include "WorldBuilder.h"

#include <cmath>

#include "Math/MyMath.h"
#include "Peers.h"
#include "WorldModel/FallDownRecognition.h"
#include "WorldModel/WorldModel.h"

void FallDownPeer::set(FallDownRecognition& fd, bool down, FeltType type)
{
    fd.bIsDown = down;
    // means of a robot lying that way: accelerometer along the body axis the gravity now pulls
    fd.cGyro = salt::Vector3f(0, 0, 0);
    // a scene's fallen robot lies still; otherwise the count is left to the sense step
    if (down)
        fd.mStillCycles = FallDownRecognition::kMaxStillCycles;
    // A robot that is not down always gets the upright reading, whatever type is passed.
    switch (down ? type : FT_NONE)
    {
    case FT_BACK: fd.cACC = salt::Vector3f(0, 9.8f, 0); break;
    case FT_FRONT: fd.cACC = salt::Vector3f(0, -9.8f, 0); break;
    case FT_RIGHT: fd.cACC = salt::Vector3f(-9.8f, 0, 0); break;
    case FT_LEFT: fd.cACC = salt::Vector3f(9.8f, 0, 0); break;
    default: fd.cACC = salt::Vector3f(0, 0, 9.8f); break;
    }
}

WorldBuilder::WorldBuilder()
{
    resetSingletons();
}

WorldBuilder::WorldBuilder(const Scene& s) : WorldBuilder()
{
    scene = s;
    apply();
}

void WorldBuilder::teammate(int unum, salt::Vector3f pos, double conf, bool fallen)
{
    // Number 1 maps to TEAMMATE_1 and number 11 to TEAMMATE_1 + 10.
    scene.teammates.push_back({Object(TEAMMATE_1 + unum - 1), pos, conf, fallen});
}

void WorldBuilder::opponent(int unum, salt::Vector3f pos, double conf)
{
    scene.opponents.push_back({Object(OPPONENT_1 + unum - 1), pos, conf, false});
}

salt::Vector3f WorldBuilder::relPoint(double dist, double bearingDeg) const
{
    // Example: own pose (-5, 0) facing 0, distance 2 at bearing 90 gives (-5, 2, 0).
    const double a = (scene.myAngle + bearingDeg) * M_PI / 180.0;
    return salt::Vector3f(float(scene.myPos.x() + dist * std::cos(a)), float(scene.myPos.y() + dist * std::sin(a)), 0);
}

namespace
{
// Vision of a field point seen from the own pose (camera taken at the torso, head yaw applied).
void place(WorldModel& wm, const Scene& s, Object obj, const salt::Vector3f& pos, double conf)
{
    VisionSense& vs = WorldModelPeer::vision(wm)[obj];
    // Below -500 the reading is reset to a default one, as for an object never seen.
    if (conf < -500)
    {
        vs = VisionSense();
        return;
    }
    const double a = (s.myAngle + s.headYaw) * M_PI / 180.0;
    const double dx = pos.x() - s.myPos.x();
    const double dy = pos.y() - s.myPos.y();
    // Rotates by minus the body yaw plus head yaw into the camera frame. Facing 90 degrees, a
    // point 1 m further along y comes out at (1, 0), straight ahead.
    const salt::Vector3f rel(float(dx * std::cos(a) + dy * std::sin(a)), float(-dx * std::sin(a) + dy * std::cos(a)),
                             pos.z() - s.myPos.z());
    const VisionSense polar = CartecianToPolar(rel);
    vs.distance = polar.distance;
    vs.theta = polar.theta;
    vs.phi = polar.phi;
    vs.localPos = rel;
    vs.globalPos = pos;
    // Confidence counts age down from 10: conf 10 means seen at the current server time, conf 7
    // three seconds earlier.
    vs.timeLastSeen = s.serverTime - (10.0 - conf);
    vs.timeLastLocalized = vs.timeLastSeen;
}
}  // namespace

void WorldBuilder::apply()
{
    write(scene);
}

void WorldBuilder::write(const Scene& s)
{
    WorldModel& wm = *WorldModel::instance();
    // Number, type and side are written first, since the own object and later reads depend on
    // them.
    wm.setNum(s.unum);
    wm.setNaoType(int(s.type));
    wm.setTeamSide(s.side);
    // the clock first, as the server's messages give it
    wm.setServerTime(s.serverTime);
    wm.setGameState(s.playMode);
    wm.setGameTime(s.gameTime);
    // Only advances the cycle count up to the scene's; a count already at or past it is left as
    // is.
    while (wm.getCurrentCycle() < s.cycle)
        wm.updateCurrentCycle();
    WorldModelPeer::myPos(wm) = s.myPos;
    WorldModelPeer::myAngle(wm) = s.myAngle;
    WorldModelPeer::joints(wm)[JID_HEAD_1] = s.headYaw;

    // Without keepUnlisted, every earlier vision reading and fall flag is dropped, so only the
    // listed objects remain.
    if (!s.keepUnlisted)
    {
        WorldModelPeer::vision(wm).clear();
        wm.setIsObjectFallDownMap();
    }
    place(wm, s, BALL, s.ball, s.ballConf);
    for (const ScenePlayer& p : s.teammates)
    {
        place(wm, s, p.obj, p.pos, p.conf);
        wm.setIsObjectFallDown(p.obj, p.fallen);
    }
    for (const ScenePlayer& p : s.opponents)
        place(wm, s, p.obj, p.pos, p.conf);

    // The own entry is written after the teammates, so it wins if the own object is among them.
    VisionSense& me = WorldModelPeer::vision(wm)[wm.getMyObject()];
    me.globalPos = s.myPos;
    me.timeLastLocalized = s.serverTime - (10.0 - s.myConf);
    me.timeLastSeen = me.timeLastLocalized;
    wm.setIsObjectFallDown(wm.getMyObject(), s.fallen);
    FallDownPeer::set(*FallDownRecognition::instance(), s.fallen, s.felt);

    const salt::Vector3f local = wm.getBodyRelPos(BALL);
    // Control needs the ball 0 to 0.4 m ahead and within 0.1 m sideways; walking with it needs the
    // tighter 0.065 m. A ball never seen clears both flags.
    const bool ahead = s.ballConf >= -500 && local.x() >= 0 && local.x() <= 0.4;
    wm.setIsctrlBall(ahead && std::fabs(local.y()) < 0.1);
    wm.setCanWalkOmniWithBall(ahead && std::fabs(local.y()) < 0.065);
}

void WorldBuilder::tick()
{
    scene.serverTime += 0.02;
    scene.gameTime += 0.02;
    scene.cycle += 1;
    apply();
}

RecordingSwitch::RecordingSwitch()
{
    ActionSwitchMechanism::instance()->setRecorder(this);
}

RecordingSwitch::~RecordingSwitch()
{
    ActionSwitchMechanism::instance()->setRecorder(nullptr);
}

void RecordingSwitch::onDoAction(ActionType act, HeadActionType head, Object obj)
{
    mPending.act = act;
    mPending.head = head;
    mPending.obj = obj;
    // Settings reported since the last request go with this one and are then cleared, so they
    // never carry into the next.
    mPending.cycle = WorldModel::instance()->getCurrentCycle();
    mRequests.push_back(mPending);
    mPending = ActionRequest();
}

void RecordingSwitch::onWalkOmniPara(const WalkOmniPara& para, const VersionInfo& ver)
{
    mPending.hasWalk = true;
    mPending.walk = para;
    mPending.version = ver.Version;
}

void RecordingSwitch::onKickType(KickType type)
{
    mPending.hasKickType = true;
    mPending.kickType = type;
}

void RecordingSwitch::onIsLeftHold(bool isLeftHold)
{
    mPending.hasLeftHold = true;
    mPending.isLeftHold = isLeftHold;
}

void RecordingSwitch::onNewKickParams(bool isLeftHold, bool isQuickKick)
{
    mPending.hasNewKick = true;
    mPending.newKickLeftHold = isLeftHold;
    mPending.newKickQuick = isQuickKick;
}

ActionRequest RecordingSwitch::last() const
{
    return mRequests.empty() ? ActionRequest() : mRequests.back();
}

void RecordingSwitch::clear()
{
    mRequests.clear();
    // Pending settings are dropped too.
    mPending = ActionRequest();
}
