// Where this player meets the rolling ball, or the opponent that drives it: samples once per
// cycle, smoothed, a straight line fitted to the last ring of them, and the foot of the
// perpendicular from this player onto that line.
#include <cmath>
#include <iostream>

#include <salt/gmath.h>

#include "Agent/DrawInRoboviz.h"
#include "Math/MyMath.h"
#include "Tactic/Tactic.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Samples closer than this to the kept one repeat it.
const double disEps = 0.2;
// This player's assumed walking speed, m/s.
const double mAveVel = 0.6;
// One cycle's length, used to turn the smoothed path length into a speed.
const double CycleTime = 0.02;
// The line in force changes when the new one turns farther than this (degrees), or the near value
// while this player is within NearDist of the tracked object.
const double keyThetaFar = 8;
const double keyThetaNear = 4;
const double NearDist = 2;
const double ZeroGuard = 1e-5;
// Every ring slot is filled with this value when tracking restarts.
const double RingStart = -10000;
// Goalkeeper wait point: this far from the goal centre toward the ball.
const double DiveWaitDist = 1.2;
const salt::Vector3f OwnGoalCentre(-15, 0, 0);
const int BallHistoryLength = 10;

double flatDist(const salt::Vector3f& p, const salt::Vector3f& q)
{
    return calculateDist(p, q, true);
}

double slopeAngleDeg(double slope)
{
    return salt::gRadToDeg(std::atan(slope));
}

// The point of the line y = slope x + c through `through` at the given y; the point's x for a
// nearly flat line.
salt::Vector3f lineAtY(double slope, const salt::Vector3f& through, double y)
{
    // For a nearly flat line the point keeps the x of `through`, which avoids dividing by a tiny
    // slope.
    if (std::fabs(slope) < ZeroGuard)
        return salt::Vector3f(through.x(), float(y), 0);
    return salt::Vector3f(float(through.x() + (y - through.y()) / slope), float(y), 0);
}

void pushLine(DrawInRoboviz* draw, double slope, const salt::Vector3f& through, const std::string& name)
{
    DrawInRoboviz::lineMsg line;
    // The drawn segment runs between y = -10 and y = 10 on the line.
    line.startPoint = lineAtY(slope, through, -10);
    line.endPoint = lineAtY(slope, through, 10);
    line.name = name;
    draw->drawLineMessage.push_back(line);
}

void pushPoint(DrawInRoboviz* draw, const salt::Vector3f& point, const std::string& name)
{
    DrawInRoboviz::pointMsg msg;
    msg.point = point;
    msg.name = name;
    draw->drawPointMessage.push_back(msg);
}
}  // namespace

Tactic::PredictRefs Tactic::ballPredictRefs()
{
    // Both sets are bundled as references, so the same sampling and fitting code writes into
    // either the ball's rings or the opponent's.
    return {xReal, yReal, xES, yES, a, b, r, strategyPos, newStrategyPos, canCatchBall};
}

Tactic::PredictRefs Tactic::oppPredictRefs()
{
    PredictSet& s = oppPredict;
    return {s.xReal, s.yReal, s.xES, s.yES, s.a, s.b, s.r, s.strategyPos, s.newStrategyPos, s.canCatchBall};
}

salt::Vector3f Tactic::nearestOppPos() const
{
    const Object opp = oppAllDistToBall.empty() ? OBJECT_MAX : oppAllDistToBall[0];
    // If no opponent is placed, the ball position stands in for it.
    return isPlaced(opp) ? posOf(opp) : WM->getBallPos();
}

salt::Vector3f Tactic::getPredictPos()
{
    return predictPath(ballPredictRefs(), mBallPredict, WM->getBallPos(), false);
}

salt::Vector3f Tactic::getOppPredictPos()
{
    return predictPath(oppPredictRefs(), mOppPredict, nearestOppPos(), true);
}

void Tactic::sampleInto(PredictRefs s, salt::Vector3f& preBallPos, salt::Vector3f objPos,
                        bool firstAfterRestart) const
{
    const int n = int(s.xReal.size());
    // The double modulo keeps the slot non-negative for any cycle. Example: with n = 10, cycle 23
    // writes slot 3.
    const int idx = ((WM->getCurrentCycle() % n) + n) % n;
    // Moves under 0.2 m repeat the kept sample, which suppresses jitter.
    const salt::Vector3f sample = flatDist(objPos, preBallPos) < disEps ? preBallPos : objPos;
    s.xReal[idx] = sample.x();
    s.yReal[idx] = sample.y();
    preBallPos = salt::Vector3f(sample.x(), sample.y(), 0);
    if (firstAfterRestart)
    {
        s.xES[idx] = sample.x();
        s.yES[idx] = sample.y();
    }
    const int next = (idx + 1) % n;
    // The smoothed value is written one slot ahead, so each slot's smoothed value blends in the
    // sample taken one cycle earlier. After a restart the current slot is seeded with the raw
    // sample first.
    s.xES[next] = alphaES * sample.x() + (1 - alphaES) * s.xES[idx];
    s.yES[next] = alphaES * sample.y() + (1 - alphaES) * s.yES[idx];
}

// Least-squares line y = a x + b over the smoothed rings, plus the correlation r. It fails when x
// or y do not vary. Example: points (0,0), (1,2) and (2,4) give a = 2, b = 0 and r = 1.
bool Tactic::fitLine(PredictRefs s, double& meanX, double& meanY) const
{
    const int n = int(s.xES.size());
    double sx = 0, sy = 0;
    for (int i = 0; i < n; ++i)
    {
        sx += s.xES[i];
        sy += s.yES[i];
    }
    meanX = sx / n;
    meanY = sy / n;
    // sums about the means: the same quotients as the raw sums, without their cancellation
    double sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i)
    {
        const double dx = s.xES[i] - meanX;
        const double dy = s.yES[i] - meanY;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double D = n * sxx;
    if (!(std::fabs(D) >= ZeroGuard))
    {
        std::cout << "a [warning] : division by zero" << std::endl;
        return false;
    }
    s.a = sxy / sxx;
    s.b = meanY - s.a * meanX;
    const double R = n * std::sqrt(sxx * syy);
    if (!(std::fabs(R) >= ZeroGuard))
    {
        std::cout << "r [warning] : division by zero" << std::endl;
        return false;
    }
    s.r = n * sxy / R;
    return true;
}

salt::Vector3f Tactic::predictPath(PredictRefs s, PredictMemory& m, salt::Vector3f objPos, bool flatten)
{
    const int cycle = WM->getCurrentCycle();
    // one answer per cycle: a second caller gets the first one's result
    if (m.answered && m.lastCycle == cycle)
        return m.lastResult;
    m.answered = true;
    m.lastCycle = cycle;
    m.lastResult = objPos;

    salt::Vector3f flatObj = objPos;
    if (flatten)
        flatObj.z() = 0;

    if (!m.started)
    {
        m.started = true;
        m.cou = cycle;
        m.preBallPos = objPos;
    }
    ++m.conn;
    ++m.localCounter;
    // conn counts the calls since cou. If a cycle is skipped, the count falls behind, and the
    // rings reset. Example: cou = 100 with calls at 101 and 102 gives 1 and 2, which match; the
    // next call at 104 gives 3 against 4, so the rings reset.
    if (m.conn != cycle - m.cou)
    {
        for (std::vector<double>* ring : {&s.xReal, &s.yReal, &s.xES, &s.yES})
            ring->assign(ring->size(), RingStart);
        m.conn = 0;
        m.cou = cycle;
        s.strategyPos = flatObj;
        // Set to -1 so that more than qLength further calls are needed before any fit is tried.
        m.localCounter = -1;
        s.canCatchBall = false;
    }

    sampleInto(s, m.preBallPos, objPos, m.conn == 0);
    if (m.localCounter <= qLength)
        return objPos;

    double meanX = 0, meanY = 0;
    if (!fitLine(s, meanX, meanY))
        return objPos;

    const int n = int(s.xES.size());
    double path = 0;
    for (int i = 0; i + 1 < n; ++i)
        path += std::hypot(s.xES[i + 1] - s.xES[i], s.yES[i + 1] - s.yES[i]);
    // The object's speed is the summed distance between neighbouring smoothed slots over n - 1
    // cycles.
    const double bAveVel = path / ((n - 1) * CycleTime);

    if (std::fabs(s.a) < ZeroGuard)
    {
        std::cout << "a 为 0" << std::endl;
        return objPos;
    }

    const salt::Vector3f me = WM->getMyPos();
    // Foot of the perpendicular from this player: the line y = -x/a + c meets y = a x + b at x =
    // (c - b) a / (a² + 1).
    const double c = me.x() / s.a + me.y();
    const double footX = (c - s.b) * s.a / (s.a * s.a + 1);
    s.newStrategyPos = salt::Vector3f(float(footX), float(s.a * footX + s.b), 0);

    // The first successful fit seeds the old line, so no change is seen on that cycle.
    if (!m.fitted)
    {
        m.fitted = true;
        m.oldA = s.a;
        m.oldB = s.b;
        m.oldBallPos = objPos;
    }
    const double keyTheta = flatDist(me, objPos) < NearDist ? keyThetaNear : keyThetaFar;
    // The kept target moves only when the line turns past the threshold, 4 degrees within 2 m and
    // 8 degrees otherwise. The catch test then starts again.
    if (std::fabs(slopeAngleDeg(s.a) - slopeAngleDeg(m.oldA)) > keyTheta)
    {
        s.strategyPos = s.newStrategyPos;
        m.oldBallPos = salt::Vector3f(float(meanX), float(meanY), 0);
        m.oldA = s.a;
        m.oldB = s.b;
        s.canCatchBall = false;
    }

    // my time at mAveVel against the object's at bAveVel, compared without dividing
    const double myDist = flatDist(me, s.strategyPos);
    const double objDist = flatDist(objPos, s.strategyPos);
    // Once canCatchBall is set it holds until the line changes or tracking restarts. Example: me
    // 1.2 m away and the object 4 m away at 1.5 m/s gives 1.8 < 2.4, so the ball is catchable.
    if (!(s.canCatchBall || myDist * bAveVel < objDist * mAveVel))
    {
        s.canCatchBall = false;
        std::cout << WM->getServerTime() << std::endl;
        return objPos;
    }

    s.canCatchBall = true;
    const double oldAngle = slopeAngleDeg(m.oldA);
    // Bounds of plus or minus keyTheta around the old slope angle; they are drawn through
    // oldBallPos for display only.
    const double bound1 = oldAngle + keyTheta;
    const double bound2 = oldAngle - keyTheta;
    const double slope1 = std::tan(salt::gDegToRad(bound1));
    const double slope2 = std::tan(salt::gDegToRad(bound2));
    std::cerr << std::endl;
    std::cerr << m.oldA * m.oldBallPos.x() + m.oldB - m.oldBallPos.y() << std::endl;
    std::cerr << "a1(边界)    " << slope1 << "  " << bound1 << std::endl;
    std::cerr << "a2(边界)    " << slope2 << "  " << bound2 << std::endl;
    std::cerr << "oldA（蓝）    " << oldAngle << std::endl;
    if (isMeMostCloseToBallForDefender())
    {
        std::cerr << s.newStrategyPos.x() << " " << footX << std::endl;
        std::cerr << s.newStrategyPos.y() << " " << s.a * me.x() + s.b << std::endl;
        DrawInRoboviz* draw = DrawInRoboviz::instance();
        // Every queued point and line is cleared before this cycle's four lines and two points are
        // drawn.
        draw->drawPointMessage.clear();
        draw->drawLineMessage.clear();
        pushPoint(draw, s.strategyPos, "Predict StrategyPos");
        pushPoint(draw, s.newStrategyPos, "PreDict NewStrategyPos");
        pushLine(draw, m.oldA, salt::Vector3f(0, float(m.oldB), 0), "Old Predict Line");
        pushLine(draw, s.a, salt::Vector3f(0, float(s.b), 0), "Predict Line");
        pushLine(draw, slope1, m.oldBallPos, "Predict Line1");
        pushLine(draw, slope2, m.oldBallPos, "Predict Line2");
    }
    // Cached so that later calls in this cycle get the target.
    m.lastResult = s.strategyPos;
    return s.strategyPos;
}

// Waits 1.2 m from (-15,0) toward the mean of the three positions. Example: a mean of (-12,4)
// gives d = 5 and the point (-14.28, 0.96). A null pointer gives (-13.8,0,0).
salt::Vector3f Tactic::getDivePointWaitPos(const salt::Vector3f* lastThreeballPos) const
{
    const salt::Vector3f straightOut(OwnGoalCentre.x() + float(DiveWaitDist), 0, 0);
    if (lastThreeballPos == nullptr)
        return straightOut;
    double mx = 0, my = 0;
    for (int i = 0; i < 3; ++i)
    {
        mx += lastThreeballPos[i].x();
        my += lastThreeballPos[i].y();
    }
    mx /= 3;
    my /= 3;
    const double dx = mx - OwnGoalCentre.x();
    const double dy = my - OwnGoalCentre.y();
    const double d = std::hypot(dx, dy);
    // the mean on the goal centre gives no direction: wait straight out of the goal
    if (!(d >= ZeroGuard))
        return straightOut;
    return salt::Vector3f(float(OwnGoalCentre.x() + DiveWaitDist * dx / d), float(DiveWaitDist * dy / d), 0);
}

bool Tactic::getCanCatchBall() const
{
    return canCatchBall;
}

std::vector<salt::Vector3f> Tactic::getDivePoint() const
{
    return DivePoint;
}

void Tactic::linearRegression(double& aa, double& bb)
{
    // Both outputs stay -101010 unless a fit with a non-zero slope succeeds.
    aa = -101010;
    bb = -101010;
    const salt::Vector3f ball = WM->getBallPos();
    if (!mRegression.started)
    {
        mRegression.started = true;
        mRegression.preBallPos = ball;
    }
    // Shares the ball rings with prediction but keeps its own previous sample, and never seeds
    // after a restart.
    sampleInto(ballPredictRefs(), mRegression.preBallPos, ball, false);
    double meanX = 0, meanY = 0;
    if (!fitLine(ballPredictRefs(), meanX, meanY))
    {
        // A failed fit sets DivePoint to two (100,100,100) points; a zero slope leaves DivePoint
        // unchanged.
        DivePoint.assign(2, salt::Vector3f(100, 100, 100));
        return;
    }
    if (std::fabs(a) < ZeroGuard)
    {
        std::cout << "a 为 0" << std::endl;
        return;
    }
    aa = a;
    bb = b;
}

salt::Vector3f Tactic::getBall()
{
    salt::Vector3f ball = WM->getBallPos();
    ball.z() = 0;
    // On the first call, or when the size differs, the history is filled with the current ball.
    // The mean of the last 10 flattened positions then starts exactly at the ball.
    if (int(nowBallPos.size()) != BallHistoryLength)
        nowBallPos.assign(BallHistoryLength, ball);
    nowBallPos.erase(nowBallPos.begin());
    nowBallPos.push_back(ball);
    lastBallPos = nowBallPos;
    salt::Vector3f sum(0, 0, 0);
    for (const salt::Vector3f& p : nowBallPos)
        sum += p;
    return sum / float(BallHistoryLength);
}
