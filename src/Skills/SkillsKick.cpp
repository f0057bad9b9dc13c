// Line-up kicks: the typed kick towards the body's heading and the two 45-degree kicks.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "Actions/ActionSwitchMechanism.h"
#include "Skills/SkillMath.h"
#include "Skills/Skills.h"
#include "WorldModel/WorldModel.h"

double Skills::typedKickReach(NaoType type)
{
    return type == NAO_TYPE_0 ? 0.34 : kTypedKickReach;
}

bool Skills::beforeKickingFoot(double x, double y, NaoType type)
{
    const double side = std::fabs(y);
    return x >= 0.25 && x <= typedKickReach(type) && side > kFootInner && side < kFootOuter;
}

std::string Skills::kickBall(salt::Vector3f targetPos)
{
    const double targetRelAngle = WM->getBodyRelAngle(targetPos);
    if (targetRelAngle < -10)
        return walkOmniTurnRight(0.6, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    if (targetRelAngle > 10)
        return walkOmniTurnLeft(0.6, 0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
    return noDirkickBall();
}

std::string Skills::noDirkickBall()
{
    LineUpKickMemory& m = lineUpKickMem;
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const salt::Vector3f ballRelPos = WM->getBodyRelPos(BALL);
    const double distanceToBall = WM->getBallDist();
    const double x = ballRelPos.x();
    const double y = ballRelPos.y();
    const double highlimit_wide1 = 0.2, lowlimit_wide1 = -0.2;
    const double highlimit_wide2 = 0.3, lowlimit_wide2 = -0.3;

    if (x < 0.25 || x >= 0.45 || y < lowlimit_wide1 || y > highlimit_wide1)
    {
        m.kickCount = 0;
        m.mkick1 = m.mkick2 = m.mkick3 = 0;
    }
    if (m.kickCount == 20 && ACS->getCurAct() != WAIT)
        m.kickCount = 0;

    if (m.kickCount >= 30)
        return typedKickStep(m.kickCount, m.mkick1, m.mkick2, m.mkick3, 31, x, y);
    if (distanceToBall >= 3)
        return walkOmni(skill::v5Tag(), BALL, false, H, BALL);

    // The ball is held in reach of the kicking foot: near enough ahead and off the body axis,
    // in front of the foot on its side.
    const bool inHoldX = x >= 0.25 && x <= kTypedKickReach;
    const double side = std::fabs(y);
    if (beforeKickingFoot(x, y, WM->getNaoType()))
    {
        const std::string msg = ACS->doAction(WAIT, H, BALL);
        // only cycles of the wait posture count: the robot must stand still before it kicks
        if (ACS->getCurAct() == WAIT)
            ++m.kickCount;
        std::cout << "KICkcout " << m.kickCount << std::endl;
        return msg;
    }

    const VersionInfo& V5 = skill::v5Tag();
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
        if (side <= kFootInner)
            return y >= 0 ? walkOmniRight(V5, 0.2, H, BALL) : walkOmniLeft(V5, 0.2, H, BALL);
        // before the foot but beyond this type's reach: a short step in
        if (side < kFootOuter)
            return walkOmniForward(V5, 0.2, H, BALL);
        if (y >= kFootOuter && y <= highlimit_wide1)
            return walkOmniLeft(V5, 0.2, H, BALL);
        if (y > highlimit_wide1 && y <= highlimit_wide2)
            return walkOmniLeft(V5, 0.7, H, BALL);
        if (y > highlimit_wide2)
            return walkOmniLeft(V5, 1.0, H, BALL);
        if (y >= lowlimit_wide1 && y <= -kFootOuter)
            return walkOmniRight(V5, 0.2, H, BALL);
        if (y >= lowlimit_wide2 && y < lowlimit_wide1)
            return walkOmniRight(V5, 0.7, H, BALL);
        return walkOmniRight(V5, 1.0, H, BALL);
    }
    if (x <= 0.7)
    {
        const double side = x <= 0.55 ? 1.0 : 0.8;
        if (y >= highlimit_wide2)
            return walkOmniLeft(V5, side, H, BALL);
        if (y <= lowlimit_wide2)
            return walkOmniRight(V5, side, H, BALL);
        return walkOmniForward(V5, x <= 0.55 ? 0.4 : 0.7, H, BALL);
    }
    return walkOmniForward(V5, 0.7, H, BALL);
}

std::string Skills::noDirKickBallRight45()
{
    return angledKick(50, KICKRIGHT45, right45Mem);
}

std::string Skills::noDirKickBallLeft45()
{
    return angledKick(40, KICKLEFT45, left45Mem);
}

Skills::AngledKickWindow Skills::angledKickWindow(NaoType type, bool toRight, double aheadX)
{
    // Every type kicks with its kicking foot turned toes-out: the flat inner face sends the ball
    // off a steady 70 to 74 degrees to the body wherever it touches, so the body turns the
    // difference to 45 degrees away from the kick side. The walk stops with the ball just inside
    // the band's inner edge, where the seen ball lies 1 to 3 cm farther out than the true one; a
    // band narrower than about 2.5 cm is stepped over (a side step moves the ball 2 to 3 cm).
    struct TypeWindow
    {
        double leftLow, leftHigh, rightLow, rightHigh;  // seen lateral band, metres
        double holdX;                                    // held up to this far ahead, metres
        double turn;                                     // degrees away from the kick side
    };
    static const TypeWindow windows[] = {
        // type 0: about 70 degrees; its shorter legs met a ball truly 13 cm or more ahead (and 1 to
        // 2 cm out on the left) with the foot's edge and left it short
        {-0.01, 0.03, -0.035, 0.005, 0.34, 25},
        // type 1: about 72 degrees within 10-14 cm (true) ahead and 1 cm inward to 3 cm outward;
        // beyond 15 cm the face misses
        {0.005, 0.055, -0.045, 0.005, 0.37, 27},
        // type 2: about 72 degrees from 0.7 cm inward to 2 cm outward (its own, wider sweep for its
        // shorter legs); a ball farther out is missed
        {0.005, 0.055, -0.045, 0.005, 0.36, 27},
        // type 3 (at 0.367 m ahead, see below): about 74 degrees with its smaller toes-out turn;
        // a ball beyond 0.385 m is met only late, and the angle is then random
        {-0.007, 0.043, -0.043, 0.007, 0.385, 28},
        // type 4: about 72 degrees from 0.5 to 2 cm outward at 12-15 cm (true) ahead; on the body
        // axis about 88, beyond 2.5 cm out only grazed, beyond 15 cm ahead the toe sends it 45 to 60
        {0.012, 0.057, -0.065, -0.015, 0.355, 27},
    };
    const TypeWindow& t = windows[type >= NAO_TYPE_0 && type <= NAO_TYPE_4 ? int(type) : 0];
    AngledKickWindow w;
    w.lowY = toRight ? t.rightLow : t.leftLow;
    w.highY = toRight ? t.rightHigh : t.leftHigh;
    w.holdX = t.holdX;
    w.turn = t.turn;
    if (type == NAO_TYPE_3)
    {
        // Type 3's band follows the ball's distance, 1.5 cm outward per cm ahead of 0.367 m,
        // taken between 0.34 m and the hold's far edge (its earlier sweep turned a nearer ball
        // farther; the toes-out kick was measured with it); it keeps its width.
        const double shift = 1.5 * (std::max(0.34, std::min(w.holdX, aheadX)) - 0.367);
        w.lowY += toRight ? -shift : shift;
        w.highY += toRight ? -shift : shift;
    }
    return w;
}

namespace
{
// how far beyond the outer edge of its band a ball already counted on is still held, metres
const double kAngledHoldMargin = 0.01;
// cycles without a call after which the next call starts a new run with a new aim
const int kAngledRunGap = 10;
// heading error (degrees) above which the robot turns in place before it holds; the approach walk
// turns on its way in and leaves less, and a short turn between side steps tipped the robot over
// in the steps after it
const double kAngledTurnTolerance = 15;
// most the approach walk turns per step toward the wanted heading, degrees
const double kAngledWalkTurn = 5;
}

std::string Skills::angledKick(int threshold, ActionType act, AngledKickMemory& m)
{
    const HeadActionType H = HEAD_FOCUS_ON_OBJECT;
    const VersionInfo& V5 = skill::v5Tag();
    // The kicking foot sweeps inward and forward and sends the ball off along the contact normal:
    // the ball has to lie in front of the inner edge of that foot, not between the feet, or the
    // toe pushes it straight on. The left leg kicks to the right, the right leg to the left.
    const bool toRight = act == KICKRIGHT45;
    const double highlimit_wide1 = 0.2, lowlimit_wide1 = -0.2;
    const double highlimit_wide2 = 0.3, lowlimit_wide2 = -0.3;

    if (!m.hasBallRelPos || WM->getGlobalConfidence(BALL) >= double(9.6f))
    {
        m.hasBallRelPos = true;
        m.ballRelPos = WM->getBodyRelPos(BALL);
    }
    const double x = m.ballRelPos.x();
    const double y = m.ballRelPos.y();
    const AngledKickWindow w = angledKickWindow(WM->getNaoType(), toRight, x);
    const double highlimit = w.highY, lowlimit = w.lowY;

    const int now = WM->getCurrentCycle();
    const double heading = WM->getMyAngle();
    if (!m.hasAim || now - m.lastCallCycle > kAngledRunGap || now < m.lastCallCycle)
    {
        m.hasAim = true;
        m.aimHeading = std::isfinite(heading) ? heading : 0.0;
    }
    m.lastCallCycle = now;
    // The kick leaves wider than 45 degrees to the body: face that much away from the kick side
    // of the run's heading. The approach walk turns on its way in; a robot still far off that
    // heading with the ball near and not yet held turns in place.
    double headingError = 0;
    if (std::isfinite(heading))
    {
        const double want = m.aimHeading + (toRight ? w.turn : -w.turn);
        headingError = std::remainder(want - heading, 360.0);
    }
    const bool nearAndFree =
        m.kickCount == 0 && x > 0.27 && x <= 0.42 && y > lowlimit_wide1 && y < highlimit_wide1;
    if (std::fabs(headingError) > kAngledTurnTolerance && nearAndFree)
    {
        // a turn that follows the walk at once tips the robot forward: stand first
        if (ACS->getCurAct() != WAIT && ACS->getCurAct() != WALK_OMNI_V6)
            return ACS->doAction(WAIT, H, BALL);
        if (headingError > 0)
            return walkOmniTurnLeft(0.8, 0, 0.055, H, BALL);
        return walkOmniTurnRight(0.8, 0, 0.055, H, BALL);
    }
    // and the side steps begin from standing, not from the turn
    if (nearAndFree && ACS->getCurAct() == WALK_OMNI_V6)
        return ACS->doAction(WAIT, H, BALL);

    // the count window starts where the hold window does, so a held ball is always counted
    if (x <= 0.27 || x >= 0.43 || y < lowlimit_wide1 || y > highlimit_wide1)
        m.kickCount = 0;
    if (m.kickCount >= threshold)
        return ACS->doAction(act, H, BALL);

    if (x > 0.27 && x <= 0.42)
    {
        // Once counting, the seen ball drifts about a centimetre as the robot settles after a side
        // step; a step then would start the hold over, again and again. Only the outer edge gives:
        // a ball nearer the body axis is turned too little.
        const double keep = m.kickCount > 0 ? kAngledHoldMargin : 0.0;
        const double keepLow = toRight ? keep : 0.0, keepHigh = toRight ? 0.0 : keep;
        if (x <= w.holdX && y > lowlimit - keepLow && y < highlimit + keepHigh)
        {
            const std::string msg = ACS->doAction(WAIT, H, BALL);
            // only cycles of the wait posture count: counted while the walk still finished its
            // steps, the kick began on a moving robot
            if (ACS->getCurAct() == WAIT)
                ++m.kickCount;
            std::cout << "kickcount " << m.kickCount << std::endl;
            return msg;
        }
        m.kickCount = 0;
        // lined up but farther than the short sweep reaches
        if (y > lowlimit && y < highlimit)
            return walkOmniForward(V5, 0.2, H, BALL);
        if (y >= highlimit)
            return walkOmniLeft(V5, y <= highlimit_wide1 ? 0.2 : (y <= highlimit_wide2 ? 0.7 : 1.0), H, BALL);
        return walkOmniRight(V5, y >= lowlimit_wide1 ? 0.2 : (y >= lowlimit_wide2 ? 0.7 : 1.0), H, BALL);
    }
    m.kickCount = 0;
    const double bearing = WM->getBodyRelAngle(BALL);
    if (x > 0.42 && (x <= 0.7 || std::fabs(bearing) <= 40))
        return angledApproach(x, y, headingError, (lowlimit + highlimit) / 2);
    if (bearing > 40)
        return walkOmniTurnLeft(0.8, 0, 0.055, H, BALL);
    if (bearing < -40)
        return walkOmniTurnRight(0.8, 0, 0.055, H, BALL);
    return walkOmniForward(V5, 1.0, H, BALL);
}

std::string Skills::angledApproach(double x, double y, double headingError, double bandY)
{
    // The place to reach: the ball 0.35 m ahead on the band once the body faces the wanted
    // heading, which lies headingError degrees to the left. The walk goes straight there and
    // turns on the way, so the robot arrives lined up and turned without a turn in place.
    const double e = headingError * skill::kDegToRad;
    const double aheadX = 0.35;
    const double qx = x - (std::cos(e) * aheadX - std::sin(e) * bandY);
    const double qy = y - (std::sin(e) * aheadX + std::cos(e) * bandY);
    WalkOmniPara p;
    p.walkType = WALK_OMNI_INCLINE;
    p.relTheta = std::atan2(qy, qx) + skill::kPi / 2;
    p.holdZthe = std::max(-kAngledWalkTurn, std::min(kAngledWalkTurn, headingError)) * skill::kDegToRad;
    p.moveZthe = 0;
    p.maxSpeed = x > 0.7 ? 1.0 : (x > 0.55 ? 0.7 : 0.4);
    return sendWalkV5(p, HEAD_FOCUS_ON_OBJECT, BALL);
}

// The counted hold is over: the kick type is chosen once, by the ball's distance at the first
// call of the kick, then the typed kick runs.
std::string Skills::typedKickStep(int& kickCount, int& mkick1, int& mkick2, int& mkick3, int firstCall, double x,
                                  double y)
{
    ++kickCount;
    if (kickCount == firstCall)
    {
        if (x < 0.35)
            mkick1 = 1;
        else if (x < 0.4)
            mkick2 = 1;
        else
            mkick3 = 1;
    }
    KickType type = KICK_TYPE_3;
    if (mkick1 == 1)
        type = KICK_TYPE_1;
    else if (mkick2 == 1)
        type = KICK_TYPE_2;
    else
        mkick3 = 1;
    ACS->setIsLeftHold(y < 0);
    ACS->setKickType(type);
    return ACS->doAction(KICK, HEAD_FOCUS_ON_OBJECT, BALL);
}
