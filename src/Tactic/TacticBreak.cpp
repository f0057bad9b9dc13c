// Carrying the ball past the opponents ahead: rate passing the nearest one on either side, change
// sides only after one side has been preferred clearly more often, and dribble to the chosen point.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "Agent/DrawInRoboviz.h"
#include "Agent/Program.h"
#include "Skills/Skills.h"
#include "Tactic/Tactic.h"
#include "Tactic/TacticSupport.h"
#include "WorldModel/WorldModel.h"

using namespace tactic;

// Rotates globalPos into a frame whose x axis points along x, with y turned 90 degrees
// counter-clockwise. Example: x=(0,2) and globalPos=(1,3) give (3,-1). Passing
// changeVector(x,(1,0,0)) as the axis gives the inverse rotation, which calculateValue uses as
// `back`.
salt::Vector3f Tactic::changeVector(salt::Vector3f x, salt::Vector3f globalPos)
{
    x.z() = 0;
    globalPos.z() = 0;
    // a zero axis (origin on the target) keeps the field axes
    const salt::Vector3f xHat = x.Length() > 0 ? x.Normalized() : salt::Vector3f(1, 0, 0);
    const salt::Vector3f yHat = salt::Vector3f(-xHat.y(), xHat.x(), 0).Normalized();
    return salt::Vector3f(globalPos.Dot(xHat), globalPos.Dot(yHat), 0);
}

// Returns the costs of passing Front on the left (+y local) and on the right as (x,y) of the first
// vector, then the left and right points in field coordinates.
std::vector<salt::Vector3f> Tactic::calculateValue(std::vector<Object> barOpp, std::map<Object, double> defendRange,
                                                   Object Front, salt::Vector3f relPos, salt::Vector3f targetPos,
                                                   int level)
{
    const salt::Vector3f O = relPos;
    const salt::Vector3f g2lx = targetPos - O;
    const salt::Vector3f l2gx = changeVector(g2lx, salt::Vector3f(1, 0, 0));
    auto back = [&](const salt::Vector3f& v) { return changeVector(l2gx, v); };

    const salt::Vector3f oppFront = changeVector(g2lx, fieldPos(WM, Front) - O);
    // defendRange is a local copy, so a missing key read here inserts 0 into the copy only.
    const double r = defendRange[Front];
    // an obstacle level with or behind the origin would divide by zero or flip the costs
    const double k = std::max(double(oppFront.x()), 0.05);

    salt::Vector3f leftPoint = O + back(salt::Vector3f(oppFront.x(), float(oppFront.y() + r), 0));
    salt::Vector3f rightPoint = O + back(salt::Vector3f(oppFront.x(), float(oppFront.y() - r), 0));
    // The base cost is how far sideways each side lies. Example: Front at local (2,0.5) with r
    // 1.27 costs 1.77 on the left and 0.77 on the right.
    double valueLeft = oppFront.y() + r;
    double valueRight = r - oppFront.y();

    // The first listed obstacle is dropped before the scan. The list is a copy, so the caller's is
    // unchanged.
    if (!barOpp.empty())
        barOpp.erase(barOpp.begin());

    bool leftDone = false;
    bool rightDone = false;
    // In list order, the first qualifying obstacle on each side decides that side's cost. The loop
    // stops once both sides are decided.
    for (Object i : barOpp)
    {
        if (leftDone && rightDone)
            break;
        const salt::Vector3f q = changeVector(g2lx, fieldPos(WM, i) - O);
        const double ri = defendRange[i];
        // only obstacles ahead of the origin take part
        if (q.x() <= 0.05f)
            continue;
        const double d = hDist(q, oppFront);
        if (q.y() > oppFront.y() && !leftDone)
        {
            leftDone = true;
            // The two ranges leave a gap. A narrower gap costs more: with r=1 and ri=1, d=3 gives
            // max(1,1)=1 and d=2.5 gives 1.5. The continuation takes the cheaper side of the next
            // obstacle.
            if (d > r + ri)
            {
                valueLeft = (std::max(r, 2 * (r + ri) - d) + oppFront.y()) / k;
                if (level > 0)
                {
                    // Each recursion lowers level, so the top call with 3 looks at most four
                    // obstacles deep per branch.
                    const auto sub = calculateValue(barOpp, defendRange, i,
                                                    O + back(salt::Vector3f(0, float(oppFront.y() + r), 0)),
                                                    targetPos, level - 1);
                    valueLeft += std::min(sub[0].x(), sub[0].y());
                }
            }
            else
            {
                // The ranges overlap, so the way goes round the outside of obstacle i. Only that
                // outer side continues, and the point moves to i's outer edge.
                valueLeft = (q.y() + ri) / k;
                if (level > 0)
                {
                    const auto sub = calculateValue(barOpp, defendRange, i,
                                                    O + back(salt::Vector3f(0, float(q.y() + ri), 0)), targetPos,
                                                    level - 1);
                    valueLeft += sub[0].x();
                }
                leftPoint = O + back(q + salt::Vector3f(0, float(ri), 0));
            }
        }
        else if (q.y() < oppFront.y() && !rightDone)
        {
            rightDone = true;
            if (d > r + ri)
            {
                valueRight = (std::max(r, 2 * (r + ri) - d) - oppFront.y()) / k;
                if (level > 0)
                {
                    const auto sub = calculateValue(barOpp, defendRange, i,
                                                    O + back(salt::Vector3f(0, float(oppFront.y() - r), 0)),
                                                    targetPos, level - 1);
                    valueRight += std::min(sub[0].x(), sub[0].y());
                }
            }
            else
            {
                valueRight = (ri - q.y()) / k;
                if (level > 0)
                {
                    const auto sub = calculateValue(barOpp, defendRange, i,
                                                    O + back(salt::Vector3f(0, float(q.y() - ri), 0)), targetPos,
                                                    level - 1);
                    valueRight += sub[0].y();
                }
                rightPoint = O + back(q - salt::Vector3f(0, float(ri), 0));
            }
        }
    }
    return {salt::Vector3f(float(valueLeft), float(valueRight), 0), leftPoint, rightPoint};
}

std::string Tactic::breakWithBall(salt::Vector3f targetPos, bool isBreakGoliar)
{
    BreakWithBallMemory& m = mBreakWithBall;
    // the penalty and goalkeeper programs have no keeper-break mode
    const bool keeperBreak = isBreakGoliar && currentProgram() == Program::Match;
    const salt::Vector3f myPos = WM->getMyPos();
    const salt::Vector3f g2lx = targetPos - myPos;

    std::vector<Object> barOpp;
    std::map<Object, double> defendRange;
    // barOpp keeps the order of oppAllDistToMe, and its first entry becomes Front.
    for (Object o : oppAllDistToMe)
    {
        if (o == OBJECT_MAX)
            continue;
        const salt::Vector3f p = fieldPos(WM, o);
        // Opponents at x ≥ 13 and |y| ≤ 1.05 are ignored unless isBreakGoliar is set.
        if (p.x() >= 13 && std::fabs(p.y()) <= 1.05f && !isBreakGoliar)
            continue;
        // Only opponents within 4 m count. The negated test also skips a NaN distance.
        if (!(hDist(p, myPos) < 4))
            continue;
        const salt::Vector3f a = changeVector(g2lx, p - myPos);
        if (keeperBreak && myPos.x() > 13)
        {
            const bool sameSide = p.y() * myPos.y() > 0 && std::fabs(myPos.y()) > 0.85f;
            const bool inMouth = std::fabs(myPos.y()) < 0.85f && std::fabs(p.y()) < 1.05f;
            if (p.x() + 0.05f > myPos.x() && (sameSide || inMouth))
            {
                barOpp.push_back(o);
                defendRange[o] = a.x() / 3.5 + 0.5;
            }
            continue;
        }
        if (a.x() - 0.05f > 0)
        {
            barOpp.push_back(o);
            // The range grows with depth ahead. Example: 0.7 m at depth 0 and 1.27 m at a depth of
            // 2 m.
            defendRange[o] = a.x() / 3.5 + 0.7;
        }
    }
    std::cout << "size : " << barOpp.size() << std::endl;

    if (barOpp.empty())
    {
        m.stragyPos = targetPos;
    }
    else
    {
        std::cout << "去你的" << std::endl;
        const std::vector<salt::Vector3f> turnValue =
            calculateValue(barOpp, defendRange, barOpp.front(), myPos, targetPos, 3);
        std::cout << "Value : " << Pos(turnValue[0]) << std::endl;
        const salt::Vector3f& leftPoint = turnValue[1];
        const salt::Vector3f& rightPoint = turnValue[2];
        // Adds a turning cost of 1.5 per 180 degrees of body turn. Example: a 90-degree turn adds
        // 0.75.
        const double valueLeft = turnValue[0].x() + std::fabs(WM->getBodyRelAngle(leftPoint)) * 1.5 / 180;
        const double valueRight = turnValue[0].y() + std::fabs(WM->getBodyRelAngle(rightPoint)) * 1.5 / 180;

        // Votes +1 when the left side is cheaper and -1 otherwise. The side changes only once the
        // net count passes ±5, and is then reset. Between changes the remembered point from
        // earlier calls is kept.
        m.count += valueRight > valueLeft ? 1 : -1;
        if (m.count > 5)
        {
            std::cout << "~~~去" << std::endl;
            m.stragyPos = leftPoint + salt::Vector3f(0.05f, 0, 0);
            if (offField(m.stragyPos))
                m.stragyPos = rightPoint + salt::Vector3f(0.05f, 0, 0);
            m.count = 0;
        }
        else if (m.count < -5)
        {
            std::cout << "去~~~" << std::endl;
            m.stragyPos = rightPoint + salt::Vector3f(0.05f, 0, 0);
            if (offField(m.stragyPos))
                m.stragyPos = leftPoint + salt::Vector3f(0.05f, 0, 0);
            m.count = 0;
        }

        if (offField(m.stragyPos))
        {
            std::cout << "咱无路可走QAQ" << std::endl;
            m.stragyPos = targetPos;
        }
        // With a single obstacle, the target replaces the point when left is cheaper but the point
        // has smaller y than me, or when right is cheaper or equal but the point has larger y.
        if (barOpp.size() == 1 && ((valueRight > valueLeft && m.stragyPos.y() < myPos.y()) ||
                                   (valueRight <= valueLeft && m.stragyPos.y() > myPos.y())))
            m.stragyPos = targetPos;
    }

    const std::string msg = SKS->drrible(m.stragyPos, 3.5);
    std::cout << "Point : " << Pos(m.stragyPos) << std::endl;
    std::cout << "turnAngle : " << m.turnAngle << std::endl;

    DrawInRoboviz* draw = DrawInRoboviz::instance();
    // Clears all lines on every call. getDefensiveWaitPos clears the same list, so only the last
    // caller's lines remain.
    draw->drawLineMessage.clear();
    DrawInRoboviz::lineMsg line;
    line.startPoint = flat(myPos);
    line.endPoint = m.stragyPos;
    line.r = 0.8f;
    line.g = 0.6f;
    line.b = 0.1f;
    line.name = "o1";
    draw->drawLineMessage.push_back(line);
    return msg;
}
