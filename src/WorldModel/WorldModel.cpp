/*
 * Keeps the agent's picture of the match: identity, clocks, play mode, raw sensors, vision per
 * object, fall flags and the role tickets shared with teammates. instance() creates one object on
 * first use and deleteT frees it. The friend classes Parser, Localization and Say write private
 * fields directly, while other code goes through getters. Vision reads of an object with no record
 * fall back to kNoVision, whose fields are -1000. Geometry helpers turn world positions into
 * body-relative bearings from mMyPos and mMyAngle, and the ticket methods stamp game times so that
 * selectTicket can drop stale entries.
 */
#include "WorldModel/WorldModel.h"

#include <cmath>

#include <salt/gmath.h>

#include "Math/MyMath.h"

namespace
{
// Turns a plane distance and a bearing in degrees into an x/y vector with z 0.
salt::Vector3f fromBearing(double d, double angleDeg)
{
    return salt::Vector3f(float(d * cosDeg(angleDeg)), float(d * sinDeg(angleDeg)), 0.0f);
}

// Ignores z, so heights do not change a ground distance.
double planeLength(const salt::Vector3f& v)
{
    return std::sqrt(double(v.x()) * v.x() + double(v.y()) * v.y());
}
} // namespace

WorldModel* WorldModel::handleT = nullptr;
const VisionSense WorldModel::kNoVision{};

WorldModel* WorldModel::instance()
{
    if (handleT == nullptr)
        handleT = new WorldModel();
    return handleT;
}

void WorldModel::deleteT()
{
    delete handleT;
    handleT = nullptr;
}

WorldModel::WorldModel()
{
    for (auto& slot : playerDistanceToBall)
        slot = sayDistanceToBallInfo();
    mTeamName = TeamName;
    mComStr.clear();
    mCurrentCycle = 0;
    setIsObjectFallDownMap();
    // setNaoType looks numbers up here, so only 0 to 4 select a type.
    for (int i = 0; i <= 4; ++i)
        mIntToNaoTypeMap[i] = NaoType(NAO_TYPE_0 + i);
    setOurTeammateCount(11);
    // Uniform 7 until setNum, which makes getMyObject TEAMMATE_7.
    mNum = 7;
    mNaoType = mIntToNaoTypeMap[0];
    isCtrlBall = false;
}

// ---- identity, clocks and sensors ----

void WorldModel::setNum(int num) { mNum = num; }
int WorldModel::getNum() const { return mNum; }
// Uniform number n gives Object n + 8: 7 gives 15, which is TEAMMATE_7.
Object WorldModel::getMyObject() const { return Object(mNum + 8); }

void WorldModel::setNaoType(int i)
{
    auto it = mIntToNaoTypeMap.find(i);
    // An unknown type number falls back to NAO_TYPE_0.
    mNaoType = it == mIntToNaoTypeMap.end() ? NAO_TYPE_0 : it->second;
}

NaoType WorldModel::getNaoType() const { return mNaoType; }
void WorldModel::setTeamName(const std::string& name) { mTeamName = name; }
std::string WorldModel::getTeamName() const { return mTeamName; }
void WorldModel::setServerTime(double time) { mServerTime = time; }
double WorldModel::getServerTime() const { return mServerTime; }
void WorldModel::setGameTime(double time) { mGameTime = time; }
double WorldModel::getGameTime() const { return mGameTime; }
void WorldModel::setTeamSide(TeamSide side) { mTeamSide = side; }
TeamSide WorldModel::getTeamSide() const { return mTeamSide; }
void WorldModel::setGameState(PlayMode mode)
{
    // Only a real change bumps the counter and takes mServerTime as start, so setServerTime must
    // come first in a message for the stamp to be that message's time.
    if (mode != mGameState)
    {
        ++mGameStateChanges;
        mGameStateStartTime = mServerTime;
    }
    mGameState = mode;
}
int WorldModel::getGameStateChanges() const { return mGameStateChanges; }
double WorldModel::getGameStateStartTime() const { return mGameStateStartTime; }
PlayMode WorldModel::getGameState() const { return mGameState; }

void WorldModel::setCommunicationString(const std::string& comStr, double time)
{
    // A second call before the say decoder runs replaces the earlier message.
    mComStr = comStr;
    mTimeLastHeard = time;
    mComStrFresh = true;
}

std::string WorldModel::getCommunicationString() const { return mComStr; }

void WorldModel::setEchoString(const std::string& text, double time)
{
    mEchoStr = text;
    mTimeLastEcho = time;
    mEchoFresh = true;
}

void WorldModel::setAcc(const salt::Vector3f& acc) { mAcc = acc; }
salt::Vector3f WorldModel::getAcc() const { return mAcc; }
void WorldModel::setGyro(const salt::Vector3f& gyro) { mGyro = gyro; }
salt::Vector3f WorldModel::getGyro() const { return mGyro; }
void WorldModel::setLeftFootForce(const FRPSense& frp) { leftFRP = frp; }
FRPSense WorldModel::getLeftFootForce() const { return leftFRP; }
void WorldModel::setRightFootForce(const FRPSense& frp) { rightFRP = frp; }
FRPSense WorldModel::getRightFootForce() const { return rightFRP; }
void WorldModel::setLeftTouchVal(int val) { lTouchVal = val; }
void WorldModel::setRightTouchVal(int val) { rTouchVal = val; }

salt::Vector3f WorldModel::getMyPos() const { return mMyPos; }
double WorldModel::getMyAngle() const { return mMyAngle; }
void WorldModel::setOurTeammateCount(int count) { ourTeammateCount = count; }
int WorldModel::getOurTeammateCount() const { return ourTeammateCount; }
int WorldModel::getCurrentCycle() const { return mCurrentCycle; }
void WorldModel::updateCurrentCycle() { ++mCurrentCycle; }
void WorldModel::setIsctrlBall(bool ctrl) { isCtrlBall = ctrl; }
bool WorldModel::getIsCtrlBall() const { return isCtrlBall; }
void WorldModel::setCanWalkOmniWithBall(bool can) { canWalkOmniWithBall = can; }
bool WorldModel::getCanWalkOmniWithBall() const { return canWalkOmniWithBall; }
void WorldModel::setIsObjectFallDown(Object obj, bool isFallDown) { mIsObjectFallDownMap[obj] = isFallDown; }

void WorldModel::setIsObjectFallDownMap()
{
    // Sets the 22 player entries; flags, goals and the ball get none.
    for (int o = TEAMMATE_1; o <= OPPONENT_11; ++o)
        mIsObjectFallDownMap[Object(o)] = false;
}

// ---- vision and geometry ----

bool WorldModel::setObjectVision(Object obj, const VisionSense& vs)
{
    // Overwrites only distance, theta, phi and the derived localPos; the arm and foot fields,
    // globalPos and timeLastLocalized keep earlier values. timeLastSeen takes mServerTime, so the
    // server time must be set first. The result is true in every case.
    VisionSense& rec = mObjectToVisionMap[obj];
    rec.distance = vs.distance;
    rec.theta = vs.theta;
    rec.phi = vs.phi;
    rec.localPos = PolarToCartecian(vs);
    rec.timeLastSeen = mServerTime;
    return true;
}

const VisionSense& WorldModel::getObjectVision(Object obj) const { return visionOf(obj); }
double WorldModel::getObjectTimeLastSeen(Object obj) const { return visionOf(obj).timeLastSeen; }

double WorldModel::getLocalConfidence(Object obj) const
{
    // Starts at 10 and loses 1 per second since last seen: seen 3 s ago gives 7; never seen, with
    // server time 50, gives 10 - (50 + 1000) = -1040.
    return 10.0 - (mServerTime - visionOf(obj).timeLastSeen);
}

double WorldModel::getGlobalConfidence(Object obj) const
{
    // Uses timeLastLocalized, which setObjectVision never writes; only the friend classes set it.
    return 10.0 - (mServerTime - visionOf(obj).timeLastLocalized);
}

double WorldModel::getGlobalConfidence() const { return getGlobalConfidence(getMyObject()); }
salt::Vector3f WorldModel::getBallPos() const { return visionOf(BALL).globalPos; }
// Plane length of the head-relative localPos, so it needs no localisation.
double WorldModel::getBallDist() const { return planeLength(visionOf(BALL).localPos); }

double WorldModel::getBodyRelAngle(Object obj) const
{
    // theta is measured from the head; adding the JID_HEAD_1 angle refers it to the body.
    return visionOf(obj).theta + getJointAngle(JID_HEAD_1);
}

double WorldModel::getBodyRelAngle(const salt::Vector3f& targetPos) const
{
    // World bearing of the offset minus own heading, normalised with salt::gNormalizeDeg: 170 -
    // (-170) = 340 becomes -20.
    return salt::gNormalizeDeg(double(getAngleWithStraight(targetPos - mMyPos, true)) - mMyAngle);
}

salt::Vector3f WorldModel::getBodyRelPos(const salt::Vector3f& targetPos) const
{
    // The distance comes from world positions, the direction from the body-relative bearing above.
    return fromBearing(planeLength(targetPos - mMyPos), getBodyRelAngle(targetPos));
}

salt::Vector3f WorldModel::getBodyRelPos(Object obj) const
{
    const VisionSense& vs = visionOf(obj);
    // Same bearing as getBodyRelAngle(obj), with the length of the observed localPos instead of
    // world positions.
    return fromBearing(planeLength(vs.localPos), vs.theta + getJointAngle(JID_HEAD_1));
}

bool WorldModel::getKickOffOther() const
{
    // For the left side this holds in the right kick-off and in Goal_Left; the right side mirrors
    // it.
    if (mTeamSide == TEAM_LEFT)
        return mGameState == PM_KickOff_Right || mGameState == PM_Goal_Left;
    return mGameState == PM_KickOff_Left || mGameState == PM_Goal_Right;
}

bool WorldModel::getKickOffUs() const
{
    if (mTeamSide == TEAM_LEFT)
        return mGameState == PM_KickIn_Left || mGameState == PM_Goal_Right || mGameState == PM_KickOff_Left;
    return mGameState == PM_KickIn_Right || mGameState == PM_Goal_Left || mGameState == PM_KickOff_Right;
}

// ---- team communication ----

sayDistanceToBallInfo WorldModel::getSayDisanceToBallInfo(Object obj) const
{
    // obj - 8 is the uniform number 1 to 11; any other object gets a default record with distance
    // 1000.
    if (obj >= TEAMMATE_1 && obj <= TEAMMATE_11)
        return playerDistanceToBall[obj - 8];
    return sayDistanceToBallInfo();
}

void WorldModel::setTicket(Object Role, const std::vector<Object>& ticket) { mTicket[Role] = ticket; }
TObjectToTicketMap WorldModel::getTicket() const { return mTicket; }

std::vector<Object> WorldModel::getRoleTicket(Object Role) const
{
    auto it = mTicket.find(Role);
    if (it == mTicket.end())
        return std::vector<Object>(1, OBJECT_MAX);
    return it->second;
}

double WorldModel::getRoleTicketTime(Object Role) const
{
    // A time stored for a role whose ticket is gone is ignored and gives 0.
    if (mTicket.find(Role) == mTicket.end())
        return 0.0;
    auto it = mTicketTime.find(Role);
    return it == mTicketTime.end() ? 0.0 : it->second;
}

void WorldModel::selectTicket()
{
    if (mTicket.empty())
        return;
    // Stamps the own entry first so that it never ages out here. Votes in ticketOfGoliar age by
    // the voter's stamp in mTicketTime: at game time 10 a stamp of 8.5 (1.5 old) is dropped, one
    // of 8.7 (1.3 old) kept.
    mTicketTime[getMyObject()] = mGameTime;

    // A ticket or vote older than 1.4 s of game time is dropped; one without a stamp counts as 0.
    auto stale = [this](Object player) { return mGameTime - mTicketTime[player] > 1.4; };
    for (auto it = mTicket.begin(); it != mTicket.end();)
        it = stale(it->first) ? mTicket.erase(it) : std::next(it);
    for (auto it = ticketOfGoliar.begin(); it != ticketOfGoliar.end();)
        it = stale(it->first) ? ticketOfGoliar.erase(it) : std::next(it);
}

void WorldModel::setMThinkGoliar1(Object obj) { mThinkGoliar1 = obj; }
void WorldModel::setMThinkGoliar2(Object obj) { mThinkGoliar2 = obj; }
Object WorldModel::getMThinkGoliar1() const { return mThinkGoliar1; }
Object WorldModel::getMThinkGoliar2() const { return mThinkGoliar2; }
void WorldModel::setTicketOfGoliar(Object obj, const std::vector<Object>& ticket) { ticketOfGoliar[obj] = ticket; }
TObjectToTicketMap WorldModel::getTicketOfGoliar() const { return ticketOfGoliar; }
