// Strategic positions: the point every field role should hold for the current play mode.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "Math/MyMath.h"
#include "Tactic/Tactic.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Beyond this |ball y| the forwards use the wide formation.
const float AttackPartLine = 8.5f;

// Builds a ground point, with z = 0.
salt::Vector3f at(double x, double y)
{
    return salt::Vector3f(float(x), float(y), 0);
}

// The five forward points of one cycle.
struct ForwardPoints
{
    // These defaults stay in place for any mode that does not overwrite a point. Free kicks, goals
    // and offsides keep all five.
    salt::Vector3f left = at(-4.2, -1.8);
    salt::Vector3f middle = at(-4.7, 1.5);
    salt::Vector3f right = at(-2.1, 2.6);
    salt::Vector3f front = at(-2.1, -2.6);
    salt::Vector3f forward = at(-0.5, 0);
};

// A displacement from the ball, written for the positive-y side and mirrored when the ball's y is
// negative.
struct Offset
{
    double x, y;
};
}  // namespace

// Both calls write into mapStrategyPos, and getStrategyPos reads it back.
void Tactic::setStrategyPos()
{
    setForwardStrategyPos();
    setDefenderStrategyPos();
}

void Tactic::setForwardStrategyPos()
{
    setIsBallSlow();
    setOurCtrlBall();
    setIsStragyFallDown();
    setKickTaker();

    const salt::Vector3f ball = WM->getBallPos();
    const double bx = ball.x();
    const double by = ball.y();
    // the ball plus an offset keeps the ball's height
    auto fromBall = [&ball](double dx, double dy) { return ball + salt::Vector3f(float(dx), float(dy), 0); };

    ForwardPoints p;
    const PlayMode mode = WM->getGameState();
    const TeamSide side = WM->getTeamSide();
    switch (mode)
    {
    case PM_BeforeKickOff:
    case PM_KickOff_Left:
        // At the other side's kick-off, the forward waits back at x -2.5 instead of -0.5.
        if (side == TEAM_RIGHT)
            p.forward = at(-2.5, 0);
        break;
    case PM_KickOff_Right:
        if (side == TEAM_LEFT)
            p.forward = at(-2.5, 0);
        break;
    case PM_PlayOn:
    case PM_GameOver:
        // Without AttackFlag, the forwards form a line at x -0.5 around the ball's y: left 3
        // below, middle 3 above, right 1 below, front 1 above, and the forward at the ball's y
        // capped to ±5.
        if (!AttackFlag)
        {
            p.left = at(-0.5, by - 3);
            p.middle = at(-0.5, by + 3);
            p.right = at(-0.5, by - 1);
            p.front = at(-0.5, by + 1);
            p.forward = at(-0.5, by);
            if (std::fabs(by) > 5)
                p.forward.y() = by > 0 ? 5 : -5;
            if (by > 0)
            {
                // With by = 8, the middle's y of 11 is pulled to 9.5, and the front's y of 9
                // stays.
                if (p.middle.y() > 10)
                    p.middle.y() = 9.5f;
                if (p.front.y() > 10)
                    p.front.y() = 9.0f;
            }
            else
            {
                if (p.left.y() < -10)
                    p.left.y() = -9.5f;
                if (p.right.y() < -10)
                    p.right.y() = -9.0f;
            }
            break;
        }
        {
            // ky narrows the controlled central offsets as the ball nears the goal: bx 10 gives 1
            // - 0.5 * 0.4 = 0.8. Where the value would drop under 0.6 (past bx 15), ky goes back
            // to 1.
            double ky = 1;
            if (bx > 5)
                ky = 1 - ((bx - 5) / 10) * 0.4;
            if (ky > 1 || ky < double(0.6f))
                ky = 1;

            double kx = 1;
            // The nearest distance is taken from each attacker to the point stored by the previous
            // call, because mapStrategyPos is only written at the end. The x offsets then scale by
            // nearest / 1.5, clamped to [0.2, 1]: 0.6 m gives 0.4, which pulls the points toward
            // the ball.
            if (!isOurCtrlBall)
            {
                double nearest = 1000;
                for (RoleType rt : {RT_ATTACKER_FRONT, RT_ATTACKER_LEFT, RT_ATTACKER_MIDDLE, RT_ATTACKER_RIGHT})
                {
                    const Object holder = getObject(rt);
                    nearest = std::min(nearest, calculateDist(posOf(holder), getStrategyPos(holder), true));
                }
                kx = std::max(0.2, std::min(1.0, nearest / 1.5));
            }

            const bool controlled = isOurCtrlBall;
            Offset left, middle, right, front;
            // A ball beyond |y| 8.5 uses the wide formation.
            if (std::fabs(by) > AttackPartLine)
            {
                if (controlled)
                {
                    left = {-0.7, -0.7};
                    middle = {-2.1, 0};
                    right = {-2.1, 2.0};
                    front = {-2.1, -2.0};
                }
                else
                {
                    left = {-2.6 * kx, 0.3};
                    middle = {-3.4 * kx, -0.1};
                    right = {-2.7 * kx, 0.6};
                    front = {-2.3 * kx, -1.1};
                }
            }
            else if (controlled)
            {
                left = {-1.7, 0};
                middle = {-0.8, 0.8 * ky};
                right = {-2.0, 1.4 * ky};
                front = {-2.0, -1.7 * ky};
            }
            else
            {
                left = {-3.3 * kx, 0.8};
                middle = {-2.2 * kx, 0.4};
                right = {-2.2 * kx, -0.4};
                front = {-3.3 * kx, -1.2};
            }

            // the nearest opponent is ahead of the teammate nearest the ball: the middle closes in
            const Object nearestOur = ourAllDistToBall.empty() ? OBJECT_MAX : ourAllDistToBall[0];
            const Object nearestOpp = oppAllDistToMe.empty() ? OBJECT_MAX : oppAllDistToMe[0];
            const double mx = posOf(nearestOur).x();
            const double ox = posOf(nearestOpp).x();
            // Here the teammate nearest the ball has a larger x than the opponent nearest me, and
            // both that opponent and the ball lie past x 1. The middle then stands 0.25 m behind
            // the ball.
            if (mx > ox && ox > 1 && bx > 1)
                middle = {-0.25, 0};

            // Near the goal mouth, a tight set around the ball replaces all four offsets,
            // including the middle override above.
            if (std::fabs(by) < 2 && bx > 12.5)
            {
                left = {-0.3, -1.0};
                middle = {-0.8, -0.3};
                right = {-1.0, 0};
                front = {-0.8, 0.3};
                p.forward = at(-0.3, 1.0);
            }

            // This mirroring runs after both overrides, so they are mirrored too.
            if (by < 0)
                for (Offset* o : {&left, &middle, &right, &front})
                    o->y = -o->y;

            p.left = fromBall(left.x, left.y);
            p.middle = fromBall(middle.x, middle.y);
            p.right = fromBall(right.x, right.y);
            p.front = fromBall(front.x, front.y);

            // For bx 12 and by 3, this test puts left at (12.8, -1), then the next one overwrites
            // it to (12.8, 1). Between 11.5 and 12.5 the second test decides.
            if (bx > 10 && bx < 12.5 && std::fabs(by) < 7)
                p.left = by > 0 ? at(12.8, -1.0) : at(12.8, 1.0);
            if (bx > 11.5)
                p.left = by < 0 ? at(12.8, -1.0) : at(12.8, 1.0);

            // x above 14.8 is cut to 14.8, x below -15 is raised to -14.8, and y is held within
            // ±10. The forward point is not clamped.
            for (salt::Vector3f* q : {&p.left, &p.middle, &p.right, &p.front})
            {
                if (q->x() > 14.8f)
                    q->x() = 14.8f;
                if (q->x() < -15)
                    q->x() = -14.8f;
                if (q->y() > 10)
                    q->y() = 10;
                if (q->y() < -10)
                    q->y() = -10;
            }
        }
        break;
    case PM_FreeKick_Left:
    case PM_FreeKick_Right:
    case PM_Goal_Left:
    case PM_Goal_Right:
    case PM_Offside_Left:
    case PM_Offside_Right:
        // These modes keep the ForwardPoints defaults.
        break;
    case PM_KickIn_Left:
    case PM_KickIn_Right:
    {
        // The kick-in is ours when the mode's side matches our team side; the goal kick and corner
        // tests below follow the same rule.
        const bool ours = (mode == PM_KickIn_Left) == (side == TEAM_LEFT);
        // With the ball at y -9, s is 1, so the offsets point toward +y.
        const double s = by <= 0 ? 1 : -1;  // toward the field's middle
        p.left = fromBall(-1.5, 0.1 * s);
        p.middle = fromBall(-1.4, 1.0 * s);
        p.right = fromBall(-1.2, 1.2 * s);
        if (ours)
        {
            // The front waits 2 m ahead of the ball at y ±2 on the ball's half of the field.
            p.front = at(bx + 2.0, -2.0 * s);
        }
        else
        {
            p.front = at(bx - 3.0, -4.0 * s);
            p.forward = fromBall(-1.2, 2.0 * s);
        }
        break;
    }
    case PM_Goal_Kick_Left:
    case PM_Goal_Kick_Right:
        if ((mode == PM_Goal_Kick_Left) == (side == TEAM_LEFT))
        {
            p.left = at(bx + 4, -4.2);
            p.middle = at(bx + 4, 4.2);
            p.right = at(bx + 4, 0);
            p.front = at(bx + 4, -2.1);
            p.forward = at(bx + 4, 2.1);
        }
        else
        {
            p.left = at(bx - 3.5, -4.2);
            p.middle = at(bx - 3.5, 4.2);
            p.right = at(bx - 4, 1.5);
            p.front = at(bx - 4, -1.5);
            p.forward = mode == PM_Goal_Kick_Left ? at(10.5, 3.0) : at(10.5, -3.0);
        }
        break;
    case PM_Corner_Kick_Right:
    case PM_Corner_Kick_Left:
        // A ball at exactly y 0 skips this placement and leaves the defaults.
        if (by != 0)
        {
            const double t = by > 0 ? -1 : 1;
            p.left = fromBall(1.5, 1.5 * t);
            p.middle = fromBall(-0.2, 2.0 * t);
            p.right = fromBall(-1.5, 1.5 * t);
            p.front = fromBall(-1.5, 0.3 * t);
            p.forward = fromBall(-2.0, 2.0 * t);
        }
        if ((mode == PM_Corner_Kick_Left) == (side == TEAM_LEFT))
            p.forward = ball;
        break;
    default:
        // Modes not listed keep the defaults after this message.
        std::cout << "Role Error" << std::endl;
        break;
    }

    mapStrategyPos[RT_ATTACKER_LEFT] = p.left;
    mapStrategyPos[RT_ATTACKER_MIDDLE] = p.middle;
    mapStrategyPos[RT_ATTACKER_RIGHT] = p.right;
    mapStrategyPos[RT_ATTACKER_FRONT] = p.front;
    mapStrategyPos[RT_ATTACKER_FORWARD] = p.forward;
}

void Tactic::setDefenderStrategyPos()
{
    const std::vector<salt::Vector3f> wait = getDefensiveWaitPos();
    // The result is indexed without a size check, so it needs at least four entries. They go in
    // order to right defender, left defender, middle left and middle right.
    mapStrategyPos[RT_DEFENDER_RIGHT] = wait[0];
    mapStrategyPos[RT_DEFENDRE_LEFT] = wait[1];
    mapStrategyPos[RT_MIDDLE_LEFT] = wait[2];
    mapStrategyPos[RT_MIDDLE_RIGHT] = wait[3];
}

salt::Vector3f Tactic::getStrategyPos(Object obj) const
{
    auto it = mapStrategyPos.find(getRoleType(obj));
    return it == mapStrategyPos.end() ? salt::Vector3f(0, 0, 0) : it->second;
}
