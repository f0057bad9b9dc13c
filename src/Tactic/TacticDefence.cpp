// Wait points of the four defensive roles: a line in front of the own goal while the defenders are
// goal-side of the ball, points behind the ball and on the predicted paths once it has passed some
// of them, man-to-ball and man-to-opponent in and beside the own penalty area.
#include <iostream>

#include "Agent/DrawInRoboviz.h"
#include "Agent/Program.h"
#include "Tactic/Tactic.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Ball confidence from which the remembered ball follows the world model.
const double SeenBallConfidence = 9.9;
// A new formation is adopted when the counted one has differed on more calls than this.
const int FormationChangeCalls = 5;
const salt::Vector3f OwnGoalCentre(-15, 0, 0);

salt::Vector3f at(float x, float y)
{
    return salt::Vector3f(x, y, 0);
}
}  // namespace

std::vector<salt::Vector3f> Tactic::defensiveFormationRow(DefenderFormationType type, bool wing)
{
    const float bx = mDefensiveWait.ballPos.x();
    const float by = mDefensiveWait.ballPos.y();
    if (currentProgram() == Program::Match)
    {
        // Example: by=6 gives twoThirds 4, so FOUR_DEFEND stands at (-10,6.5), (-10,4), (-10,1.5)
        // and (-6,4).
        const float third = by / 3.0f;
        const float twoThirds = third + third;
        switch (type)
        {
        case FOUR_DEFEND:
            return {at(-10, twoThirds + 2.5f), at(-10, twoThirds), at(-10, twoThirds - 2.5f), at(-6, twoThirds)};
        case THREE_DEFEND:
            // The first three points follow the ball: 2 m straight behind it, and 4 m behind it at
            // ±1.15 across.
            return {at(bx - 4, by + 1.15f), at(bx - 2, by), at(bx - 4, by - 1.15f), getPredictPos()};
        default:
        {
            const salt::Vector3f opp = getOppPredictPos();
            return {at(bx - 1, by), at(bx - 2, by), opp, getPredictPos()};
        }
        }
    }

    // Outside the Match program the row shifts with half the ball's y instead.
    const float half = by / 2.0f;
    switch (type)
    {
    case FOUR_DEFEND:
        return {at(-10, half + 3), at(-10, half), at(-10, half - 3), at(-6, half)};
    case THREE_DEFEND:
        if (wing)
            return {at(-10, half + 0.75f), at(-5, half), at(-10, half - 0.75f), getPredictPos()};
        return {at(-8.5f, half), at(-5, half), at(-10, half), getPredictPos()};
    default:
        if (wing)
        {
            const salt::Vector3f opp = getOppPredictPos();
            return {at(-7.5f, half + 0.5f), opp, at(-7.5f, half - 0.5f), getPredictPos()};
        }
        if (type == TWO_DEFEND)
        {
            // TWO_DEFEND stands 8 m and 5 m out on the goal-ball line. The other remaining types
            // stand 5 m and 3 m out.
            const salt::Vector3f first = stemBall9();
            const salt::Vector3f opp = getOppPredictPos();
            return {first, opp, stemBall6(), getPredictPos()};
        }
        const salt::Vector3f first = stemBall6();
        const salt::Vector3f opp = getOppPredictPos();
        return {first, opp, stemBall5(), getPredictPos()};
    }
}

std::vector<salt::Vector3f> Tactic::getDefensiveWaitPos()
{
    DefensiveWaitMemory& m = mDefensiveWait;
    // The first call takes the ball position whatever its confidence. Later calls keep the last
    // well-seen position.
    if (!m.started)
    {
        m.started = true;
        m.ballPos = WM->getBallPos();
    }
    if (WM->getGlobalConfidence(BALL) >= SeenBallConfidence)
        m.ballPos = WM->getBallPos();
    m.ballPos.z() = 0;
    const float bx = m.ballPos.x();
    const float by = m.ballPos.y();

    // Counts defenders whose x is below the ball's. Four of them give FOUR_DEFEND, and each fewer
    // adds one to the enum value.
    int behind = 0;
    for (RoleType rt : {RT_DEFENDRE_LEFT, RT_DEFENDER_RIGHT, RT_MIDDLE_LEFT, RT_MIDDLE_RIGHT})
        if (bx > posOf(getObject(rt)).x())
            ++behind;
    const DefenderFormationType counted = DefenderFormationType(FOUR_DEFEND + (4 - behind));
    // A different formation is adopted on the sixth consecutive differing call, taking that call's
    // count. Any matching call resets the counter.
    if (counted == m.DefendeFormation)
    {
        m.changeCount = 0;
    }
    else if (++m.changeCount > FormationChangeCalls)
    {
        m.DefendeFormation = counted;
        m.changeCount = 0;
    }
    std::cout << "defend type " << int(m.DefendeFormation) << std::endl;

    if (AttackFlag)
    {
        if (currentProgram() == Program::Match)
            m.DefendeFormation = FOUR_DEFEND;
        return defensiveFormationRow(m.DefendeFormation, false);
    }

    std::vector<salt::Vector3f> wait;
    const bool inPenaltyArea = std::fabs(by) <= 5.5f && bx >= -15 && bx <= -10.5f;
    // Example: ball (-13,6) gives 19.2 + 91 - 102 = 8.2 ≥ 0 with y > 5.5, so leftCorner holds. The
    // penalty-area test is checked before it.
    const bool leftCorner = 3.2f * by - 7 * bx - 102 >= 0 && by > 5.5f;
    const bool rightCorner = 7 * bx + 3.2f * by + 102 <= 0 && by < -4.5f;
    const bool leftWing = 3.2f * by - 7 * bx - 102 < 0 && 21 * by - 5 * bx - 115.5f >= 0;
    const bool rightWing = 7 * bx + 3.2f * by + 102 > 0 && 5 * bx + 21 * by + 115.5f <= 0;
    if (inPenaltyArea)
    {
        // Example: ball (-14,1) takes the fixed four points, and ball (-11,0) takes itself plus
        // three points 0.7 m behind it.
        if (std::fabs(by) <= 3 && bx <= -13.2f)
            wait = {at(-13.5f, -3.5f), at(-13.5f, 3.5f), at(-13.0f, 2.0f), at(-13.0f, -2.0f)};
        else if (by > 3)
            wait = {m.ballPos, nearestOppPos(), at(-13.5f, 4.5f), at(-12.5f, 2.5f)};
        else if (by < -3)
            wait = {m.ballPos, nearestOppPos(), at(-13.5f, -4.5f), at(-12.5f, -2.5f)};
        else if (bx > -12)
            wait = {m.ballPos, at(bx - 0.7f, by), at(bx - 0.7f, by + 0.7f), at(bx - 0.7f, by - 0.7f)};
        else
            wait = {m.ballPos, at(-13, by), at(-13, by + 0.7f), at(-13, by - 0.7f)};
    }
    else if (leftCorner || rightCorner)
    {
        wait = {m.ballPos, nearestOppPos(), at(bx - 0.7f, by), at(-10.5f, 0)};
    }
    else
    {
        wait = defensiveFormationRow(m.DefendeFormation, leftWing || rightWing);
    }

    // Redraws every wait point with a line to the goal centre, after clearing both drawing lists.
    DrawInRoboviz* draw = DrawInRoboviz::instance();
    draw->drawLineMessage.clear();
    draw->drawPointMessage.clear();
    for (const salt::Vector3f& p : wait)
    {
        DrawInRoboviz::lineMsg line;
        line.startPoint = p;
        line.endPoint = OwnGoalCentre;
        draw->drawLineMessage.push_back(line);
        DrawInRoboviz::pointMsg point;
        point.point = p;
        draw->drawPointMessage.push_back(point);
    }
    return wait;
}
