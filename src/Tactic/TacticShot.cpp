// Dribble to the goal, then walk behind the ball and shoot: the stand-alone shooter's cycle.
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"
#include "WorldModel/WorldModel.h"

namespace
{
// The ball is dribbled until it lies past this x, then shot.
const double kShotLineX = 13;
// The point walked to lies this far behind the ball along x.
const double kBehindBall = 0.3;
// Walk cycles behind the ball before the kick may start, and the most it waits for the arrival.
const int kWalkCycles = 50;
const int kWalkCyclesMax = 250;
// The walk behind the ball has arrived within this distance (the planner stands from 0.2 m).
const double kArrived = 0.25;
// Once past the line the shot holds until the ball lies this far back behind it (localisation
// noise near the line must not hand the ball back and forth between dribble and shot).
const double kShotLineBack = 0.5;
// A ball farther than this from the player is out of the line-up kick's short steps: it was kicked,
// rolled away or the player fell.
const double kLineUpReach = 0.8;
// The line-up kick gets this many cycles; a ball at the edge of its hold window can keep it
// stepping for many seconds.
const int kShotCyclesMax = 250;
}

std::string Tactic::penaltyStep(bool breakThrough)
{
    return breakThrough ? breakWithBall(updateGatePos(), true) : dribbleThenShoot();
}

std::string Tactic::dribbleThenShoot()
{
    DribbleShotMemory& m = mDribbleShot;
    salt::Vector3f ball = WM->getBallPos();
    ball.z() = 0;
    if (ball.x() >= kShotLineX)
        m.pastLine = true;
    else if (!(ball.x() >= kShotLineX - kShotLineBack))
        m.pastLine = false;
    // Robot type 1 dribbles the ball into the goal. Its line-up kick seldom held the ball long
    // enough to kick (the side steps carried the ball through the hold window), and it fell at the
    // hand-overs from the dribble to the walk behind the ball and from the line-up back to the
    // dribble.
    if (!m.pastLine || WM->getNaoType() == NAO_TYPE_1)
    {
        m = {};
        return SKS->drrible(Goal, 3.5);
    }

    const salt::Vector3f me = WM->getMyPos();
    const salt::Vector3f behind = ball + salt::Vector3f(-kBehindBall, 0, 0);
    // After the shot (the ball has left the line-up's reach: kicked short, rolled away or the
    // player fell) or a line-up that takes too long, the dribble carries the ball the last metres.
    if (m.shooting && (!(tactic::hDist(me, ball) <= kLineUpReach) || ++m.shotCount > kShotCyclesMax))
        m.finishing = true;
    if (m.finishing)
        return SKS->drrible(Goal, 3.5);
    if (!m.shooting)
    {
        ++m.walkCount;
        m.shooting = m.walkCount > kWalkCycles && (tactic::hDist(me, behind) < kArrived || m.walkCount > kWalkCyclesMax);
        if (!m.shooting)
            return SKS->walkOmni(behind, false, tactic::NoFacing, HEAD_FOCUS_ON_OBJECT, BALL);
    }
    return SKS->kickBall(Goal);
}
