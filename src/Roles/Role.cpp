#include "Roles/Role.h"

#include <algorithm>
#include <cmath>

#include "Actions/ActionSwitchMechanism.h"
#include "Agent/DrawInRoboviz.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"
#include "WorldModel/Position.h"

namespace
{
// Closer than this to the ball a held set-play taker waits.
const double KickTakerReach = 1.0;
// a kick-in goes this far into the field from along the touch line at least, to this distance
const double KickInMinInward = 20;
const double KickInReach = 3;
// the kick-in taker lines up this far behind the ball, starts its kick within the second distance
// of that point and walks back there beyond the third from the ball
const double KickInBehind = 0.5;
const double KickInAtPoint = 0.3;
const double KickInLeaveBall = 1.0;
// off the kick's line by more than this angle (seen from the ball) the goal-kick taker goes round the
// ball on a circle of this radius, each waypoint this angle nearer the line than the robot
const double KickInDirectAngle = 35;
const double KickInRoundRadius = 0.6;
const double KickInRoundStep = 50;
// short of this distance behind the ball the kick-in taker goes round it over a point this far to
// its side and this far behind it, and counts as round within the last distance of that point
const double KickInBehindLine = -0.2;
const double KickInSide = 0.55;
const double KickInSideBack = 0.3;
const double KickInSideReach = 0.4;
// behind the ball, within this distance of the kick's line and of the ball, the kick starts: the
// walk to the point behind the ball stands still up to 0.3 m short of it
const double KickInOnLine = 0.15;
const double KickInNear = 0.95;
}  // namespace

Role::Role()
{
    WM = WorldModel::instance();
    ACS = ActionSwitchMechanism::instance();
    SKS = Skills::instance();
    TAC = Tactic::instance();
    POS = Position::instance();

    // the own goal area, for the debug drawing
    DrawInRoboviz* draw = DrawInRoboviz::instance();
    draw->drawLineMessage.clear();
    DrawInRoboviz::circleMsg goalArea;
    goalArea.center = salt::Vector3f(-15, 0, 0);
    goalArea.radius = 1.2f;
    goalArea.thickness = 1;
    draw->drawCircleMessage.push_back(goalArea);
}

RoleType Role::getMyRoleType()
{
    return roletype;
}

std::string Role::stand()
{
    return SKS->walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL);
}

std::string Role::setPlayKick(const salt::Vector3f& target)
{
    return SKS->advancedKick(target, true, false, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Role::kickInTake(const salt::Vector3f& ball, const salt::Vector3f& me)
{
    const salt::Vector3f b(ball.x(), ball.y(), 0), m(me.x(), me.y(), 0);
    const salt::Vector3f t = lateKickTarget(b, m);
    const salt::Vector3f k = (t - b) / float(KickInReach);
    mKickInAtBall = atKickPoint(b, m, k, mKickInAtBall);
    if (mKickInAtBall)
        return setPlayKick(t);
    // beside or beyond the ball the robot first goes round it, to a point beside and behind it on
    // its own side, and from there on to the kick point: the walk stands up to 0.4 m short of the
    // side point, where the robot can still be short of the line behind the ball
    const salt::Vector3f side(-k.y(), k.x(), 0);
    const double along = (m - b).Dot(k);
    // Once round, it goes on to the kick point until it is ahead of the ball again or has left it:
    // the side point moves with the ball's seen position, and a robot at its edge switched between
    // the two points, 0.6 m apart, every few cycles and stood beside the ball for seconds.
    const double start = WM->getGameStateStartTime();
    if (mKickInRound.modeStart != start || along > 0 || !(tactic::hDist(m, b) < KickInLeaveBall))
        mKickInRound = KickInRound{start, false};
    if (along > KickInBehindLine && !mKickInRound.round)
    {
        const float s = float((m - b).Dot(side) >= 0 ? KickInSide : -KickInSide);
        const salt::Vector3f besideBall = b + side * s - k * float(KickInSideBack);
        if (!(tactic::hDist(m, besideBall) < KickInSideReach))
            return SKS->walkOmniToPoint(besideBall, b);
    }
    mKickInRound.round = true;
    return SKS->walkOmniToPoint(b - k * float(KickInBehind), b);
}

bool Role::atKickPoint(const salt::Vector3f& b, const salt::Vector3f& m, const salt::Vector3f& k, bool atBall)
{
    const double toBall = tactic::hDist(m, b);
    if (atBall)
        return toBall < KickInLeaveBall;
    // where the robot stands in the frame of the kick: along it (behind the ball below 0) and across
    const salt::Vector3f side(-k.y(), k.x(), 0);
    const double along = (m - b).Dot(k), across = (m - b).Dot(side);
    const bool onLine = along < KickInBehindLine && std::fabs(across) < KickInOnLine && toBall < KickInNear;
    return tactic::hDist(m, b - k * float(KickInBehind)) < KickInAtPoint || onLine;
}

std::string Role::takeFromBehind(const salt::Vector3f& ball, const salt::Vector3f& me, const salt::Vector3f& target,
                                 bool& atBall)
{
    const salt::Vector3f b(ball.x(), ball.y(), 0), m(me.x(), me.y(), 0), t(target.x(), target.y(), 0);
    const float l = tactic::hDist(t, b);
    if (!std::isfinite(l) || l < 0.01f || !std::isfinite(m.x()) || !std::isfinite(m.y()))
    {
        atBall = false;
        return stand();
    }
    atBall = atKickPoint(b, m, (t - b) / l, atBall);
    if (atBall)
        return setPlayKick(t);
    return SKS->walkOmniToPoint(walkRoundPoint(b, m, t), b);
}

salt::Vector3f Role::walkRoundPoint(const salt::Vector3f& ball, const salt::Vector3f& me, const salt::Vector3f& target)
{
    const salt::Vector3f b(ball.x(), ball.y(), 0), m(me.x(), me.y(), 0), t(target.x(), target.y(), 0);
    const float l = tactic::hDist(t, b);
    if (!std::isfinite(l) || l < 0.01f)
        return m;
    const salt::Vector3f k = (t - b) / l;
    const salt::Vector3f behind = b - k * float(KickInBehind);
    // the robot's angle round the ball from the point behind it, counter-clockwise positive
    const double back = std::atan2(-k.y(), -k.x());
    const double off = std::remainder(std::atan2(m.y() - b.y(), m.x() - b.x()) - back, 2 * M_PI) * 180.0 / M_PI;
    if (!std::isfinite(off) || std::fabs(off) <= KickInDirectAngle)
        return behind;
    // a waypoint on the circle nearer the line: the walk there never comes nearer the ball than
    // the robot is or than the circle's chord
    const double to = (off > 0 ? 1 : -1) * std::max(0.0, std::fabs(off) - KickInRoundStep);
    const double a = back + to * M_PI / 180.0;
    return salt::Vector3f(b.x() + float(KickInRoundRadius * std::cos(a)), b.y() + float(KickInRoundRadius * std::sin(a)),
                          0);
}

bool Role::keepsOffTheBall() const
{
    if (!TAC->isKickTakerHeld(WM->getMyObject()))
        return false;
    return tactic::hDist(WM->getBallPos(), WM->getMyPos()) < KickTakerReach;
}

std::string Role::waitOffTheBall()
{
    // standing, not stepping on the spot: a foot lifted beside the ball touches it again
    return SKS->walkOmniStand(0, 0.055, HEAD_FOCUS_ON_OBJECT, BALL);
}

salt::Vector3f Role::lateKickTarget(const salt::Vector3f& ball, const salt::Vector3f& me)
{
    const float dx = ball.x() - me.x(), dy = ball.y() - me.y();
    const float l = std::hypot(dx, dy);
    if (!std::isfinite(l) || l < 0.01f || !std::isfinite(ball.y()))
        return salt::Vector3f(15.2f, 0, 0);
    // kick headings allowed (degrees, 0 = up the field): into the field from the nearer touch line
    const double in = ball.y() > 0 ? -1.0 : 1.0;
    const double lo = in * KickInMinInward, hi = in * 90.0;
    const double way = std::atan2(dy, dx) * 180.0 / M_PI;
    auto apart = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
    double heading = way;
    if (apart(way, lo) + apart(way, hi) > apart(lo, hi) + 1e-6)
        heading = apart(way, lo) <= apart(way, hi) ? lo : hi;
    const double r = heading * M_PI / 180.0;
    return salt::Vector3f(ball.x() + float(KickInReach * std::cos(r)), ball.y() + float(KickInReach * std::sin(r)),
                          0);
}
