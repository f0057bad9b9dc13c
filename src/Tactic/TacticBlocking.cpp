// Blocking points: where a defender stands to cut the ball's way to the own goal or an opponent's
// way to the ball, and which opponent to block; the moves that take two defenders there.
#include <algorithm>
#include <cmath>
#include <iostream>

#include <salt/gmath.h>

#include "Math/MyMath.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Centre of the own goal on the ground. bearingFromGoal repeats its x as the +15 offset, so the
// two must change together.
const salt::Vector3f OwnGoalCentre(-15, 0, 0);
// One goal-area front corner at the GoalAreaX and GoalAreaHalfWidth values, with its mirror on the
// next line. stemBall7 and stemBall8 measure from these two.
const salt::Vector3f leftZone(-13.2f, -3, 0);
const salt::Vector3f rightZone(-13.2f, 3, 0);
// Lengths below this count as zero, so pointToward and footOnLine never divide by a vanishing
// length.
const double ZeroGuard = 1e-5;
// Own goal area: behind this x and within GoalAreaHalfWidth of the middle.
const double GoalAreaX = -13.2;
const double GoalAreaHalfWidth = 3;
// Opponents beyond this x are not blocked.
const double StemOppMaxX = -2;

// Takes a copy and drops its height, so every distance and direction in this file is measured on
// the ground plane.
salt::Vector3f flat(salt::Vector3f p)
{
    p.z() = 0;
    return p;
}

// The point `length` metres from `from` toward `to`; along `fallback` when the two coincide.
salt::Vector3f pointToward(const salt::Vector3f& from, const salt::Vector3f& to, double length,
                           const salt::Vector3f& fallback)
{
    // Example: from (-15,0) to (-11,3) with length 3 gives d=(4,3), len=5, dir=(0.8,0.6) and the
    // result (-12.6,1.8).
    const salt::Vector3f d = flat(to) - flat(from);
    const double len = d.Length();
    // The fallback is used as given and not normalised, so its length scales the step. With a zero
    // fallback, coinciding points return `from` itself.
    const salt::Vector3f dir = len < ZeroGuard ? fallback : d / float(len);
    return flat(from) + dir * float(length);
}

// Foot of the perpendicular from p onto the line through l1 and l2; l1 when they coincide.
salt::Vector3f footOnLine(const salt::Vector3f& p, const salt::Vector3f& l1, const salt::Vector3f& l2)
{
    const salt::Vector3f d = flat(l2) - flat(l1);
    const double len2 = double(d.x()) * d.x() + double(d.y()) * d.y();
    if (len2 < ZeroGuard * ZeroGuard)
        return flat(l1);
    const salt::Vector3f rel = flat(p) - flat(l1);
    // t is not clamped, so the foot can lie behind l1 or beyond l2. Example: l1=(0,0), l2=(4,0),
    // p=(2,3) gives t=0.5 and the foot (2,0).
    const double t = (double(rel.x()) * d.x() + double(rel.y()) * d.y()) / len2;
    return flat(l1) + d * float(t);
}

salt::Vector3f midpoint(const salt::Vector3f& p, const salt::Vector3f& q)
{
    return (flat(p) + flat(q)) / 2.0f;
}

// Bearing of p seen from the own goal centre, degrees.
double bearingFromGoal(const salt::Vector3f& p)
{
    // atan2 gives -180..180 degrees. Example: p=(-10,5) is seen at atan2(5,5), which is 45.
    return salt::gRadToDeg(std::atan2(double(p.y()), double(p.x()) + 15.0));
}

bool inGoalArea(const salt::Vector3f& p)
{
    // The bounds are strict, so a point on the border is outside.
    return p.x() < GoalAreaX && std::fabs(p.y()) < GoalAreaHalfWidth;
}

// Used as a fallback direction when the ball sits on the start point, so the point still steps up
// the field.
const salt::Vector3f IntoField(1, 0, 0);
const salt::Vector3f TowardOwnGoal(-1, 0, 0);
}  // namespace

// ---- fixed-distance points ----

salt::Vector3f Tactic::stemBall(double length) const
{
    // Example: ball (-7,6) with length 3 gives d=(8,6), len 10 and the point (-12.6,1.8).
    return pointToward(OwnGoalCentre, WM->getBallPos(), length, IntoField);
}

salt::Vector3f Tactic::stemBall5() const
{
    // Three metres out on the goal-to-ball line. stemBall6 and stemBall9 give 5 m and 8 m on the
    // same line.
    return stemBall(3);
}

salt::Vector3f Tactic::stemBall6() const
{
    return stemBall(5);
}

salt::Vector3f Tactic::stemBall9() const
{
    return stemBall(8);
}

salt::Vector3f Tactic::stemBall7() const
{
    // Six metres from a goal-area corner toward the ball. stemBall8 does the same from the
    // mirrored corner.
    return pointToward(leftZone, WM->getBallPos(), 6, IntoField);
}

salt::Vector3f Tactic::stemBall8() const
{
    return pointToward(rightZone, WM->getBallPos(), 6, IntoField);
}

salt::Vector3f Tactic::stemBall2() const
{
    return midpoint(WM->getBallPos(), OwnGoalCentre);
}

salt::Vector3f Tactic::stemBall3() const
{
    // The point 1.732 m from the ball toward the goal centre. If the ball is on the centre, it
    // steps in -x instead.
    const salt::Vector3f pedal = pointToward(WM->getBallPos(), OwnGoalCentre, 1.732, TowardOwnGoal);
    // The offset is 1 m long (0.5² + 0.866² ≈ 1). stemBall4 adds the negated offset, so the two
    // points lie 2 m apart with the pedal between them. A pedal with y exactly 0 takes the second
    // branch.
    return pedal.y() > 0 ? pedal + salt::Vector3f(0.5f, -0.866f, 0) : pedal + salt::Vector3f(-0.5f, -0.866f, 0);
}

salt::Vector3f Tactic::stemBall4() const
{
    const salt::Vector3f pedal = pointToward(WM->getBallPos(), OwnGoalCentre, 1.732, TowardOwnGoal);
    return pedal.y() > 0 ? pedal + salt::Vector3f(-0.5f, 0.866f, 0) : pedal + salt::Vector3f(0.5f, 0.866f, 0);
}

// ---- blocking the ball's way to the goal ----

salt::Vector3f Tactic::stemBall1()
{
    // The flags persist across calls and give each test hysteresis: a test is entered at one
    // threshold and held until a looser one is crossed.
    StemBall1Memory& f = mStemBall1;
    const salt::Vector3f ball = flat(WM->getBallPos());
    // Positions are taken from the RT_MIDDLE_RIGHT player, not from WM->getMyPos.
    const salt::Vector3f me = flat(posOf(getObject(RT_MIDDLE_RIGHT)));
    const salt::Vector3f opp = flat(posOf(oppAllDistToBall.empty() ? OBJECT_MAX : oppAllDistToBall[0]));
    const salt::Vector3f goal = OwnGoalCentre;

    // Positive when the nearest listed opponent is farther from the ball than that player.
    const double oppLead = calculateDist(opp, ball, true) - calculateDist(me, ball, true);
    // Example: a lead of 1.2 sets the flag and returns the ball. A lead of 0.7 keeps the flag. A
    // lead of 0.4 clears it, but that call still returns the ball; the next call falls through.
    if (oppLead > 1 || f.isNearThanOpp)
    {
        f.isNearThanOpp = !(oppLead < 0.5);
        return ball;
    }

    // Entered while the ball is farther from goal than the player, and held until the player is
    // more than 0.5 m farther from goal than the ball. Otherwise the player takes the midpoint of
    // ball and goal.
    if (calculateDist(goal, ball, true) > calculateDist(goal, me, true) || f.isNearThanBall)
    {
        f.isNearThanBall = !(calculateDist(goal, me, true) - calculateDist(goal, ball, true) > 0.5);
    }
    else
    {
        return midpoint(ball, goal);
    }

    // The angle between player and ball as seen from the goal, normalised to -180..180 before the
    // absolute value. Under 3 degrees counts as on the line, and that holds until it exceeds 5.
    const double apart = std::fabs(salt::gNormalizeDeg(bearingFromGoal(me) - bearingFromGoal(ball)));
    if (apart < 3 || f.isOnLine)
    {
        f.isOnLine = !(apart > 5);
        std::cout << "粗略在球与门中间" << std::endl;
        return ball;
    }

    // The foot of the player on the goal-ball line. It is chosen when the player reaches it more
    // than 0.5 m before the ball does, and held until that gain turns negative.
    const salt::Vector3f P = footOnLine(me, goal, ball);
    const double gain = calculateDist(ball, P, true) - calculateDist(me, P, true);
    if (gain > 0.5 || f.isCan)
    {
        f.isCan = !(gain < 0);
        std::cout << "bugbugbugbgubgbug   " << std::endl;
        return P;
    }
    return midpoint(ball, goal);
}

// ---- blocking an opponent ----

salt::Vector3f Tactic::stemOpp(RoleType roletype)
{
    StemOppMemory& f = mStemOpp;
    // The target is chosen afresh on every call, as the nearest opponent to the roletype's player
    // that passes getStemOpp's filters.
    const Object target = getStemOpp(roletype);
    const salt::Vector3f ball = flat(WM->getBallPos());
    // nobody to block: stand between ball and goal
    if (target == OBJECT_MAX)
        return midpoint(ball, OwnGoalCentre);
    const salt::Vector3f opp = flat(posOf(target));
    const salt::Vector3f me = flat(WM->getMyPos());
    std::cout << "oppPos " << opp.x() << " " << opp.y() << " " << opp.z() << std::endl;

    const salt::Vector3f ballToOpp = opp - ball;
    const salt::Vector3f ballToMy = me - ball;
    const double lo = ballToOpp.Length();
    const double lm = ballToMy.Length();
    // The angle at the ball between the opponent and me. Clamping the cosine keeps acos from
    // returning NaN on rounding. Example: opponent at (2,0) and me at (1,1) relative to the ball
    // give cos 0.707, which is 45 degrees.
    double angle = 0;  // me or the opponent on the ball counts as on the line
    if (lo >= ZeroGuard && lm >= ZeroGuard)
    {
        const double cosAngle = (double(ballToOpp.x()) * ballToMy.x() + double(ballToOpp.y()) * ballToMy.y()) / (lo * lm);
        angle = salt::gRadToDeg(std::acos(std::max(-1.0, std::min(1.0, cosAngle))));
    }

    if (calculateDist(ball, opp, true) > calculateDist(ball, me, true) || f.isNearThanOpp)
    {
        f.isNearThanOpp = !(calculateDist(ball, me, true) - calculateDist(ball, opp, true) > 0.5);
    }
    else
    {
        return midpoint(opp, OwnGoalCentre);
    }

    if (angle < 3 || f.isOnLine)
    {
        f.isOnLine = !(angle > 5);
        std::cout << "粗略在对手与球中间" << std::endl;
        // Half a metre from the opponent toward the ball. With the zero fallback, an opponent on
        // the ball gives its own position.
        return pointToward(opp, ball, 0.5, salt::Vector3f(0, 0, 0));
    }

    const salt::Vector3f P = footOnLine(me, ball, opp);
    if (calculateDist(opp, P, true) - calculateDist(me, P, true) > 0.5 || f.isCan)
    {
        f.isCan = !(calculateDist(me, P, true) > calculateDist(opp, P, true));
        std::cout << "bugbugbugbgubgbug   " << std::endl;
        return P;
    }
    return midpoint(opp, OwnGoalCentre);
}

Object Tactic::getStemOpp(RoleType roletype)
{
    // Refills oppAllDistToSb on every call, so its previous contents never matter.
    sortOppAllByDistToSb(oppAllDistToSb, getObject(roletype));
    for (Object o : oppAllDistToSb)
    {
        const salt::Vector3f pos = posOf(o);
        // an opponent never seen is nowhere to block
        if (!isPlaced(o) || !(pos.x() < StemOppMaxX) || inGoalArea(pos))
            continue;
        mStemOpp.isFind = true;
        std::cout << "对手-------------- " << int(o) << std::endl;
        return o;
    }
    return OBJECT_MAX;
}

void Tactic::sortOppAllByDistToSb(std::vector<Object>& vo, Object Sb)
{
    // Relies on the 11 opponent ids following OPPONENT_1 in order. Whatever vo held before is
    // overwritten.
    vo.assign(11, OBJECT_MAX);
    for (int i = 0; i < 11; ++i)
        vo[i] = Object(OPPONENT_1 + i);
    std::cout << "333333" << std::endl;
    sortByDistTo(vo, posOf(Sb));
}

Object Tactic::getOurSecondToBall() const
{
    // Returns the first entry in the order of ourAllDistToBall whose role is one of the three
    // below, or OBJECT_MAX if there is none.
    for (Object o : ourAllDistToBall)
    {
        const RoleType rt = getRoleType(o);
        if (rt == RT_DEFENDRE_LEFT || rt == RT_DEFENDER_RIGHT || rt == RT_MIDDLE_LEFT)
            return o;
    }
    return OBJECT_MAX;
}

// The teammate nearest the ball that is no goalkeeper: the taker of an own kick-in.
Object Tactic::getOurFieldPlayerNearestToBall() const
{
    // Skips empty entries and both goalkeeper ids.
    for (Object o : ourAllDistToBall)
        if (o != OBJECT_MAX && o != Goliar_1 && o != Goliar_2)
            return o;
    return OBJECT_MAX;
}

int Tactic::getNumInZone() const
{
    int count = 0;
    for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
    {
        const salt::Vector3f p = posOf(Object(o));
        // x > -15 leaves out players behind the goal line. The zone is otherwise the one tested by
        // inGoalArea.
        if (p.x() > -15 && inGoalArea(p))
            ++count;
    }
    return count;
}

bool Tactic::getIsFallInZone() const
{
    for (int o = TEAMMATE_1; o <= TEAMMATE_11; ++o)
    {
        const salt::Vector3f p = posOf(Object(o));
        // True at the first teammate found fallen inside that zone.
        if (p.x() > -15 && inGoalArea(p) && WM->getIsObjectFallDown(Object(o)))
            return true;
    }
    return false;
}

std::string Tactic::defenderMoveToPoint(salt::Vector3f target)
{
    const VersionInfo v5("5.0", "Used for 2014 Robocup China");
    // b is the body-relative angle to the target in degrees. Example: 5 walks forward, 95 walks
    // left and 45 walks inclined. Exactly ±170 or ±180 fall through to the inclined walk because
    // the bounds are strict. Every walk keeps the head on the ball.
    const double b = WM->getBodyRelAngle(target);
    if (std::fabs(b) < 10)
    {
        std::cout << "前进" << std::endl;
        return SKS->walkOmniForward(v5, 1.0, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    if ((b > 170 && b < 180) || (b > -180 && b < -170))
    {
        std::cout << "后退" << std::endl;
        return SKS->walkOmniBackward(v5, 1.0, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    if (std::fabs(b - 90) < 10)
    {
        std::cout << "左移" << std::endl;
        return SKS->walkOmniLeft(v5, 1.0, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    if (std::fabs(b + 90) < 10)
    {
        std::cout << "右移" << std::endl;
        return SKS->walkOmniRight(v5, 1.0, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    std::cout << "斜向" << std::endl;
    return SKS->walkOmniIncline(v5, b, 1.0, HEAD_FOCUS_ON_OBJECT, BALL);
}

std::string Tactic::newAvoid(bool isStemOpp, salt::Vector3f myPos, salt::Vector3f, Object obj)
{
    NewAvoidMemory& m = mNewAvoid;
    const salt::Vector3f mateTarget = getStrategyPos(obj);
    // The teammate counts as blocking an opponent unless its strategy target is within 0.3 m of
    // the stemBall1 point. That call also updates the mStemBall1 flags.
    const bool mateStemsOpp = !(calculateDist(mateTarget, stemBall1(), true) <= 0.3);
    const double myWay = calculateDist(myPos, strategyPos, true);
    const double mateWay = calculateDist(posOf(obj), mateTarget, true);
    const bool meFirst = mateWay > myWay;
    // the teammate has arrived within 0.5 m, and counts as arrived until 0.55 m away
    auto arrived = [&](bool& flag) {
        if (mateWay < 0.5)
            flag = true;
        else if (mateWay > 0.55)
            flag = false;
        return flag;
    };
    auto walk = [&]() { return avoidObstacle(myPos, strategyPos, obj); };
    // Stands still with the head swinging, until the teammate has gone first.
    auto wait = [&]() { return SKS->walkOmniStand(0, 0.055, HEAD_SWING_AROUND_OBJECT, BALL); };

    if (!isStemOpp && !mateStemsOpp)
    {
        if (meFirst)
        {
            std::cout << "都去截球，我先走" << std::endl;
            return walk();
        }
        if (arrived(m.ballBall))
        {
            std::cout << "都去截球，我后走，已到达，我走" << std::endl;
            return walk();
        }
        std::cout << "都去截球，我后走" << std::endl;
        return wait();
    }
    if (!isStemOpp)
    {
        std::cout << "我截球，队友拦人，我先走" << std::endl;
        return walk();
    }
    if (mateStemsOpp)
    {
        if (meFirst)
        {
            std::cout << "都去拦人，我先走" << std::endl;
            return walk();
        }
        std::cout << "都去拦人，我后走" << std::endl;
        return arrived(m.oppOpp) ? walk() : wait();
    }
    if (arrived(m.oppBall))
    {
        std::cout << "队友去截球，他先走,已到达，我走" << std::endl;
        return walk();
    }
    std::cout << "队友去截球，他先走" << std::endl;
    return wait();
}
