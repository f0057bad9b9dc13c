// The aim point inside the opponent goal, kept stable by hysteresis, and the two helpers beside it:
// a pass target ahead of the ball and the obstacle test of a straight line.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "Agent/DrawInRoboviz.h"
#include "Agent/Program.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"
#include "WorldModel/WorldModel.h"

using namespace tactic;

// Works out where in the opponent goal to aim, along with a pass target ahead of the ball and a
// test for opponents on a straight line. updateGatePos builds a raw aim point from the ball's
// position and bearing each call. It then keeps the point held in mGatePos, replacing it only
// after enough movement over closely spaced cycles or when the held point lies short of the goal
// line. getKickGoalPos picks a forward teammate from positions cached in mKickGoalPos. hasObstacle
// measures every opponent's distance to the line through two points.
salt::Vector3f Tactic::updateGatePos()
{
    GatePosMemory& m = mGatePos;
    const int cycle = WM->getCurrentCycle();
    if (!m.started)
    {
        m.started = true;
        m.CurrentCycle = cycle;
    }
    // the penalty and goalkeeper programs aim a little wider and at the goal line in front of the mouth
    const bool special = currentProgram() != Program::Match;
    const float sideClamp = special ? 0.77f : 0.65f;

    const bool isCtrl = WM->getIsCtrlBall();
    const salt::Vector3f me = WM->getMyPos();
    salt::Vector3f ballPos = flat(WM->getBallPos());
    ballPos.x() = std::min(ballPos.x(), 14.95f);

    salt::Vector3f StragyPos(15.3f, 0, 0);
    const salt::Vector3f relBallPos = ballPos - me;
    // The divisor is kept at 0.1 or more, so atan never divides by zero or flips sign when the
    // ball is level with or behind the player.
    const double d = relBallPos.x() > 0.1f ? relBallPos.x() : 0.1;
    double theta = std::atan(relBallPos.y() / d) * 180.0 / M_PI;
    if (isCtrl)
        theta = 0;
    // deltaX is the ball's gap to the line, capped at 1: a ball at x 14.5 gives 0.52, so
    // deltaTheta is ±15.6 degrees.
    const double deltaX = std::min(15.02 - ballPos.x(), 1.0);
    const double deltaTheta = relBallPos.y() > 0 ? 30 * deltaX : -30 * deltaX;
    theta -= deltaTheta;
    // The correction may only bring theta toward zero. With relative y 0.3 and d 0.6, atan gives
    // 26.6, minus 30 gives -3.4, so theta becomes 0. With ball control theta always ends at 0.
    if (theta * deltaTheta < 0)
        theta = 0;
    // With relative y 1, d 0.5 and deltaX 1, theta is 63.4 - 30 = 33.4, and the aim lies about
    // 0.66 beyond the ball's y.
    StragyPos.y() = float(ballPos.y() + std::tan(theta * M_PI / 180.0) * deltaX);

    const salt::Vector3f sidePoint(15.3f, relBallPos.y() > 0 ? sideClamp : -sideClamp, 0);
    if (relBallPos.x() < 0)
        StragyPos = sidePoint;
    // A ball behind the player in x, or an aim wider than sideClamp, falls back to the point at
    // the side where the ball lies.
    if (std::fabs(StragyPos.y()) > sideClamp)
        StragyPos = sidePoint;

    // A ball right at the mouth is aimed just behind it, offset toward the ball's side of the
    // player.
    if (!special && ballPos.x() > 14.7f && std::fabs(ballPos.y()) < 0.9f)
        StragyPos = salt::Vector3f(15.5f, ballPos.y() + (relBallPos.y() > 0 ? 0.05f : -0.05f), 0);
    if (special && ballPos.x() > 14.7f && std::fabs(ballPos.y()) < 1.05f)
        StragyPos = salt::Vector3f(15.2f, ballPos.y() + (relBallPos.y() > 0 ? 0.1f : -0.1f), 0);

    // noAngle latches on when the ball is too wide for the remaining depth and off 0.2 narrower:
    // at x 14 that is above 2.15 and below 1.95.
    if (ballPos.x() > 13)
        latch(m.noAngle, std::fabs(ballPos.y()) > 0.8 * (15 - ballPos.x()) + 1.35,
              std::fabs(ballPos.y()) < 0.8 * (15 - ballPos.x()) + 1.15);
    else
        m.noAngle = false;
    if (m.noAngle)
        StragyPos = salt::Vector3f(14.5f, ballPos.y() > 0 ? 0.75f : -0.75f, 0);

    // Only the attacker-forward holder draws, and each call clears the lines drawn before.
    if (WM->getMyObject() == getObject(RT_ATTACKER_FORWARD))
    {
        DrawInRoboviz* draw = DrawInRoboviz::instance();
        draw->drawLineMessage.clear();
        DrawInRoboviz::lineMsg line;
        line.startPoint = ballPos;
        line.endPoint = StragyPos;
        line.r = 1;
        line.g = 0.7f;
        line.b = 0;
        line.name = "ed";
        draw->drawLineMessage.push_back(line);
    }
    std::cout << "Ctrl " << (isCtrl ? 1 : 0) << std::endl;

    // An update is wanted only when the player or ball moved more than 0.5 from where they were at
    // the last accepted point, without ball control and outside the mouth zone.
    const bool cause = (hDist(me, m.myPos) > 0.5 || hDist(ballPos, m.bPos) > 0.5) && !isCtrl &&
                       !(ballPos.x() > 14.7f && std::fabs(ballPos.y()) < 1.05f);
    if (cause)
    {
        // Wanted updates within 2 cycles of each other chain the count; a longer gap restarts it
        // at 1.
        m.updateCount = cycle - m.CurrentCycle <= 2 ? m.updateCount + 1 : 1;
        m.CurrentCycle = cycle;
    }
    else
    {
        m.updateCount = 0;
    }

    if (m.updateCount > 5 || (!m.noAngle && m.SPos.x() < 15))
    {
        if (hDist(StragyPos, m.SPos) > 0.5)
            ++m.mis;
        // Once a point more than 0.5 from the held one is seen, nothing is accepted until six such
        // points have been counted.
        if (m.mis == 0 || m.mis > 5)
        {
            m.myPos = me;
            m.bPos = ballPos;
            m.SPos = StragyPos;
            m.CurrentCycle = 0;
            m.mis = 0;
        }
    }

    // a goal-mouth point taken from afar goes back onto the goal line
    if (m.SPos.x() > 15 && (m.myPos.x() < 13 || std::fabs(m.myPos.y()) > 1.05f))
        m.SPos.x() = 15.05f;
    return m.SPos;
}

bool Tactic::getKickGoalPos(salt::Vector3f& kickGoalPos)
{
    KickGoalPosMemory& m = mKickGoalPos;
    // Positions are cached on the first call and refreshed only at confidence 9.9 or more, so a
    // less sure sighting leaves the older value in use.
    if (!m.started)
    {
        m.started = true;
        m.myObject = WM->getMyObject();
        m.myPos = WM->getMyPos();
        m.ballPos = WM->getBallPos();
    }
    if (WM->getGlobalConfidence() >= 9.9)
        m.myPos = WM->getMyPos();
    if (WM->getGlobalConfidence(BALL) >= 9.9)
        m.ballPos = WM->getBallPos();

    std::vector<Object> forwardOfMe;
    for (Object o : ourAllDistToMe)
        if (o != OBJECT_MAX && o != m.myObject && fieldPos(WM, o).x() > m.ballPos.x() + 1.5f)
            forwardOfMe.push_back(o);
    // No teammate lies 1.5 ahead of the ball: false is returned and kickGoalPos is left unchanged.
    if (forwardOfMe.empty())
    {
        std::cout << "最前。。" << std::endl;
        return false;
    }
    // The most advanced teammate comes first; the stable sort keeps the ourAllDistToMe order among
    // equal x.
    std::stable_sort(forwardOfMe.begin(), forwardOfMe.end(),
                     [&](Object a, Object b) { return fieldPos(WM, a).x() > fieldPos(WM, b).x(); });

    // teammates with no opponent (placed at least this fresh) within 20 degrees of their bearing
    auto freeOfOpponents = [&](const std::vector<Object>& list, double mateConf, double oppConf) {
        std::vector<Object> result;
        for (Object t : list)
        {
            if (WM->getGlobalConfidence(t) < mateConf)
                continue;
            bool covered = false;
            for (Object o : oppAllDistToMe)
                if (o != OBJECT_MAX && WM->getGlobalConfidence(o) >= oppConf &&
                    std::fabs(WM->getBodyRelAngle(o) - WM->getBodyRelAngle(t)) < 20)
                    covered = true;
            if (!covered)
                result.push_back(t);
        }
        return result;
    };

    std::vector<Object> forwardProperDisOfMe;
    for (Object o : forwardOfMe)
    {
        const double dist = WM->getObjectVision(o).distance;
        if (dist >= 2 && dist <= 5 && fieldPos(WM, o).x() >= m.myPos.x())
            forwardProperDisOfMe.push_back(o);
    }

    Object target = OBJECT_MAX;
    if (forwardProperDisOfMe.empty())
    {
        // A mateConf of -1e9 lets any teammate pass the confidence check; only opponents need 9.7.
        std::vector<Object> forwardAndMyFaceTo = freeOfOpponents(forwardOfMe, -1e9, 9.7);
        if (forwardAndMyFaceTo.empty())
        {
            target = forwardOfMe.front();
            if (fieldPos(WM, target).y() - m.myPos.y() > 5)
            {
                std::cout << "太偏--->" << std::endl;
                return false;
            }
        }
        else
        {
            // Among uncovered teammates the one nearest the field's centre line in y is chosen.
            std::stable_sort(forwardAndMyFaceTo.begin(), forwardAndMyFaceTo.end(), [&](Object a, Object b) {
                return std::fabs(fieldPos(WM, a).y()) < std::fabs(fieldPos(WM, b).y());
            });
            target = forwardAndMyFaceTo.front();
        }
    }
    else
    {
        std::vector<Object> forwardAndMyFaceTo = freeOfOpponents(forwardProperDisOfMe, 9.9, 9.9);
        if (forwardAndMyFaceTo.empty())
        {
            target = forwardProperDisOfMe.front();
        }
        else
        {
            // The teammate with the largest body-relative bearing comes first.
            std::stable_sort(forwardAndMyFaceTo.begin(), forwardAndMyFaceTo.end(), [&](Object a, Object b) {
                return WM->getBodyRelAngle(a) > WM->getBodyRelAngle(b);
            });
            target = forwardAndMyFaceTo.front();
        }
    }

    std::cout << "踢球给-" << int(target) << std::endl;
    kickGoalPos = fieldPos(WM, target);
    return true;
}

bool Tactic::hasObstacle(salt::Vector3f start, salt::Vector3f end)
{
    if (start.x() == end.x())
    {
        for (Object o : oppAllDistToBall)
        {
            const float x = fieldPos(WM, o).x();
            if (x > start.x() - 0.5f && x < start.x() + 0.5f)
                return true;
        }
        return false;
    }
    // The slope form fails for equal x, hence the branch above. It tests the whole line, so an
    // opponent beyond either end also counts.
    const double k = (end.y() - start.y()) / double(end.x() - start.x());
    const double b = start.y() - k * start.x();
    for (Object o : oppAllDistToBall)
    {
        const salt::Vector3f p = fieldPos(WM, o);
        // Perpendicular distance: for the line from (0,0) to (2,2), an opponent at (1,1.6) is 0.42
        // away, which counts as an obstacle.
        if (std::fabs(k * p.x() + b - p.y()) / std::sqrt(k * k + 1) < 0.5)
            return true;
    }
    return false;
}
