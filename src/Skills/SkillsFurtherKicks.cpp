// Further kicks: the line-up kick towards the goal centre and towards a point, the kick-off kick
// and the 90-degree kicks.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "Actions/ActionSwitchMechanism.h"
#include "Skills/SkillMath.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

std::string Skills::kickBall()
{
    return kickBall(salt::Vector3f(15, 0, 0));
}

std::string Skills::kickBallToPoint(salt::Vector3f targetPos)
{
    KickToPointMemory& m = kickToPointMem;
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const VersionInfo& V5 = skill::v5Tag();
    if (!m.started || WM->getGlobalConfidence(BALL) >= double(9.99f))
    {
        m.ballRelPos = WM->getBodyRelPos(BALL);
        m.distancetoBall = WM->getBallDist();
    }
    if (!m.started || WM->getGlobalConfidence() >= double(9.96f))
    {
        m.targetRelAngle = WM->getBodyRelAngle(targetPos);
        m.myPos = WM->getMyPos();
    }
    m.started = true;

    if (m.distancetoBall > 0.9 || m.walkToBall)
    {
        m.walkToBall = true;
        if (m.distancetoBall < 0.7)
            m.walkToBall = false;
        return walkOmni(V5, BALL, false, H, BALL);
    }
    if (m.ballRelPos.x() < -0.1 || m.walkBack)
    {
        m.walkBack = true;
        if (m.ballRelPos.x() > 0.3)
            m.walkBack = false;
        return walkOmniBackward(V5, 1.0, H, BALL);
    }
    if (std::fabs(m.targetRelAngle) > 20 || m.turn)
    {
        m.turn = true;
        if (std::fabs(m.targetRelAngle) < 8)
            m.turn = false;
        if (m.targetRelAngle > 0)
            return walkOmniTurnLeft(0.6, 0, 0.055, H, BALL);
        return walkOmniTurnRight(0.6, 0, 0.055, H, BALL);
    }
    std::cout << "can kick" << std::endl;
    return noDirkickBall();
}

std::string Skills::kickOff(salt::Vector3f targetPos)
{
    KickOffMemory& m = kickOffMem;
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const VersionInfo& V5 = skill::v5Tag();
    if (!m.started || WM->getGlobalConfidence(BALL) >= double(9.8f))
    {
        m.ballRelPos = WM->getBodyRelPos(BALL);
        m.distanceToBall = WM->getBallDist();
        m.targetRelAngle = WM->getBodyRelAngle(targetPos);
        m.started = true;
    }
    if (m.targetRelAngle < -10)
        return walkOmniTurnRight(0.6, 0, 0.055, H, BALL);
    if (m.targetRelAngle > 10)
        return walkOmniTurnLeft(0.6, 0, 0.055, H, BALL);

    const double x = m.ballRelPos.x();
    const double y = m.ballRelPos.y();
    const double highlimit_wide1 = 0.16, lowlimit_wide1 = -0.16;
    const double highlimit_wide2 = 0.3, lowlimit_wide2 = -0.3;

    if (!(x >= 0.25 && x < 0.45 && y >= -0.2 && y <= 0.2))
    {
        m.kickCount = 0;
        m.mkick1 = m.mkick2 = m.mkick3 = 0;
    }
    if (m.kickCount == 30 && ACS->getCurAct() != WAIT)
        m.kickCount = 0;
    if (m.kickCount >= 40)
        return typedKickStep(m.kickCount, m.mkick1, m.mkick2, m.mkick3, 41, x, y);
    if (!(m.distanceToBall < 3))
        return walkOmni(V5, BALL, false, H, BALL);

    // the ball is held before the kicking foot within the swing's reach, as in the line-up kick:
    // held on the body axis or farther out, the swing met it with the foot's edge or not at all
    const bool inHoldX = x >= 0.25 && x <= kTypedKickReach;
    if (beforeKickingFoot(x, y, WM->getNaoType()))
    {
        const std::string msg = ACS->doAction(WAIT, H, BALL);
        // only cycles of the wait posture count: the robot must stand still before it kicks
        if (ACS->getCurAct() == WAIT)
            ++m.kickCount;
        return msg;
    }
    if (x <= 0)
    {
        if (y > highlimit_wide2 || y < lowlimit_wide2)
            return walkOmniBackward(V5, 0.7, H, BALL);
        if (y >= 0)
            return walkOmniRight(V5, 0.4, H, BALL);
        return walkOmniLeft(V5, 0.4, H, BALL);
    }
    if (x < 0.25)
        // also a ball close in front of the feet: step back from it to the hold window
        return walkOmniBackward(V5, 0.4, H, BALL);
    if (inHoldX)
    {
        // on the axis: step aside so that it lies before the foot of its side
        if (std::fabs(y) <= kFootInner)
            return y >= 0 ? walkOmniRight(V5, 0.2, H, BALL) : walkOmniLeft(V5, 0.2, H, BALL);
        // before the foot but beyond this type's reach: a short step in
        if (std::fabs(y) < kFootOuter)
            return walkOmniForward(V5, 0.2, H, BALL);
        if (y > 0)
            return walkOmniLeft(V5, y <= highlimit_wide1 ? 0.2 : (y <= highlimit_wide2 ? 0.5 : 0.8), H, BALL);
        return walkOmniRight(V5, y >= lowlimit_wide1 ? 0.2 : (y >= lowlimit_wide2 ? 0.5 : 0.8), H, BALL);
    }
    if (x <= 0.7)
    {
        if (y >= highlimit_wide2)
            return walkOmniLeft(V5, 0.5, H, BALL);
        if (y <= lowlimit_wide2)
            return walkOmniRight(V5, 0.5, H, BALL);
        return walkOmniForward(V5, x <= 0.55 ? 0.3 : 0.4, H, BALL);
    }
    return walkOmniForward(V5, 0.5, H, BALL);
}

namespace
{
// Where the 90-degree kicks take the ball, by robot type.
struct Kick90Band
{
    double ahead;     // how far ahead the ball may lie
    double outer;     // outer edge of the side band
    double slowZone;  // beyond the outer edge, the side step toward the ball is slow this far out
    double slowStep;  // speed of that step
    bool standAfterTurn;  // a ball reached by a turn is kicked only once the robot stands
};

// Type 0's outward sweep meets a ball farther ahead with the front of the foot and sends it on
// forward or misses it: type 0 turns on until the ball lies nearer the line of its feet.
// Type 3 stands wide, so its near foot is close to the ball, and a side step carries on for a step
// and a closing step after the kick is requested: at full speed that foot pushes the ball away
// before the sweep. Type 3 steps toward the ball slowly over the last 0.1 m and asks for the kick
// 0.01 m nearer, so that it stops beside a ball still at rest.
// Type 1's turn in place runs on for its step and the closing step after the kick is requested and
// leaves the ball 0.19 m or more beside the torso, where the sweep sends it wide or misses it: a
// ball that a turn brings into the band waits for the robot to stand.
Kick90Band kick90Band(NaoType type)
{
    if (type == NAO_TYPE_0)
        return {0.13, 0.38, 0, 0.4, false};
    if (type == NAO_TYPE_1)
        return {0.2, 0.38, 0, 0.4, true};
    if (type == NAO_TYPE_3)
        return {0.2, 0.37, 0.1, 0.1, false};
    return {0.2, 0.38, 0, 0.4, false};
}
}  // namespace

std::string Skills::kickRightLeft()
{
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const VersionInfo& V5 = skill::v5Tag();
    const double eps = 1e-6;
    const double distance = WM->getBallDist();
    const salt::Vector3f rel = WM->getBodyRelPos(BALL);
    const double x = rel.x();
    const double y = rel.y();
    const Kick90Band band = kick90Band(WM->getNaoType());
    const double ahead = band.ahead;
    const double outer = band.outer;

    if (!(distance <= 1))
        return walkOmni(V5, BALL, false, H, BALL);
    if (x >= -eps && x <= ahead + eps)
    {
        const bool right = y >= -outer - eps && y <= -0.28 + eps;
        const bool left = y >= 0.28 - eps && y <= outer + eps;
        if ((right || left) && band.standAfterTurn && ACS->getCurAct() == WALK_OMNI_V6)
            return ACS->doAction(WAIT, H, BALL);
        if (right)
            return ACS->doAction(KICKRIGHT90, H, BALL);
        if (left)
            return ACS->doAction(KICKLEFT90, H, BALL);
        if (y < -outer)
            return walkOmniRight(V5, y >= -outer - band.slowZone ? band.slowStep : 0.4, H, BALL);
        if (y > outer)
            return walkOmniLeft(V5, y <= outer + band.slowZone ? band.slowStep : 0.4, H, BALL);
        if (y < 0.05)
            return walkOmniLeft(V5, std::min(y + 0.28, 0.35), H, BALL);
        if (y < 0.28)
            return walkOmniRight(V5, std::min(0.28 - y, 0.35), H, BALL);
    }
    if (x > 0.6 && x <= 1.0)
        return walkOmniForward(V5, 0.5, H, BALL);
    if (x > ahead && x <= 0.6)
    {
        const double bearing = WM->getBodyRelAngle(BALL);
        if (bearing >= 0 && bearing < 80)
            return walkOmniTurnRight(0.6, 0, 0.055, H, BALL);
        if (bearing < 0 && bearing > -80)
            return walkOmniTurnLeft(0.6, 0, 0.055, H, BALL);
        return walkOmniForward(V5, std::min(x - ahead, 0.3), H, BALL);
    }
    if (x < 0)
        return walkOmniBackward(V5, 0.25, H, BALL);
    // a stale torso-frame ball beyond the table (or not a number): walk to the ball
    return walkOmni(V5, BALL, false, H, BALL);
}
